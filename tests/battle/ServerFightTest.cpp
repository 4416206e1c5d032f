// Whole fights against the local game server, driven as a player drives them: the
// screens' buttons, the slingshot dragged through the input injection, and one camp put
// out to keep each fight short. A quick match from the request to the lobby's loot
// screen; the tournament's tag match over three opponents with its hand-overs, a result
// the server refuses, an accepted result from a room that has ended, a room without
// anyone else, a give-up, and a single match with a stray quick-match reply after it.
// What a fight won is found again by a fresh sign-in after the server restarts.
#include <signal.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "SlingshotPull.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "net/Messages.h"
#include "screens/LootUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/TournamentUISystem.h"
#include "state/CacheSystem.h"
#include "support/CommonPanel.h"
#include "support/InProcessClientOnServer.h"
#include "tables/family/ZmTableFamily.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicSystem.h"

namespace battle_test {
namespace {

using Entry = CacheSystem::EnterLobbyType;
using Status = BattleSystem::Status;

constexpr const char* kBattlePanel = "Battle_Panel/";
std::string B(const std::string& path) { return kBattlePanel + path; }

class ServerFightTest : public InProcessClientOnServer<0.02f, 3000> {
 protected:
  void SetUp() override {
    InProcessClientOnServer::SetUp();
    ZmResetTables();
    engine::Engine::SetFixedDeltaTime(kStep);
    NetSystem::SetSendObserver([this](std::uint16_t id, const google::protobuf::MessageLite& msg) {
      sent.push_back({id, msg.GetTypeName()});
      if (id == 1401) starts.push_back(static_cast<const Msg::CS_ROLE_BATTLE_START_MSG_1401&>(msg).battletype());
      if (id == 1402) quickResults.push_back(static_cast<const Msg::CS_BATTLE_RESULT_MSG_1402&>(msg));
      if (id == 1409) reports.push_back(static_cast<const Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409&>(msg));
    });
  }
  void TearDown() override {
    if (server) kill(server->pid, SIGCONT);
    InProcessClientOnServer::TearDown();
    ZmResetTables();
  }

  /// The server on the sample tables, its tournament rooms cut to four places, so that a
  /// fresh database fills a room with three robots and the player.
  void StartServerWithRoomsOfFour() {
    tables = serverFolder.path / "tables";
    std::filesystem::copy(SourceTables(), tables, std::filesystem::copy_options::recursive);
    const auto degrees = tables / "Champion_Degree.tsv";
    std::stringstream text;
    text << std::ifstream(degrees).rdbuf();
    std::string rows = text.str();
    for (std::size_t at = rows.find("\t3,6,10\t"); at != std::string::npos; at = rows.find("\t3,6,10\t", at))
      rows.replace(at, 8, "\t1,2,4\t");
    std::ofstream(degrees, std::ios::trunc) << rows;
    StartServer(tables);
  }
  std::filesystem::path tables = SourceTables();

  bool Has(const std::string& name) const {
    for (const std::string& n : gm->SystemNames())
      if (n == name) return true;
    return false;
  }
  template <class T>
  std::shared_ptr<T> Find(const std::string& name) const {
    return Has(name) ? gm->GetSystem<T>() : nullptr;
  }
  std::shared_ptr<BattleSystem> Battle() const {
    auto runner = Find<BattlefieldControlSystem>("BattlefieldControlSystem");
    return runner ? runner->battleSystem : nullptr;
  }
  bool Shown(const std::string& path) const { return At(path) != nullptr; }

  /// Signs in and opens the tournament room the way the main screen's button does.
  void OpenRoom(const std::string& account) {
    ASSERT_TRUE(SignIn(account)) << "the lobby never opened";
    gm->LogicSystem()->SendTournamentMsg();
    ASSERT_TRUE(Pump([&] { return (tournament = Find<TournamentUISystem>("TournamentUISystem")) && tournament->Info(); }))
        << "no tournament screen";
    tournament->EnterRankUI();
    ASSERT_TRUE(Pump([&] { return tournament->Room() != nullptr; })) << "no room";
    room = tournament->Room();
    ASSERT_EQ(room->championbattledatas_size(), 4);
  }
  /// The player's badges in the room of the tournament screen once it shows one; -1 without.
  int ShownBadges() {
    std::shared_ptr<TournamentUISystem> shown;
    if (!Pump([&] {
          return (shown = Find<TournamentUISystem>("TournamentUISystem")) && shown->Info() && shown->Info()->has_roominfo();
        }))
      return -1;
    for (const auto& member : shown->Info()->roominfo().championbattledatas())
      if (member.roleid() == gm->CacheSystem()->User.roleID) return member.badgecount();
    return -1;
  }
  int MemberId(int index) const { return room->championbattledatas(index).roleid(); }

  /// Waits for the next fight to wait for its slingshot and launches the car straight ahead.
  /// A real fight lasts long past the server's start reply; these are decided at once, so the
  /// launch waits for that reply too (unless the server is asleep on purpose).
  std::shared_ptr<BattleSystem> Launch(bool withBattleId = true) {
    std::shared_ptr<BattleSystem> battle;
    EXPECT_TRUE(Pump([&] { return (battle = Battle()) && battle->status == Status::Ready; })) << "no fight";
    if (!battle) return nullptr;
    PullStraightDown(kStep);
    EXPECT_TRUE(Pump([&] { return battle->status == Status::InGame; })) << "the fight never started";
    if (withBattleId) {
      EXPECT_TRUE(Pump([&] { return battle->serverBattleId > 0; })) << "no start reply";
    }
    return battle;
  }
  /// The loser's camp is put out; the script ends the fight.
  static void Decide(BattleSystem& battle, bool win) {
    const auto& cars = battle.RoomVehicleEntities();
    ASSERT_EQ(cars.size(), 2u);
    cars[win ? 1 : 0]->m_EntityProperty->SetHp(0);
  }
  std::shared_ptr<BattleSystem> Fight(bool win, bool withBattleId = true) {
    std::shared_ptr<BattleSystem> battle = Launch(withBattleId);
    if (battle) Decide(*battle, win);
    return battle;
  }

  /// The first fight of a tag match, won and reported while the server sleeps through the
  /// fight's start: the report goes without its battle id.
  std::shared_ptr<BattleSystem> FirstFightWhileTheServerSleeps() {
    StartServerWithRoomsOfFour();
    OpenRoom("champ");
    tournament->EnterBattle();
    EXPECT_TRUE(Pump([&] { return Has("BattlefieldControlSystem"); }));
    EXPECT_EQ(kill(server->pid, SIGSTOP), 0);
    std::shared_ptr<BattleSystem> battle = Fight(true, false);
    EXPECT_TRUE(battle);
    EXPECT_TRUE(Pump([&] { return !reports.empty(); })) << "no report";
    return battle;
  }

  /// The server restarts on its database; the client finds itself offline, goes back to the
  /// login screen, which remembers the account, and signs in again; then waits, bounded, until
  /// the role's lists hold what arrived holds.
  void SignInAfterRestart(const std::function<bool()>& arrived = [] { return true; }) {
    StartServer(tables);
    ASSERT_TRUE(Pump([&] { return Shown("Login_Panel/Anchor/C/Button"); }, 20000)) << "no login screen";
    Tap("Login_Panel/Anchor/C/Button");
    ASSERT_TRUE(Pump([&] { return Lobby() != nullptr && !engine::SceneManager::IsLoading(); })) << "no lobby";
    EXPECT_TRUE(Pump(arrived)) << "the role's lists never came";
  }

  /// Confirms the shown result panel or tip and waits for the lobby.
  void BackToLobby(const std::string& button) {
    Tap(B(button));
    EXPECT_TRUE(Pump([&] { return Lobby() != nullptr && !Has("BattleSystem") && !Has("BattlefieldControlSystem"); }))
        << "the lobby never came back";
  }

  /// Signs in and asks for a quick match the way the main screen's button does; the match
  /// screen then shows the server's opponent.
  std::shared_ptr<QuickMatchUISystem> OpenQuickMatch(const std::string& account) {
    if (!SignIn(account)) {
      ADD_FAILURE() << "the lobby never opened";
      return nullptr;
    }
    return RequestQuickMatch();
  }
  std::shared_ptr<QuickMatchUISystem> RequestQuickMatch() {
    Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 join;
    join.set_carinstanceid(1);
    gm->NetSystem()->SendMsg(join);
    std::shared_ptr<QuickMatchUISystem> quick;
    EXPECT_TRUE(Pump([&] { return (quick = Find<QuickMatchUISystem>("QuickMatchUISystem")) && quick->EnemyCarEntity(); }));
    Pump([] { return false; }, 30);  // the stage comes up
    return quick;
  }
  /// The quick match's fight, from the match screen's start button to the waiting slingshot's launch.
  std::shared_ptr<BattleSystem> StartQuickFight(const std::string& account) {
    if (!OpenQuickMatch(account)) return nullptr;
    Tap("QuickMatch_Panel/Anchor/B/Button_Start");
    return Launch();
  }
  /// The line a fight refused for the opponent's missing body logs.
  static std::string NoBodyLine(int bodyId) {
    return "BattleSystem: the opponent's car has no body (body id " + std::to_string(bodyId) + "); no fight against it";
  }
  /// A refused fight: its tip shows and, well past the screens' slide into a fight, no fight
  /// runs and none was asked of the server.
  void ExpectNoFight() {
    EXPECT_EQ(testing_support::ShownTip(), BattleSystem::kNoEnemyCarTip);
    Pump([] { return false; }, 100);
    EXPECT_FALSE(Has("BattlefieldControlSystem"));
    EXPECT_EQ(SentCount(1401), 0);
  }
  /// The server's room update with one member changed, waited for until the screen holds it.
  void ChangeMember(int index, const std::function<void(Msg::ROLE_CHAMPION_BATTLE_DATA&)>& change) {
    Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411 update;
    *update.mutable_roominfo() = *room;
    change(*update.mutable_roominfo()->mutable_championbattledatas(index));
    const std::string wanted = update.roominfo().championbattledatas(index).SerializeAsString();
    Receive(update);
    ASSERT_TRUE(Pump([&] {
      return tournament->Room() && tournament->Room()->championbattledatas(index).SerializeAsString() == wanted;
    }));
    room = tournament->Room();
  }
  /// Waits, bounded, until the log holds the line.
  bool Logged(const engine::LogCapture& cap, engine::LogLevel level, const std::string& line) {
    return Pump([&] { return cap.Count(level, line) > 0; });
  }

  // The parts' own attribute results by part type and guid: those of the bag, and those the
  // tables give the same items afresh.
  using Units = std::map<int, int>;
  using PartUnits = std::map<std::pair<int, int>, Units>;
  static Units Results(const ComponentProperty& property) {
    Units units;
    for (const auto& [type, unit] : property.PropertyUnitsDic()) units[static_cast<int>(type)] = unit.Result;
    return units;
  }
  static Units Values(const ComponentProperty& property) {
    Units units;
    for (const auto& [type, unit] : property.PropertyUnitsDic()) units[static_cast<int>(type)] = unit.Value;
    return units;
  }
  PartUnits Bag(bool fromTables) const {
    PartUnits parts;
    for (ItemType type : {ItemType::Body, ItemType::Weapon, ItemType::Assist, ItemType::Wheel}) {
      const ItemDataList* list = gm->CacheSystem()->GetItemList(type);
      if (!list) continue;
      for (const auto& item : *list) {
        if (!item || !item->componentData || !item->componentData->property) continue;
        const auto key = std::pair{static_cast<int>(type), item->guid};
        if (!fromTables) {
          parts[key] = Results(*item->componentData->property);
          continue;
        }
        ComponentProperty fresh(static_cast<EComponent_Type>(static_cast<int>(type)), item->componentData->kind);
        AttrCalulateUtility::AddPropertys(item->id, fresh, item->componentData->randomAttrIDs);
        parts[key] = Results(fresh);
      }
    }
    return parts;
  }
  /// Each installed part's values on the car, by part type and guid.
  static PartUnits OnCar(const VehicleEntity& car) {
    PartUnits parts;
    auto add = [&](const auto& list) {
      for (const auto& part : list) {
        const InstalledPart& p = part->Installed();
        parts[{static_cast<int>(p.m_ComponentProperty->ComponentType), p.m_Guid}] = Values(*p.m_ComponentProperty);
      }
    };
    add(car.m_WeaponComponentList);
    add(car.m_AssistComponentList);
    add(car.m_WheelComponentList);
    return parts;
  }

  std::vector<int> starts;
  std::vector<Msg::CS_BATTLE_RESULT_MSG_1402> quickResults;
  std::vector<Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409> reports;
  std::shared_ptr<TournamentUISystem> tournament;
  std::shared_ptr<const Msg::CHAMPION_ROOM_INFO> room;
};

TEST_F(ServerFightTest, AQuickMatchWonGoesFromTheRequestToTheLootScreen) {
  StartServer();
  ASSERT_TRUE(SignIn("racer"));
  const int chestsBefore = gm->CacheSystem()->GetMyChestCount();
  // The request of the main screen's button (a new role's free crown opens the loot screen first).
  const std::shared_ptr<QuickMatchUISystem> quick = RequestQuickMatch();
  ASSERT_TRUE(quick && quick->EnemyCarEntity());
  Tap("QuickMatch_Panel/Anchor/B/Button_Start");

  std::shared_ptr<BattleSystem> battle = Fight(true);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(Pump([&] { return battle->gameResult != nullptr; })) << "no result reply";
  EXPECT_EQ(starts, std::vector<int>{1});
  ASSERT_EQ(quickResults.size(), 1u);
  EXPECT_EQ(quickResults[0].battleid(), battle->serverBattleId);
  EXPECT_GT(battle->serverBattleId, 0);
  EXPECT_EQ(quickResults[0].battletype(), 1);
  EXPECT_EQ(quickResults[0].winstate(), 1);
  EXPECT_EQ(battle->gameResult->checkstate(), 1);
  // The win brought a chest or a crown, and the streak's boxes light up.
  ASSERT_TRUE(Pump([&] { return battle->winChestCount >= 1; }));
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, Entry::QuickMatchWinReward);
  ASSERT_TRUE(Pump([&] { return Shown(B("Anchor/C/BattleResult/Button_Ensure")); })) << "no result panel";
  EXPECT_TRUE(Shown(B("Anchor/C/BattleResult/QuickMatch/Win")));

  BackToLobby("Anchor/C/BattleResult/Button_Ensure");
  std::shared_ptr<LootUISystem> loot;
  EXPECT_TRUE(Pump([&] { return (loot = Find<LootUISystem>("LootUISystem")) != nullptr; }));
  ASSERT_TRUE(loot);
  EXPECT_EQ(loot->Enter(), LootUISystem::EnterType::FromQuickMatch);
  const int gold = gm->CacheSystem()->User.gold;
  const int roleId = gm->CacheSystem()->User.roleID;
  const int chests = gm->CacheSystem()->GetMyChestCount();
  EXPECT_EQ(chests, chestsBefore + 1);

  // Kept by the server: a fresh sign-in after its restart finds the gold and chests the win gave.
  SignInAfterRestart([&] {
    const auto cache = gm->CacheSystem();
    return cache->User.roleID == roleId && cache->User.gold == gold && cache->GetMyChestCount() == chests;
  });
  ASSERT_EQ(gm->CacheSystem()->User.roleID, roleId);
  EXPECT_EQ(gm->CacheSystem()->User.gold, gold);
  EXPECT_EQ(gm->CacheSystem()->GetMyChestCount(), chests);
}

TEST_F(ServerFightTest, ATagMatchMeetsEveryOtherMemberInTurnWithAPauseBetweenFights) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  const int myId = gm->CacheSystem()->User.roleID;
  EXPECT_EQ(MemberId(3), myId);
  tournament->EnterBattle();

  const bool wins[] = {false, true, true};
  std::shared_ptr<BattleSystem> battle;
  for (int k = 0; k < 3; ++k) {
    battle = Fight(wins[k]);
    ASSERT_TRUE(battle) << k;
    // The info panel's Next pressed as the fight ends adds no second report.
    ASSERT_TRUE(Pump([&] { return battle->_isChampionEnd; }));
    Tap(B("Anchor/C-RM/Button_Next"));
    EXPECT_EQ(battle->battleType, BattleSystem::BattleType::ChampionTagMatch);
    EXPECT_EQ(battle->championInfo.roleID, MemberId(k));
    EXPECT_EQ(battle->championInfo.winCount, k == 0 ? 0 : k - 1);
    ASSERT_TRUE(Pump([&] { return battle->championEnd != nullptr; })) << "no reply to fight " << k;
    EXPECT_EQ(battle->championEnd->checkstate(), 1) << k;
    if (k == 2) break;
    // The hand-over: neither fight system for 1.5 s, the old screen showing, then the next fight.
    EXPECT_FALSE(Has("BattleSystem"));
    EXPECT_FALSE(Has("BattlefieldControlSystem"));
    int frames = 0;
    ASSERT_TRUE(Pump([&] { return Has("BattlefieldControlSystem") || (++frames, false); }));
    EXPECT_NEAR(frames * kStep, 1.5f, 0.1f);
    EXPECT_FALSE(Has("BattleSystem"));
  }
  EXPECT_EQ(starts, (std::vector<int>{2, 2, 2}));
  ASSERT_EQ(reports.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(reports[k].targetid(), MemberId(k)) << k;
    EXPECT_EQ(reports[k].winstate(), wins[k] ? 1 : 0) << k;
    EXPECT_EQ(reports[k].tagmatchendstate(), k == 2 ? 1 : 0) << k;
    EXPECT_EQ(reports[k].championbattletype(), 2) << k;
    EXPECT_EQ(reports[k].roomid(), room->roomid()) << k;
    EXPECT_GT(reports[k].battleid(), 0) << k;
  }
  EXPECT_NE(reports[0].battleid(), reports[1].battleid());
  EXPECT_NE(reports[1].battleid(), reports[2].battleid());
  // The final panel: two wins and the badges of the run.
  EXPECT_EQ(battle->championInfo.winCount, 2);
  EXPECT_EQ(battle->championEnd->addbadgecount(), 2);
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, Entry::ChampionMatch);
  ASSERT_TRUE(Pump([&] { return Shown(B("Anchor/C/BattleResult/Button_Ensure")); })) << "no final panel";
  EXPECT_TRUE(Shown(B("Anchor/C/BattleResult/RankMatch/Totle")));
  EXPECT_NE(TextAt(B("Anchor/C/BattleResult/RankMatch/Totle/Reward/Reward/Reward_Num")).find('2'), std::string::npos);

  // The lobby asks for the tournament again; the room shows the badges won.
  BackToLobby("Anchor/C/BattleResult/Button_Ensure");
  EXPECT_EQ(ShownBadges(), 2);
  SignInAfterRestart();
  gm->LogicSystem()->SendTournamentMsg();
  EXPECT_EQ(ShownBadges(), 2);
}

TEST_F(ServerFightTest, ARoomWithoutAnyoneElseStartsNoTagMatch) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  // Our server starts no tag match in such a room; these replies come from a server that does.
  Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411 alone;
  *alone.mutable_roominfo() = *room;
  alone.mutable_roominfo()->mutable_championbattledatas()->DeleteSubrange(0, 3);
  Receive(alone);
  Receive(Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406());
  ASSERT_TRUE(Pump([&] { return testing_support::ShownTip() == TournamentUISystem::kNoOpponentTip; }));
  Pump([] { return false; }, 10);
  EXPECT_FALSE(Has("BattlefieldControlSystem"));
}

TEST_F(ServerFightTest, AResultTheServerRefusesStopsTheChainOnTheInterruptTip) {
  std::shared_ptr<BattleSystem> battle = FirstFightWhileTheServerSleeps();
  ASSERT_TRUE(battle);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].battleid(), -1);
  engine::LogCapture cap;
  kill(server->pid, SIGCONT);
  ASSERT_TRUE(Pump([&] { return battle->championEnd != nullptr; }));
  EXPECT_EQ(battle->championEnd->checkstate(), 0);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "锦标赛战斗验证未通过！！！"), 1u);
  EXPECT_TRUE(Shown(B("Anchor/C-RM/Tips_OverTime")));
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, Entry::ChampionMatch);
  // No next fight: the same fight stays, nothing more is started or reported.
  Pump([] { return false; }, 150);
  EXPECT_EQ(Battle(), battle);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_EQ(reports.size(), 1u);
  BackToLobby("Anchor/C-RM/Tips_OverTime/button_Ensure");
}

TEST_F(ServerFightTest, AnAcceptedResultFromARoomThatHasEndedStartsNoFurtherFight) {
  std::shared_ptr<BattleSystem> battle = FirstFightWhileTheServerSleeps();
  ASSERT_TRUE(battle);
  ASSERT_EQ(reports.size(), 1u);
  // Our server ends a room only with a refusal; this reply accepts the fight and ends the room.
  Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 reply;
  reply.set_checkstate(1);
  reply.set_roomendflag(true);
  reply.set_addbadgecount(1);
  Receive(reply);
  ASSERT_TRUE(Pump([&] { return battle->championEnd != nullptr; }));
  EXPECT_TRUE(Shown(B("Anchor/C-RM/Tips_OverTime")));
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, Entry::ChampionMatch);
  Pump([] { return false; }, 150);
  EXPECT_EQ(Battle(), battle);
  EXPECT_EQ(starts.size(), 1u);
  BackToLobby("Anchor/C-RM/Tips_OverTime/button_Ensure");
}

TEST_F(ServerFightTest, GivingUpATournamentFightLeadsBackToTheTournament) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  tournament->EnterBattle();
  std::shared_ptr<BattleSystem> battle = Launch();
  ASSERT_TRUE(battle);
  Tap(B("Anchor/BL/Button_Return"));
  engine::GameObject* yes = testing_support::CommonPanelChild("Common_ConfirmUI/Btns/YesBtn");
  ASSERT_NE(yes, nullptr);
  TapAt(FingerOn(yes));
  EXPECT_EQ(SentCount(1410), 1);
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, Entry::ChampionMatch);
  EXPECT_TRUE(Pump([&] { return Lobby() != nullptr && !Has("BattleSystem") && !Has("BattlefieldControlSystem"); }));
  // The lobby asks for the tournament again and shows it.
  EXPECT_TRUE(Pump([&] { return Has("TournamentUISystem") && Find<TournamentUISystem>("TournamentUISystem")->Info(); }));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(SentCount(1404), 2);
}

TEST_F(ServerFightTest, ASingleMatchReportsTheChosenMemberAsTheEndOfItsRun) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  tournament->EnterSingleBattle(1);
  std::shared_ptr<BattleSystem> battle = Fight(true);
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->battleType, BattleSystem::BattleType::ChampionSingleMatch);
  ASSERT_TRUE(Pump([&] { return battle->championEnd != nullptr; }));
  EXPECT_EQ(starts, std::vector<int>{2});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].championbattletype(), 1);
  EXPECT_EQ(reports[0].tagmatchendstate(), 1);
  EXPECT_EQ(reports[0].targetid(), MemberId(1));
  EXPECT_EQ(reports[0].winstate(), 1);
  EXPECT_EQ(reports[0].battleid(), battle->serverBattleId);
  EXPECT_EQ(battle->championEnd->checkstate(), 1);
  EXPECT_EQ(battle->championEnd->addbadgecount(), 1);
  ASSERT_TRUE(Pump([&] { return Shown(B("Anchor/C/BattleResult/Button_Ensure")); })) << "no result panel";
  EXPECT_TRUE(Shown(B("Anchor/C/BattleResult/RankMatch/Win")));
  BackToLobby("Anchor/C/BattleResult/Button_Ensure");
  EXPECT_EQ(SentCount(1410), 0);
  EXPECT_EQ(ShownBadges(), 1);
  SignInAfterRestart();
  gm->LogicSystem()->SendTournamentMsg();
  EXPECT_EQ(ShownBadges(), 1);
}

TEST_F(ServerFightTest, TheLobbyAndTheFightGiveBackWhatTheirCarsMergedIntoTheBagsParts) {
  // A new role's car with the shield generator, which gives weapons of the saw's kind ten attack:
  // a merge into the bag's saw to give back.
  const std::filesystem::path kit = CopyTables();
  std::stringstream text;
  text << std::ifstream(kit / "Component_Start.tsv").rdbuf();
  std::string rows = text.str();
  const std::size_t at = rows.find("201:3001");
  ASSERT_NE(at, std::string::npos);
  rows.replace(at, 8, "201:3002");
  std::ofstream(kit / "Component_Start.tsv", std::ios::trunc) << rows;
  StartServer(kit);
  ASSERT_TRUE(SignIn("garage"));
  std::shared_ptr<LobbySystem> lobby = Lobby();
  ASSERT_TRUE(lobby);
  std::shared_ptr<LobbyVehicleEntity> shown = lobby->GetCurrentShowCar();
  ASSERT_TRUE(shown && shown->m_EntityProperty);
  const PartUnits tables = Bag(true);
  const PartUnits onLobbyCar = OnCar(*shown);
  const int lobbyAttack = shown->m_EntityProperty->Attack();
  ASSERT_FALSE(onLobbyCar.empty());
  ASSERT_NE(Bag(false), tables);  // the saw's merge

  // Into the fight: the lobby goes as the game drops it, and the battle car counts each merge once.
  ASSERT_TRUE(RequestQuickMatch());
  Tap("QuickMatch_Panel/Anchor/B/Button_Start");
  std::shared_ptr<BattleSystem> battle = Launch();
  ASSERT_TRUE(battle);
  EXPECT_EQ(Lobby(), nullptr);
  const RoomVehicleEntity& mine = *battle->RoomVehicleEntities()[0];
  EXPECT_EQ(OnCar(mine), onLobbyCar);
  EXPECT_EQ(mine.m_EntityProperty->Attack(), lobbyAttack);

  // Back in the lobby after the fight: the showroom car is the first one again.
  Decide(*battle, true);
  ASSERT_TRUE(Pump([&] { return Shown(B("Anchor/C/BattleResult/Button_Ensure")); })) << "no result panel";
  battle.reset();
  BackToLobby("Anchor/C/BattleResult/Button_Ensure");
  lobby = Lobby();
  ASSERT_TRUE(lobby);
  shown = lobby->GetCurrentShowCar();
  ASSERT_TRUE(shown && shown->m_EntityProperty);
  EXPECT_EQ(OnCar(*shown), onLobbyCar);
  EXPECT_EQ(shown->m_EntityProperty->Attack(), lobbyAttack);

  // The lobby dropped as a fight drops it: every part of the bag holds its table values.
  shown.reset();
  lobby.reset();
  gm->RemoveSystem<LobbySystem>();
  EXPECT_EQ(Bag(false), tables);
}

TEST_F(ServerFightTest, RepliesNobodyWaitsForLeaveAQuickFightRunning) {
  StartServer();
  std::shared_ptr<BattleSystem> battle = StartQuickFight("racer");
  ASSERT_TRUE(battle);
  engine::LogCapture cap;
  Msg::SC_BATTLE_RESULT_MSG_2402 early;
  early.set_checkstate(1);
  Receive(early);
  ASSERT_TRUE(Logged(cap, engine::LogLevel::Warning,
                     "ShowGameResult: no fight result waits for a reply; the reply is dropped"));
  EXPECT_FALSE(Shown(B("Anchor/C/BattleResult/Button_Ensure")));
  Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 result;
  result.set_checkstate(1);
  Receive(result);
  ASSERT_TRUE(Logged(cap, engine::LogLevel::Warning,
                     "HandleChampionEndRsp: no tournament result waits for a reply; the reply is dropped"));
  Receive(Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410());
  ASSERT_TRUE(Logged(cap, engine::LogLevel::Warning,
                     "HandleChampionExitRsp: no tournament fight was given up; the reply is dropped"));
  // The same fight goes on to its own end and result.
  EXPECT_EQ(Battle(), battle);
  EXPECT_EQ(battle->status, Status::InGame);
  EXPECT_EQ(battle->championEnd, nullptr);
  Decide(*battle, true);
  ASSERT_TRUE(Pump([&] { return battle->gameResult != nullptr; })) << "no result reply";
  ASSERT_EQ(quickResults.size(), 1u);
  EXPECT_EQ(quickResults[0].winstate(), 1);
  ASSERT_TRUE(Pump([&] { return Shown(B("Anchor/C/BattleResult/Button_Ensure")); })) << "no result panel";
  // A second reply plays nothing again.
  const auto answered = battle->gameResult;
  Receive(early);
  ASSERT_TRUE(Pump([&] {
    return cap.Count(engine::LogLevel::Warning, "ShowGameResult: no fight result waits for a reply; the reply is dropped") == 2;
  }));
  EXPECT_EQ(battle->gameResult, answered);
  BackToLobby("Anchor/C/BattleResult/Button_Ensure");
}

TEST_F(ServerFightTest, AQuickMatchResultReplyAfterASingleMatchsReportChangesNothing) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  tournament->EnterSingleBattle(1);
  std::shared_ptr<BattleSystem> battle = Fight(true);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(Pump([&] { return battle->championEnd != nullptr; })) << "no reply to the report";
  ASSERT_EQ(reports.size(), 1u);
  // The beaten car's parts are thrown off once, a while after the report.
  const RoomVehicleEntity& beaten = *battle->RoomVehicleEntities()[1];
  std::vector<engine::GameObject*> parts;
  for (const auto& weapon : beaten.m_WeaponComponentList) parts.push_back(weapon->Installed().m_ComponentRootGo.Get());
  for (const auto& wheel : beaten.m_WheelComponentList) parts.push_back(wheel->Installed().m_ComponentRootGo.Get());
  ASSERT_FALSE(parts.empty());
  const auto thrown = [&] {
    std::vector<std::size_t> bodies;
    for (engine::GameObject* part : parts) bodies.push_back(part->GetComponents<engine::Rigidbody>().size());
    return bodies;
  };
  ASSERT_TRUE(Pump([&] { return thrown() == std::vector<std::size_t>(parts.size(), 1); })) << "no part thrown off";
  ASSERT_TRUE(Pump([&] { return Shown(B("Anchor/C/BattleResult/Button_Ensure")); })) << "no result panel";

  engine::LogCapture cap;
  Msg::SC_BATTLE_RESULT_MSG_2402 stray;
  stray.set_checkstate(1);
  Receive(stray);
  ASSERT_TRUE(Logged(cap, engine::LogLevel::Warning,
                     "ShowGameResult: no fight result waits for a reply; the reply is dropped"));
  Pump([] { return false; }, 30);
  EXPECT_EQ(battle->gameResult, nullptr);
  EXPECT_EQ(thrown(), std::vector<std::size_t>(parts.size(), 1));
  EXPECT_TRUE(Shown(B("Anchor/C/BattleResult/RankMatch/Win")));
  EXPECT_FALSE(Shown(B("Anchor/C/BattleResult/QuickMatch/Win")));
  EXPECT_EQ(gm->CacheSystem()->enterLobbyType, Entry::ChampionMatch);
  BackToLobby("Anchor/C/BattleResult/Button_Ensure");
}

TEST_F(ServerFightTest, AQuickMatchOpponentWithoutABodyIsRefusedAtTheStartButton) {
  // A server's opponent whose car has no body.
  StartServer();
  ASSERT_TRUE(SignIn("bodiless"));
  Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400 match;
  match.mutable_targetcarinfo()->set_rolename("Nobody");
  match.mutable_targetcarinfo()->set_carinstanceid(9);
  Receive(match);
  std::shared_ptr<QuickMatchUISystem> quick;
  ASSERT_TRUE(Pump([&] { return (quick = Find<QuickMatchUISystem>("QuickMatchUISystem")) && quick->EnemyCarEntity(); }));
  Pump([] { return false; }, 30);  // the stage comes up
  engine::LogCapture cap;
  Tap("QuickMatch_Panel/Anchor/B/Button_Start");
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, NoBodyLine(0)), 1u);
  ExpectNoFight();
}

TEST_F(ServerFightTest, ATagMatchWhoseFirstOpponentHasNoCarDoesNotStart) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  ChangeMember(0, [](Msg::ROLE_CHAMPION_BATTLE_DATA& member) { member.clear_targetcarinfo(); });
  engine::LogCapture cap;
  Receive(Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406());
  ASSERT_TRUE(Logged(cap, engine::LogLevel::Error, NoBodyLine(0)));
  ExpectNoFight();
}

TEST_F(ServerFightTest, ATagMatchWhoseNextOpponentHasNoBodyGoesBackToTheTournament) {
  StartServerWithRoomsOfFour();
  OpenRoom("champ");
  ChangeMember(1, [](Msg::ROLE_CHAMPION_BATTLE_DATA& member) { member.mutable_targetcarinfo()->set_carbodyid(0); });
  tournament->EnterBattle();
  std::shared_ptr<BattleSystem> battle = Fight(true);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(Pump([&] { return battle->championEnd != nullptr; })) << "no reply to the first fight";
  EXPECT_EQ(battle->championEnd->checkstate(), 1);
  // The hand-over finds no body for the second opponent: a tip, no fight, the tournament again.
  engine::LogCapture cap;
  ASSERT_TRUE(Logged(cap, engine::LogLevel::Error, NoBodyLine(0)));
  EXPECT_EQ(testing_support::ShownTip(), BattleSystem::kNoEnemyCarTip);
  EXPECT_TRUE(Pump([&] { return Lobby() != nullptr && Has("TournamentUISystem"); })) << "not back at the tournament";
  EXPECT_FALSE(Has("BattlefieldControlSystem"));
  EXPECT_EQ(starts, std::vector<int>{2});
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace battle_test
