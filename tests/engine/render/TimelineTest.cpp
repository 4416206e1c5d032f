// The cut-scene player on the scene clock: play, pause, hold at the end, stop,
// wrap modes, the finished callback and the outputs' bindings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/render/Timeline.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct Ends : std::enable_shared_from_this<Ends> {
  int count = 0;
  void OnFinished(TimelinePlayer*) { ++count; }
};

class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Resources::ClearCache();
    Package::SetRoot(dir.Path());
    RegisterRenderKinds();
    Write("CG/Ready", R"({"type": "timeline", "duration": 1.0, "outputs": [
      {"streamName": "Camera_ReadyCG", "kind": "Animation"},
      {"streamName": "Top_ReadyCG", "kind": "Animation"},
      {"streamName": "Camera_ReadyCG", "kind": "Animation"},
      {"kind": "Animation"},
      {"streamName": "Markers", "kind": "Signal"}]})");
    Write("CG/Other", R"({"type": "timeline", "duration": 2.5, "outputs": [{"streamName": "Camera_ReadyCG"}]})");
    Write("CG/Broken", R"({"type": "timeline", "duration": -3, "outputs": "none"})");
    Write("Prefabs/CG/Player", R"({"type": "template", "root": {"name": "Player",
      "components": [{"kind": "TimelinePlayer", "playOnAwake": false, "wrapMode": "Hold",
                      "bindings": {"Top_ReadyCG": "Canvas/Top"}}],
      "children": [{"name": "Canvas", "children": [
        {"name": "Top", "components": [{"kind": "Animator"}]},
        {"name": "Bottom", "components": [{"kind": "Animator"}]}]}]}})");
    player = Make("Prefabs/CG/Player");
    ASSERT_NE(player, nullptr);
    director = player->GetComponent<TimelinePlayer>();
    ends = std::make_shared<Ends>();
    director->onFinished.Add({ends.get(), &Ends::OnFinished});
  }
  void TearDown() override { Engine::Reset(); }
  // A resource descriptor at its resource path.
  void Write(const std::string& path, const std::string& json) { dir.Write("resources/" + path + ".json", json); }
  static GameObject* Make(const std::string& path) {
    auto tmpl = Resources::Load<TemplateAsset>(path);
    return tmpl ? Resources::Instantiate(*tmpl) : nullptr;
  }
  static void Frames(int n, float dt = 0.25f) { Engine::Frames(n, dt); }

  testing_support::TempDir dir;
  GameObject* player = nullptr;
  TimelinePlayer* director = nullptr;
  std::shared_ptr<Ends> ends;
};

}  // namespace

TEST_F(TimelineTest, ACutScenePlaysOnTheSceneClockHoldsAtItsEndAndStops) {
  // Woken with play-on-wake off: it waits.
  EXPECT_EQ(director->State(), TimelineState::Paused);
  director->Play();  // no asset yet: nothing to play
  EXPECT_EQ(director->State(), TimelineState::Paused);

  director->SetAsset(Resources::Load<TimelineAsset>("CG/Ready"));
  EXPECT_DOUBLE_EQ(director->Duration(), 1.0);
  director->Play();
  Frames(3);
  EXPECT_EQ(director->State(), TimelineState::Playing);
  EXPECT_DOUBLE_EQ(director->Time(), 0.75);

  // Paused game: the scene clock stands still, and so does the cut-scene.
  Engine::SetTimeScale(0);
  Frames(4);
  EXPECT_DOUBLE_EQ(director->Time(), 0.75);
  Engine::SetTimeScale(1);

  // It reaches its end and holds there, still playing; the callback runs once.
  Frames(1);
  EXPECT_DOUBLE_EQ(director->Time(), 1.0);
  EXPECT_EQ(director->State(), TimelineState::Playing);
  EXPECT_EQ(ends->count, 1);
  Frames(3);
  EXPECT_DOUBLE_EQ(director->Time(), 1.0);
  EXPECT_EQ(ends->count, 1);

  // Paused by the game, it keeps its time; stopped, it goes back to the start.
  director->Pause();
  EXPECT_EQ(director->State(), TimelineState::Paused);
  director->Stop();
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
  Frames(2);
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);

  // Played again, a new run that ends with a second callback.
  director->Play();
  Frames(4);
  EXPECT_EQ(ends->count, 2);

  // A disabled player stands still.
  director->Stop();
  director->Play();
  director->SetEnabled(false);
  Frames(2);
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
}

TEST_F(TimelineTest, WrapModesDecideWhatTheEndDoes) {
  struct Case {
    TimelineWrapMode mode;
    double time;
    TimelineState state;
    int finished;
  };
  const Case cases[] = {
      {TimelineWrapMode::Hold, 1.0, TimelineState::Playing, 1},
      {TimelineWrapMode::Loop, 0.25, TimelineState::Playing, 0},
      {TimelineWrapMode::None, 0.0, TimelineState::Paused, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ends->count = 0;
    director->SetAsset(Resources::Load<TimelineAsset>("CG/Ready"));
    director->wrapMode = c.mode;
    director->Play();
    Frames(5);  // 1.25 s of a 1 s timeline
    EXPECT_DOUBLE_EQ(director->Time(), c.time);
    EXPECT_EQ(director->State(), c.state);
    EXPECT_EQ(ends->count, c.finished);
  }
}

TEST_F(TimelineTest, OutputsAreBoundToAnimatorsByCodeOrByThePlayersOwnBindings) {
  auto asset = Resources::Load<TimelineAsset>("CG/Ready");
  const std::vector<TimelineOutput> outputs = asset->Outputs();
  ASSERT_EQ(outputs.size(), 4u);  // the entry without a stream name is left out
  EXPECT_EQ(outputs[2].streamName, "Camera_ReadyCG");
  EXPECT_EQ(outputs[2].index, 2);
  EXPECT_EQ(outputs[3].kind, "Signal");

  director->SetAsset(asset);
  GameObject* camera = GameObject::Create("3DCamera");
  auto* cameraAnimator = camera->AddComponent<Animator>();
  auto* bottom = player->Find("Canvas/Bottom")->GetComponent<Animator>();
  director->SetBinding(outputs[0], cameraAnimator);
  director->SetBinding(outputs[1], nullptr);

  EXPECT_EQ(director->GetBinding(outputs[0]), cameraAnimator);
  // Bound by the template to the top image's animator.
  EXPECT_EQ(director->GetBinding(outputs[1]), player->Find("Canvas/Top")->GetComponent<Animator>());
  // Two outputs of one name are two outputs: the second is not bound by binding the first.
  EXPECT_EQ(director->GetBinding(outputs[2]), nullptr);
  // A binding by code wins over the player's own, and unbinding restores it.
  director->SetBinding(outputs[1], bottom);
  EXPECT_EQ(director->GetBinding(outputs[1]), bottom);
  director->SetBinding(outputs[1], nullptr);
  EXPECT_EQ(director->GetBinding(outputs[1])->gameObject()->Name(), "Top");

  // A destroyed target reads as unbound; a new asset drops the bindings made by code.
  GameObject::Destroy(camera);
  Engine::Frame(0.02f);
  EXPECT_EQ(director->GetBinding(outputs[0]), nullptr);
  director->SetBinding(outputs[0], bottom);
  director->SetAsset(Resources::Load<TimelineAsset>("CG/Other"));
  EXPECT_EQ(director->GetBinding(director->GetAsset()->Outputs()[0]), nullptr);
  EXPECT_DOUBLE_EQ(director->Duration(), 2.5);
}

TEST_F(TimelineTest, BadDescriptorsGiveAnEmptyTimelineAndABadAssetKeyIsLogged) {
  auto broken = Resources::Load<TimelineAsset>("CG/Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_FLOAT_EQ(broken->Duration(), 0.0f);
  EXPECT_TRUE(broken->Outputs().empty());
  // An empty timeline finishes on its first frame.
  director->SetAsset(broken);
  director->Play();
  Engine::Frame(0.02f);
  EXPECT_EQ(ends->count, 1);

  LogCapture log;
  Write("Prefabs/CG/Wrong", R"({"type": "template", "root": {"name": "Wrong",
    "components": [{"kind": "TimelinePlayer", "asset": "Prefabs/CG/Player"}]}})");
  GameObject* wrong = Make("Prefabs/CG/Wrong");
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(wrong->GetComponent<TimelinePlayer>()->GetAsset(), nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Resources: bad settings of TimelinePlayer in Prefabs/CG/Wrong: no timeline at \"Prefabs/CG/Player\""),
            1u);
}
