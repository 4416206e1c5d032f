// Tap, drag and pinch recognisers fed by injected mouse and touch input, beside
// the UI event system that gets the same input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

// What a game's camera logic does with the gestures: it keeps every report.
struct Watcher : std::enable_shared_from_this<Watcher> {
  std::vector<DragGesture> drags;
  std::vector<PinchGesture> pinches;
  std::vector<TapGesture> taps;
  std::vector<std::string> order;
  void OnDrag(const DragGesture& g) { drags.push_back(g); }
  void OnOtherDrag(const DragGesture&) {}
  void OnPinch(const PinchGesture& g) { pinches.push_back(g); }
  void OnTap(const TapGesture& g) {
    taps.push_back(g);
    order.push_back("tap");
  }
  Vector2 SumOfUpdates() const {
    Vector2 sum;
    for (const auto& d : drags)
      if (d.phase == GesturePhase::Updated) sum += d.deltaTranslation;
    return sum;
  }
  std::vector<GesturePhase> DragPhases() const {
    std::vector<GesturePhase> out;
    for (const auto& d : drags) out.push_back(d.phase);
    return out;
  }
};

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Input::Reset();
    RegisterUiKinds();
    RegisterInputKinds();
    Device::SetScreenSize(1136, 640);
    // The 3D camera object with its three recognisers, as a scene carries it.
    camera = Resources::BuildObject(nlohmann::json::parse(R"({
      "name": "3DCamera", "components": [
        {"kind": "DragRecognizer", "minimumDistance": 5},
        {"kind": "PinchRecognizer"},
        {"kind": "TapRecognizer", "maxDistance": 10, "maxDuration": 0.5}]})"),
                                    nullptr, "test");
    drag = camera->GetComponent<DragRecognizer>();
    pinch = camera->GetComponent<PinchRecognizer>();
    tap = camera->GetComponent<TapRecognizer>();
    watcher = std::make_shared<Watcher>();
    drag->onRecognized.Add({watcher.get(), &Watcher::OnDrag});
    pinch->onRecognized.Add({watcher.get(), &Watcher::OnPinch});
    tap->onRecognized.Add({watcher.get(), &Watcher::OnTap});
  }
  void TearDown() override { Engine::Reset(); }
  static void Frame() { Engine::Frame(0.02f); }

  GameObject* camera = nullptr;
  DragRecognizer* drag = nullptr;
  PinchRecognizer* pinch = nullptr;
  TapRecognizer* tap = nullptr;
  std::shared_ptr<Watcher> watcher;
};

}  // namespace

TEST_F(GestureTest, AMouseDragReportsMovesThatAddUpToItsWholeMovement) {
  Input::Drag({100, 100}, {300, 40}, 4);
  Frame();

  using P = GesturePhase;
  EXPECT_EQ(watcher->DragPhases(), (std::vector<P>{P::Started, P::Updated, P::Updated, P::Updated, P::Updated, P::Ended}));
  const auto& d = watcher->drags;
  EXPECT_EQ(d.front().position, Vector2(100, 100));  // started where the button went down
  EXPECT_EQ(d.front().deltaTranslation, Vector2(0, 0));
  EXPECT_EQ(watcher->SumOfUpdates(), Vector2(200, -60));
  for (std::size_t i = 1; i < d.size(); ++i) {
    EXPECT_EQ(d[i].previousPosition, d[i - 1].position);
    EXPECT_EQ(d[i].startPosition, Vector2(100, 100));
    EXPECT_EQ(d[i].pointerId, -1);
  }
  EXPECT_EQ(d.back().position, Vector2(300, 40));
  EXPECT_FALSE(drag->InProgress());
  EXPECT_TRUE(watcher->taps.empty());  // a drag is no tap
}

TEST_F(GestureTest, ADragStartsOnlyPastItsThresholdAndAReleaseElsewhereIsALastUpdate) {
  Input::TouchDown(0, {500, 300});
  Input::TouchMove(0, {503, 300});  // 3 pixels: nothing yet
  Frame();
  EXPECT_TRUE(watcher->drags.empty());
  Input::TouchMove(0, {510, 300});
  Frame();
  ASSERT_EQ(watcher->drags.size(), 2u);
  EXPECT_EQ(watcher->drags[1].deltaTranslation, Vector2(10, 0));  // the move since the press
  EXPECT_TRUE(drag->InProgress());

  // A frame without movement reports nothing; the release point's move comes before the end.
  Frame();
  EXPECT_EQ(watcher->drags.size(), 2u);
  Input::TouchUp(0, {520, 310});
  Frame();
  using P = GesturePhase;
  EXPECT_EQ(watcher->DragPhases(), (std::vector<P>{P::Started, P::Updated, P::Updated, P::Ended}));
  EXPECT_EQ(watcher->SumOfUpdates(), Vector2(20, 10));
  EXPECT_EQ(watcher->drags.back().deltaTranslation, Vector2(0, 0));
}

TEST_F(GestureTest, TapsNeedAShortPressInPlaceByOnePointer) {
  struct Case {
    const char* name;
    Vector2 releaseAt;
    int heldFrames;  // frames of 0.1 s between press and release
    bool secondFinger;
    bool tap;
  };
  const Case cases[] = {
      {"in place at once", {400, 200}, 0, false, true},
      {"strayed 8 px", {408, 200}, 0, false, true},
      {"strayed 12 px", {412, 200}, 0, false, false},
      {"held 0.32 s", {400, 200}, 4, false, true},
      {"held 0.52 s", {400, 200}, 6, false, false},
      {"with a second finger", {400, 200}, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watcher->taps.clear();
    Input::TouchDown(0, {400, 200});
    if (c.secondFinger) Input::TouchDown(1, {700, 200});
    for (int i = 0; i < c.heldFrames; ++i) Engine::Frame(0.1f);
    Input::TouchMove(0, c.releaseAt);
    Input::TouchUp(0, c.releaseAt);
    if (c.secondFinger) Input::TouchUp(1, {700, 200});
    Frame();
    ASSERT_EQ(watcher->taps.size(), c.tap ? 1u : 0u);
    if (c.tap) {
      EXPECT_EQ(watcher->taps[0].position, c.releaseAt);
    }
  }
  // The mouse taps too; its right button does not.
  watcher->taps.clear();
  Input::Click({50, 60});
  Input::MouseDown({50, 60}, 1);
  Input::MouseUp({50, 60}, 1);
  Frame();
  ASSERT_EQ(watcher->taps.size(), 1u);
  EXPECT_EQ(watcher->taps[0].pointerId, -1);
}

TEST_F(GestureTest, TwoFingersPinchByTheChangeOfTheirDistanceAndCancelTheDrag) {
  Input::TouchDown(0, {400, 300});
  Input::TouchMove(0, {420, 300});  // a one-finger drag has begun
  Frame();
  ASSERT_TRUE(drag->InProgress());
  Input::TouchDown(1, {620, 300});  // 200 apart
  Frame();
  EXPECT_EQ(watcher->drags.back().phase, GesturePhase::Cancelled);  // no longer a one-pointer drag
  EXPECT_FALSE(drag->InProgress());

  Input::TouchMove(1, {623, 300});  // 3: below the threshold
  Frame();
  EXPECT_TRUE(watcher->pinches.empty());
  Input::TouchMove(1, {660, 300});  // apart by 40
  Frame();
  Input::TouchMove(0, {430, 300});  // together by 10
  Frame();
  Input::TouchUp(1, {660, 300});
  Frame();

  const auto& p = watcher->pinches;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].phase, GesturePhase::Started);
  EXPECT_FLOAT_EQ(p[0].deltaDistance, 0.0f);
  EXPECT_FLOAT_EQ(p[0].startDistance, 200.0f);
  EXPECT_EQ(p[1].phase, GesturePhase::Updated);
  EXPECT_FLOAT_EQ(p[1].deltaDistance, 40.0f);
  EXPECT_EQ(p[1].position, Vector2(540, 300));
  EXPECT_FLOAT_EQ(p[2].deltaDistance, -10.0f);
  EXPECT_FLOAT_EQ(p[2].distance, 230.0f);
  EXPECT_EQ(p[3].phase, GesturePhase::Ended);

  // The finger left behind starts neither a drag nor a pinch until all are lifted.
  Input::TouchMove(0, {480, 300});
  Input::TouchUp(0, {480, 300});
  Frame();
  EXPECT_EQ(p.size(), 4u);
  EXPECT_EQ(watcher->drags.back().phase, GesturePhase::Cancelled);
}

TEST_F(GestureTest, AButtonUnderThePointerStillGetsItsClickFirstAndDragsReachTheCamera) {
  GameObject* panel = Resources::BuildObject(nlohmann::json::parse(R"({
    "name": "Panel", "components": [{"kind": "Canvas"}],
    "children": [{"name": "Knob", "components": [
      {"kind": "RectTransform", "sizeDelta": [100, 100]}, {"kind": "Image"}, {"kind": "Button"}]}]})"),
                                             nullptr, "test");
  GameObject* knob = panel->Find("Knob");
  knob->GetComponent<Button>()->onClick->AddListener([this] { watcher->order.push_back("click"); });

  // A click on the button: the button's own handler runs before the tap is reported, so a
  // handler that closes a tap gate is in time.
  Input::Click(ScreenCenterOf(knob));
  Frame();
  EXPECT_EQ(watcher->order, (std::vector<std::string>{"click", "tap"}));

  // A drag that starts on the button reaches the recogniser, with its start on the button.
  Input::Drag(ScreenCenterOf(knob), ScreenCenterOf(knob) + Vector2(0, -150), 3);
  Frame();
  ASSERT_FALSE(watcher->drags.empty());
  EXPECT_EQ(watcher->drags.front().startPosition, ScreenCenterOf(knob));
  EXPECT_EQ(watcher->SumOfUpdates(), Vector2(0, -150));
}

TEST_F(GestureTest, HandlersAreRemovedByIdentityAndDisablingCancelsADrag) {
  auto other = std::make_shared<Watcher>();
  drag->onRecognized.Add({other.get(), &Watcher::OnDrag});
  EXPECT_EQ(drag->onRecognized.Count(), 2);
  // A delegate built afresh from the same object and method removes the bound one.
  EXPECT_TRUE(drag->onRecognized.Remove({other.get(), &Watcher::OnDrag}));
  EXPECT_FALSE(drag->onRecognized.Remove({other.get(), &Watcher::OnDrag}));
  EXPECT_FALSE(drag->onRecognized.Remove({watcher.get(), &Watcher::OnOtherDrag}));  // same object, other method

  Input::MouseDown({100, 100});
  Input::MouseMove({150, 100});
  Frame();
  drag->SetEnabled(false);
  EXPECT_EQ(watcher->drags.back().phase, GesturePhase::Cancelled);
  Input::MouseMove({200, 100});
  Input::MouseUp({200, 100});
  Frame();
  EXPECT_EQ(watcher->drags.back().phase, GesturePhase::Cancelled);  // a disabled recogniser hears nothing
  EXPECT_TRUE(other->drags.empty());

  // Enabled again, it starts afresh with the next press.
  drag->SetEnabled(true);
  watcher->drags.clear();
  Input::Drag({10, 10}, {10, 110}, 2);
  Frame();
  EXPECT_EQ(watcher->SumOfUpdates(), Vector2(0, 100));
}
