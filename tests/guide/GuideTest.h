#pragma once
// The guide against guide tables of the test's own: the sample package copied, its four
// guide tables replaced by the rows given (tab-separated, file order), the lobby scene
// loaded, and a small panel whose buttons are bound through the game's click binding, so
// that every tap is injected at a button's screen point and reported as the game reports it.
#include "support/Finger.h"
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/FrameworkTest.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmDataReader.h"
#include "framework/ui/AtomUI.h"
#include "guide/BeginnerGuideEventManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "tables/family/ZmTableFamily.h"
#include "tables/guide/GuideTables.h"

struct GuideRows {
  using Rows = std::vector<std::string>;
  GuideRows(Rows e = {}, Rows b = {}, Rows o = {}, Rows t = {})
      : events(std::move(e)), behaviors(std::move(b)), objs(std::move(o)), triggers(std::move(t)) {}
  Rows events, behaviors, objs, triggers;
};

class GuideTest : public FrameworkTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    FrameworkTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    NetSystem::SetSendObserver([this](std::uint16_t id, const google::protobuf::MessageLite& msg) {
      sent.push_back({id, msg.GetTypeName()});
      if (id == 1105) records.push_back(static_cast<const Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105&>(msg).beginner());
    });
  }

  /// The package with these guide rows; then the lobby scene and a fresh guide.
  void Start(const GuideRows& rows) {
    const auto root = folder / "package";
    std::filesystem::remove_all(root);
    std::filesystem::copy(VELMORAN_TEST_PACKAGE, root, std::filesystem::copy_options::recursive);
    auto write = [&](const char* table, const char* file, const std::vector<std::string>& lines) {
      std::ifstream in(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets/tables" / (std::string(table) + ".tsv"));
      std::string plain, line;
      for (int i = 0; i < 4 && std::getline(in, line); ++i) plain += line + "\n";
      for (const auto& row : lines) plain += row + "\n";
      std::ofstream out(root / "Pulsek" / file, std::ios::binary);
      out << ZmDataReader::Scramble(plain, ZmDataReader::EncryptKey);
    };
    write("GUIEvent", GUIEventManager::FileName, rows.events);
    write("GUIBehavior", GUIBehaviorManager::FileName, rows.behaviors);
    write("GUIObj", GUIObjManager::FileName, rows.objs);
    write("GUITrigger", GUITriggerManager::FileName, rows.triggers);
    engine::Package::SetRoot(root);
    ZmResetTables();
    ASSERT_TRUE(engine::SceneManager::LoadScene("LobbyScene"));
    gm = GameManager::Instance();
    engine::Engine::Frame(kStep);
    guide = gm->BeginnerGuideSystem();
  }

  /// A panel "Panel" with the buttons Panel/Row/<name> side by side, each bound through the
  /// game's click binding; clicks counts the callbacks.
  void MakePanel(const std::vector<std::string>& names) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::Canvas>();
    auto* binder = panel->AddComponent<AtomUI>();
    engine::GameObject* row = engine::GameObject::Create("Row", panel);
    row->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 100});
    float x = -400;
    for (const std::string& name : names) {
      engine::GameObject* button = engine::GameObject::Create(name, row);
      auto* rect = button->AddComponent<engine::RectTransform>();
      rect->SetSizeDelta({80, 60});
      rect->SetAnchoredPosition({x, 0});
      x += 120;
      button->AddComponent<engine::Image>();
      binder->AddUIClickListener(button, ZmUIBase::ClickDelegate::FromFunction([this](const ClickData&) { ++clicks; }),
                                 0, 0.0f);
    }
    engine::Engine::Frame(kStep);
  }
  static engine::GameObject* Button(const std::string& name) {
    engine::GameObject* panel = engine::World::FindByName("Panel");
    return panel ? panel->Find("Row/" + name) : nullptr;
  }
  static void TapOn(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::Input::Click(FingerOn(go));
    engine::Engine::Frame(kStep);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(kStep);
  }

  GameManager* gm = nullptr;
  std::shared_ptr<BeginnerGuideSystem> guide;
  int clicks = 0;
  /// The progress each 1105 carried, in order.
  std::vector<int> records;
};
