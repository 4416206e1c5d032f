// The local server's chests and crowns: the starting chests, an unlock with a real end time
// on the server's clock (also under a clock offset), openings that draw from the chest's
// drop and its crown, paid openings, crowns placed, covered and given up.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "ServerRequests.h"
#include "support/StartingKit.h"

namespace {

using namespace server_requests;

// That is 10,800,000 ms, or three hours. The tests add it to the time of creation to bound the
// chest's end, and to the clock offset to move the server close to or past that end.
constexpr std::int64_t kSilverUnlockMs = 10800 * 1000;  // the chest of slot 2

// Wall-clock milliseconds since the epoch. It has to be the system clock: the results are compared
// with the server's own absolute times, which a steady clock with another starting point could not
// match.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The chest of a slot as the player was last told, or a default one.
Msg::ROLE_CHEST_INFO Slot(const GamePlayer& player, int position) {
  // Searches by position rather than by index, so the order of the list does not matter. With no
  // chest in the slot the caller gets a default message whose chestprimaryid is 0, which the tests
  // read as an empty slot.
  for (const auto& chest : player.chests.chests()) {
    if (chest.pisiton() == position) return chest;
  }
  return {};
}

std::string TipCode(const Frames& frames) { return First<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames).messgecode(); }

// Each test starts with a fresh "looter" whose chests and crowns are known by id. A test that
// needs another time restarts the server with a clock offset and then calls SignIn, in that order,
// because the new player connects to the port of the running server.
class ChestRequests : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    // The two readings bracket the creation of the player. The server starts the silver chest's
    // countdown somewhere between them, so its end must lie between createStart + 10,800,000 and
    // createEnd + 10,800,000.
    createStart = NowMs();
    SignIn();
    createEnd = NowMs();
  }

  // Signs the looter in again (after a restart).
  void SignIn() {
    player = std::make_unique<GamePlayer>(Port(), "looter");
    locked = Slot(*player, 1).chestprimaryid();
    unlocking = Slot(*player, 2).chestprimaryid();
    unlocked = Slot(*player, 3).chestprimaryid();
    // The starting kit gives two crowns, the placed one first. SignIn therefore suits only a
    // looter that still has both; after an opening or a covered crown the tests use Enter instead.
    // A failure here leaves SignIn before the list is indexed.
    ASSERT_EQ(player->crowns.crowninfo_size(), 2);
    placedCrown = player->crowns.crowninfo(0).crownprimaryid();
    looseCrown = player->crowns.crowninfo(1).crownprimaryid();
  }

  std::int64_t ServerTime() { return First<Msg::SC_HEARTBEAT_RESP_MSG_2003>(player->Ask(Msg::CS_HEARTBEAT_REQ_MSG_1003())).servertime(); }

  std::unique_ptr<GamePlayer> player;
  // Set in SetUp and not in SignIn, so they keep the time of creation across restarts.
  std::int64_t createStart = 0, createEnd = 0;
  // Named after the state at creation. Under a clock offset the chest called unlocking may already
  // read unlocked, but it is still the chest of slot 2.
  int locked = 0, unlocking = 0, unlocked = 0, placedCrown = 0, looseCrown = 0;
};

TEST_F(ChestRequests, ANewPlayerHasALockedAnUnlockingAndAnUnlockedChestAndTwoCrowns) {
  ASSERT_EQ(player->chests.chests_size(), 3);
  // Indexed by slot - 1: state 1 is locked, 2 unlocking, 3 unlocked.
  const int states[] = {1, 2, 3};
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(Slot(*player, slot).chesttemplateid(), slot) << slot;
    EXPECT_EQ(Slot(*player, slot).state(), states[slot - 1]) << slot;
  }
  // A chest whose countdown has not begun has no end time, told as 0.
  EXPECT_EQ(Slot(*player, 1).openingmills(), 0);
  EXPECT_GE(Slot(*player, 2).openingmills(), createStart + kSilverUnlockMs);
  EXPECT_LE(Slot(*player, 2).openingmills(), createEnd + kSilverUnlockMs);
  // A chest without a crown says so with -1; the unlocked one wears the first crown.
  EXPECT_EQ(Slot(*player, 1).crownprimaryid(), -1);
  EXPECT_EQ(Slot(*player, 2).crownprimaryid(), -1);
  EXPECT_EQ(Slot(*player, 3).crownprimaryid(), placedCrown);
  EXPECT_EQ(player->crowns.crowninfo(0).templateid(), 1);
  EXPECT_EQ(player->crowns.crowninfo(0).pisiton(), 3);
  EXPECT_EQ(player->crowns.crowninfo(1).templateid(), 2);
  // Position 0 marks a loose crown; a placed one carries the slot of its chest, as the 3 above.
  EXPECT_EQ(player->crowns.crowninfo(1).pisiton(), 0);
}

TEST_F(ChestRequests, AnUnlockCountsDownOnTheServersClock) {
  struct Case {
    const char* name;
    int chest;
    std::string code;
  };
  // These must run before the restart below: once the silver chest's time has passed, nothing is
  // unlocking and the first two refusals no longer apply.
  const Case refusals[] = {
      {"while another chest unlocks", locked, "3003"},
      {"a chest that unlocks", unlocking, "3002"},
      {"an unlocked chest", unlocked, "3010"},
      {"a chest that does not exist", 999999, "3001"},
  };
  for (const Case& c : refusals) {
    const Frames frames = player->Ask(Unlock(c.chest));
    ASSERT_EQ(Ids(frames), (std::vector<int>{2106, 2502})) << c.name;
    EXPECT_EQ(TipCode(frames), c.code) << c.name;
    EXPECT_FALSE(Parse<Msg::SC_RETURN_UNLOCK_MSG_2502>(frames[1]).issucess()) << c.name;
  }

  // A second later than the unlocking chest's end on the server's clock: it reads unlocked,
  // and the locked one unlocks for its full hour from the server's now.
  constexpr std::int64_t kOffset = kSilverUnlockMs + 1000;
  Start({"--clock-offset", std::to_string(kOffset)});
  SignIn();
  EXPECT_EQ(Slot(*player, 2).state(), 3);
  // Read before the heartbeat, while the upper bound is read after it, so the server's time must
  // fall between the two once the offset is added.
  const std::int64_t before = NowMs();
  const std::int64_t serverTime = ServerTime();
  EXPECT_GE(serverTime, before + kOffset);
  EXPECT_LE(serverTime, NowMs() + kOffset);

  const Frames frames = player->Ask(Unlock(locked));
  ASSERT_EQ(Ids(frames), std::vector<int>{2502});
  const auto reply = Parse<Msg::SC_RETURN_UNLOCK_MSG_2502>(frames[0]);
  EXPECT_TRUE(reply.issucess());
  EXPECT_EQ(reply.chest().chestprimaryid(), locked);
  EXPECT_EQ(reply.chest().pisiton(), 1);
  EXPECT_EQ(reply.chest().state(), 2);
  EXPECT_EQ(reply.chest().crownprimaryid(), -1);
  // The server takes its now for the unlock slightly after the heartbeat that gave serverTime,
  // hence a tolerance of two seconds instead of an exact hour.
  EXPECT_NEAR(static_cast<double>(reply.chest().openingmills() - serverTime), 3600 * 1000.0, 2000.0);
  player->Enter();
  EXPECT_EQ(Slot(*player, 1).openingmills(), reply.chest().openingmills());
}

TEST_F(ChestRequests, AnOpeningDrawsFromTheChestsDropAndItsCrownAddsMarkedDraws) {
  const int gold = player->role.gold();
  const std::size_t goods = player->goods.size();
  const Frames frames = player->Ask(Open(unlocked, 1));
  ASSERT_FALSE(frames.empty());
  // The frames in between depend on what was drawn, so only the first and last are fixed here;
  // their number is checked after the rewards are summed.
  ASSERT_EQ(frames.front().id, 2504);
  EXPECT_EQ(frames.back().id, 2102);
  const auto reply = Parse<Msg::SC_CHEST_REWARD_INFO_MSG_2504>(frames.front());
  EXPECT_TRUE(reply.issucess());
  EXPECT_EQ(reply.opentype(), 1);
  // One draw of the golden chest and two of its crown, each 50 gold or two road wheels.
  ASSERT_EQ(reply.rewardinfo_size(), 3);
  int goldWon = 0, wheelsWon = 0;
  for (int i = 0; i < reply.rewardinfo_size(); ++i) {
    const auto& r = reply.rewardinfo(i);
    // Draw 0 is the chest's own and carries mark 0; draws 1 and 2 come from the crown and carry
    // mark 1.
    EXPECT_EQ(r.mark(), i == 0 ? 0 : 1) << i;
    if (r.bonustype() == 101) {
      EXPECT_EQ(r.bonuscount(), 50);
      goldWon += r.bonuscount();
    } else {
      EXPECT_EQ(r.bonustype(), 4);
      EXPECT_EQ(r.bonusid(), 4001);
      EXPECT_EQ(r.bonuscount(), 2);
      wheelsWon += r.bonuscount();
    }
  }
  // For example, two draws of gold and one of wheels give goldWon 100 and wheelsWon 2, so four
  // frames; three draws of gold give two.
  EXPECT_EQ(frames.size(), 1u + wheelsWon + 1u);  // a new entry per wheel, then the balances
  EXPECT_EQ(player->role.gold(), gold + goldWon);
  EXPECT_EQ(player->goods.size(), goods + wheelsWon);

  // The chest and its crown are gone for good.
  player->Enter();
  EXPECT_EQ(player->chests.chests_size(), 2);
  EXPECT_EQ(Slot(*player, 3).chestprimaryid(), 0);
  ASSERT_EQ(player->crowns.crowninfo_size(), 1);
  EXPECT_EQ(player->crowns.crowninfo(0).crownprimaryid(), looseCrown);
  EXPECT_EQ(player->role.gold(), gold + goldWon);
  int newWheels = 0;
  // Counts only entries still flagged as new, so wheels held without that flag do not disturb the
  // comparison.
  for (const auto& [id, g] : player->goods) newWheels += g.goodsid() == 4001 && g.newstate() == 1 ? 1 : 0;
  EXPECT_EQ(newWheels, wheelsWon);

  struct Case {
    const char* name;
    Msg::CS_OPEN_CHEST_BOX_MSG_1502 request;
    std::string code;
    std::vector<std::string> params;
  };
  const Case refusals[] = {
      {"a free opening of a locked chest", Open(locked, 1), "3004", {}},
      {"a paid opening beyond the diamonds held", Open(locked, 2), "3005", {"600", "100"}},  // 60 minutes at 10
      {"an open type no client sends", Open(locked, 3), "1006", {}},
      {"an opened chest", Open(unlocked, 1), "3001", {std::to_string(unlocked)}},
  };
  for (const Case& c : refusals) {
    const Frames refused = player->Ask(c.request);
    ASSERT_EQ(Ids(refused), (std::vector<int>{2106, 2504})) << c.name;
    const auto tip = Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(refused[0]);
    EXPECT_EQ(tip.messgecode(), c.code) << c.name;
    EXPECT_EQ(std::vector<std::string>(tip.params().begin(), tip.params().end()), c.params) << c.name;
    const auto failed = Parse<Msg::SC_CHEST_REWARD_INFO_MSG_2504>(refused[1]);
    EXPECT_FALSE(failed.issucess()) << c.name;
    EXPECT_EQ(failed.rewardinfo_size(), 0) << c.name;
    // The reply repeats the tip's code as a number, so it is turned into text to compare.
    EXPECT_EQ(std::to_string(failed.failedcode()), c.code) << c.name;
  }
}

TEST_F(ChestRequests, APaidOpeningCostsTheStartedMinutesLeft) {
  // About 90 s left of the unlocking chest: two started minutes at 10 diamonds.
  Start({"--clock-offset", std::to_string(kSilverUnlockMs - 90 * 1000)});
  SignIn();
  const int diamonds = player->role.diamond();
  const Frames frames = player->Ask(Open(unlocking, 2));
  // One 2302 for each of the two goods drawn, then the balances with the diamonds spent.
  ASSERT_EQ(Ids(frames), (std::vector<int>{2504, 2302, 2302, 2102}));
  const auto reply = Parse<Msg::SC_CHEST_REWARD_INFO_MSG_2504>(frames[0]);
  EXPECT_TRUE(reply.issucess());
  ASSERT_EQ(reply.rewardinfo_size(), 2);  // the silver chest's two draws of its one entry
  for (const auto& r : reply.rewardinfo()) {
    EXPECT_EQ(r.bonustype(), 2);
    EXPECT_EQ(r.bonusid(), 2002);
    EXPECT_EQ(r.mark(), 0);
  }
  EXPECT_EQ(player->role.diamond(), diamonds - 20);
  player->Enter();
  EXPECT_EQ(player->role.diamond(), diamonds - 20);
  EXPECT_EQ(Slot(*player, 2).chestprimaryid(), 0);
}

TEST_F(ChestRequests, ACrownIsPlacedOnlyWhenLooseCoversTheCrownItReplacesAndIsGivenUpOnlyWhenLoose) {
  struct Case {
    const char* name;
    // A callable, so that building the table sends nothing; each request goes out when the loop
    // reaches its row.
    std::function<Frames()> ask;
    int reply;
    std::string code;
  };
  const Case refusals[] = {
      {"a placed crown given up", [&] { return player->Ask(Abandon(placedCrown)); }, 2508, "3009"},
      {"a placed crown placed again", [&] { return player->Ask(Place(placedCrown, locked)); }, 2505, "3009"},
      {"a crown that does not exist given up", [&] { return player->Ask(Abandon(999999)); }, 2508, "3007"},
      {"a crown that does not exist placed", [&] { return player->Ask(Place(999999, locked)); }, 2505, "3007"},
      {"a crown placed on a chest that does not exist", [&] { return player->Ask(Place(looseCrown, 999999)); }, 2505,
       "3001"},
  };
  for (const Case& c : refusals) {
    const Frames frames = c.ask();
    ASSERT_EQ(Ids(frames), (std::vector<int>{2106, c.reply})) << c.name;
    EXPECT_EQ(TipCode(frames), c.code) << c.name;
  }
  // The loop checks ids and codes only, as its rows answer with two different message types. The
  // success flag is checked here once for each type.
  EXPECT_FALSE(First<Msg::SC_ABANDON_CROWN_REQ_2508>(player->Ask(Abandon(placedCrown))).success());
  EXPECT_FALSE(First<Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>(player->Ask(Place(placedCrown, locked))).success());

  // The loose crown on the chest that wears the other: the covered crown is lost.
  const Frames placed = player->Ask(Place(looseCrown, unlocked));
  ASSERT_EQ(Ids(placed), std::vector<int>{2505});
  const auto reply = Parse<Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>(placed[0]);
  EXPECT_TRUE(reply.success());
  EXPECT_EQ(reply.crownprimaryid(), looseCrown);
  EXPECT_EQ(reply.chest().chestprimaryid(), unlocked);
  EXPECT_EQ(reply.chest().pisiton(), 3);
  EXPECT_EQ(reply.chest().crownprimaryid(), looseCrown);
  player->Enter();
  ASSERT_EQ(player->crowns.crowninfo_size(), 1);
  EXPECT_EQ(player->crowns.crowninfo(0).crownprimaryid(), looseCrown);
  EXPECT_EQ(player->crowns.crowninfo(0).pisiton(), 3);

  // Another player gives its loose crown up; the placed one stays.
  GamePlayer other(Port(), "quitter");
  // The looter has no loose crown left by now, so a new player is needed. Its second crown is the
  // loose one, as for every new player.
  const int otherLoose = other.crowns.crowninfo(1).crownprimaryid();
  const Frames given = other.Ask(Abandon(otherLoose));
  ASSERT_EQ(Ids(given), std::vector<int>{2508});
  EXPECT_TRUE(Parse<Msg::SC_ABANDON_CROWN_REQ_2508>(given[0]).success());
  EXPECT_EQ(Parse<Msg::SC_ABANDON_CROWN_REQ_2508>(given[0]).crownprimaryid(), otherLoose);
  other.Enter();
  ASSERT_EQ(other.crowns.crowninfo_size(), 1);
  EXPECT_EQ(other.crowns.crowninfo(0).pisiton(), 3);
}

TEST_F(ChestRequests, TheAdvertisementShortcutIsRefused) {
  Msg::CS_WATCH_AD_REDUCE_CHEST_TIME_MSG_1501 ad;
  // The chest named is one that really is counting down, so the refusal does not come from a wrong
  // id or state.
  ad.set_chestprimaryid(unlocking);
  const Frames frames = player->Ask(ad);
  ASSERT_EQ(Ids(frames), (std::vector<int>{2106, 2503}));
  EXPECT_EQ(TipCode(frames), "3011");
  EXPECT_FALSE(Parse<Msg::SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503>(frames[1]).issucess());
}

}  // namespace
