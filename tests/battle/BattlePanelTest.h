#pragma once
// A fight in the walled arena with its battle screen: the sample cars of both
// camps, the panel "Prefabs/UI/Battle_Panel" added to the fight as its view on
// a design-size screen, clicks at the objects' screen positions.
#include "support/Finger.h"
#include <memory>
#include <string>

#include "ai/AITestSupport.h"
#include "battle/BattleUIView.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/Base.h"

namespace battle_test {

class BattlePanelTest : public ai_test::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
    gm->CacheSystem()->User.roleName = "Driver";
    // The panel the fight loaded as its view.
    view = battle->GetView();
    ASSERT_TRUE(view);
    panel = view->gameObject();
    engine::AudioBackend::Clear();
  }

  /// The object at path below the panel.
  engine::GameObject* Child(const std::string& path) const { return panel->Find(path); }
  /// The text of the label at path below the panel ("<none>" without one).
  std::string TextAt(const std::string& path) const {
    engine::GameObject* go = Child(path);
    const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* go = Child(path);
    return go && go->ActiveInHierarchy();
  }
  /// Clicks at the centre of the object (applied in the next frame) and runs that frame.
  static void Click(const engine::GameObject* go) {
    engine::Input::Click(FingerOn(go));
    Steps(1);
  }
  /// Runs frames of one step each for about seconds of game time.
  static void Run(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
  /// The clip paths of the one-shot and music plays so far.
  static std::vector<std::string> PlayedClips() {
    std::vector<std::string> clips;
    for (const auto& e : engine::AudioBackend::Plays()) clips.push_back(e.clip);
    return clips;
  }

  std::shared_ptr<RoomVehicleEntity> me, enemy;
  engine::GameObject* panel = nullptr;
  BattleUIView* view = nullptr;
};

}  // namespace battle_test
