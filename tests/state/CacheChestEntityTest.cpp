// The chest slots and crowns of the player state: the list rules, the crown
// records, an accepted unlock stored at its own slot, and each chest's
// countdown, time text and price against the server clock on an injected
// device clock.
#include <limits>

#include "StateTest.h"

namespace state_test {
namespace {

using engine::LogLevel;

constexpr std::int64_t kNow = 1'700'000'000'000;  // the device clock, ms

class CacheChestEntityTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    engine::Device::SetUtcClock([] { return kNow; });
  }
  void GiveChests(const std::vector<Msg::ROLE_CHEST_INFO>& chests) {
    Msg::SC_ROLE_CHEST_LIST_MSG_2500 msg;
    for (const auto& c : chests) *msg.add_chests() = c;
    cache->HandleChestListMsg(msg);
  }
  void GiveCrowns(const std::vector<Msg::ROLE_CROWM_INFO>& crowns) {
    Msg::SC_ROLE_CROWN_MSG_2501 msg;
    for (const auto& c : crowns) *msg.add_crowninfo() = c;
    cache->HandleCrownListMsg(msg);
  }
  std::vector<int> SlotIds() {
    std::vector<int> ids;
    for (int p = 1; p <= CacheSystem::CHEST_COUNT; ++p) {
      auto chest = cache->GetMyChestByPosition(p);
      ids.push_back(chest ? chest->ChestPrimaryId : 0);
    }
    return ids;
  }
};

TEST_F(CacheChestEntityTest, EachChestListRewritesAllFourSlots) {
  GiveChests({ChestInfo(1, 1, 1), ChestInfo(2, 2, 1), ChestInfo(3, 3, 1), ChestInfo(4, 4, 1)});
  EXPECT_EQ(SlotIds(), (std::vector<int>{1, 2, 3, 4}));
  // The first of two entries of one position counts; positions outside 1 to 4 are ignored.
  GiveChests({ChestInfo(21, 2, 1), ChestInfo(22, 2, 3), ChestInfo(25, 5, 1), ChestInfo(20, 0, 1)});
  EXPECT_EQ(SlotIds(), (std::vector<int>{0, 21, 0, 0}));
  EXPECT_EQ(cache->GetMyChestCount(), 1);
  GiveChests({ChestInfo(33, 3, 1), ChestInfo(31, 1, 1)});
  EXPECT_EQ(SlotIds(), (std::vector<int>{31, 0, 33, 0}));
  GiveChests({});
  EXPECT_EQ(SlotIds(), (std::vector<int>{0, 0, 0, 0}));

  GiveChests({ChestInfo(1, 1, 1, 0, 0), ChestInfo(3, 3, 1, 0, 8)});
  EXPECT_FALSE(cache->HaveChestWithOutCrown());  // crown 0 counts as a crown; empty slots do not count
  auto uncrowned = std::make_shared<MyChest>(ChestInfo(4, 4, 1));
  cache->SetMyChestByPosition(5, uncrowned);
  cache->SetMyChestByPosition(0, uncrowned);
  EXPECT_EQ(cache->GetMyChestByPosition(5), nullptr);
  EXPECT_EQ(cache->GetMyChestByPosition(0), nullptr);
  EXPECT_FALSE(cache->HaveChestWithOutCrown());
  cache->SetMyChestByPosition(4, uncrowned);
  EXPECT_TRUE(cache->HaveChestWithOutCrown());
  EXPECT_EQ(cache->GetMyChestByPosition(4), uncrowned);  // the slot holds the very object
  EXPECT_EQ(cache->GetMyChestByPrimaryId(3)->Position, 3);
  EXPECT_EQ(cache->GetMyChestByPrimaryId(99), nullptr);
  cache->SetMyChestByPrimaryId(3, nullptr);
  cache->SetMyChestByPrimaryId(99, uncrowned);
  EXPECT_EQ(SlotIds(), (std::vector<int>{1, 0, 0, 4}));

  // The record: an end time of 0 or less is none; the template row is looked up once.
  const MyChest chest(ChestInfo(9, 2, 2, -50, -1, 2));
  EXPECT_EQ(chest.UnlockingTimestamp(), 0);
  ASSERT_NE(chest.ChestLib, nullptr);
  EXPECT_EQ(chest.ChestLib->time, 10800);
  EXPECT_EQ(chest.CrownPrimaryId, -1);
}

TEST_F(CacheChestEntityTest, TheCrownListIsReplacedInMessageOrder) {
  engine::LogCapture cap;
  GiveCrowns({CrownInfo(1, 0), CrownInfo(2, 5), CrownInfo(3, 1), CrownInfo(4, 4, 2), CrownInfo(3, 2), CrownInfo(6, 0, 9)});
  const auto& crowns = cache->MyCrowns();
  ASSERT_EQ(crowns.size(), 6u);  // duplicates are kept
  std::vector<bool> used;
  for (const auto& c : crowns) used.push_back(c->IsUsed);
  EXPECT_EQ(used, (std::vector<bool>{false, false, true, true, true, false}));
  ASSERT_NE(crowns[3]->CrownLib, nullptr);
  EXPECT_EQ(crowns[3]->CrownLib->icon, "Crown_02");
  EXPECT_EQ(crowns[5]->CrownLib, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Crown 表里没有 crownID:9 的数据"), 1u);

  EXPECT_EQ(cache->GetMyCrownWithNotUse()->CrownPrimaryId, 1);
  EXPECT_EQ(cache->GetMyCrownByPrimaryId(3), crowns[2]);  // the first of the two
  cache->RemoveMyCrownByPrimaryId(1);
  cache->RemoveMyCrownByPrimaryId(1);
  EXPECT_EQ(cache->GetMyCrownWithNotUse()->CrownPrimaryId, 2);
  auto placed = std::make_shared<MyCrown>(CrownInfo(2, 3));
  cache->SetMyCrown(placed);
  EXPECT_EQ(cache->MyCrowns()[0], placed);  // replaced at its index
  cache->SetMyCrown(std::make_shared<MyCrown>(CrownInfo(7, 0)));
  EXPECT_EQ(cache->MyCrowns().back()->CrownPrimaryId, 7);
  EXPECT_EQ(cache->GetMyCrownWithNotUse()->CrownPrimaryId, 6);
  GiveCrowns({});
  EXPECT_TRUE(cache->MyCrowns().empty());
  EXPECT_EQ(cache->GetMyCrownWithNotUse(), nullptr);
}

TEST_F(CacheChestEntityTest, AnAcceptedUnlockIsStoredAtTheSlotOfItsOwnChest) {
  GiveChests({ChestInfo(5, 1, 1), ChestInfo(6, 2, 1)});
  const auto first = cache->GetMyChestByPosition(1);
  engine::LogCapture cap;
  Msg::SC_RETURN_UNLOCK_MSG_2502 reply;
  reply.set_issucess(true);
  *reply.mutable_chest() = ChestInfo(6, 2, 2, kNow + 60'000);
  cache->HandleUnlockChestRsp(reply);
  EXPECT_EQ(cache->GetMyChestByPosition(1), first);
  EXPECT_EQ(cache->GetMyChestByPosition(2)->Status, ChestStatus::Unlocking);
  // A reply without a usable position finds its chest by id.
  *reply.mutable_chest() = ChestInfo(5, 0, 2, kNow + 60'000);
  cache->HandleUnlockChestRsp(reply);
  EXPECT_NE(cache->GetMyChestByPosition(1), first);
  EXPECT_EQ(cache->GetMyChestByPosition(1)->ChestPrimaryId, 5);
  EXPECT_EQ(SlotIds(), (std::vector<int>{5, 6, 0, 0}));

  // Nothing for a chest in no slot, a refusal or an acceptance without its chest.
  *reply.mutable_chest() = ChestInfo(9, 7, 2);
  cache->HandleUnlockChestRsp(reply);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "HandleUnlockChestRsp: chest 9 at position 7 is in no slot; ignored"), 1u);
  Msg::SC_RETURN_UNLOCK_MSG_2502 refused;
  *refused.mutable_chest() = ChestInfo(6, 2, 3);
  cache->HandleUnlockChestRsp(refused);
  Msg::SC_RETURN_UNLOCK_MSG_2502 bare;
  bare.set_issucess(true);
  cache->HandleUnlockChestRsp(bare);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "HandleUnlockChestRsp: the accepted unlock has no chest; ignored"), 1u);
  EXPECT_EQ(SlotIds(), (std::vector<int>{5, 6, 0, 0}));
  EXPECT_EQ(cache->GetMyChestByPosition(2)->Status, ChestStatus::Unlocking);
}

struct CountdownCase {
  const char* name;
  int status;
  std::int64_t openingMills;  // server time
  std::int64_t offset;        // device minus server
  bool unlocked;
  std::string text;
  std::int32_t cost;  // minute_gold is 10
};

TEST_F(CacheChestEntityTest, CountdownTextAndPriceFollowTheServerClock) {
  constexpr std::int64_t kDay = 86'400'000;
  const CountdownCase cases[] = {
      {"999 ms left", 2, kNow + 999, 0, false, "00:00:00", 10},
      {"exactly at the end", 2, kNow, 0, true, "00:00:00", 10},
      {"a day, an hour, a minute and a second", 2, kNow + 90'061'000, 0, false, "1天 01:01:01", 15020},
      {"sixty seconds cost one minute", 2, kNow + 60'000, 0, false, "00:01:00", 10},
      {"sixty-one seconds cost two", 2, kNow + 61'000, 0, false, "00:01:01", 20},
      {"the server five seconds behind", 2, kNow - 5'000 + 60'000, 5'000, false, "00:01:00", 10},
      {"the server two seconds ahead", 2, kNow + 2'000 + 60'000, -2'000, false, "00:01:00", 10},
      {"the end passed ten minutes ago: no negative time or price", 2, kNow - 600'000, 0, true, "00:00:00", 10},
      {"25 days left: beyond 32 bits of milliseconds", 2, kNow + 25 * kDay, 0, false, "25天 00:00:00", 360000},
      {"no end that a clock reaches", 2, std::numeric_limits<std::int64_t>::max(), 5'000, false, "24855天 03:14:07",
       357913950},
      {"unlocking without an end time: unlocked, the whole time shown", 2, 0, 0, true, "01:00:00", 600},
      {"locked: the whole time with unit words", 1, kNow + 5'000, 0, false, "1小时", 600},
      {"unlocked", 3, kNow + 5'000, 0, true, "", 600},
      {"a status the client does not know", 7, kNow + 5'000, 0, false, "", 600},
  };
  for (const CountdownCase& c : cases) {
    SCOPED_TRACE(c.name);
    cache->OffsetTime = c.offset;
    const MyChest chest(ChestInfo(1, 1, c.status, c.openingMills));  // template 1: 3600 s
    EXPECT_EQ(chest.IsUnlocked(), c.unlocked);
    EXPECT_EQ(chest.TimeStr(), c.text);
    EXPECT_EQ(chest.OpenCost(), c.cost);
  }

  // The same chest read after each heartbeat: replies 5 s behind and then 2 s ahead move its
  // remaining time by 7 s.
  const MyChest chest(ChestInfo(1, 1, 2, kNow + 100'000));
  cache->OffsetTime = 5'000;
  EXPECT_EQ(chest.TimeStr(), "00:01:45");
  cache->OffsetTime = -2'000;
  EXPECT_EQ(chest.TimeStr(), "00:01:38");
  // A screen flips a chest whose countdown has run out; the slot's object is what every reader sees.
  GiveChests({ChestInfo(4, 2, 2, kNow - 1)});
  std::shared_ptr<MyChest> shown = cache->GetMyChestByPosition(2);
  ASSERT_TRUE(shown->IsUnlocked());
  shown->ChangeStatusUnlockingToUnlocked();
  EXPECT_EQ(cache->GetMyChestByPosition(2)->Status, ChestStatus::Unlocked);
  EXPECT_EQ(cache->GetMyChestByPosition(2)->TimeStr(), "");
}

TEST_F(CacheChestEntityTest, AChestWithoutItsTemplateRowCountsNoTime) {
  engine::LogCapture cap;
  const MyChest chest(ChestInfo(1, 1, 1, 0, -1, 9));
  EXPECT_EQ(chest.ChestLib, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error, "ChestGet 表里没有 chestType:9 的数据，宝箱的开启时间按0秒计算"), 1u);
  EXPECT_EQ(chest.TimeStr(), "");
  EXPECT_EQ(chest.OpenCost(), 10);
  EXPECT_FALSE(chest.IsUnlocked());
}

TEST_F(CacheChestEntityTest, WithoutTheMinuteGoldConstantChestsCostNothing) {
  // A package whose constant table lacks "minute_gold".
  testing_support::TempDir folder;
  UsePackageWithTable(folder, ConstantManager::FileName, "h\nh\nh\nh\n2\trotate_once\t30\t0\t-1\n");
  engine::LogCapture cap;
  const MyChest chest(ChestInfo(1, 1, 2, kNow + 90'000));
  EXPECT_EQ(chest.OpenCost(), 0);
  EXPECT_EQ(chest.TimeStr(), "00:01:30");
  EXPECT_EQ(cap.Count(LogLevel::Error, "Constant 表里没有 minute_gold 的数据，开箱价格按0计算"), 1u);
}

}  // namespace
}  // namespace state_test
