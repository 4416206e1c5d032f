// The main screen after a real sign-in: its texts, the chest on display with
// its timer, and its buttons, every tap injected at the button's screen point.
#include <algorithm>

#include "RoleChestProto.pb.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyFixture.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/MainUIView.h"
#include "state/CacheRecords.h"
#include "support/CommonPanel.h"
#include "support/PictureProbe.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

using testing_support::ABlockerIsShown;

constexpr const char* kBox = "Main_Panel/Anchor/R/Ani_root/Button_Box";

class MainUISystemTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    StartServer(TablesWithoutCrowns());
    ASSERT_TRUE(SignIn("hub"));
    main = gm->GetSystem<MainUISystem>();
    ASSERT_NE(main, nullptr);
  }

  static bool Shown(const std::string& path) {
    engine::GameObject* go = engine::World::FindByName("Main_Panel");
    engine::GameObject* child = go ? go->Find(path.substr(std::string("Main_Panel/").size())) : nullptr;
    return child && child->ActiveInHierarchy();
  }
  // A chest list as the server pushes it: {position, state, end in ms from now}.
  struct Chest {
    int position, state;
    std::int64_t endsIn = 0;
  };
  void ReceiveChests(const std::vector<Chest>& chests) {
    Msg::SC_ROLE_CHEST_LIST_MSG_2500 list;
    for (const Chest& c : chests) {
      Msg::ROLE_CHEST_INFO* info = list.add_chests();
      info->set_chestprimaryid(100 + c.position);
      info->set_chesttemplateid(1);
      info->set_state(c.state);
      info->set_pisiton(c.position);
      info->set_crownprimaryid(-1);
      if (c.endsIn) info->set_openingmills(engine::Device::UtcNowMilliseconds() - gm->CacheSystem()->OffsetTime + c.endsIn);
    }
    // Straight into the player state: the socket's own thread is delivering the server's frames.
    gm->CacheSystem()->HandleChestListMsg(list);
  }
  void ShowAgain() {
    gm->HideUISystem<MainUISystem>();
    engine::Engine::Frame(kStep);
    gm->ShowUISystem<MainUISystem>();
    engine::Engine::Frame(kStep);
  }

  std::shared_ptr<MainUISystem> main;
};

TEST_F(MainUISystemTest, TheMainScreenShowsTheRoleAndItsMostAdvancedChest) {
  auto cache = gm->CacheSystem();
  EXPECT_EQ(TextAt("Main_Panel/Anchor/T/Ani_root/Image_PlayerHead_Bg/Tween/Text_Player_Name/Text_Player_Name"), "hub");
  EXPECT_EQ(TextAt("Main_Panel/Anchor/T/Ani_root/Image_money_icon/Text_money_num"), std::to_string(cache->User.gold));
  EXPECT_EQ(TextAt("Main_Panel/Anchor/T/Ani_root/Image_diamond_icon/Text_diamond_num"),
            std::to_string(cache->User.diamond));
  EXPECT_GT(cache->User.gold, 0);
  // A new role's chests: locked in slot 1, unlocking in slot 2, unlocked in slot 3.
  ASSERT_NE(main->View()->NowShowChest(), nullptr);
  EXPECT_EQ(main->View()->NowShowChest()->Position, 3);
  EXPECT_TRUE(Shown(std::string(kBox) + "/Box_unlocked"));
  EXPECT_FALSE(Shown(std::string(kBox) + "/Box_unlocking"));
  EXPECT_FALSE(Shown(std::string(kBox) + "/Box_locked"));
  EXPECT_FALSE(Shown(std::string(kBox) + "/Box_empty"));
  EXPECT_EQ(TextAt(std::string(kBox) + "/Text_BoxNum/Text_BoxNum_Now"), "3");
  engine::GameObject* model = main->View()->BoxModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Parent(), At(std::string(kBox) + "/Box/B_parentTrans"));
  EXPECT_NEAR(model->transform().LocalEulerAngles().x, 350, 1e-3f);
}

// The showroom car on the main screen is drawn as a car, not one box: the body's colour at the
// body's place and the wheels' colour at the place of a wheel (the main view looks at the car's
// back, where the cabin hides the weapon and the assist).
TEST_F(MainUISystemTest, TheShowroomCarShowsItsBodyAndItsWheels) {
  Frames(1.6f);  // the main screen's camera swing
  auto car = gm->GetSystem<LobbySystem>()->GetCurrentShowCar();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->m_BodyComponent);
  ASSERT_FALSE(car->m_WheelComponentList.empty());
  const engine::Picture p = engine::DrawFrame();
  engine::Camera* camera = Camera3D();
  const auto shows = [&](const BaseComponent& part) {
    engine::Renderer* r = picture_probe::RendererOf(part.Installed().m_ComponentMeshRoot.Get());
    if (!r) return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(r->WorldBoundsCenter());
    return s.z > 0 &&
           picture_probe::FoundAround(p, {s.x, static_cast<float>(p.Height()) - s.y}, 6, r->sharedMaterial->color);
  };
  EXPECT_TRUE(shows(*car->m_BodyComponent)) << "no body colour at the body's place";
  EXPECT_TRUE(std::any_of(car->m_WheelComponentList.begin(), car->m_WheelComponentList.end(),
                          [&](const auto& wheel) { return wheel && shows(*wheel); }))
      << "no wheel shows at its place";
}

TEST_F(MainUISystemTest, TheTopBarLiesClearOfTheButtonsAndItsCountersCarryTheirIcons) {
  Frames(1.6f);  // the panel's entrance
  using picture_probe::Overlap;
  using picture_probe::Show;
  const std::string top = "Main_Panel/Anchor/T/Ani_root/", right = "Main_Panel/Anchor/R/Ani_root/";
  for (const char* bar : {"Image_PlayerHead_Bg", "Image_money_icon", "Image_diamond_icon"})
    for (const char* button : {"Button_QuickMatch", "Button_Tournament"}) {
      ASSERT_NE(At(top + bar), nullptr) << bar;
      ASSERT_NE(At(right + button), nullptr) << button;
      const engine::Rect a = engine::ScreenRectOf(At(top + bar)), b = engine::ScreenRectOf(At(right + button));
      EXPECT_FALSE(Overlap(a, b)) << button << " " << Show(b) << " covers " << bar << " " << Show(a);
    }
  const engine::Picture picture = engine::DrawFrame();
  const engine::SpriteAtlas* atlas = gm->GetSystem<LobbySystem>()->iconSpriteAtlas.get();
  const struct {
    const char* counter;
    const char* sprite;
    const char* number;
  } counters[] = {{"Image_money_icon", "Icon_Other_Coin", "Text_money_num"},
                  {"Image_diamond_icon", "Icon_Other_Diamond", "Text_diamond_num"}};
  for (const auto& c : counters) {
    engine::GameObject* icon = At(top + c.counter + "/Icon");
    ASSERT_NE(icon, nullptr) << c.counter;
    picture_probe::ExpectIcon(picture, atlas, c.sprite, icon, At(top + c.counter + "/" + c.number));
  }
}

TEST_F(MainUISystemTest, TheHighestStatusThenTheHighestSlotIsOnDisplay) {
  struct Case {
    const char* name;
    std::vector<Chest> chests;
    int shownPosition;  // 0: none
    const char* image;
  };
  const Case cases[] = {
      {"locked 1, unlocking 3", {{1, 1}, {3, 2, 600000}}, 3, "Box_unlocking"},
      {"locked 2 and 4", {{2, 1}, {4, 1}}, 4, "Box_locked"},
      {"unlocking 1, unlocked 2", {{1, 2, 600000}, {2, 3}}, 2, "Box_unlocked"},
      {"none", {}, 0, "Box_empty"},
  };
  for (const Case& c : cases) {
    ReceiveChests(c.chests);
    ShowAgain();
    const auto& shown = main->View()->NowShowChest();
    EXPECT_EQ(shown ? shown->Position : 0, c.shownPosition) << c.name;
    for (const char* image : {"Box_empty", "Box_locked", "Box_unlocking", "Box_unlocked"})
      EXPECT_EQ(Shown(std::string(kBox) + "/" + image), std::string(image) == c.image) << c.name << " " << image;
    EXPECT_EQ(Shown(std::string(kBox) + "/Box"), c.shownPosition != 0) << c.name;
    EXPECT_EQ(TextAt(std::string(kBox) + "/Text_BoxNum/Text_BoxNum_Now"), std::to_string(c.chests.size())) << c.name;
    if (shown && shown->Status == ChestStatus::Unlocking) {
      EXPECT_EQ(TextAt(std::string(kBox) + "/Box_unlocking/Image_Box_OpenTime/Text _Box_OpenTime"), shown->TimeStr());
    }
    if (shown && shown->Status == ChestStatus::Locked) {
      EXPECT_EQ(TextAt(std::string(kBox) + "/Box_locked/Text_Box_LockTime"), shown->TimeStr());
    }
  }
}

TEST_F(MainUISystemTest, AnUnlockingChestTurnsUnlockedWithinASecondOfItsEnd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(1500);
  ReceiveChests({{1, 2, 1500}});
  ShowAgain();
  EXPECT_TRUE(Shown(std::string(kBox) + "/Box_unlocking"));
  // Frames keep coming while the real time passes, as on a phone: a heartbeat reply left waiting
  // through a sleep would set the clock offset seconds off. The timer runs once a second of game
  // time, which a busy machine stretches: the bound after the end is counted in game time.
  auto unlocked = [&] { return gm->CacheSystem()->GetMyChestByPosition(1)->Status == ChestStatus::Unlocked; };
  float gameTimeAfterEnd = 0;
  while (!unlocked() && gameTimeAfterEnd <= 1.0f + 2 * kStep && Clock::now() < end + std::chrono::seconds(30)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine::Engine::Frame(kStep);
    if (Clock::now() >= end) gameTimeAfterEnd += kStep;
    if (unlocked()) {
      EXPECT_GT(Clock::now(), end - std::chrono::milliseconds(300)) << "turned unlocked before its end";
    }
  }
  ASSERT_TRUE(unlocked()) << "still unlocking " << gameTimeAfterEnd << " s of game time after its end";
  EXPECT_TRUE(Shown(std::string(kBox) + "/Box_unlocked"));
  EXPECT_FALSE(Shown(std::string(kBox) + "/Box_unlocking"));
}

TEST_F(MainUISystemTest, TheButtonsOpenWhatTheyOpen) {
  // Quick match: the chest display goes at once, every input waits a second, the request goes;
  // the server's reply hides the screen behind the quick-match screen.
  Tap("Main_Panel/Anchor/R/Ani_root/Button_QuickMatch");
  EXPECT_FALSE(Shown(std::string(kBox) + "/Box"));
  EXPECT_TRUE(ABlockerIsShown());
  ASSERT_TRUE(Pump([&] { return HasSystem("QuickMatchUISystem"); }));
  EXPECT_EQ(SentCount(1400), 1);
  engine::Engine::Frame(kStep);
  EXPECT_FALSE(main->IsShown());
  EXPECT_FALSE(main->Panel()->ActiveSelf());
  Frames(1.2f);
  EXPECT_FALSE(ABlockerIsShown());

  struct Case {
    const char* button;
    const char* opens;
  };
  // The quick-match and loot screens, once open, cover the main screen: the first goes, the bag comes first.
  gm->HideUISystem<QuickMatchUISystem>();
  for (const Case& c : {Case{"Main_Panel/Anchor/BR/Tween/Button_Backpack", "ItemBagUISystem"}, Case{kBox, "LootUISystem"}}) {
    gm->ShowUISystem<MainUISystem>();
    Frames(0.6f);
    Tap(c.button);
    EXPECT_TRUE(HasSystem(c.opens)) << c.button;
    engine::Engine::Frame(kStep);
    EXPECT_FALSE(main->Panel()->ActiveSelf()) << c.button;
  }

  // The questionnaire opens only a web address from the settings.
  gm->ShowUISystem<MainUISystem>();
  Frames(1.2f);
  engine::LogCapture cap;
  engine::Device::OpenUrl("");  // the record of a page an earlier test in this run opened
  Tap("Main_Panel/Anchor/R/Ani_root/Button_Research");
  EXPECT_EQ(engine::Device::LastOpenedUrl(), "");
  EXPECT_TRUE(cap.Contains("no http or https questionnaire page"));
  ClientSettings::Current().questionnairePage = "https://example.org/survey";
  Frames(1.1f);
  Tap("Main_Panel/Anchor/R/Ani_root/Button_Research");
  EXPECT_EQ(engine::Device::LastOpenedUrl(), "https://example.org/survey");

  // The tournament: every input waits a second, the request goes.
  Frames(1.1f);
  Tap("Main_Panel/Anchor/R/Ani_root/Button_Tournament");
  EXPECT_TRUE(ABlockerIsShown());
  EXPECT_TRUE(Pump([&] { return SentCount(1404) == 1; }));
}

TEST_F(MainUISystemTest, ShownAgainBeforeItsPanelGoesOffItStaysShown) {
  gm->HideUISystem<MainUISystem>();
  gm->ShowUISystem<MainUISystem>();
  Frames(0.2f);
  EXPECT_TRUE(main->Panel()->ActiveSelf());
  EXPECT_TRUE(main->IsShown());
}

}  // namespace
