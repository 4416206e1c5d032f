// The facade: one system made on first use, and its seven requests as a
// loopback peer receives them.
#include <chrono>
#include <thread>

#include "support/RawPeer.h"
#include "VehicleTestSupport.h"
#include "net/MsgIds.h"
#include "net/NetSystem.h"

namespace {

using namespace vehicle_test;
using engine::LogLevel;

class LogicSystemTest : public VehicleTest {
 protected:
  // Runs engine frames until done() holds, or gives up after timeoutMs of real time. The condition
  // is tested before the clock, so one that already holds returns true without running a frame.
  // Each round sleeps 1 ms but advances the engine by 0.02 s, so engine time is not tied to the
  // clock.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(0.02f);
    }
    return true;
  }
  // Checks that the frame carries the id belonging to T and that its body parses as a T. A
  // mismatch is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function
  // that returns a value. The message is returned even then, and the caller's field checks still
  // run on it.
  template <class T>
  static T Parse(const RawPeer::Frame& frame) {
    EXPECT_EQ(frame.id, MsgIdOf<T>);
    T msg;
    EXPECT_TRUE(msg.ParseFromArray(frame.body.data(), static_cast<int>(frame.body.size())));
    return msg;
  }
};

TEST_F(LogicSystemTest, TheFacadeIsMadeOnceWithItsAssemblyLogic) {
  auto first = gm->LogicSystem();
  auto second = Atom::LogicSystem();
  ASSERT_TRUE(first);
  // The first handle comes through gm and the second through Atom, so equality shows that both
  // routes lead to one object.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->logicAssemblyEntity, second->logicAssemblyEntity);
  EXPECT_TRUE(first->Entities().empty());  // the assembly logic is never ticked
}

TEST_F(LogicSystemTest, TheSevenRequestsReachTheServerWithTheirFields) {
  RawPeer peer;
  auto net = gm->NetSystem();
  // Three states: -1 until the callback runs, then 0 for a refused connection or 1 for a made one.
  // Waiting for exactly 1 means a refusal runs into the time limit and stops the test at the
  // ASSERT.
  int connected = -1;
  net->ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) { connected = ok; });
  ASSERT_TRUE(PumpUntil([&] { return connected == 1; }));
  // The capture starts after the connection is made, so the counts at the end cover the requests
  // and not the connecting.
  engine::LogCapture cap;
  auto logic = gm->LogicSystem();
  logic->SendFastMatchMsg(12);
  logic->SendTournamentMsg();
  logic->SendUnlockChestMsg(31);
  logic->SendOpenChestMsg(32, 2);
  logic->SendAddCrownToChestMsg(41, 33);
  logic->SendAbandonCrownMsg(42);
  logic->SendBattleEndMsg(true, 9876543210123LL, 1);
  logic->SendBattleEndMsg(false, -1, 2);
  // The wait accepts eight frames or more and the next ASSERT demands exactly eight. An extra
  // frame is therefore reported, and the indexing up to frames[7] stays in range.
  ASSERT_TRUE(RawPeer::WaitUntil([&] { return peer.Frames(0).size() >= 8; }, 5000));
  const auto frames = peer.Frames(0);
  ASSERT_EQ(frames.size(), 8u);
  // Frames are matched to requests by position, so these checks must keep the order of the Send
  // calls above.
  EXPECT_EQ(Parse<Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400>(frames[0]).carinstanceid(), 12);
  // This request has no fields to compare; a serialized size of 0 shows that none was set.
  EXPECT_EQ(Parse<Msg::CS_GET_CHAMPION_BATTLE_INFO_MSG_1404>(frames[1]).ByteSizeLong(), 0u);
  EXPECT_EQ(Parse<Msg::CS_UNLOCK_CHEST_MSG_1500>(frames[2]).chestprimaryid(), 31);
  const auto open = Parse<Msg::CS_OPEN_CHEST_BOX_MSG_1502>(frames[3]);
  EXPECT_EQ(open.chestprimaryid(), 32);
  EXPECT_EQ(open.opentype(), 2);
  const auto crown = Parse<Msg::CS_ADD_CROWN_TO_CHEST_MSG_1503>(frames[4]);
  EXPECT_EQ(crown.crownprimaryid(), 41);
  EXPECT_EQ(crown.chestprimaryid(), 33);
  EXPECT_EQ(Parse<Msg::CS_ABANDON_CROWN_REQ_1504>(frames[5]).crownprimaryid(), 42);
  const auto won = Parse<Msg::CS_BATTLE_RESULT_MSG_1402>(frames[6]);
  // The id does not fit in 32 bits, so a narrowing anywhere on the way would change it. The lost
  // battle's -1 covers the sign in the same way.
  EXPECT_EQ(won.battleid(), 9876543210123LL);
  EXPECT_EQ(won.battletype(), 1);
  EXPECT_EQ(won.winstate(), 1);
  const auto lost = Parse<Msg::CS_BATTLE_RESULT_MSG_1402>(frames[7]);
  EXPECT_EQ(lost.battleid(), -1);
  EXPECT_EQ(lost.battletype(), 2);
  EXPECT_EQ(lost.winstate(), 0);
  // The tournament request is logged under its method name, the others under their message names.
  // Streaming the text names the missing entry when a count is wrong.
  for (const char* line : {"发送CS_ROLE_FAST_MATCH_JOIN_MSG_1400", "SendTournamentMsg", "发送CS_UNLOCK_CHEST_MSG_1500",
                           "发送CS_OPEN_CHEST_BOX_MSG_1502", "发送CS_ADD_CROWN_TO_CHEST_MSG_1503",
                           "发送CS_ABANDON_CROWN_REQ_1504"})
    EXPECT_EQ(cap.Count(LogLevel::Info, line), 1u) << line;
  EXPECT_EQ(cap.Count(LogLevel::Info, "CS_BATTLE_RESULT_MSG_1402"), 2u);
  net->CloseNetEnv();
}

TEST_F(LogicSystemTest, RequestsWithoutAConnectionGoNowhereWithoutFault) {
  engine::LogCapture cap;
  gm->LogicSystem()->SendFastMatchMsg(1);
  // The request is still counted as sent once, although this test never connects, and no error is
  // logged.
  EXPECT_EQ(SentCount(MsgIdOf<Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400>), 1);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 0u);
}

}  // namespace
