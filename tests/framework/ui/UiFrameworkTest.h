#pragma once
// A fresh engine world on the manual clock with the UI kinds registered, a
// package of the test's own (the built application package plus the UI
// fixture panels of tests/fixtures/ui), a screen of the design size, and the
// panel and screen classes the fixtures name.
#include "support/Finger.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/GameManager.h"
#include "framework/core/GlobalEvents.h"
#include "framework/core/RegisterFrameworkKinds.h"
#include "framework/ui/BaseUISystem.h"
#include "framework/ui/BaseUIView.h"
#include "framework/ui/ZmUIManager.h"
#include "framework/ui/ZmUiKinds.h"
#include "guide/BeginnerGuideSystem.h"
#include "support/TempDir.h"

/// The panel of the fixture "Panels/ClickPanel".
class TestClickPanel : public BaseUIView {
 public:
  BaseSystem* initSystem = nullptr;
  int initSystemCalls = 0;
  void InitSystem(BaseSystem* system) override {
    initSystem = system;
    ++initSystemCalls;
  }
};

/// A second panel type, for the registry.
class OtherPanel : public BaseUIView {};

/// A screen system built the way every screen is: Init loads its panel and shows it; showing
/// registers its listener, activates the panel and tells the guide; hiding undoes it.
class TestScreenUISystem : public BaseUISystem {
 public:
  engine::Handle<engine::GameObject> panel;
  int inits = 0, shows = 0, events = 0;
  void Init() override {
    ++inits;
    engine::GameObject* go = DynamicLoadObject("Panels/ClickPanel", nullptr, std::nullopt, true);
    panel = engine::Handle<engine::GameObject>(go);
    AddView(go->GetComponent<TestClickPanel>());
    ShowUISystem();
  }
  void ShowUISystem() override {
    ++shows;
    GMR()->RegisterGlobalEvent(Global_Event::GE_UpdateItemBagData, ParamsDelegate(this, &TestScreenUISystem::OnBag));
    panel->SetActive(true);
    GMR()->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(engine::PlainTypeName(typeid(*this)), "");
  }
  void HideUISystem() override {
    GMR()->RemoveGlobalEvent(Global_Event::GE_UpdateItemBagData, ParamsDelegate(this, &TestScreenUISystem::OnBag));
    panel->SetActive(false);
    GMR()->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(engine::PlainTypeName(typeid(*this)), "");
  }
  void OnBag(const engine::Values&) { ++events; }
};

class UiFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Resources::ClearCache();
    engine::AudioBackend::Clear();
    ZmUIManager::Instance()->Clear();
    temp_ = std::make_unique<testing_support::TempDir>("velmoran-ui");
    folder = temp_->Path();
    fs::create_directories(folder / "persistent");
    fs::copy(VELMORAN_TEST_PACKAGE, folder / "package", fs::copy_options::recursive);
    fs::copy(fs::path(VELMORAN_TEST_FIXTURES) / "ui" / "resources", folder / "package" / "resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    engine::Package::SetRoot(folder / "package");
    engine::Persistent::SetFolder(folder / "persistent");
    engine::Device::SetScreenSize(1136, 640);
    engine::Device::SetModel("headless");
    RegisterFrameworkKinds();
    RegisterZmUiKinds();
    RegisterZmUIKind<TestClickPanel>("TestClickPanel");
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Device::SetScreenSize(1136, 640);
    engine::Device::SetModel("headless");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  /// Builds an object tree from its JSON description.
  static engine::GameObject* Build(const std::string& description) {
    return engine::Resources::BuildObject(nlohmann::json::parse(description), nullptr, "test");
  }
  /// Clicks at the centre of the object's rectangle (the click is applied at the next frame).
  static void Click(const engine::GameObject* g) { engine::Input::Click(FingerOn(g)); }
  /// Runs frames for about seconds (frames of dt).
  static void Run(float seconds, float dt = 0.02f) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
  }
  /// The one-shot sounds played so far.
  static int SoundsPlayed() {
    int n = 0;
    for (const auto& e : engine::AudioBackend::Plays()) n += e.kind == engine::AudioEvent::Kind::PlayOneShot;
    return n;
  }

  std::unique_ptr<testing_support::TempDir> temp_;
  std::filesystem::path folder;
};

/// The fixture panel "Panels/ClickPanel" with its two buttons under "Anchor".
class ClickPanelTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    panelObject = ZmBehaviour::DynamicLoadObject("Panels/ClickPanel", nullptr);
    ASSERT_NE(panelObject, nullptr);
    panel = panelObject->GetComponent<TestClickPanel>();
    anchor = panelObject->Find("Anchor");
    btnA1 = anchor->transform().GetChild(0)->gameObject();
    btnA2 = anchor->transform().GetChild(1)->gameObject();
  }

  engine::GameObject* panelObject = nullptr;
  TestClickPanel* panel = nullptr;
  engine::GameObject* anchor = nullptr;
  engine::GameObject* btnA1 = nullptr;
  engine::GameObject* btnA2 = nullptr;
};
