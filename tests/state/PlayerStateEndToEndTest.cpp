// The player state end to end: the real login screen and network system sign in to a
// velmoran-server of the test's own (its database in a temporary folder, the game's own
// tables, so server and client read the same rows), and the store ends up holding what the
// server keeps for the player, through garage changes, chest openings, server restarts, a
// skewed server clock and a server that stops answering heartbeats.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <map>
#include <sstream>

#include "StateTest.h"
#include "framework/core/ClientSettings.h"
#include "support/GamePlayer.h"
#include "support/ServerProcess.h"
#include "screens/LoginUISystem.h"
#include "screens/LootUISystem.h"
#include "state/TimeEntity.h"
#include "support/CommonPanel.h"
#include "support/PlayerState.h"

namespace state_test {
namespace {

using engine::LogLevel;

constexpr ItemType kPartTypes[] = {ItemType::Body, ItemType::Weapon, ItemType::Assist, ItemType::Wheel};

// The store as a player would check it, one line per record: the role, each car with its body
// and parts (in the store's order), the items by goods type and instance id, the chest slots
// and the crowns.
std::string Described(CacheSystem& cache) {
  std::ostringstream out;
  const UserData& u = cache.User;
  out << "role " << u.roleID << " '" << u.roleName << "' level " << u.level << " exp " << u.currExp << " gold " << u.gold
      << " diamond " << u.diamond << " guide " << u.activeBeginnerEventID << " battle car " << u.battleCarGuid << "\n";
  for (const auto& car : u.carsList) {
    out << "car " << car->guid << " '" << car->name << "' slot " << car->index;
    if (car->bodyData) out << " body " << car->bodyData->guid << "/" << car->bodyData->componentID;
    if (car->componentsDataList) {
      for (const auto& [kind, parts] : *car->componentsDataList) {
        out << " |" << static_cast<int>(kind) << ":";
        for (const auto& p : parts) out << " " << p->holeID << "=" << p->guid << "/" << p->componentID << "@" << p->rotation;
      }
    }
    out << "\n";
  }
  for (ItemType type : {ItemType::Body, ItemType::Weapon, ItemType::Assist, ItemType::Wheel, ItemType::Gold}) {
    const ItemDataList* list = cache.GetItemList(type);
    if (!list) continue;
    ItemDataList sorted = *list;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->guid < b->guid; });
    for (const auto& item : sorted) {
      out << "item " << static_cast<int>(type) << " " << item->guid << " id " << item->id << " x" << item->count
          << (item->isNew ? " new" : "");
      if (item->componentData) out << " in " << item->componentData->installCarId << "/" << item->componentData->installHoleId;
      out << "\n";
    }
  }
  for (int slot = 1; slot <= CacheSystem::CHEST_COUNT; ++slot) {
    if (const auto chest = cache.GetMyChestByPosition(slot)) {
      out << "chest " << slot << ": " << chest->ChestPrimaryId << " template " << chest->ChestTemplateId << " state "
          << static_cast<int>(chest->Status) << " ends " << chest->UnlockingTimestamp() << " crown " << chest->CrownPrimaryId
          << "\n";
    }
  }
  for (const auto& crown : cache.MyCrowns()) {
    out << "crown " << crown->CrownPrimaryId << " template " << crown->CrownTemplateId << (crown->IsUsed ? " placed" : "")
        << "\n";
  }
  return out.str();
}

// The first item of the template, or none.
std::shared_ptr<ItemData> ItemOf(CacheSystem& cache, ItemType type, int templateId) {
  if (const ItemDataList* list = cache.GetItemList(type)) {
    for (const auto& item : *list)
      if (item->id == templateId) return item;
  }
  return nullptr;
}

// How many of each (goods type, template) the store holds.
std::map<std::pair<int, int>, int> Holdings(CacheSystem& cache) {
  std::map<std::pair<int, int>, int> held;
  for (ItemType type : kPartTypes) {
    if (const ItemDataList* list = cache.GetItemList(type))
      for (const auto& item : *list) held[{static_cast<int>(type), item->id}] += item->count;
  }
  return held;
}

// The holes of a car's parts of one kind, in the store's order, with what they hold.
std::vector<std::pair<int, int>> PartsOf(const VehicleData& car, EComponent_Type kind) {
  std::vector<std::pair<int, int>> parts;
  if (car.componentsDataList && car.componentsDataList->count(kind)) {
    for (const auto& p : car.componentsDataList->at(kind)) parts.emplace_back(p->holeID, p->componentID);
  }
  return parts;
}

// "HH:MM:SS" as seconds; -1 for any other text.
int CountdownSeconds(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &rest) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

class PlayerStateEndToEnd : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    StartServer();
  }

  // (Re)starts the server on the test's database with the options; the client is pointed at it.
  void StartServer(const std::vector<std::string>& options = {}) {
    server.reset();
    server = std::make_unique<ServerProcess>(folder.path, std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets/tables",
                                             options);
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
    ClientSettings& settings = ClientSettings::Current();
    settings.serverHost = "127.0.0.1";
    settings.serverPort = server->gamePort;
    settings.serverListHost = "127.0.0.1:" + std::to_string(server->listPort);
  }

  bool Has(const std::string& systemName) const {
    const auto names = gm->SystemNames();
    return std::find(names.begin(), names.end(), systemName) != names.end();
  }

  // Errors logged so far, one a line, but for those of a connection the server closed (the
  // shutdown of a socket already reset by the peer may fail too).
  std::string Errors() const {
    std::string lines;
    for (const auto& e : cap.Entries()) {
      if (e.level == LogLevel::Error && e.text != "Error! Receive a wrong msg!" && e.text != "SocketShutdown")
        lines += e.text + "\n";
    }
    return lines;
  }

  // Lines logged so far that start with the text.
  std::size_t Lines(const std::string& start) const {
    std::size_t n = 0;
    for (const auto& e : cap.Entries()) n += e.level == LogLevel::Info && e.text.rfind(start, 0) == 0;
    return n;
  }

  // Runs frames as long as real time takes until done() holds; false after 10 s. While the
  // heartbeat runs, its watchdog so sees the server's real delays (PumpUntil's quarter-second
  // frames would make a busy machine's 50 ms look like ten seconds of silence).
  bool PumpInRealTime(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto now = std::chrono::steady_clock::now();
      if (now - start > std::chrono::seconds(10)) return false;
      engine::Engine::Frame(std::chrono::duration<float>(now - last).count());
      last = now;
    }
    return true;
  }

  // Runs send, then frames until the handler has logged its line once more.
  template <class F>
  void Await(const std::string& handlerLine, F&& send) {
    const std::size_t before = Lines(handlerLine);
    send();
    ASSERT_TRUE(PumpInRealTime([&] { return Lines(handlerLine) > before; })) << "no " << handlerLine;
  }
  template <class T>
  void SendAndAwait(const T& msg, const std::string& handlerLine) {
    Await(handlerLine, [&] { gm->NetSystem()->SendMsg(msg); });
  }

  // Signs in through the login screen (creating the role when the account has none) and
  // waits for the last push of entering the game.
  void SignIn(const std::string& account) {
    ASSERT_TRUE(PumpInRealTime([&] { return Has("LoginUISystem"); })) << "no login screen";
    auto login = gm->GetSystem<LoginUISystem>();
    login->accountText = account;
    Await("HandleSC_ROLE_TOTAL_WIN_TIMES_MSG_2412", [&] { login->SendServerListRep(); });
    cache = gm->CacheSystem();
  }

  // Waits for the login screen to enter the lobby (after the car list), which starts the heartbeat.
  void EnterLobby() { ASSERT_TRUE(PumpInRealTime([&] { return Has("LobbySystem"); })) << "the lobby never opened"; }
  // Enters the lobby and waits for a heartbeat reply to set the offset (which, here, the
  // server's clock makes far from 0).
  void EnterLobbyAndAwaitOffset() {
    EnterLobby();
    ASSERT_TRUE(PumpInRealTime([&] { return cache->OffsetTime != 0; })) << "no heartbeat reply";
  }

  // Runs quarter-second frames until the watchdog has dropped the connection and the store,
  // back at the login screen.
  void AwaitDrop() {
    ASSERT_TRUE(PumpUntil([&] { return !Has("LobbySystem"); }, 20000)) << "the watchdog never ran out";
    Run(0.5f);
  }

  // Restarts the server with the options and signs in again once the client has noticed.
  void RestartAndSignInAgain(const std::string& account, const std::vector<std::string>& options = {}) {
    const std::shared_ptr<CacheSystem> old = cache;
    StartServer(options);
    AwaitDrop();
    EXPECT_NE(gm->CacheSystem(), old);
    SignIn(account);
  }

  engine::LogCapture cap;
  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
};

TEST_F(PlayerStateEndToEnd, ASignInFillsTheStoreWithTheStartingKit) {
  SignIn("pilot");

  // The role record.
  const UserData& user = cache->User;
  EXPECT_GT(user.roleID, 0);
  EXPECT_EQ(user.roleName, "pilot");
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.gold, 1000);
  EXPECT_EQ(user.diamond, 100);
  EXPECT_EQ(user.activeBeginnerEventID, 1001);

  // One car, the battle car: the scout body with its saw, pusher and four road wheels, each
  // kind of part sorted by hole.
  ASSERT_EQ(user.carsList.size(), 1u);
  const VehicleData& car = *user.carsList[0];
  EXPECT_EQ(user.battleCarGuid, car.guid);
  EXPECT_EQ(cache->GetBattleCar().get(), &car);
  EXPECT_EQ(car.index, 0);
  ASSERT_TRUE(car.bodyData && car.componentsDataList);
  EXPECT_EQ(car.bodyData->componentID, 1001);
  EXPECT_EQ(car.bodyData->assistHoleIDs, (std::vector<int>{201}));
  EXPECT_EQ(car.bodyData->wheelHoleIDs, (std::vector<int>{301, 302, 303, 304}));
  using Parts = std::vector<std::pair<int, int>>;
  EXPECT_EQ(PartsOf(car, EComponent_Type::CT_Weapon), (Parts{{101, 2001}}));
  EXPECT_EQ(PartsOf(car, EComponent_Type::CT_Assist), (Parts{{201, 3001}}));
  EXPECT_EQ(PartsOf(car, EComponent_Type::CT_Wheel), (Parts{{301, 4001}, {302, 4001}, {303, 4001}, {304, 4001}}));

  // The items: what the car wears, installed and seen; the spare body and loose parts, new.
  using Held = std::map<std::pair<int, int>, int>;
  EXPECT_EQ(Holdings(*cache), (Held{{{1, 1001}, 1}, {{1, 1002}, 1}, {{2, 2001}, 1}, {{2, 2002}, 1}, {{2, 2003}, 1},
                                    {{3, 3001}, 1}, {{3, 3002}, 1}, {{4, 4001}, 4}, {{4, 4002}, 1}}));
  for (const auto& [type, id] : std::vector<std::pair<ItemType, int>>{{ItemType::Body, 1002}, {ItemType::Weapon, 2002},
                                                                       {ItemType::Weapon, 2003}, {ItemType::Assist, 3002},
                                                                       {ItemType::Wheel, 4002}}) {
    const auto item = ItemOf(*cache, type, id);
    ASSERT_TRUE(item && item->componentData) << id;
    EXPECT_TRUE(item->isNew) << id;
    EXPECT_EQ(item->componentData->installCarId, -1) << id;
  }
  const auto saw = ItemOf(*cache, ItemType::Weapon, 2001);
  ASSERT_TRUE(saw && saw->componentData);
  EXPECT_FALSE(saw->isNew);
  EXPECT_EQ(saw->componentData->installCarId, car.guid);
  EXPECT_EQ(saw->componentData->installHoleId, 101);
  EXPECT_EQ(car.componentsDataList->at(EComponent_Type::CT_Weapon)[0]->guid, saw->guid);
  const ItemData* body = cache->GetItemData(ItemType::Body, car.bodyData->guid);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->id, 1001);
  // The component bag lists every part; the recent tab the new ones.
  EXPECT_EQ(cache->GetBagList(BagType::Component).size(), 12u);
  EXPECT_EQ(cache->GetBagList(BagType::Recently).size(), 5u);

  // The chests: wooden locked in slot 1, silver unlocking in slot 2, golden unlocked in slot 3
  // wearing the bronze crown; the silver crown loose.
  std::vector<std::pair<int, ChestStatus>> slots;
  for (int slot = 1; slot <= 4; ++slot) {
    const auto chest = cache->GetMyChestByPosition(slot);
    slots.emplace_back(chest ? chest->ChestTemplateId : 0, chest ? chest->Status : ChestStatus::Locked);
  }
  EXPECT_EQ(slots, (std::vector<std::pair<int, ChestStatus>>{
                       {1, ChestStatus::Locked}, {2, ChestStatus::Unlocking}, {3, ChestStatus::Unlocked}, {0, ChestStatus::Locked}}));
  EXPECT_FALSE(cache->GetMyChestByPosition(2)->IsUnlocked());
  EXPECT_TRUE(cache->GetMyChestByPosition(3)->IsUnlocked());
  ASSERT_EQ(cache->MyCrowns().size(), 2u);
  const auto& placed = cache->MyCrowns()[0];
  EXPECT_TRUE(placed->IsUsed);
  EXPECT_EQ(placed->CrownTemplateId, 1);
  EXPECT_EQ(cache->GetMyChestByPosition(3)->CrownPrimaryId, placed->CrownPrimaryId);
  EXPECT_FALSE(cache->MyCrowns()[1]->IsUsed);
  EXPECT_EQ(cache->GetMyCrownWithNotUse(), cache->MyCrowns()[1]);
  EXPECT_EQ(cache->QuickMatchTotalWinCount, 0);

  EXPECT_EQ(Errors(), "");
}

TEST_F(PlayerStateEndToEnd, AServerClockAheadShowsInTheOffsetAndTheCountdown) {
  constexpr std::int64_t kAhead = 3'600'000;  // the server's clock an hour ahead of the device's
  StartServer({"--clock-offset", std::to_string(kAhead)});
  // The device clock stands still, so the countdown moves only with the offset.
  const std::int64_t device = TimeEntity::NowTimeStamp();
  engine::Device::SetUtcClock([device] { return device; });
  SignIn("skewed");

  // The silver chest started its three hours on the server's clock. Before the first
  // heartbeat reply the device clock stands for the server's, an hour too early.
  const auto unlocking = cache->GetMyChestByPosition(2);
  ASSERT_TRUE(unlocking);
  EXPECT_NEAR(CountdownSeconds(unlocking->TimeStr()), 4 * 3600, 5) << unlocking->TimeStr();

  EnterLobbyAndAwaitOffset();
  EXPECT_NEAR(static_cast<double>(cache->OffsetTime), static_cast<double>(-kAhead), 5000.0);
  EXPECT_NEAR(CountdownSeconds(unlocking->TimeStr()), 3 * 3600, 5) << unlocking->TimeStr();
  EXPECT_EQ(unlocking->OpenCost(), 180 * 10);  // ten diamonds a started minute
  EXPECT_FALSE(unlocking->IsUnlocked());
}

TEST_F(PlayerStateEndToEnd, AGarageSequenceChangesTheStoreAndASignInAfterARestartPushesTheSame) {
  SignIn("mechanic");
  const auto first = cache->GetBattleCar();
  ASSERT_TRUE(first);
  const int carGuid = first->guid;
  const auto cannon = ItemOf(*cache, ItemType::Weapon, 2002);
  const auto tank = ItemOf(*cache, ItemType::Body, 1002);
  const auto spikes = ItemOf(*cache, ItemType::Wheel, 4002);
  ASSERT_TRUE(cannon && tank && spikes);

  // The loose cannon goes into the free weapon hole at 45 degrees.
  Msg::CS_INSTALL_COMPONENT_MSG_1203 install;
  install.set_carinstanceid(carGuid);
  install.set_installtype(static_cast<int>(ItemType::Weapon));
  install.set_installgoodsid(cannon->guid);
  install.set_installholeid(102);
  install.set_angle(45);
  SendAndAwait(install, "HandleSC_INSTALL_COMPONENT_MSG_2203");
  using Parts = std::vector<std::pair<int, int>>;
  EXPECT_EQ(PartsOf(*first, EComponent_Type::CT_Weapon), (Parts{{101, 2001}, {102, 2002}}));
  EXPECT_EQ(first->componentsDataList->at(EComponent_Type::CT_Weapon)[1]->rotation, 45);
  EXPECT_EQ(cannon->componentData->installCarId, carGuid);
  EXPECT_EQ(cannon->componentData->installHoleId, 102);

  // It is turned to -40, and the car renamed.
  Msg::CS_UPDATE_ANGLE_MSG_1205 turn;
  turn.set_carinstanceid(carGuid);
  turn.set_holeid(102);
  turn.set_holetype(static_cast<int>(ItemType::Weapon));
  turn.set_goodsinstanceid(cannon->guid);
  turn.set_angle(-40);
  SendAndAwait(turn, "HandleSC_UPDATE_ANGLE_MSG_2205");
  EXPECT_EQ(first->componentsDataList->at(EComponent_Type::CT_Weapon)[1]->rotation, -40);
  Msg::CS_CHANGE_CAR_NAME_MSG_1206 rename;
  rename.set_carinstanceid(carGuid);
  rename.set_carname("Thunder");
  SendAndAwait(rename, "HandleSC_CHANGE_CAR_NAME_MSG_2206");
  EXPECT_EQ(first->name, "Thunder");

  // A second car on the spare body in garage slot 1 becomes the battle car.
  Msg::CS_CREATE_ROLE_CAR_MSG_1201 create;
  create.set_carbodyid(tank->guid);
  create.set_carname("Tank");
  create.set_cargridid(1);
  SendAndAwait(create, "HandleSC_CREATE_ROLE_CAR_MSG_2201");
  ASSERT_EQ(cache->User.carsList.size(), 2u);
  const auto second = cache->GetCarByIndex(1);
  ASSERT_TRUE(second && second->bodyData);
  EXPECT_EQ(second->name, "Tank");
  EXPECT_EQ(second->bodyData->guid, tank->guid);
  Await("HandleSC_UPDATE_ROLE_BATTLE_CAR_MSG_2207", [&] { cache->SendChangeBattleCarMsg(second->guid, second->index); });
  EXPECT_EQ(cache->User.battleCarGuid, second->guid);
  EXPECT_EQ(cache->GetBattleCar(), second);

  // The loose spike wheel is sold for its price.
  const int gold = cache->User.gold;
  Await("HandleSC_DELETE_ROLE_GOODS_MSG_2301", [&] { cache->SendSaleItemMsg(spikes->bagType, ItemType::Wheel, spikes->guid, 1); });
  EXPECT_EQ(cache->GetItemData(ItemType::Wheel, spikes->guid), nullptr);
  EXPECT_EQ(cache->User.gold, gold + 120);

  // The server kept all of it: a fresh sign-in after a restart fills a fresh store alike.
  const std::string before = Described(*cache);
  EnterLobby();
  RestartAndSignInAgain("mechanic");
  EXPECT_EQ(Described(*cache), before);
  ASSERT_TRUE(cache->GetBattleCar());
  EXPECT_EQ(cache->GetBattleCar()->name, "Tank");
  EXPECT_EQ(Errors(), "");
}

TEST_F(PlayerStateEndToEnd, AChestUnlocksAndAnOpenedChestsRewardReachesTheItems) {
  // The account is made, then the server's clock runs past the silver chest's three hours, so
  // that it reads unlocked and the wooden one may start.
  { GamePlayer maker(server->gamePort, "hoarder"); }
  constexpr std::int64_t kLater = (3 * 3600 + 60) * 1000LL;
  StartServer({"--clock-offset", std::to_string(kLater)});
  SignIn("hoarder");
  EnterLobbyAndAwaitOffset();
  ASSERT_TRUE(cache->GetMyChestByPosition(2) && cache->GetMyChestByPosition(2)->IsUnlocked());
  const auto wooden = cache->GetMyChestByPosition(1);
  ASSERT_TRUE(wooden && wooden->Status == ChestStatus::Locked);
  // The lobby opens the loot screen itself: the new role holds a crown not in use.
  auto loot = gm->GetSystem<LootUISystem>();
  ASSERT_NE(loot, nullptr);

  // Unlocking the wooden chest: the loot screen hands the accepted reply to the store, which
  // puts it in its slot, counting down its hour.
  Msg::CS_UNLOCK_CHEST_MSG_1500 unlock;
  unlock.set_chestprimaryid(wooden->ChestPrimaryId);
  SendAndAwait(unlock, "HandleSC_RETURN_UNLOCK_MSG_2502");
  const auto nowUnlocking = cache->GetMyChestByPosition(1);
  ASSERT_TRUE(nowUnlocking);
  EXPECT_EQ(nowUnlocking->ChestPrimaryId, wooden->ChestPrimaryId);
  EXPECT_EQ(nowUnlocking->Status, ChestStatus::Unlocking);
  EXPECT_NEAR(CountdownSeconds(nowUnlocking->TimeStr()), 3600, 5) << nowUnlocking->TimeStr();

  // Opening the unlocked silver chest for free: every reward reaches the items and the gold.
  const auto held = Holdings(*cache);
  const int gold = cache->User.gold;
  const int diamonds = cache->User.diamond;
  Msg::CS_OPEN_CHEST_BOX_MSG_1502 open;
  open.set_chestprimaryid(cache->GetMyChestByPosition(2)->ChestPrimaryId);
  open.set_opentype(1);
  SendAndAwait(open, "HandleSC_ROLE_UPDATE_MONEY_MSG_2102");
  ASSERT_TRUE(loot->LastOpenReply() && loot->LastOpenReply()->issucess());
  ASSERT_GE(loot->LastOpenReply()->rewardinfo_size(), 2);  // the silver chest draws 2 to 5
  auto expected = held;
  int goldWon = 0;
  for (const auto& reward : loot->LastOpenReply()->rewardinfo()) {
    if (reward.bonustype() == static_cast<int>(ItemType::Gold)) goldWon += reward.bonuscount();
    else expected[{reward.bonustype(), reward.bonusid()}] += reward.bonuscount();
  }
  EXPECT_EQ(Holdings(*cache), expected);
  EXPECT_EQ(cache->User.gold, gold + goldWon);
  EXPECT_EQ(cache->User.diamond, diamonds);
  EXPECT_EQ(Errors(), "");
}

TEST_F(PlayerStateEndToEnd, WhenTheServerStopsAnsweringHeartbeatsTheStoreIsDropped) {
  StartServer({"--no-heartbeat"});
  SignIn("lonely");
  ASSERT_FALSE(cache->User.carsList.empty());
  const std::shared_ptr<CacheSystem> old = cache;
  EnterLobby();  // starts the heartbeat, which nothing answers

  // The watchdog runs on the game's clock: the frames drive it past its ten seconds. The
  // player is told, and a second later is back at the login screen with an empty store.
  ASSERT_TRUE(PumpUntil([] { return testing_support::ShownTip() == "网络链接异常，开始断线重连"; }, 20000));
  AwaitDrop();
  auto fresh = gm->CacheSystem();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->User.roleID, 0);
  EXPECT_TRUE(fresh->User.carsList.empty());
  EXPECT_EQ(testing_support::ItemCount(*fresh), 0u);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(fresh->GetMyChestByPosition(slot), nullptr);
  EXPECT_TRUE(fresh->MyCrowns().empty());
}

TEST_F(PlayerStateEndToEnd, TwoAccountsAtOnceSeeOnlyTheirOwnAndARestartKeepsBoth) {
  // Alpha plays through the game; beta on a connection of its own.
  SignIn("alpha");
  auto beta = std::make_unique<GamePlayer>(server->gamePort, "beta");
  const Msg::ROLE_GOODS_INFO* betaCannon = beta->GoodsOf(static_cast<int>(ItemType::Weapon), 2002);
  ASSERT_TRUE(betaCannon);
  const int betaCannonId = betaCannon->id();
  EXPECT_NE(beta->roleId, cache->User.roleID);

  // Beta's changes reach beta only.
  const std::string alphaBefore = Described(*cache);
  Msg::CS_CHANGE_CAR_NAME_MSG_1206 rename;
  rename.set_carinstanceid(beta->FirstCar().carinstanceid());
  rename.set_carname("Beta's");
  EXPECT_EQ(First<Msg::SC_CHANGE_CAR_NAME_MSG_2206>(beta->Ask(rename)).state(), 1);
  Msg::CS_SELL_GOODS_MSG_1305 betaSale;
  betaSale.set_selltype(static_cast<int>(BagType::Component));
  auto* entry = betaSale.add_sellgoodsinfos();
  const Msg::ROLE_GOODS_INFO* betaSpikes = beta->GoodsOf(static_cast<int>(ItemType::Wheel), 4002);
  ASSERT_TRUE(betaSpikes);
  entry->set_goodsinstanceid(betaSpikes->id());
  entry->set_goodstype(static_cast<int>(ItemType::Wheel));
  entry->set_sellnum(1);
  beta->Ask(betaSale);
  PumpInRealTime([start = std::chrono::steady_clock::now()] {
    return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(100);
  });
  EXPECT_EQ(Described(*cache), alphaBefore);

  // Alpha asking to sell beta's cannon is refused with a tip, and the cannon stays beta's.
  Msg::CS_SELL_GOODS_MSG_1305 foreign;
  foreign.set_selltype(static_cast<int>(BagType::Component));
  entry = foreign.add_sellgoodsinfos();
  entry->set_goodsinstanceid(betaCannonId);
  entry->set_goodstype(static_cast<int>(ItemType::Weapon));
  entry->set_sellnum(1);
  SendAndAwait(foreign, "HandleSC_SELL_GOODS_MSG_2305");
  EXPECT_EQ(Lines("HandleSC_ROLE_ERROR_TIPS_MSG_2106"), 1u);
  EXPECT_EQ(Described(*cache), alphaBefore);
  beta->Enter();
  ASSERT_TRUE(beta->goods.count(betaCannonId));
  EXPECT_EQ(beta->goods.at(betaCannonId).goodsid(), 2002);
  for (ItemType type : kPartTypes) {
    if (const ItemDataList* list = cache->GetItemList(type)) {
      for (const auto& item : *list) EXPECT_FALSE(beta->goods.count(item->guid)) << item->guid;
    }
  }

  // After a restart each account signs in to its own state, as it was.
  const std::vector<std::string> betaPushed = beta->PushedBodies();
  beta.reset();
  EnterLobby();
  RestartAndSignInAgain("alpha");
  EXPECT_EQ(Described(*cache), alphaBefore);
  GamePlayer betaAgain(server->gamePort, "beta");
  EXPECT_EQ(betaAgain.PushedBodies(), betaPushed);
  EXPECT_EQ(betaAgain.FirstCar().carname(), "Beta's");
  EXPECT_EQ(betaAgain.GoodsOf(static_cast<int>(ItemType::Wheel), 4002), nullptr);
}

}  // namespace
}  // namespace state_test
