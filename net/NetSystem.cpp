/*
 * Ties two transports to one codec: both connectors are given the same ZmMsgHandler, which calls
 * the handler table, so replies from either server take one path. Sends split by message id, while
 * incoming work waits for Update. Init builds the chain from table to connectors, and teardown
 * runs the other way because the later parts hold raw pointers to the earlier ones.
 */
#include "net/NetSystem.h"

#include "engine/log/Log.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/GameManager.h"
#include "net/MsgReceiveCenter.h"
#include "net/ZmHTTPConnector.h"
#include "net/ZmMsgHandler.h"
#include "screens/MainUISystem.h"
#include "screens/TournamentUISystem.h"
#include "state/CacheSystem.h"
#include "state/TimeEntity.h"

namespace {

// A function-local static is built on first use, so an observer can be installed before any
// NetSystem exists.
NetSystem::SendObserver& Observer() {
  static NetSystem::SendObserver observer;
  return observer;
}

}  // namespace

NetSystem::NetSystem() = default;

NetSystem::~NetSystem() {
  // The connector's destruction closes the socket and joins its thread before the codec goes.
  socketConnector.reset();
  httpConnector.reset();
}

void NetSystem::SetSendObserver(SendObserver observer) { Observer() = std::move(observer); }

void NetSystem::Init() {
  if (msgHandler) return;  // built once
  msgReceiver = std::make_unique<MsgReceiveCenter>();
  msgHandler = std::make_unique<ZmMsgHandler>();
  msgHandler->SetReceiver(msgReceiver.get());
  httpConnector = std::make_unique<ZmHTTPConnector>();
  httpConnector->Init(msgHandler.get());
  socketConnector = std::make_unique<ZmSocketConnector>();
  socketConnector->Init(msgHandler.get());
}

void NetSystem::Update() {
  // Init builds all the parts together, so this one test covers the connectors too.
  if (!msgHandler) return;
  httpConnector->Poll();
  socketConnector->Update();
  msgHandler->Update();
}

void NetSystem::ConnectServer(const std::string& ip, int port, ConnectDelegate del) {
  if (!socketConnector) Init();
  socketConnector->ConnectServer(ip, port, std::move(del));
}

void NetSystem::SendMessage(std::uint16_t msgId, const google::protobuf::MessageLite& message) {
  if (Observer()) Observer()(msgId, message);
  if (!msgHandler) return;  // not built: nothing is connected
  // Id 1000, the login request, takes the socket; id 101, the server list request, takes the POST
  // below.
  if (msgId > kLastLoginServerMsgId) {
    socketConnector->SendMsg(msgId, message);  // dropped without notice unless connected
    return;
  }
  httpConnector->PostFrame(ZmMsgHandler::BuildFrame(msgId, message),
                           ZmHTTPConnector::ServerListUrl(ClientSettings::Current().serverListHost));
}

void NetSystem::CloseNetEnv() {
  if (GameManager* gm = GMR()) gm->heartbeatTime = -1.0f;
  if (socketConnector) socketConnector->CloseNetEnv();
}

bool NetSystem::IsConnecting() const {
  return socketConnector && socketConnector->Status() == ZmSocketConnector::ConnectStatus::CONNECTED;
}

void NetSystem::HandleHeartbeatRsp(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg) {
  if (++count % 10 == 0) engine::Log::Info("HandleHeartbeatRsp");
  // Stamped before the null test, so a reply without a message still refreshes the time.
  if (GameManager* gm = GMR()) gm->heartbeatTime = GameManager::CurrentTicks();
  if (!msg) return;
  // Local minus server: with local 1005 and server 1000 the offset is 5, and server time is local
  // time minus 5.
  if (auto cache = CacheSystem()) cache->OffsetTime = TimeEntity::NowTimeStamp() - msg->servertime();
}

void NetSystem::HandleChampionInfoRsp(const std::shared_ptr<const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>& msg) {
  GameManager* gm = GMR();
  if (gm == nullptr) return;
  if (gm->GetSystem<MainUISystem>()) gm->HideUISystem<MainUISystem>();
  gm->CacheSystem()->CloseBlackCover();
  gm->ShowUISystem<TournamentUISystem>(engine::Values{TournamentUISystem::InfoPtr(msg)});
}
