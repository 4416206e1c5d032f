// The tournament screen against the local game server: the street page of a fresh account,
// joining a room and refreshing it, the room countdown asking once when the room runs out, the
// finished room's result page with its rewards, the news of an open room (another role's
// promotion and the player's defences, played by a second role on a raw connection), and the
// tag match and single fight started from the rank page. Every button press is a tap at the
// button's screen position; every wait for the server is bounded by real time, not frames.
#include "support/Finger.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "battle/BattlefieldControlSystem.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/FrameDrawer.h"
#include "framework/core/GameManager.h"
#include "framework/ui/AtomUI.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "net/Messages.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/InProcessScreensOnServer.h"
#include "screens/TournamentUISystem.h"
#include "screens/TournamentUIView.h"
#include "support/CommonPanel.h"
#include "support/PictureProbe.h"
#include "support/GamePlayer.h"

namespace {

namespace fs = std::filesystem;
using Page = TournamentUIView::PageIndex;
using engine::LogLevel;

constexpr const char* kPanel = "Tournament_Panel/Anchor/";
std::string P(const std::string& path) { return kPanel + path; }
std::string Street(const std::string& path) { return P("StreetUI/" + path); }
std::string Rank(const std::string& path) { return P("RankUI/" + path); }
std::string Result(const std::string& path) { return P("ResultUI/" + path); }
std::string UiText(const std::string& name, const engine::Values& params = {}) {
  return AtomUI::GetUI_Text(name, params).value_or("<none>");
}

// The repository's tables without crowns (a new role has none free, so the lobby opens the
// main screen), with every degree's rooms lasting seconds.
fs::path TablesWithMatchTime(const fs::path& folder, int seconds) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables"))
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  std::ifstream in(folder / "Champion_Degree.tsv");
  std::stringstream out;
  std::string line;
  int column = -1;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    if (column < 0) {
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == "matchTime") column = static_cast<int>(i);
    } else if (!cells.empty() && !cells[0].empty() && std::isdigit(static_cast<unsigned char>(cells[0][0])) &&
               column < static_cast<int>(cells.size())) {
      cells[column] = std::to_string(seconds);
      line.clear();
      for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    }
    out << line << '\n';
  }
  in.close();
  std::ofstream(folder / "Champion_Degree.tsv") << out.str();
  std::ifstream crowns(folder / "Crown.tsv");
  std::string header;
  for (int i = 0; i < 4 && std::getline(crowns, line); ++i) header += line + "\n";
  crowns.close();
  std::ofstream(folder / "Crown.tsv") << header;
  return folder;
}

class TournamentUISystemTest : public InProcessScreensOnServer {
 protected:
  TournamentUISystemTest() { pumpInRealTime = true; }
  void Begin(int matchSeconds = 300) {
    StartServer(TablesWithMatchTime(tableFolder.path / "tables", matchSeconds));
    SignInToLobby("champ");
  }

  // Frames with short real pauses until done, for at most the given seconds of real time: a
  // busy machine answers late, and a frame budget would run out first.
  // Game time keeps the pace of real time here: the heartbeat's watchdog counts game time, and
  // frames run ahead of a busy server's replies would drop the connection.
  bool Until(const std::function<bool()>& done, double seconds = 60) {
    auto next = std::chrono::steady_clock::now();
    const auto end = next + std::chrono::duration<double>(seconds);
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kStep));
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      next += step;
      std::this_thread::sleep_until(next);
      engine::Engine::Frame(kStep);
    }
    return true;
  }

  // Taps the main screen's tournament button and waits for the screen its reply opens.
  void OpenTournament() {
    // Taken before the tap: on a busy machine the reply can come within the tap's own frame.
    const TournamentUISystem::InfoPtr before = InfoOnShow();
    Tap("Main_Panel/Anchor/R/Ani_root/Button_Tournament");
    ASSERT_TRUE(NextInfo(before)) << "no tournament screen";
    Run(1.1f);  // the main screen's button blocks every input for a second
  }

  // From the street page back to the main screen and the tournament opened again: the
  // information the server has now, told once.
  void ReopenFromStreet() {
    Run(0.6f);
    Tap(P("Button_Return_L"));
    Run(0.6f);
    ASSERT_NO_FATAL_FAILURE(OpenTournament());
    EXPECT_EQ(tournament->roomData.openViewInfo, nullptr);
    EXPECT_EQ(view->Page(), Page::StreetUI);
  }

  TournamentUISystem::InfoPtr InfoOnShow() const {
    const auto system = gm->GetSystem<TournamentUISystem>();
    return system ? system->Info() : nullptr;
  }

  // Waits for tournament information other than before: the reply to the request sent since.
  bool NextInfo() { return NextInfo(InfoOnShow()); }
  bool NextInfo(const TournamentUISystem::InfoPtr& before) {
    const bool arrived = Until([&] {
      tournament = gm->GetSystem<TournamentUISystem>();
      return tournament && tournament->Info() && tournament->Info() != before;
    });
    view = arrived ? tournament->View() : nullptr;
    return arrived && view != nullptr;
  }

  void Join() {
    Tap(Street("C2/Button_Battle"));
    ASSERT_TRUE(Until([&] { return tournament->Room() != nullptr && view->Page() == Page::RankUI; })) << "no room";
  }

  // Confirms the entry on show, whose degree rewards (one card of count) the reward pop-up shows
  // after its chest opening; its OK leads to the street page.
  void ConfirmDegreeRewards(const std::string& count) {
    Tap(Result("B0/Button_Ensure"));
    EXPECT_FALSE(Shown(P("ResultUI")));
    Run(2.3f);
    ASSERT_TRUE(Shown("Common_Panel/Common_GetRewardUI/ShowAllReward"));
    EXPECT_EQ(TextAt("Common_Panel/Common_GetRewardUI/ShowAllReward/Grid/Reward/Num"), count);
    Tap("Common_Panel/Common_GetRewardUI/ShowAllReward/OkBtn");
    EXPECT_EQ(view->Page(), Page::StreetUI);
    EXPECT_TRUE(view->ResultQueue().empty());
  }

  engine::GameObject* Place(int i) const { return view->RoleItemGos().at(i).Get(); }
  // Every label on show reads as words: no argument of its text is left unfilled.
  void ExpectEveryShownTextFilled() const {
    for (const engine::Text* label : tournament->Panel()->GetComponentsInChildren<engine::Text>())
      EXPECT_EQ(label->text.find('{'), std::string::npos) << label->gameObject()->Name() << ": " << label->text;
  }
  bool Shown(const std::string& path) const { return At(path) != nullptr; }

  // The panel's car is drawn once, by the UI camera: the lobby camera behind the panel, which
  // sees the same object from elsewhere, leaves it out.
  void ExpectThePanelCarDrawnOnce() {
    ASSERT_NE(view->CarEntity(), nullptr);
    engine::GameObject* body = view->CarEntity()->m_BodyComponent->m_BodyView->gameObject();
    engine::Picture picture;
    ASSERT_TRUE(Until([&] {
      picture = engine::DrawFrame();
      return picture_probe::DrawnWhereSeen(picture, *cache->CameraUi(), body);
    })) << "the panel's car is not drawn where the UI camera sees it";
    EXPECT_FALSE(picture_probe::DrawnWhereSeen(picture, *cache->Camera3D(), body))
        << "the lobby camera draws the panel's car a second time";
  }

  // Hands the screen tournament information made here, as the reply handler does.
  void Tell(const Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404& info) {
    gm->NetSystem()->HandleChampionInfoRsp(std::make_shared<Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404>(info));
    tournament = gm->GetSystem<TournamentUISystem>();
    view = tournament->View();
    engine::Engine::Frame(kStep);
  }

  TempFolder tableFolder;
  std::shared_ptr<TournamentUISystem> tournament;
  TournamentUIView* view = nullptr;
};

TEST_F(TournamentUISystemTest, AFreshAccountSeesTheStreetsOfItsFirstDegree) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  EXPECT_EQ(tournament->Room(), nullptr);
  EXPECT_FALSE(tournament->IsJoin());
  ASSERT_EQ(view->Page(), Page::StreetUI);
  EXPECT_EQ(view->StreetIndex(), 1);
  EXPECT_EQ(view->DegreeIndex(), 1);
  EXPECT_EQ(TextAt(Street("R2/Button_Street1/Text_StreetNum")), UiText("champion_DegreeName1"));
  EXPECT_EQ(TextAt(Street("T2/Text_Title")), UiText("champion_MileStoneName1"));
  // The current degree is entered from here; the degrees above it are grey.
  EXPECT_TRUE(Shown(Street("C2/Button_Battle")));
  EXPECT_TRUE(Shown(Street("R2/Button_Street1/Image_Selected")));
  EXPECT_EQ(At(Street("R2/Button_Street1"))->GetComponent<engine::Image>()->material, nullptr);
  ASSERT_NE(At(Street("R2/Button_Street2"))->GetComponent<engine::Image>()->material, nullptr);
  EXPECT_EQ(At(Street("R2/Button_Street2"))->GetComponent<engine::Image>()->material->Name(), "UIGrayScale");
  // Never played: not joined, with its texts and no level mark or car, but its battle button.
  EXPECT_EQ(view->CurState(), TournamentUIView::StreetStateType::NonJoin);
  EXPECT_EQ(TextAt(Street("C2/C2A/Title")), UiText("champion_023"));
  ExpectEveryShownTextFilled();
  EXPECT_FALSE(Shown(Street("C2/C2C")));
  EXPECT_FALSE(Shown(Street("R2/Button_Street1/Image_Icon")));
  EXPECT_EQ(view->CarEntity(), nullptr);
  // The first echelon's four rewards, three shown.
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Shown(Street("C2/RankReward/Reward" + std::to_string(k)))) << k;
  // Each street button in its street's picture, the rewards in their icons (gold, then the saw).
  {
    const engine::SpriteAtlas* atlas = Lobby()->iconSpriteAtlas.get();
    std::vector<std::pair<std::string, std::string>> pictures = {
        {Street("C2/RankReward/Reward1/Image_Frame/Image_Icon"), "Icon_Other_Coin"},
        {Street("C2/RankReward/Reward2/Image_Frame/Image_Icon"), "Icon_Weapon_Saw_01"}};
    for (int n = 1; n <= 5; ++n)
      pictures.emplace_back(Street("R2/Button_Street" + std::to_string(n)), "Icon_Street_" + std::to_string(n));
    for (const auto& [path, sprite] : pictures) {
      engine::GameObject* go = At(path);
      ASSERT_NE(go, nullptr) << path;
      const engine::Color wanted = picture_probe::SpriteColourOn(atlas, sprite, go);
      EXPECT_TRUE(Pump([&] { return picture_probe::SameColour(picture_probe::IconColour(engine::DrawFrame(), go), wanted); }))
          << path << " " << sprite << ": " << picture_probe::IconColour(engine::DrawFrame(), go).ToString();
    }
  }

  // Another degree: not played, its texts, no battle button.
  Tap(Street("R2/Button_Street2"));
  EXPECT_EQ(view->StreetIndex(), 2);
  EXPECT_EQ(view->CurState(), TournamentUIView::StreetStateType::NonJoin);
  EXPECT_EQ(TextAt(Street("C2/C2A/Title")), UiText("champion_023"));
  EXPECT_EQ(TextAt(Street("C2/C2A/Content")), UiText("champion_024"));
  EXPECT_FALSE(Shown(Street("C2/Button_Battle")));
  EXPECT_FALSE(Shown(Street("R2/Button_Street1/Image_Selected")));
  EXPECT_TRUE(Shown(Street("R2/Button_Street2/Image_Selected")));

  // A press on a reward shows its tip, except for gold; lifting the finger hides it.
  const std::string tip = Street("C2/RankReward/Reward2/TipsPoint/Common_Tips02");
  const RewardData weapon = cache->GetChampionRewardImg(ItemType::Weapon, 2001);
  struct Press {
    int slot;
    bool tip;
  };
  for (const Press& press : {Press{1, false}, Press{2, true}}) {
    SCOPED_TRACE(press.slot);
    const engine::Vector2 at = FingerOn(At(Street("C2/RankReward/Reward" + std::to_string(press.slot))));
    engine::Input::MouseDown(at);
    engine::Engine::Frame(kStep);
    EXPECT_EQ(Shown(tip), press.tip);
    if (press.tip) {
      EXPECT_EQ(TextAt(tip + "/Tips_Info01"), weapon.name);
    }
    engine::Input::MouseUp(at);
    engine::Engine::Frame(kStep);
    EXPECT_FALSE(view->TipsGo()->ActiveSelf());
  }

  // The star map: only milestones reached are chosen.
  Tap(Street("R2/Button_StarMap"));
  ASSERT_EQ(view->Page(), Page::StarUI);
  EXPECT_NE(At(P("StarUI/C3/Scroll View/Content/star2/image_star"))->GetComponent<engine::Image>()->material, nullptr);
  Run(0.6f);
  Tap(P("StarUI/C3/Scroll View/Content/star2"));
  EXPECT_EQ(view->Page(), Page::StarUI);
  Run(0.6f);
  Tap(P("StarUI/C3/Scroll View/Content/star1"));
  EXPECT_EQ(view->Page(), Page::StreetUI);
  EXPECT_EQ(view->MileStoneIndex(), 1);

  // Back: the main screen, without the panel's car.
  Tap(P("Button_Return_L"));
  EXPECT_FALSE(tournament->Panel()->ActiveSelf());
  EXPECT_EQ(view->CarEntity(), nullptr);
  EXPECT_TRUE(Shown("Main_Panel/Anchor/R/Ani_root/Button_Tournament"));
}

TEST_F(TournamentUISystemTest, JoiningShowsTheRoomAndTheBattleButtonThenRefreshesIt) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_NO_FATAL_FAILURE(Join());
  EXPECT_EQ(SentCount(1405), 1);
  ExpectEveryShownTextFilled();
  const auto& members = tournament->RoleDatalist();
  ASSERT_EQ(members.size(), 10u);
  EXPECT_EQ(members.back().roleid(), cache->User.roleID);
  EXPECT_EQ(tournament->MyRankIndex(), 10);
  // Ranks 1-3, 4-6 and 7-10 in the three echelons of "3,6,10"; a full room searches nowhere.
  ASSERT_EQ(view->RoleItemGos().size(), 10u);
  const char* grids[] = {"grid1", "grid1", "grid1", "grid2", "grid2", "grid2", "grid3", "grid3", "grid3", "grid3"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Place(i)->Name(), "item" + std::to_string(i));
    EXPECT_EQ(Place(i)->transform().Parent()->gameObject()->Name(), grids[i]);
    EXPECT_EQ(Place(i)->Find("PlayerMassage/Name/Text_PlayerName")->GetComponent<engine::Text>()->text, members[i].rolename());
    EXPECT_EQ(Place(i)->Find("Image_playerBG/Image_MyBG")->ActiveSelf(), i == 9);
    EXPECT_EQ(Place(i)->Find("RankNum/Text_RankNum")->ActiveSelf(), i >= 3);
  }
  EXPECT_TRUE(Place(0)->Find("RankNum/Image_RankNo1")->ActiveSelf());
  EXPECT_EQ(view->SearchIndex(), -1);
  EXPECT_FALSE(view->IsSearching());
  // Each echelon's rewards: three, three, and the last echelon's one.
  const std::string titles = Rank("L1/Echelon_list/Scrollview/Content/Image_EchelonTitle");
  EXPECT_TRUE(Shown(titles + "2/Image_EchelonReward3"));
  EXPECT_EQ(TextAt(titles + "3/Image_EchelonReward1/Text_Num"), "300");
  EXPECT_FALSE(Shown(titles + "3/Image_EchelonReward2"));
  // The first member is selected, its car shown; the room's time counts down from five minutes.
  EXPECT_EQ(view->CurCarIndex(), 0);
  EXPECT_TRUE(Place(0)->Find("Image_Selected")->ActiveSelf());
  ASSERT_NE(view->CarEntity(), nullptr);
  EXPECT_EQ(view->CarEntity()->guid, members[0].roleid());
  EXPECT_TRUE(Shown(Rank("B1/Button_SingleBattle")));
  EXPECT_EQ(TextAt(Rank("L1/PlanetMassage/Image_Time_bg/Text_Time")).substr(0, 4), "00:0");

  // Choosing a member shows its car; choosing oneself hides the single fight.
  Tap(Rank("L1/Echelon_list/Scrollview/Content/grid2/item3"));
  EXPECT_EQ(view->CurCarIndex(), 3);
  EXPECT_EQ(view->CarEntity()->guid, members[3].roleid());
  // A drag that starts right of the room list turns the car half a degree a point; one left of it does not.
  engine::Transform& body = view->CarEntity()->m_BodyComponent->m_BodyView->gameObject()->transform();
  struct Drag {
    float startX;
    float turn;
  };
  for (const Drag& d : {Drag{600, -5}, Drag{500, 0}}) {
    SCOPED_TRACE(d.startX);
    const float yaw = body.LocalEulerAngles().y;
    engine::DragGesture g;
    g.startPosition = {d.startX, 300};
    view->OnDrag(g);
    g.phase = engine::GesturePhase::Updated;
    g.deltaTranslation = {10, 0};
    view->OnDrag(g);
    EXPECT_NEAR(std::fmod(body.LocalEulerAngles().y - yaw + 360, 360), std::fmod(d.turn + 360, 360), 0.01f);
  }
  Run(0.6f);
  Tap(Rank("L1/Echelon_list/Scrollview/Content/grid3/item9"));
  EXPECT_EQ(view->CurCarIndex(), 9);
  EXPECT_FALSE(Shown(Rank("B1/Button_SingleBattle")));

  // Back on the street page the degree is being played; its battle button refreshes the room.
  Tap(P("Button_Return_L"));
  ASSERT_EQ(view->Page(), Page::StreetUI);
  EXPECT_EQ(view->CurState(), TournamentUIView::StreetStateType::Joining);
  EXPECT_EQ(TextAt(Street("C2/C2B/Image_RankingBG/Text_RankingNum")), "10");
  EXPECT_EQ(TextAt(Street("C2/C2B/Image_RankTime/Text_Tips")), UiText("champion_022", {3}));
  Run(0.6f);
  Tap(Street("C2/Button_Battle"));
  ASSERT_TRUE(Until([&] { return view->Page() == Page::RankUI && SentCount(1411) == 1 && tournament->Room(); }));
  EXPECT_EQ(SentCount(1411), 1);
  EXPECT_EQ(SentCount(1405), 1);

  // Back in the lobby after a tournament fight the room opens at once, once.
  for (int i = 0; i < 2; ++i) {
    Run(0.6f);
    Tap(P("Button_Return_L"));
  }
  ASSERT_FALSE(tournament->Panel()->ActiveSelf());
  cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  EXPECT_EQ(view->Page(), Page::RankUI);
  EXPECT_EQ(cache->enterLobbyType, CacheSystem::EnterLobbyType::GameStart);
}

// The room opened again after a while away counts down from the time the new reply gives,
// not again the time the panel was hidden, so it asks the server nothing early.
TEST_F(TournamentUISystemTest, TheRoomOpenedAgainCountsDownFromTheNewReply) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_NO_FATAL_FAILURE(Join());
  Run(1.5f);
  for (int i = 0; i < 2; ++i) {
    Run(0.6f);
    Tap(P("Button_Return_L"));
  }
  ASSERT_FALSE(tournament->Panel()->ActiveSelf());
  Run(30);
  cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_EQ(view->Page(), Page::RankUI);
  const int asked = SentCount(1404);
  ASSERT_NE(tournament->Room(), nullptr);
  const int told = tournament->Room()->endsurplustime();
  Run(2.5f);
  EXPECT_GE(view->CurSurplusTime(), told - 4000);
  EXPECT_LE(view->CurSurplusTime(), told);
  EXPECT_EQ(SentCount(1404), asked);
}

class TournamentFightTest : public TournamentUISystemTest {
 protected:
  // Joins, selects the member at index and presses the button; the fight the screen started.
  std::shared_ptr<BattlefieldControlSystem> Start(int index, const std::string& button) {
    Begin();
    if (HasFatalFailure()) return nullptr;
    OpenTournament();
    if (HasFatalFailure()) return nullptr;
    Join();
    if (HasFatalFailure()) return nullptr;
    if (index != 0) Tap(Rank("L1/Echelon_list/Scrollview/Content/grid1/item" + std::to_string(index)));
    Run(0.6f);
    Tap(Rank("B1/" + button));
    Until([&] { return tournament->Runner() != nullptr; });
    return tournament->Runner();
  }
};

TEST_F(TournamentFightTest, TheStartButtonAsksTheServerAndTheReplyStartsTheTagMatch) {
  const auto runner = Start(0, "Button_StartBattle");
  EXPECT_EQ(SentCount(1406), 1);
  ASSERT_NE(runner, nullptr);
  const auto& members = tournament->RoleDatalist();
  EXPECT_EQ(runner->battleType, BattleSystem::BattleType::ChampionTagMatch);
  const BattleSystem::ChampionBattleInfo& info = runner->championInfo;
  ASSERT_EQ(info.carList.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(info.carList[i].roleid(), members[i].roleid()) << i;
  EXPECT_EQ(info.index, 0);
  EXPECT_EQ(info.roleID, members[0].roleid());
  EXPECT_EQ(info.roomID, tournament->Room()->roomid());
  EXPECT_EQ(info.copyID, 2001);
  EXPECT_EQ(info.directWinCount, 3);
  EXPECT_EQ(info.myRoleData.roleid(), cache->User.roleID);
  EXPECT_TRUE(testing_support::ABlockerIsShown());
}

TEST_F(TournamentFightTest, TheSingleButtonFightsTheSelectedMemberAtOnce) {
  const auto runner = Start(2, "Button_SingleBattle");
  EXPECT_EQ(SentCount(1406), 0);
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->battleType, BattleSystem::BattleType::ChampionSingleMatch);
  const BattleSystem::ChampionBattleInfo& info = runner->championInfo;
  EXPECT_EQ(info.roleID, tournament->RoleDatalist()[2].roleid());
  EXPECT_EQ(info.copyID, 2002);
  EXPECT_EQ(info.index, 0);
  EXPECT_TRUE(info.carList.empty());
  EXPECT_EQ(info.myRoleData.roleid(), cache->User.roleID);
}

TEST_F(TournamentUISystemTest, TheCountdownAsksOnceAndTheEndedRoomOpensTheResultPageWithItsRewards) {
  ASSERT_NO_FATAL_FAILURE(Begin(4));
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_NO_FATAL_FAILURE(Join());
  // The reply came by now, so the room ends on the server's clock no later than left from now.
  const auto replied = std::chrono::steady_clock::now();
  // The time the reply gave, however long it took to come.
  const int left = tournament->Room()->endsurplustime();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 4000);
  EXPECT_EQ(view->CurSurplusTime(), left + 1);
  // The room ends on the server's clock; the client counts on its own.
  std::this_thread::sleep_until(replied + std::chrono::milliseconds(left + 300));
  ASSERT_TRUE(server->Pause());
  const int asked = SentCount(1404);
  // A step each whole second (51 frames of 0.02 s); the step that ends the time asks.
  const int steps = (left + 1 + 999) / 1000;
  engine::Engine::Frames(51 * (steps - 1) + 5, kStep);
  EXPECT_EQ(SentCount(1404), asked);
  const int last = left + 1 - 1000 * (steps - 1);
  EXPECT_EQ(view->CurSurplusTime(), last);
  EXPECT_EQ(TextAt(Rank("L1/PlanetMassage/Image_Time_bg/Text_Time")), "00:00:0" + std::to_string(last / 1000));
  engine::Engine::Frames(51, kStep);
  EXPECT_EQ(SentCount(1404), asked + 1);
  // Unanswered, it asks no more.
  engine::Engine::Frames(100, kStep);
  EXPECT_EQ(SentCount(1404), asked + 1);
  ASSERT_TRUE(server->Resume());

  ASSERT_TRUE(NextInfo());
  EXPECT_EQ(SentCount(1404), asked + 1);
  EXPECT_EQ(tournament->Room(), nullptr);
  ASSERT_NE(tournament->roomData.openViewInfo, nullptr);
  ASSERT_EQ(view->Page(), Page::ResultUI);
  EXPECT_FALSE(Shown(P("Button_Return_L")));
  // Last of ten with no badge: the rank, no level change, the last echelon's gold.
  EXPECT_EQ(view->NowShowResultInfo().type, TournamentUIView::ResultType::NoneLvUp);
  EXPECT_EQ(TextAt(Result("C0/RankMatchResult/Rank")), UiText("champion_048", {10}));
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_051"));
  EXPECT_EQ(TextAt(Result("C0/Image_RewardBG/Image_Reward1/Text_Num")), "300");
  EXPECT_FALSE(Shown(Result("C0/Image_RewardBG/Image_Reward2")));
  ExpectEveryShownTextFilled();

  // Confirmed: the degree's rewards in the reward pop-up, then the street page.
  ASSERT_NO_FATAL_FAILURE(ConfirmDegreeRewards("300"));
  ASSERT_NO_FATAL_FAILURE(ExpectThePanelCarDrawnOnce());

  // Told once: the next information opens the street page, where the degree now counts as
  // played, with the rank it ended at.
  ASSERT_NO_FATAL_FAILURE(ReopenFromStreet());
  EXPECT_EQ(view->CurState(), TournamentUIView::StreetStateType::Joined);
  EXPECT_EQ(TextAt(Street("C2/C2C/Text_Ranking")), UiText("champion_015", {10}));
  ExpectEveryShownTextFilled();
  EXPECT_FALSE(Shown(Street("R2/Button_Street1/Image_Icon")));
  ASSERT_NE(view->CarEntity(), nullptr);
  EXPECT_EQ(view->CarEntity()->guid, 1);
  EXPECT_TRUE(view->CarEntity()->m_RootTransform->transform().IsChildOf(&At(Street("C2/C2C"))->transform()));
}

TEST_F(TournamentUISystemTest, AnotherRolesPromotionAndThePlayersDefencesAreToldOnceByPlay) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  // A second role on a connection of its own, there before the player joins: it fills the
  // player's room, and the player's car fills its room.
  GamePlayer rival(server->gamePort, "rival");
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_NO_FATAL_FAILURE(Join());
  ASSERT_EQ(tournament->RoleDatalist().front().roleid(), rival.roleId);
  const auto rivalRoom =
      First<Msg::SC_JOIN_CHAMPION_MSG_2405>(rival.Ask(Msg::CS_JOIN_CHAMPION_MSG_1405())).roominfo();
  ASSERT_EQ(rivalRoom.championbattledatas(0).roleid(), cache->User.roleID);
  auto fight = [&](int target, int type, int win) {
    Msg::CS_ROLE_BATTLE_START_MSG_1401 start;
    start.set_battletype(2);
    Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 result;
    result.set_battleid(First<Msg::SC_ROLE_BATTLE_START_MSG_2401>(rival.Ask(start)).battleid());
    result.set_targetid(target);
    result.set_championbattletype(type);
    result.set_roomid(rivalRoom.roomid());
    result.set_winstate(win);
    return First<Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>(rival.Ask(result));
  };
  // The rival loses once to the player's car, then wins its tag match's first three fights in
  // a row, which promote it at once.
  EXPECT_EQ(fight(cache->User.roleID, 1, 0).checkstate(), 1);
  rival.Ask(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
  for (int robot = 2; robot <= 4; ++robot) EXPECT_EQ(fight(rivalRoom.championbattledatas(robot - 1).roleid(), 2, 1).roomendflag(), robot == 4);

  // Opened again, the screen shows the news first: the promotion, then the defence.
  Run(0.6f);
  Tap(P("Button_Return_L"));
  Run(0.6f);
  Tap(P("Button_Return_L"));
  Run(0.6f);
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_NE(tournament->Room(), nullptr);
  ASSERT_EQ(view->Page(), Page::ResultUI);
  using Type = TournamentUIView::ResultType;
  EXPECT_EQ(view->NowShowResultInfo().type, Type::DirectUp);
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_028", {std::string("rival")}));
  ASSERT_EQ(view->ResultQueue().size(), 1u);
  Run(0.6f);
  Tap(Result("B0/Button_Ensure"));
  EXPECT_EQ(view->NowShowResultInfo().type, Type::DeffenceNum);
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_032", {1}));
  // No defence reward in the shipped degrees: the confirmation leads to the street page.
  Run(0.6f);
  Tap(Result("B0/Button_Ensure"));
  EXPECT_EQ(view->Page(), Page::StreetUI);
  EXPECT_TRUE(Shown(P("Button_Return_L")));
  EXPECT_EQ(view->CurState(), TournamentUIView::StreetStateType::Joining);

  // Told once: the next information opens on the street page.
  ASSERT_NO_FATAL_FAILURE(ReopenFromStreet());
}

// A finished room whose result has several entries, as a server sends for promotions.
Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404 Promotions(int myRoleId, bool listed) {
  Msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404 info;
  info.set_currdegree(1);
  auto* room = info.mutable_roominfo();
  room->set_roomid(5);
  room->set_currdegree(1);
  room->set_endsurplustime(600000);  // not run out while the test reads the page
  auto* other = room->add_championbattledatas();
  other->set_roleid(-1);
  other->set_rolename("Swift");
  if (listed) {
    auto* me = room->add_championbattledatas();
    me->set_roleid(myRoleId);
    me->set_defsusstimes(3);
  }
  auto* view = info.mutable_openviewinfos();
  view->set_roomstate(1);
  view->add_levelupnames("甲");
  view->add_levelupnames("乙");
  auto* gold = view->add_rewards();
  gold->set_rewardtype(101);
  gold->set_rewardnum(50);
  auto* part = view->add_rewards();
  part->set_rewardtype(2);
  part->set_goodsid(2001);
  part->set_rewardnum(1);
  view->set_degreetemplateid(1);
  auto* degree = view->add_degreerewards();
  degree->set_rewardtype(101);
  degree->set_rewardnum(100);
  return info;
}

TEST_F(TournamentUISystemTest, AResultOfSeveralEntriesShowsEachOnceAndItsDegreeRewardsOnce) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  const auto told = Promotions(cache->User.roleID, true);
  Tell(told);
  ASSERT_EQ(view->Page(), Page::ResultUI);
  using Type = TournamentUIView::ResultType;
  // Two promotions, then the player's three defences.
  EXPECT_EQ(view->NowShowResultInfo().type, Type::DirectUp);
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_028", {std::string("甲")}));
  ASSERT_EQ(view->ResultQueue().size(), 2u);
  EXPECT_TRUE(view->NowShowResultInfo().degreeRewards.empty());
  // No gold to show, the degree chest in the first slot.
  EXPECT_EQ(TextAt(Result("C0/Image_RewardBG/Image_Reward1/Text_Num")), "1");
  EXPECT_FALSE(Shown(Result("C0/Image_RewardBG/Image_Reward2")));

  // A room arriving while the result page shows opens the rank page with its back button.
  EXPECT_FALSE(Shown(P("Button_Return_L")));
  auto joined = std::make_shared<Msg::SC_JOIN_CHAMPION_MSG_2405>();
  *joined->mutable_roominfo() = told.roominfo();
  tournament->HandleJoinChampionRsp(joined);
  EXPECT_EQ(view->Page(), Page::RankUI);
  EXPECT_TRUE(Shown(P("Button_Return_L")));
  Tell(told);
  ASSERT_EQ(view->Page(), Page::ResultUI);

  // Told again before it was read through: the queue starts afresh.
  Tap(Result("B0/Button_Ensure"));
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_028", {std::string("乙")}));
  Tell(told);
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_028", {std::string("甲")}));
  EXPECT_EQ(view->ResultQueue().size(), 2u);

  for (int i = 0; i < 2; ++i) {
    Run(0.6f);

    Tap(Result("B0/Button_Ensure"));
    EXPECT_FALSE(Shown("Common_Panel/Common_GetRewardUI")) << i;
  }
  EXPECT_EQ(view->NowShowResultInfo().type, Type::DeffenceNum);
  EXPECT_EQ(TextAt(Result("C0/Content")), UiText("champion_032", {3}));
  // The gold, then the chest in the slot hidden for the earlier entries.
  EXPECT_EQ(TextAt(Result("C0/Image_RewardBG/Image_Reward1/Text_Num")), "50");
  EXPECT_TRUE(Shown(Result("C0/Image_RewardBG/Image_Reward2")));
  EXPECT_EQ(TextAt(Result("C0/Image_RewardBG/Image_Reward2/Text_Num")), "1");
  EXPECT_FALSE(Shown(Result("C0/Image_RewardBG/Image_Reward3")));

  Run(0.6f);
  ASSERT_NO_FATAL_FAILURE(ConfirmDegreeRewards("100"));

  // A room that does not list the player counts as no defence.
  engine::LogCapture cap;
  Tell(Promotions(cache->User.roleID, false));
  EXPECT_EQ(cap.Count(LogLevel::Warning, "TournamentUIView: the finished room does not list the player; no defence is told"), 1u);
  EXPECT_EQ(view->ResultQueue().size(), 1u);
}

TEST_F(TournamentUISystemTest, StartsAreRefusedWithoutAnOpponentTheRecordOrABattleCar) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  ASSERT_NO_FATAL_FAILURE(Join());
  const std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> real = tournament->RoleDatalist();
  const Msg::ROLE_CHAMPION_BATTLE_DATA& me = real.back();
  const Msg::ROLE_CHAMPION_BATTLE_DATA& robot = real.front();
  const std::int64_t battleCar = cache->User.battleCarGuid;
  auto roomOf = [](std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> members, int endSurplusTime = 60000) {
    auto msg = std::make_shared<Msg::SC_JOIN_CHAMPION_MSG_2405>();
    msg->mutable_roominfo()->set_roomid(9);
    msg->mutable_roominfo()->set_endsurplustime(endSurplusTime);
    for (const auto& m : members) *msg->mutable_roominfo()->add_championbattledatas() = m;
    return msg;
  };
  struct Case {
    const char* what;
    std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> members;
    bool battleCar;
    int single;  // the member fought alone; -2: the tag match
    const char* error;
  };
  const Case cases[] = {
      {"a tag match alone", {me}, true, -2, "TournamentUISystem: the room has no other member to fight"},
      {"a single fight against oneself", {me}, true, 0, "TournamentUISystem: a single fight against oneself"},
      {"a single fight past the list", {robot, me}, true, 5, "TournamentUISystem: no room member 5"},
      {"a single fight before it", {robot, me}, true, -1, "TournamentUISystem: no room member -1"},
      {"a tag match in a room without the player", {robot}, true, -2, "TournamentUISystem: the room does not list the player"},
      {"a single fight without a battle car", {robot, me}, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tournament->HandleJoinChampionRsp(roomOf(c.members));
    cache->User.battleCarGuid = c.battleCar ? battleCar : -1;
    engine::LogCapture cap;
    if (c.single == -2) tournament->HandleBeginGameRsp(std::make_shared<Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>());
    else tournament->EnterSingleBattle(c.single);
    engine::Engine::Frame(kStep);
    EXPECT_EQ(tournament->Runner(), nullptr);
    EXPECT_FALSE(testing_support::ABlockerIsShown());
    if (c.error) {
      EXPECT_EQ(cap.Count(LogLevel::Error, c.error), 1u);
    } else {
      EXPECT_EQ(testing_support::ShownTip(), QuickMatchUISystem::kNoCarTip);
    }
    EXPECT_EQ(view->Page(), Page::RankUI);
  }
  cache->User.battleCarGuid = battleCar;

  // A reply without a room shows the rank page with every place searching and nothing chosen.
  tournament->HandleJoinChampionRsp(std::make_shared<Msg::SC_JOIN_CHAMPION_MSG_2405>());
  EXPECT_EQ(tournament->Room(), nullptr);
  EXPECT_EQ(view->Page(), Page::RankUI);
  EXPECT_EQ(view->SearchIndex(), 0);
  EXPECT_EQ(view->CurCarIndex(), -1);
  EXPECT_FALSE(Place(0)->Find("PlayerMassage")->ActiveSelf());
  EXPECT_FALSE(Shown(Rank("B1/Button_SingleBattle")));

  // More members than places: the ones past the places are left out, with a warning each; a
  // server time past what the counter holds is clamped.
  std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA> crowd(real.begin(), real.end() - 1);
  for (int extra = 0; extra < 2; ++extra) {
    crowd.push_back(robot);
    crowd.back().set_roleid(-100 - extra);
  }
  crowd.push_back(me);
  engine::LogCapture cap;
  tournament->HandleJoinChampionRsp(roomOf(crowd, INT32_MAX));
  EXPECT_EQ(cap.Count(LogLevel::Warning, "TournamentUIView: no place for member -101 at rank 11 of 10"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "TournamentUIView: no place for member " + std::to_string(me.roleid()) +
                                             " at rank 12 of 10"),
            1u);
  EXPECT_EQ(view->SearchIndex(), -1);
  EXPECT_EQ(view->CurSurplusTime(), INT32_MAX);
}

TEST(TournamentUIViewNames, ObjectNamesGiveTheirNumberOrNone) {
  struct Case {
    const char* name;
    std::size_t skip;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"item7", 4, 7},         {"Button_Street3", 13, 3}, {"Reward2", 6, 2},        {"star12", 4, 12},
      {"item", 4, std::nullopt}, {"itemX", 4, std::nullopt}, {"item99999999999", 4, std::nullopt},
      {"it", 4, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TournamentUIView::NumberAfter(c.name, c.skip), c.number) << c.name;
}

}  // namespace
