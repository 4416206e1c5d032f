#include "net/NetSystem.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "framework/core/GameManager.h"
#include "state/CacheSystem.h"
#include "state/TimeEntity.h"

namespace {

NetSystem::SendObserver& Observer() {
  static NetSystem::SendObserver observer;
  return observer;
}

}  // namespace

void NetSystem::SetSendObserver(SendObserver observer) { Observer() = std::move(observer); }

void NetSystem::SendMessage(std::uint16_t msgId, const google::protobuf::MessageLite& message) {
  if (Observer()) Observer()(msgId, message);
  if (!connected) return;  // sends while disconnected are dropped without notice
}

void NetSystem::CloseNetEnv() {
  if (GameManager* gm = GMR()) gm->heartbeatTime = -1.0f;
  connected = false;
}

void NetSystem::HandleHeartbeatRsp(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& msg) {
  if (++heartbeatReplies % 10 == 0) engine::Log::Info("HandleHeartbeatRsp");
  if (GameManager* gm = GMR()) gm->heartbeatTime = GameManager::CurrentTicks();
  if (msg) CacheSystem()->OffsetTime = TimeEntity::NowTimeStamp() - msg->servertime();
}
