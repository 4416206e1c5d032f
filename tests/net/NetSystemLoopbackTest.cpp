// The client's network system against a real velmoran-server: the login screen signs in,
// creates a role and enters the game, and every push runs its handler on the main thread
// in order; heartbeat replies set the server offset; the server-list POST; sends that go
// nowhere; a refused connect and a peer that closes.
#include <algorithm>

#include "support/RawPeer.h"
#include "support/ServerProcess.h"
#include "support/StartingKit.h"
#include "support/NetSystemTest.h"
#include "engine/core/GameObject.h"
#include "net/TestNet.h"
#include "screens/LoginUISystem.h"
#include "state/CacheSystem.h"
#include "support/PlayerState.h"
#include "state/TimeEntity.h"

namespace {

using engine::LogLevel;
using Status = ZmSocketConnector::ConnectStatus;

constexpr const char* kPrefix = "com.tovi.velmoran.message.";

class NetSystemLoopback : public NetSystemTest {
 protected:
  void SetUp() override {
    NetSystemTest::SetUp();
    WriteKit(folder.path / "tables");
    server = std::make_unique<ServerProcess>(folder.path, folder.path / "tables");
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings& settings = ClientSettings::Current();
    settings.serverHost = "127.0.0.1";
    settings.serverPort = server->gamePort;
    settings.serverListHost = "127.0.0.1:" + std::to_string(server->listPort);
  }

  // The handler lines ("Handle...") logged so far, in order.
  static std::vector<std::string> HandlerLines(const engine::LogCapture& cap) {
    std::vector<std::string> lines;
    for (const auto& e : cap.Entries()) {
      if (e.level == LogLevel::Info && e.text.rfind("Handle", 0) == 0) lines.push_back(e.text);
    }
    return lines;
  }

  static std::size_t Errors(const engine::LogCapture& cap) {
    const auto entries = cap.Entries();
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.level == LogLevel::Error; }));
  }

  // The login screen, which the login scene's start has added.
  std::shared_ptr<LoginUISystem> Login() {
    auto names = gm->SystemNames();
    if (std::find(names.begin(), names.end(), "LoginUISystem") == names.end()) return gm->AddSystem<LoginUISystem>();
    return gm->GetSystem<LoginUISystem>();
  }

  std::string LastToGuide() { return gm->BeginnerGuideSystem()->LastNetMessage(); }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
};

TEST_F(NetSystemLoopback, TheLoginScreenSignsInCreatesARoleAndEntersTheGameWithThePushesInOrder) {
  engine::LogCapture cap;
  auto login = Login();
  login->accountText = "pilot";
  auto cache = gm->CacheSystem();

  // The car list raises GE_LoadScene_Finished once the cars are stored; the goods came first.
  int loadFinished = 0;
  std::size_t carsThen = 0, itemsThen = 0;
  bool chestsThen = true;
  std::thread::id handlerThread;
  gm->RegisterGlobalEvent(Global_Event::GE_LoadScene_Finished,
                          ZmBehaviour::ParamsDelegate::FromFunction([&](const engine::Values&) {
                            ++loadFinished;
                            carsThen = cache->User.carsList.size();
                            itemsThen = testing_support::ItemCount(*cache);
                            chestsThen = cache->GetMyChestByPosition(1) != nullptr;
                            handlerThread = std::this_thread::get_id();
                          }));

  login->SendServerListRep();
  EXPECT_EQ(cap.Count(LogLevel::Info, "OnConnectCallback successful"), 0u);  // reported in a later frame
  ASSERT_TRUE(PumpUntil([&] { return LastToGuide() == std::string(kPrefix) + "SC_ROLE_TOTAL_WIN_TIMES_MSG_2412"; }))
      << "last told to the guide: " << LastToGuide();

  EXPECT_EQ(cap.Count(LogLevel::Info, "OnConnectCallback successful"), 1u);
  EXPECT_EQ(HandlerLines(cap),
            (std::vector<std::string>{"HandleSC_LOGIN_RESP_MSG_2000", "HandleSC_CREATE_RESP_MSG_2001",
                                      "HandleSC_ROLE_INFO_MSG_2100", "HandleSC_ROLE_GOODS_LIST_MSG_2300",
                                      "HandleSC_ROLE_CAR_LIST_MSG_2200", "HandleSC_ROLE_CHEST_LIST_MSG_2500",
                                      "HandleSC_ROLE_CROWN_MSG_2501", "HandleSC_SEND_CHEST_WIN_TIMES_2509",
                                      "HandleSC_SEND_CROWN_WIN_TIMES_2510", "HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412：0"}));
  EXPECT_EQ(gm->BeginnerGuideSystem()->NetMessageCount(), 10);
  // The login screen sent sign-in, role creation and entering, in that order.
  std::vector<std::uint16_t> ids;
  for (const auto& m : sent) ids.push_back(m.id);
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{1000, 1001, 1002}));

  // The role record, the starting car and its goods are in the player state.
  EXPECT_GT(cache->User.roleID, 0);
  EXPECT_EQ(cache->User.roleName, "pilot");
  ASSERT_EQ(cache->User.carsList.size(), 1u);
  const VehicleData& car = *cache->User.carsList[0];
  EXPECT_EQ(cache->User.battleCarGuid, car.guid);
  ASSERT_TRUE(car.bodyData && car.componentsDataList);
  EXPECT_EQ(car.componentsDataList->at(EComponent_Type::CT_Weapon).size(), 1u);  // one of the two holes is filled
  EXPECT_EQ(car.componentsDataList->at(EComponent_Type::CT_Wheel).size(), 4u);
  const ItemData* body = cache->GetItemData(ItemType::Body, car.bodyData->guid);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->id, 1001);
  EXPECT_EQ(testing_support::ItemCount(*cache), 9u);  // two bodies, two weapons, one assist, four wheels
  // The kit's chests in slots 1 to 3, and its two crowns.
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(cache->GetMyChestByPosition(slot) != nullptr, slot <= 3) << slot;
  EXPECT_EQ(cache->MyCrowns().size(), 2u);
  EXPECT_EQ(cache->QuickMatchTotalWinCount, 0);

  EXPECT_EQ(loadFinished, 1);
  EXPECT_EQ(carsThen, 1u);
  EXPECT_EQ(itemsThen, 9u);
  EXPECT_FALSE(chestsThen);  // the chests come after the cars
  EXPECT_EQ(handlerThread, mainThread);
  EXPECT_EQ(Errors(cap), 0u);

  // A heartbeat reply sets the offset of the device clock from the server's.
  constexpr std::int64_t kAhead = 5'000'000;
  const std::int64_t realNow = TimeEntity::NowTimeStamp();
  engine::Device::SetUtcClock([realNow] { return realNow + kAhead; });
  ASSERT_EQ(gm->heartbeatTime, -1.0f);
  gm->NetSystem()->SendMsg(Msg::CS_HEARTBEAT_REQ_MSG_1003());
  ASSERT_TRUE(PumpUntil([&] { return gm->heartbeatTime != -1.0f; }));
  EXPECT_NEAR(static_cast<double>(cache->OffsetTime), static_cast<double>(kAhead), 30'000.0);
  EXPECT_EQ(LastToGuide(), std::string(kPrefix) + "SC_HEARTBEAT_RESP_MSG_2003");
  engine::Device::SetUtcClock({});
}

TEST_F(NetSystemLoopback, TheServerListPostReachesTheServerAndItsReplyIsHandledInALaterFrame) {
  engine::LogCapture cap;
  Login();
  Msg::CL_SERVER_LIST_REQ_101 request;
  request.set_accountid("pilot");
  gm->NetSystem()->SendMsg(request);
  EXPECT_EQ(gm->NetSystem()->HttpConnector()->PendingCount(), 1u);
  EXPECT_FALSE(gm->NetSystem()->IsConnecting());  // the POST needs no game connection
  EXPECT_EQ(cap.Count(LogLevel::Info, "HandleLC_SERVER_LIST_RSP_102"), 0u);
  ASSERT_TRUE(PumpUntil([&] { return cap.Count(LogLevel::Info, "HandleLC_SERVER_LIST_RSP_102") == 1; }));
  EXPECT_GE(frames, 1);
  // The server answers only a POST with "Content-Type: Protobuf" and a body of one list
  // request frame, so a handled list shows both arrived as they should.
  EXPECT_EQ(LastToGuide(), std::string(kPrefix) + "LC_SERVER_LIST_RSP_102");
  EXPECT_EQ(gm->NetSystem()->HttpConnector()->PendingCount(), 0u);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "LoginUISystem has not been added before!"), 0u);
}

TEST_F(NetSystemLoopback, ARefusedConnectIsReportedFalseOnALaterFrame) {
  engine::LogCapture cap;
  ClientSettings::Current().serverPort = RawPeer::ClosedPort();
  auto login = Login();
  login->SendServerListRep();
  EXPECT_EQ(cap.Count(LogLevel::Info, "OnConnectCallback fail"), 0u);
  ASSERT_TRUE(PumpUntil([&] { return cap.Count(LogLevel::Info, "OnConnectCallback fail") == 1; }));
  EXPECT_FALSE(gm->NetSystem()->IsConnecting());
  EXPECT_EQ(cap.Count(LogLevel::Info, "OnConnectCallback successful"), 0u);
  EXPECT_TRUE(sent.empty());  // no sign-in without a connection
  PumpFor(20);
  EXPECT_EQ(gm->NetSystem()->SocketConnector()->Status(), Status::INVALID);
}

TEST_F(NetSystemLoopback, SendsBeforeConnectWhileConnectingAndAfterCloseArriveNowhereAndLogNoSendLine) {
  RawPeer peer;
  auto net = gm->NetSystem();
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  const auto accounts = [&] { return LoginAccounts(peer); };
  {
    engine::LogCapture cap;
    login.set_accountid("before");
    net->SendMsg(login);
    int result = -1;
    net->ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) { result = ok; });
    // On loopback the connect may complete before this send, so it is either dropped or
    // arrives first; whether it was dropped cannot be read off the status afterwards.
    login.set_accountid("connecting");
    net->SendMsg(login);
    ASSERT_TRUE(PumpUntil([&] { return result == 1; }));
    EXPECT_TRUE(net->IsConnecting());
    login.set_accountid("connected");
    net->SendMsg(login);
    // Closing before the last frame has left would drop it with the other unsent frames.
    ASSERT_TRUE(RawPeer::WaitUntil(
        [&] {
          const auto names = accounts();
          return !names.empty() && names.back() == "connected";
        },
        5000));
    net->CloseNetEnv();
    EXPECT_EQ(gm->heartbeatTime, -1.0f);
    EXPECT_FALSE(net->IsConnecting());
    login.set_accountid("closed");
    net->SendMsg(login);
    PumpFor(50);
    // The close's own note is the only line.
    EXPECT_EQ(cap.Entries().size(), 1u);
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "Note! Socket is disconnect!"), 1u);
  }
  const auto names = accounts();
  const std::vector<std::string> connectingWent{"connecting", "connected"};
  const std::vector<std::string> connectingDropped{"connected"};
  EXPECT_EQ(names, names.size() == 2 ? connectingWent : connectingDropped);
  EXPECT_EQ(sent.size(), 4u);  // the observer sees every send, taken or not
}

TEST_F(NetSystemLoopback, APeerThatClosesEndsTheConnectionAsTheConnectorReportsIt) {
  RawPeer peer(/*closeOnAccept=*/true);
  auto net = gm->NetSystem();
  engine::LogCapture cap;
  int result = -1;
  net->ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) { result = ok; });
  ASSERT_TRUE(PumpUntil([&] { return result != -1; }));
  EXPECT_EQ(result, 1);  // the connect itself succeeds
  // The connector's thread logs the close just after the status has moved: wait for both.
  ASSERT_TRUE(PumpUntil([&] {
    return net->SocketConnector()->Status() == Status::INVALID && cap.Count(LogLevel::Error, "Error! Receive a wrong msg!") > 0;
  }));
  EXPECT_FALSE(net->IsConnecting());
  EXPECT_EQ(cap.Count(LogLevel::Error, "Error! Receive a wrong msg!"), 1u);
}

// Dropping the network system (as the return to login does, without OnDestroy) while it is
// connected stops and joins its thread.
TEST_F(NetSystemLoopback, DestroyingAConnectedSystemJoinsItsThread) {
  for (int i = 0; i < 3; ++i) {
    auto net = std::make_shared<NetSystem>();
    net->Init();
    int result = -1;
    net->ConnectServer("127.0.0.1", server->gamePort, [&](bool ok) { result = ok; });
    ASSERT_TRUE(PumpUntil([&] {
      net->Update();
      return result != -1;
    }));
    EXPECT_EQ(result, 1);
    Msg::CS_LOGIN_REQ_MSG_1000 login;
    login.set_accountid("gone");
    net->SendMsg(login);
    net.reset();  // no OnDestroy, no CloseNetEnv
  }
}

TEST_F(NetSystemLoopback, TheDeveloperProbeConnectsItsOwnSystemAndSignsIn) {
  engine::LogCapture cap;
  TestNet* probe = engine::GameObject::Create("TestNet")->AddComponent<TestNet>();
  EXPECT_EQ(probe->port, server->gamePort);  // the run-time settings are its defaults
  probe->accountId = "probe";
  ASSERT_TRUE(PumpUntil([&] { return cap.Count(LogLevel::Info, "HandleSC_LOGIN_RESP_MSG_2000") == 1; }));
  EXPECT_EQ(cap.Count(LogLevel::Info, "OnConnectCallback successful"), 1u);
  ASSERT_NE(probe->System(), nullptr);
  EXPECT_NE(probe->System(), gm->NetSystem().get());  // a system of its own
  EXPECT_TRUE(probe->System()->IsConnecting());
  probe->TestHttpMsg();
  ASSERT_TRUE(PumpUntil([&] { return cap.Count(LogLevel::Info, "HandleLC_SERVER_LIST_RSP_102") == 1; }));
  engine::GameObject::Destroy(probe->gameObject());
  engine::Engine::Frame(kFrame);
}

}  // namespace
