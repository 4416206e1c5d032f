// The login screen driven the way a player meets it, against the local game
// server: every tap and keystroke is injected at the object's screen position.
#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputField.h"
#include "framework/data/ZmPlayerPrefs.h"
#include "input/InputScript.h"
#include "screens/LoginUISystem.h"
#include "screens/LoginUIView.h"
#include "state/CacheSystem.h"
#include "support/CommonPanel.h"
#include "support/InProcessClientOnServer.h"

namespace {

constexpr const char* kInput = "Login_Panel/Anchor/C/InputAccount";
constexpr const char* kSignIn = "Login_Panel/Anchor/C/Button";

class LoginUISystemTest : public InProcessClientOnServer<0.01f> {
 protected:
  static std::string Typed() { return At(kInput)->GetComponent<engine::InputField>()->GetText(); }
  static int ClickSounds() {
    int n = 0;
    for (const auto& play : engine::AudioBackend::Plays()) n += !play.loop;
    return n;
  }
};

TEST_F(LoginUISystemTest, login_road) {
  StartServer();
  engine::LogCapture cap;
  EXPECT_EQ(At("Login_Panel/Anchor/C/Loading/Text")->GetComponent<engine::Text>()->text,
            LoginUIView::kCheckingStatus);
  Type(kInput, "tester");
  Tap(kSignIn);
  ASSERT_TRUE(Pump([&] {
    return engine::SceneManager::ActiveSceneName() == "LobbyScene" && gm->SystemCount() > 0 &&
           !engine::SceneManager::IsLoading() && cap.Contains("BeginnerGuideSystem InitEvent");
  }));
  // A new account: signed in, the role created under the account's name, the game entered.
  EXPECT_EQ(SentCount(1000), 1);
  EXPECT_EQ(SentCount(1001), 1);
  EXPECT_EQ(SentCount(1002), 1);
  auto cache = gm->CacheSystem();
  EXPECT_EQ(cache->User.roleName, "tester");
  EXPECT_EQ(gm->BeginnerGuideSystem()->InitEventID(), cache->User.activeBeginnerEventID);
  EXPECT_FALSE(gm->BeginnerGuideSystem()->IsBeginnerGuideSwitchOn());
  EXPECT_EQ(gm->BeginnerGuideSystem()->ThreeDModelCallbackLayerMask(), 0);
  const auto names = gm->SystemNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "LoginUISystem"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "LobbySystem"), 1);
  EXPECT_NE(engine::World::FindByName("carParent"), nullptr);
  EXPECT_EQ(cap.Count(engine::LogLevel::Warning, "LoginUISystem has not been added before!"), 0u);
  // The name survives a restart of the client.
  engine::Preferences::Reload();
  EXPECT_EQ(ZmPlayerPrefs::GetString("PlayerName", ""), "tester");
}

TEST_F(LoginUISystemTest, TheRepositorysLoginRoadScriptPlaysToTheLobby) {
  StartServer();
  std::vector<ScriptParser::Error> errors;
  auto commands = ScriptParser::Load(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "scripts/roads/login.txt", errors);
  ASSERT_TRUE(commands && errors.empty());
  engine::LogCapture cap;
  InputScript script(std::move(*commands), folder / "snapshots");
  ASSERT_TRUE(Pump([&] { return script.Update() != InputScript::State::Running; }));
  EXPECT_EQ(script.Current(), InputScript::State::Done);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LobbyScene");
  EXPECT_TRUE(cap.Contains("input Login_Panel/Anchor/C/InputAccount: \"\""));
  EXPECT_TRUE(cap.Contains("screen: scene LobbyScene"));
  EXPECT_TRUE(std::filesystem::exists(folder / "snapshots" / "login.png"));
  EXPECT_EQ(ZmPlayerPrefs::GetString("PlayerName", ""), "pilot");
}

TEST_F(LoginUISystemTest, ASecondSignInClickWithinOneHundredSecondsDoesNothing) {
  ClientSettings::Current().serverHost = "127.0.0.1";
  ClientSettings::Current().serverPort = 1;  // nothing listens: the connection fails
  engine::LogCapture cap;
  Type(kInput, "tester");
  Tap(kSignIn);
  ASSERT_TRUE(Pump([&] { return cap.Count(engine::LogLevel::Info, "OnConnectCallback fail") == 1; }));
  const int sounds = ClickSounds();
  Tap(kSignIn);
  Pump([] { return false; }, 50);
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "OnConnectCallback fail"), 1u);
  EXPECT_EQ(ClickSounds(), sounds);  // not even the click sound
  // After the cool-down the button answers again.
  engine::Engine::Frames(100, 1.0f);
  Tap(kSignIn);
  EXPECT_TRUE(Pump([&] { return cap.Count(engine::LogLevel::Info, "OnConnectCallback fail") == 2; }));
}

TEST_F(LoginUISystemTest, AnEmptyNameShowsItsTipAndTheNameTypedAfterItSignsIn) {
  StartServer();
  engine::LogCapture cap;
  int sounds = ClickSounds();
  Tap(kSignIn);
  EXPECT_EQ(testing_support::ShownTip(), LoginUIView::kEmptyNameTip);
  EXPECT_EQ(ClickSounds(), sounds + 1);
  // The tip goes after its second; the empty name asked nothing of the server.
  ASSERT_TRUE(Pump([] { return testing_support::ShownTip().empty(); }));
  EXPECT_FALSE(cap.Contains("OnConnectCallback"));
  EXPECT_EQ(SentCount(1000), 0);
  EXPECT_FALSE(ZmPlayerPrefs::HasKey("PlayerName"));
  // The name typed now signs in at once: the empty tap started no cool-down.
  Type(kInput, "tester");
  sounds = ClickSounds();
  Tap(kSignIn);
  EXPECT_EQ(ClickSounds(), sounds + 1);
  ASSERT_TRUE(Pump([&] { return engine::SceneManager::ActiveSceneName() == "LobbyScene" && !engine::SceneManager::IsLoading(); }));
  EXPECT_EQ(SentCount(1000), 1);
  EXPECT_EQ(gm->CacheSystem()->User.roleName, "tester");
}

TEST_F(LoginUISystemTest, TheNameKeepsToTwelveCharactersAndEighteenBytes) {
  struct Case {
    std::string typed, kept;
  };
  const Case cases[] = {
      {"abcdefghijkl", "abcdefghijkl"},          // 12 characters
      {"abcdefghijklm", "abcdefghijkl"},         // the 13th is refused by the limit
      {"一二三四五六七", "一二三四五六"},         // the 7th CJK character would be 21 bytes
      {"一二三四五六", "一二三四五六"},           // exactly 18 bytes
      {"a一二三四五六", "a一二三四五"},           // 19 bytes: the last is refused
      {"abcdefghijk一", "abcdefghijk一"},         // 12 characters in 14 bytes
  };
  for (const Case& c : cases) {
    At(kInput)->GetComponent<engine::InputField>()->SetText("");
    Type(kInput, c.typed);
    EXPECT_EQ(Typed(), c.kept) << c.typed;
  }
}

TEST_F(LoginUISystemTest, TheStoredNameFillsTheInput) {
  ZmPlayerPrefs::SetString("PlayerName", "returning");
  gm->RemoveSystem<LoginUISystem>();
  gm->ShowUISystem<LoginUISystem>();
  engine::Engine::Frame(kStep);
  EXPECT_EQ(Typed(), "returning");
}

}  // namespace
