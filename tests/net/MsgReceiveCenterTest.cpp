// The handler table inside a running manager: frames fed to the network system's codec are
// handled in the next engine frame, change the player state, screens and fight, raise their
// events and are reported to the guide; messages without the record they need are dropped.
#include "support/NetSystemTest.h"
#include "battle/BattleSystem.h"
#include "screens/LootUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/TournamentUISystem.h"
#include "state/CacheSystem.h"
#include "support/CommonPanel.h"
#include "support/PlayerState.h"

namespace {

using engine::LogLevel;

// Messages handed to Receive wait until the next engine::Engine::Frame(kFrame), which runs their
// handlers in the order received; each test then looks at what the handlers left behind. The
// fixture's SetUp fetches the player state and the guide, which the tests read to see what was
// stored and what was reported. Event listeners have to be registered before the frame that raises
// the events. The tests cover four things: messages lacking their record, the order of state
// changes and events, systems that are absent and later present, and the moment of the report to
// the guide.
class MsgReceiveCenterTest : public NetSystemTest {
 protected:
  void SetUp() override {
    NetSystemTest::SetUp();
    cache = gm->CacheSystem();
    guide = gm->BeginnerGuideSystem();
    // Called for its effect only; the returned system is not kept.
    gm->NetSystem();
  }
  std::shared_ptr<CacheSystem> cache;
  std::shared_ptr<BeginnerGuideSystem> guide;
};

// One message that lacks its record: a label for the failure trace, the closure that feeds it, and
// the exact warning its handler must log. The closures capture the test's local messages by
// reference, so a message is read when feed runs, not when the table is built.
struct AbsentCase {
  const char* name;
  std::function<void()> feed;
  const char* warning;
};

TEST_F(MsgReceiveCenterTest, MessagesWithoutTheRecordTheyNeedAreLoggedAndDropped) {
  // The screens and the fight are added first so that the handlers have something they could
  // change; otherwise the null checks after the loop would prove little.
  auto loot = gm->AddSystem<LootUISystem>();
  auto quick = gm->AddSystem<QuickMatchUISystem>();
  auto battle = gm->AddSystem<BattleSystem>();
  // Left empty on purpose: the tournament screen opens without a room, which is the state the
  // later Room() checks expect to find again.
  Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404 info;
  gm->ShowUISystem<TournamentUISystem>(engine::Values{TournamentUISystem::InfoPtr(
      std::make_shared<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(info))});
  auto tournament = gm->GetSystem<TournamentUISystem>();
  // Comes after the screens are opened, so that events raised by opening them stay out of the zero
  // expected below.
  CountEvents();

  // These replies report success, so the missing record is the one thing wrong with them. A proto3
  // bool left unset reads as false, which would make the unlock reply a refusal, and a refusal is
  // handled rather than dropped, as the end of this test shows.
  Msg::SC_CREATE_ROLE_CAR_MSG_2201 createCar;
  createCar.set_state(1);
  Msg::SC_RETURN_UNLOCK_MSG_2502 unlock;
  unlock.set_issucess(true);
  Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505 addCrown;
  addCrown.set_success(true);
  addCrown.set_crownprimaryid(4);
  const std::vector<AbsentCase> cases = {
      {"2201", [&] { Receive(createCar); }, "HandleSC_CREATE_ROLE_CAR_MSG_2201: the message has no roleCarInfo; dropped"},
      {"2202", [&] { Receive(Msg::SC_UPDATE_ROLE_CAR_MSG_2202()); }, "HandleSC_UPDATE_ROLE_CAR_MSG_2202: the message has no roleCarInfo; dropped"},
      {"2302", [&] { Receive(Msg::SC_UPDATE_ROLE_GOODS_MSG_2302()); }, "HandleSC_UPDATE_ROLE_GOODS_MSG_2302: the message has no roleGoods; dropped"},
      {"2400", [&] { Receive(Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400()); }, "HandleSC_ROLE_FAST_MATCH_JOIN_MSG_2400: the message has no targetCarInfo; dropped"},
      {"2403", [&] { Receive(Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403()); }, "HandleSC_ROLE_FAST_MATCH_REFRESH_MSG_2403: the message has no targetCarInfo; dropped"},
      {"2502", [&] { Receive(unlock); }, "HandleSC_RETURN_UNLOCK_MSG_2502: the message has no chest; dropped"},
      {"2505", [&] { Receive(addCrown); }, "HandleSC_ADD_CROWN_TO_CHEST_MSG_2505: the message has no chest; dropped"},
  };
  for (const AbsentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the expected count of one belongs to this message alone.
    engine::LogCapture cap;
    // Taken before the feed: an unchanged count afterwards shows that a dropped message is not
    // reported to the guide.
    const int told = guide->NetMessageCount();
    c.feed();
    engine::Engine::Frame(kFrame);
    EXPECT_EQ(cap.Count(LogLevel::Warning, c.warning), 1u);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(guide->NetMessageCount(), told);
  }
  // Nothing changed anywhere.
  EXPECT_TRUE(cache->User.carsList.empty());
  EXPECT_EQ(testing_support::ItemCount(*cache), 0u);
  EXPECT_EQ(quick->EnemyCarEntity(), nullptr);
  EXPECT_EQ(tournament->Room(), nullptr);
  EXPECT_FALSE(tournament->IsJoin());
  // Chest positions count from 1 and include CHEST_COUNT itself.
  for (int position = 1; position <= CacheSystem::CHEST_COUNT; ++position) EXPECT_EQ(cache->GetMyChestByPosition(position), nullptr);
  EXPECT_TRUE(cache->MyCrowns().empty());

  // A join or refresh reply without a room is not dropped: the screen's room becomes none and
  // the guide hears of the reply.
  for (const auto& feed : std::vector<std::function<void()>>{[&] { Receive(Msg::SC_JOIN_CHAMPION_MSG_2405()); },
                                                             [&] { Receive(Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411()); }}) {
    // The room is null before these replies as well, so Room() alone could not tell a handled
    // reply from a dropped one. The count going up by exactly one does.
    const int told = guide->NetMessageCount();
    feed();
    engine::Engine::Frame(kFrame);
    EXPECT_EQ(tournament->Room(), nullptr);
    EXPECT_EQ(guide->NetMessageCount(), told + 1);
  }

  // The same replies refused by the server need no record and are handled.
  unlock.set_issucess(false);
  Receive(unlock);
  engine::Engine::Frame(kFrame);
  // The loop above left an SC_UPDATE_CHAMPION_ROOM_MSG_2411 as the last reported message, so
  // finding the unlock reply here proves that it was reported.
  EXPECT_EQ(guide->LastNetMessage(), "com.tovi.velmoran.message.SC_RETURN_UNLOCK_MSG_2502");
}

// Five messages are queued and handled in a single frame. Later ones build on earlier ones: the
// sale takes from the goods with id 77, and the rename looks for car 9.
TEST_F(MsgReceiveCenterTest, HandlersChangeTheStateAndThenRaiseTheirEventsOnTheMainThread) {
  std::vector<std::pair<Global_Event, engine::Values>> raised;
  // Overwritten by each event, so after the frame it holds the item count seen by the last one,
  // the money event.
  std::size_t itemsWhenRaised = 0;
  for (auto id : {Global_Event::GE_UpdateItemBagData, Global_Event::GE_SaleItemBagData, Global_Event::GE_ChangeCarName,
                  Global_Event::GE_CreateCar, Global_Event::GE_InstallComponent, Global_Event::GE_UpdateMoneyData}) {
    // The id is captured by value because the loop variable is gone by the time the event is
    // raised; the other locals outlive the frame and are captured by reference.
    gm->RegisterGlobalEvent(id, ZmBehaviour::ParamsDelegate::FromFunction([&, id](const engine::Values& v) {
                              EXPECT_EQ(std::this_thread::get_id(), mainThread);
                              itemsWhenRaised = testing_support::ItemCount(*cache);
                              raised.emplace_back(id, v);
                            }));
  }
  Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 goods;
  goods.mutable_rolegoods()->set_id(77);
  goods.mutable_rolegoods()->set_goodstype(2);
  goods.mutable_rolegoods()->set_goodsid(2001);
  goods.mutable_rolegoods()->set_goodsnum(3);
  Receive(goods);
  // Sells one of the three pieces received above, so two remain. The reward's goods type 101 must
  // reach the listener as ItemType::Gold.
  Msg::SC_SELL_GOODS_MSG_2305 sale;
  auto* sold = sale.add_sellsussgoodsinfos();
  sold->set_goodsinstanceid(77);
  sold->set_goodstype(2);
  sold->set_sellnum(1);
  auto* reward = sale.add_rewardgoodsinfos();
  reward->set_goodsid(101);
  reward->set_goodstype(101);
  reward->set_rewardnum(50);
  Receive(sale);
  Msg::SC_CREATE_ROLE_CAR_MSG_2201 car;
  car.mutable_rolecarinfo()->set_carinstanceid(9);
  car.mutable_rolecarinfo()->set_carbodyid(70);
  car.mutable_rolecarinfo()->set_carname("old");
  Receive(car);
  Msg::SC_CHANGE_CAR_NAME_MSG_2206 rename;
  rename.set_carinstanceid(9);
  rename.set_carname("new");
  Receive(rename);
  Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 money;
  money.set_gold(12);
  money.set_diamond(3);
  Receive(money);
  EXPECT_TRUE(raised.empty());  // nothing runs before the frame
  engine::Engine::Frame(kFrame);

  // Five messages give six events because creating a car raises two, GE_CreateCar and
  // GE_InstallComponent. This is an ASSERT since the indexing below would run past the end of a
  // shorter list.
  ASSERT_EQ(raised.size(), 6u);
  EXPECT_EQ(raised[0].first, Global_Event::GE_UpdateItemBagData);
  EXPECT_EQ(*engine::ValueAt<std::int32_t>(raised[0].second, 0), 2);   // goods type first
  EXPECT_EQ(*engine::ValueAt<std::int32_t>(raised[0].second, 1), 77);  // then the instance id
  EXPECT_EQ(itemsWhenRaised, 1u);
  EXPECT_EQ(raised[1].first, Global_Event::GE_SaleItemBagData);
  const auto* soldList = engine::ValueAt<std::vector<SaleItem>>(raised[1].second, 0);
  const auto* rewardList = engine::ValueAt<std::vector<RewardItem>>(raised[1].second, 1);
  // ValueAt returns a pointer, so both lists are checked before they are read.
  ASSERT_TRUE(soldList && rewardList);
  ASSERT_EQ(soldList->size(), 1u);
  EXPECT_EQ((*soldList)[0].itemID, 77);
  EXPECT_EQ((*soldList)[0].saleCount, 1);
  ASSERT_EQ(rewardList->size(), 1u);
  EXPECT_EQ((*rewardList)[0].Type, ItemType::Gold);
  EXPECT_EQ((*rewardList)[0].Count, 50);
  EXPECT_FALSE((*rewardList)[0].IsCrownAdd);
  // 3 received minus 1 sold.
  EXPECT_EQ(cache->GetItemData(ItemType::Weapon, 77)->count, 2);
  EXPECT_EQ(raised[2].first, Global_Event::GE_CreateCar);
  EXPECT_EQ(raised[3].first, Global_Event::GE_InstallComponent);
  // The third value of the event is the body id given in the car record.
  EXPECT_EQ(*engine::ValueAt<std::int32_t>(raised[3].second, 2), 70);
  EXPECT_EQ(raised[4].first, Global_Event::GE_ChangeCarName);
  EXPECT_EQ(*engine::ValueAt<std::int32_t>(raised[4].second, 0), 9);
  EXPECT_EQ(cache->GetCarByGuid(9)->name, "new");
  EXPECT_EQ(raised[5].first, Global_Event::GE_UpdateMoneyData);
  // The money message carries totals: gold is 12 and not 62, although the sale before it brought a
  // reward of 50.
  EXPECT_EQ(cache->User.gold, 12);
  EXPECT_EQ(cache->User.diamond, 3);
}

// Runs in two halves: first with no BattleSystem, where values are still stored in the player
// state and the lack is logged, then with one added, where the same messages reach it.
TEST_F(MsgReceiveCenterTest, FightAndScreenMessagesReachTheirSystemOnlyWhenPresent) {
  engine::LogCapture cap;
  Msg::SC_SEND_CHEST_WIN_TIMES_2509 streak;
  streak.set_chestwintimes(4);
  Receive(streak);
  Receive(Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410());
  Msg::SC_ROLE_BATTLE_START_MSG_2401 start;
  // 2 to the power of 40 does not fit in 32 bits, so a battle id narrowed anywhere on its way
  // would fail the comparison further down.
  start.set_battleid(1LL << 40);
  Receive(start);
  // This message and the next both set QuickMatchTotalWinCount, so the final 6 also shows that
  // they were handled in the order received.
  Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412 total;
  total.set_total_win_times(5);
  Receive(total);
  Msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413 later;
  later.set_total_win_times(6);
  Receive(later);
  engine::Engine::Frame(kFrame);
  EXPECT_EQ(cache->WinChestCount(), 4);  // stored with no fight running
  EXPECT_EQ(cap.Count(LogLevel::Info, "宝箱连胜次数：4"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "HandleChampionEndRsp Error!"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "BattleSystem has not been added before!"), 3u);
  EXPECT_EQ(cache->QuickMatchTotalWinCount, 6);  // the later one wins
  EXPECT_EQ(cap.Count(LogLevel::Info, "HandleSC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413：6"), 1u);

  // The start and streak messages are sent again unchanged; now the fight itself must hold their
  // values.
  auto battle = gm->AddSystem<BattleSystem>();
  Receive(start);
  Receive(streak);
  engine::Engine::Frame(kFrame);
  EXPECT_EQ(battle->serverBattleId, 1LL << 40);
  EXPECT_EQ(battle->winChestCount, 4);

  // The tournament information opens the tournament screen with the message, after closing
  // the waiting cover.
  cache->BlackCover();
  Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404 info;
  info.set_currdegree(3);
  info.mutable_roominfo()->set_roomid(8);
  Receive(info);
  engine::Engine::Frame(kFrame);
  auto tournament = gm->GetSystem<TournamentUISystem>();
  // Nobody in this test adds the tournament screen, so its presence comes from the message. ASSERT
  // guards the dereferences that follow.
  ASSERT_NE(tournament, nullptr);
  EXPECT_EQ(tournament->Info()->currdegree(), 3);
  EXPECT_EQ(tournament->Room()->roomid(), 8);
  const auto covers = testing_support::CommonPanelBlockers();
  // The cover object still exists but is inactive: closing hides it and does not destroy it.
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_FALSE(covers[0]->ActiveSelf());
  EXPECT_EQ(cap.Count(LogLevel::Warning, "MainUISystem has not been added before!"), 1u);
}

TEST_F(MsgReceiveCenterTest, EveryHandledMessageIsReportedToTheGuideAfterItsHandler) {
  // The money handler raises its event from inside the handler: what the guide has been told
  // by then shows whether the report of the money message comes after its handler.
  std::string roleNameWhenMoneyHandled, lastToldWhenMoneyHandled;
  // Starts at -1 so that a listener that never ran cannot pass for one that ran with nothing
  // reported yet.
  int toldWhenMoneyHandled = -1;
  gm->RegisterGlobalEvent(Global_Event::GE_UpdateMoneyData,
                          ZmBehaviour::ParamsDelegate::FromFunction([&](const engine::Values&) {
                            // The values are copied while the money handler is still running; read
                            // after the frame, they would show the state after all three messages.
                            roleNameWhenMoneyHandled = cache->User.roleName;
                            lastToldWhenMoneyHandled = guide->LastNetMessage();
                            toldWhenMoneyHandled = guide->NetMessageCount();
                          }));
  Msg::SC_ROLE_INFO_MSG_2100 role;
  role.set_rolename("ace");
  Receive(role);
  Receive(Msg::SC_ROLE_UPDATE_MONEY_MSG_2102());
  Receive(Msg::SC_ROLE_FAST_MATCH_INFO_MSG_2101());
  engine::Engine::Frame(kFrame);
  // The role was handled and reported before the money message's handler ran; the money
  // message itself was not reported yet.
  EXPECT_EQ(roleNameWhenMoneyHandled, "ace");
  EXPECT_EQ(lastToldWhenMoneyHandled, "com.tovi.velmoran.message.SC_ROLE_INFO_MSG_2100");
  // Only the role message counts at this point. Were the report made before the handler, this
  // would be 2 and the last name would be the money message's.
  EXPECT_EQ(toldWhenMoneyHandled, 1);
  EXPECT_EQ(guide->NetMessageCount(), 3);
  EXPECT_EQ(guide->LastNetMessage(), "com.tovi.velmoran.message.SC_ROLE_FAST_MATCH_INFO_MSG_2101");
}

}  // namespace
