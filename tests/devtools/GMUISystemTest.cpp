// The GM panel as a developer uses it: the sheet, its switch, dumps, self battle and GM
// commands against the local game server.
#include "devtools/GMUISystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "support/CommonPanel.h"
#include "support/PlayerState.h"
#include "support/InProcessClientOnServer.h"
#include "battle/SlingshotPull.h"
#include "RoleGoodsProto.pb.h"

namespace fs = std::filesystem;

namespace {

// Runs the client in this process against a local server and uses the GM panel through taps, typed
// text and the G key. The fixture switches the developer tools on before the client starts and
// keeps the panel's system at hand. Tests without a server cover the sheet, its button and the
// stored switch; the others sign in first and then dump a car, fight a battle or send commands.
// Results are read from the widgets, the persistent folder, the player's cached goods and the
// count of sent messages.
class GMUISystemTest : public InProcessClientOnServer<0.02f, 3000> {
 protected:
  void SetUp() override {
    // The setting and the start hook come before the base SetUp, so that the client comes up with
    // the GM system that is looked up right after it.
    ClientSettings::Current().developerTools = true;
    StartDeveloperToolsWithLogin();
    InProcessClientOnServer::SetUp();
    gmSystem = gm->GetSystem<GMUISystem>();
    ASSERT_NE(gmSystem, nullptr);
  }
  void TearDown() override {
    InProcessClientOnServer::TearDown();
    // The setting is shared by the whole process; left on, it would reach tests that expect a
    // plain client.
    ClientSettings::Current().developerTools = false;
  }
  engine::GameObject* Sheet() const { return gmSystem->View()->PanelGo(); }
  // The key is held for one frame and released in another, so the next call is a new press and not
  // a key still held.
  static void PressG() {
    engine::Keyboard::PressKey(engine::KeyCode::G);
    engine::Engine::Frame(kStep);
    engine::Keyboard::ReleaseKey(engine::KeyCode::G);
    engine::Engine::Frame(kStep);
  }
  // Starts the server with extra command line options and points the client at the port it listens
  // on. It has to run before signing in. A failed assertion here leaves this helper and not the
  // calling test.
  void StartDeveloperServer(const std::vector<std::string>& options) {
    server = std::make_unique<ServerProcess>(serverFolder.path, SourceTables(), options);
    ASSERT_TRUE(server->Running());
    ClientSettings::Current().serverHost = "127.0.0.1";
    ClientSettings::Current().serverPort = server->gamePort;
  }
  /// The files of the persistent folder whose names start with prefix.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(engine::Persistent::Folder()))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }
  static std::string Read(const fs::path& p) {
    // Binary mode keeps line ends as written, so the text can be compared byte for byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Frames of game time with short real pauses.
  static void RunFor(float seconds) {
    // The time counted is game time; the real pause of a millisecond per frame gives other threads
    // and the server a chance to run.
    for (float t = 0; t < seconds; t += kStep) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Engine::Frame(kStep);
    }
  }

  // Holds the system found in SetUp. After a new start of the client it does not follow to the new
  // system.
  std::shared_ptr<GMUISystem> gmSystem;
};

TEST_F(GMUISystemTest, SwitchIsStoredAsOneOrMinusOne) {
  // Just 1 reads as on. A missing key, -1 and any other number such as 2 read as off.
  const std::pair<std::optional<int>, bool> stored[] = {{std::nullopt, false}, {1, true}, {-1, false}, {2, false}};
  for (const auto& [value, reads] : stored) {
    // Deleting first makes the case without a value start from a missing key and not from the
    // value of the case before.
    engine::Preferences::DeleteKey("IsOutPutBattleHpChange");
    if (value) engine::Preferences::SetInt("IsOutPutBattleHpChange", *value);
    EXPECT_EQ(GMUISystem::IsOutPutBattleHpChange(), reads) << value.value_or(0);
  }
  engine::Preferences::DeleteKey("IsOutPutBattleHpChange");
  Tap("GM_Panel/GMBtn");
  ASSERT_TRUE(Sheet()->ActiveSelf());
  Tap("GM_Panel/Panel/OutputHpBtn");
  EXPECT_EQ(engine::Preferences::GetInt("IsOutPutBattleHpChange"), 1);
  EXPECT_EQ(TextAt("GM_Panel/Panel/OutputHpBtn/Text"), "输出战斗伤害[on]");
  RunFor(0.6f);
  Tap("GM_Panel/Panel/OutputHpBtn");
  EXPECT_EQ(engine::Preferences::GetInt("IsOutPutBattleHpChange"), -1);
  EXPECT_FALSE(GMUISystem::IsOutPutBattleHpChange());
  EXPECT_EQ(TextAt("GM_Panel/Panel/OutputHpBtn/Text"), "输出战斗伤害[off]");
}

TEST_F(GMUISystemTest, ADragMovesTheButtonInsideTheEdgesWithoutToggling) {
  engine::GameObject* button = engine::World::FindByName("GM_Panel")->Find("GMBtn");
  const engine::Vector2 start = engine::ScreenCenterOf(button);
  // The pointer ends at (5, 600), but the button's centre is held at about (50, 590), inside the
  // edges. The release at the end of a drag must not count as a tap, so the sheet stays closed.
  engine::Input::Drag(start, {5, 600}, 6);
  engine::Engine::Frame(kStep);
  EXPECT_FALSE(Sheet()->ActiveSelf());
  const engine::Vector2 moved = engine::ScreenCenterOf(button);
  EXPECT_NEAR(moved.x, 50, 1);
  EXPECT_NEAR(moved.y, 590, 1);
  RunFor(0.3f);
  // Tapping at the new place shows that the button still opens the sheet after it has been moved.
  TapAt(moved);
  EXPECT_TRUE(Sheet()->ActiveSelf());
}

TEST_F(GMUISystemTest, GTogglesTheSheetExceptWhileTypingACommand) {
  engine::LogCapture log;
  PressG();
  ASSERT_TRUE(Sheet()->ActiveSelf());
  EXPECT_EQ(log.Count("xxxxxxxx"), 1u);
  // The tap gives the field the focus, so the G that follows belongs to the text. Once the field
  // is deactivated the same key closes the sheet.
  Tap("GM_Panel/Panel/GMRoot/InputField");
  PressG();
  EXPECT_TRUE(Sheet()->ActiveSelf());
  auto* field = Sheet()->Find("GMRoot/InputField")->GetComponent<engine::InputField>();
  field->DeactivateInputField();
  PressG();
  EXPECT_FALSE(Sheet()->ActiveSelf());
}

TEST_F(GMUISystemTest, DumpListsOnlyThePartsInstalledOnTheShownSlotsCar) {
  StartServer();
  ASSERT_TRUE(SignIn("dumper"));
  auto cache = gm->CacheSystem();
  ASSERT_EQ(cache->User.carsList.size(), 1u);
  PressG();
  // With one car the other slots change nothing.
  Tap("GM_Panel/Panel/CarConfigOutput/Button_2");
  EXPECT_EQ(gmSystem->outputCarIndex, 0);
  RunFor(0.6f);
  Tap("GM_Panel/Panel/CarConfigOutput/Output");
  const auto files = FilesStartingWith("车配置文件 Index_0 Time_");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".txt");
  const auto car = cache->GetCarByIndex(0);
  // The expected file is rebuilt from the cache: a header, then a row for every part whose
  // installCarId is the car's guid, in the order weapon, assist, wheel. Parts that are owned but
  // not installed must not appear.
  std::string want = "车身ID\t挂点ID\t组件ID\n";
  int installed = 0;
  for (ItemType type : {ItemType::Weapon, ItemType::Assist, ItemType::Wheel})
    if (const ItemDataList* list = cache->GetItemList(type))
      for (const auto& item : *list)
        if (item->componentData && item->componentData->installCarId == car->guid) {
          want += std::to_string(car->bodyData->componentID) + "\t" +
                  std::to_string(item->componentData->installHoleId) + "\t" + std::to_string(item->id) + "\n";
          ++installed;
        }
  // Without an installed part the comparison would hold for a file with nothing but a header.
  EXPECT_GT(installed, 0);
  EXPECT_EQ(Read(files[0]), want + "\n");
  const auto* shown = Sheet()->Find("CarConfigOutput/InputField")->GetComponent<engine::InputField>();
  EXPECT_EQ(shown->GetText(), engine::Persistent::Folder().string() + "/" + files[0].filename().string());

  // A slot without a car is refused and writes nothing.
  engine::LogCapture log;
  // The index is set directly because the slot buttons do not move to a slot without a car, as
  // seen above.
  gmSystem->outputCarIndex = 2;
  EXPECT_FALSE(gmSystem->OutputCarConfig());
  EXPECT_TRUE(log.Contains("garage slot 2 holds no car"));
  EXPECT_TRUE(FilesStartingWith("车配置文件 Index_2").empty());
}

TEST_F(GMUISystemTest, SelfBattleFightsTheSlotCars) {
  StartServer();
  ASSERT_TRUE(SignIn("selfie"));
  gmSystem->rightCarIndex = 1;
  EXPECT_FALSE(gmSystem->EnterSelfBattle());  // an empty slot
  const auto before = gm->SystemNames();
  // The refusal must come before the battle system is added, so a failed start leaves nothing
  // behind.
  EXPECT_EQ(std::count(before.begin(), before.end(), "BattlefieldControlSystem"), 0);
  // Slot 0 holds the player's one car, so it can stand on both sides of the fight.
  gmSystem->rightCarIndex = 0;
  PressG();
  Tap("GM_Panel/Panel/PlayerSelfBattle/Battle");
  EXPECT_FALSE(Sheet()->ActiveSelf());
  auto runner = gm->GetSystem<BattlefieldControlSystem>();
  ASSERT_NE(runner, nullptr);
  // A real fight: the field loads, the server numbers it, the slingshot launches both cars of
  // the player's own slot, and it runs until the result goes to the server.
  ASSERT_TRUE(Pump([&] { return runner->battleSystem && runner->battleSystem->serverBattleId > 0; }));
  // Keeps the battle alive for the test even if the runner lets go of it when the fight ends.
  std::shared_ptr<BattleSystem> battle = runner->battleSystem;
  ASSERT_TRUE(Pump([&] { return battle->status == BattleSystem::Status::Ready; }));
  const auto cars = battle->RoomVehicleEntities();
  ASSERT_EQ(cars.size(), 2u);
  // The pull has to wait for Ready, and the fight counts as running once the status is InGame.
  battle_test::PullStraightDown(kStep);
  ASSERT_TRUE(Pump([&] { return battle->status == BattleSystem::Status::InGame; }));
  // Runs at most 12000 frames and stops as soon as message 1402 has been sent. A fight that never
  // ends therefore fails the check below and does not hang the test.
  for (int i = 0; i < 60 * 50 * 4 && SentCount(1402) == 0; ++i) engine::Engine::Frame(kStep);
  EXPECT_EQ(SentCount(1402), 1);
  EXPECT_NE(engine::World::FindByName("GM_Panel"), nullptr);
}

TEST_F(GMUISystemTest, GmCommandGrantsGoodsToADeveloperAccount) {
  StartDeveloperServer({"--developer", "dev1"});
  ASSERT_TRUE(SignIn("dev1"));
  auto cache = gm->CacheSystem();
  // The list may be missing while there are no weapons, which counts as 0.
  const auto weapons = [&] { return cache->GetItemList(ItemType::Weapon) ? cache->GetItemList(ItemType::Weapon)->size() : 0u; };
  const std::size_t before = weapons();
  // Counts the weapons with id 2002. It asks gm for the cache on every call, so it also works
  // after the second sign-in, while the counter above stays with the cache of the first.
  auto cannons = [&] {
    int n = 0;
    if (const ItemDataList* list = gm->CacheSystem()->GetItemList(ItemType::Weapon))
      for (const auto& item : *list) n += item->id == 2002;
    return n;
  };
  const int cannonsBefore = cannons();
  PressG();
  // A command longer than the cap never leaves the client.
  const int sentBefore = SentCount(1304);
  // One byte over the cap is refused. The next command is short enough but contains 0xFF, a byte
  // that never occurs in valid UTF-8. Both return false, and the count of message 1304 stays the
  // same.
  EXPECT_FALSE(gmSystem->SendGMMsg(std::string(GMUISystem::kMaxGmCommandBytes + 1, 'a')));
  EXPECT_FALSE(gmSystem->SendGMMsg("addgoods \xff"));
  EXPECT_EQ(SentCount(1304), sentBefore);
  Tap("GM_Panel/Panel/GMRoot/InputField");
  engine::Input::TypeText("addgoods 2 2002 3");
  engine::Engine::Frame(kStep);
  Tap("GM_Panel/Panel/GMRoot/SendButton");
  EXPECT_EQ(SentCount(1304), sentBefore + 1);
  // The three goods arrive as three entries of their own and not as one entry with an amount, so
  // the list grows by 3.
  EXPECT_TRUE(Pump([&] { return weapons() == before + 3; }));
  int fresh = 0;
  for (const auto& item : *cache->GetItemList(ItemType::Weapon)) fresh += item->id == 2002 && item->isNew;
  // At least 3 and not exactly 3, since weapons owned before may also be marked as new.
  EXPECT_GE(fresh, 3);
  EXPECT_EQ(cannons(), cannonsBefore + 3);
  // A fresh sign-in shows them among the player's goods.
  PressG();  // the sheet closes before the sign-in panel is used
  gm->OfflineBackToLogin();
  ASSERT_TRUE(Pump([&] { return At("Login_Panel/Anchor/C/InputAccount") != nullptr; }));
  // The sign-in panel keeps the account: the button alone signs in again.
  Tap("Login_Panel/Anchor/C/Button");
  // The scene name alone is not enough: loading must have ended and the lobby must exist before
  // goods are compared.
  ASSERT_TRUE(Pump([&] {
    return engine::SceneManager::ActiveSceneName() == "LobbyScene" && !engine::SceneManager::IsLoading() &&
           Lobby() != nullptr;
  }));
  EXPECT_EQ(gm->CacheSystem()->User.roleName, "dev1");
  EXPECT_EQ(cannons(), cannonsBefore + 3);
  // One sheet, of the system made at the new start.
  int sheets = 0;
  // The world's list can contain empty slots and objects already destroyed; both are skipped, so
  // the count covers living sheets.
  for (const auto& object : engine::World::Objects()) sheets += object && !object->IsDestroyed() && object->Name() == "GM_Panel";
  EXPECT_EQ(sheets, 1);
}

TEST_F(GMUISystemTest, GmCommandOfAnotherAccountIsRefusedWithATip) {
  StartDeveloperServer({"--developer", "dev1"});
  ASSERT_TRUE(SignIn("player2"));
  auto cache = gm->CacheSystem();
  const std::size_t before = testing_support::ItemCount(*cache);
  engine::LogCapture log;
  // True means that the command was sent. The refusal comes later from the server as message 2106,
  // because the signed-in account is not the one named in the server's options.
  EXPECT_TRUE(gmSystem->SendGMMsg("addgoods 2 2002 3"));
  EXPECT_TRUE(Pump([&] { return log.Count("HandleSC_ROLE_ERROR_TIPS_MSG_2106") > 0; }));
  // A few more frames let the tip appear after its message has been logged.
  RunFor(0.1f);
  EXPECT_FALSE(testing_support::ShownTip().empty());
  EXPECT_EQ(testing_support::ItemCount(*cache), before);
}

}  // namespace
