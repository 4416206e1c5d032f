// The staggered grid's entrance and the click-driven tween player.
#include <string>
#include <vector>

#include "UiFrameworkTest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/ZmTweenAlpha.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/ui/ZmGridLayoutGroup.h"
#include "framework/ui/ZmUIPlayTween.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Checks the entrance animation of ZmGridLayoutGroup and the playback rules of ZmUIPlayTween. For
// the grid, TenCellGrid builds a canvas with ten cells, the next engine frame places them, and the
// grid then attaches tweens that the tests read from the cells. For the player, a click, a press
// or a direct Play call starts the tweens of one group under a target, and its onFinished list
// runs when the last of them ends. A frame has to pass after building before positions are valid
// or the button reacts to input.
class GridPlayerTest : public UiFrameworkTest {
 protected:
  // A grid of cells 100 x 100 in rows of five, anchored at the canvas's top-left corner.
  ZmGridLayoutGroup* TenCellGrid(const std::string& settings) {
    // The settings text is pasted into the grid's JSON object as it is, so it has to be empty or
    // begin with a comma.
    GameObject* root = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "Grid", "components": [
        {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [500, 200]},
        {"kind": "ZmGridLayoutGroup", "cellSize": [100, 100], "constraint": "FixedColumnCount",
         "constraintCount": 5)" + settings + R"(}]}]})");
    GameObject* grid = root->Find("Grid");
    for (int i = 0; i < 10; ++i) {
      GameObject* cell = GameObject::Create("Cell" + std::to_string(i), grid);
      cell->AddComponent<engine::Image>();
      // The icon gives the cell a second graphic one level down, which lets a test tell a fade of
      // the cell alone from one that includes its children.
      GameObject* icon = GameObject::Create("Icon", cell);
      icon->AddComponent<engine::Image>();
      cells.push_back(cell);
    }
    return grid->GetComponent<ZmGridLayoutGroup>();
  }
  // Kept in creation order, so index i stands in column i % 5 and row i / 5.
  std::vector<GameObject*> cells;
};

}  // namespace

TEST_F(GridPlayerTest, TenCellsEnterOneAfterAnotherFromTheirOffsets) {
  ZmGridLayoutGroup* grid = TenCellGrid(R"(, "movement": "HorizontalRight", "isPositionTween": true,
    "durationForPosition": 0.5, "startDelayForPosition": 0.1, "cellDelayForPosition": 0.05,
    "isAlphaTween": true, "durationForAlpha": 0.3, "isScaleTween": true, "durationForScale": 0.3)");
  Engine::Frame(0.02f);  // the layout places the cells, then the entrance starts
  for (int i = 0; i < 10; ++i) {
    auto* flight = cells[i]->GetComponent<ZmTweenPosition>();
    ASSERT_NE(flight, nullptr) << i;
    EXPECT_NEAR(flight->delay, 0.1f + 0.05f * i, 1e-6) << i;
    // Cell centres lie at 50, 150, 250, 350 and 450. The flight starts at twice the place plus
    // 450, so cell 0 comes from 550 and cell 4 from 1350.
    const float place = 50.0f + 100.0f * (i % 5);
    EXPECT_NEAR(flight->to.x, place, 1e-4) << i;
    EXPECT_NEAR(flight->from.x, place + 450.0f + place, 1e-4) << i;  // p + max(0, gap + p.x)
    // Only the cell's own graphic fades (searchAllChildren is off).
    EXPECT_NE(cells[i]->GetComponent<ZmTweenAlpha>(), nullptr);
    EXPECT_EQ(cells[i]->Find("Icon")->GetComponent<ZmTweenAlpha>(), nullptr);
    // The start values are applied at once, before any delay has passed; otherwise a waiting cell
    // would be visible at full size in its final look.
    EXPECT_FLOAT_EQ(cells[i]->GetComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_EQ(cells[i]->transform().LocalScale(), (Vector3{0.1f, 0.1f, 0.1f}));
  }
  // The tenth cell waits 0.1 + 9 x 0.05 s: still at its start after 0.5 s.
  Run(0.5f);
  // Even with the first frame counted, 0.52 s is short of the delay of 0.55 s, so the cell still
  // stands at its start of 1350.
  EXPECT_NEAR(cells[9]->transform().LocalPosition().x, 450.0f + 450.0f + 450.0f, 1e-3);
  EXPECT_LT(cells[0]->transform().LocalPosition().x, 1000.0f);
  // Once everything has finished, every cell is in place and keeps no tween.
  Run(1.0f);
  // The last flight ends at 0.55 + 0.5 = 1.05 s, well within the 1.5 s run so far.
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(cells[i]->transform().LocalPosition().x, 50.0f + 100.0f * (i % 5), 1e-3) << i;
    // The integer division gives the row. The grid hangs from its top-left pivot, so rows go down
    // into negative y: -50, then -150.
    EXPECT_NEAR(cells[i]->transform().LocalPosition().y, -50.0f - 100.0f * (i / 5), 1e-3) << i;
    EXPECT_FLOAT_EQ(cells[i]->GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_EQ(cells[i]->transform().LocalScale(), Vector3::One());
    EXPECT_EQ(cells[i]->GetComponent<ZmTweener>(), nullptr) << i;
  }
  // A rebuild (a cell more) replays the entrance; with the switch off it does not.
  grid->isCheckTween = false;
  GameObject::Create("Cell10", grid->gameObject())->AddComponent<engine::Image>();
  Engine::Frame(0.02f);
  EXPECT_EQ(cells[0]->GetComponent<ZmTweenPosition>(), nullptr);
  grid->isCheckTween = true;
  // The call attaches the tweens itself, so the check after it needs no frame.
  grid->CheckTween();
  EXPECT_NE(cells[0]->GetComponent<ZmTweenPosition>(), nullptr);
}

TEST_F(GridPlayerTest, StartPositionsPerMovementAndZeroDurationsEndAtOnce) {
  ZmGridLayoutGroup* grid = TenCellGrid(R"(, "isCheckTween": false)");
  // The start position is worked out from the transform's own local position, so an object outside
  // the grid can serve as the item.
  GameObject* probe = GameObject::Create("Probe");
  struct Case {
    ZmGridLayoutGroup::Movement movement;
    Vector3 at, expected;
  };
  using M = ZmGridLayoutGroup::Movement;
  // Horizontal movements measure with x, vertical ones with -y, so items further along the grid
  // get a longer way. HorizontalRight at 100 gives 100 + 450 + 100 = 650; at -500 the distance 450
  // - 500 is negative and counts as 0, so the item stays. HorizontalLeft subtracts instead: 100 -
  // (450 - 100) = -250. VerticalBottom at y = -200 gives -200 - (450 + 200) = -850.
  const Case cases[] = {
      {M::HorizontalRight, {100, 0, 0}, {650, 0, 0}},   {M::HorizontalRight, {-500, 0, 0}, {-500, 0, 0}},
      {M::HorizontalLeft, {100, 0, 0}, {-250, 0, 0}},   {M::HorizontalBottom, {100, 0, 0}, {100, -550, 0}},
      {M::VerticalRight, {0, -200, 0}, {650, -200, 0}}, {M::VerticalLeft, {0, -200, 0}, {-650, -200, 0}},
      {M::VerticalBottom, {0, -200, 0}, {0, -850, 0}},
  };
  for (const Case& c : cases) {
    grid->movement = c.movement;
    probe->transform().SetLocalPosition(c.at);
    EXPECT_EQ(grid->PrePosOfItem(probe->transform()), c.expected) << static_cast<int>(c.movement);
  }
  // The layout still needs this frame to place the cells, although the entrance is off; cell 3
  // must be at 50 + 3 x 100 = 350 before the zero-length tweens use that place.
  Engine::Frame(0.02f);
  EXPECT_EQ(cells[0]->GetComponent<ZmTweener>(), nullptr);  // the switch is off: no entrance

  grid->isCheckTween = true;
  grid->isPositionTween = grid->isRotateTween = grid->isAlphaTween = grid->isScaleTween = true;
  grid->durationForPosition = grid->durationForRotate = grid->durationForAlpha = grid->durationForScale = 0;
  // Alpha 0.4 and the quarter turn differ from the cell's resting state, so the checks can tell
  // them apart: with zero durations the cell ends at alpha 1 and without rotation.
  grid->endAlpha = 0.4f;
  grid->endRotate = {0, 90, 0};
  grid->CheckTween();
  // Each kind ends at once on the value given to its Begin, stays disabled, and is reused next time.
  EXPECT_NEAR(cells[3]->transform().LocalPosition().x, 350.0f, 1e-3);
  EXPECT_FLOAT_EQ(cells[3]->GetComponent<engine::Image>()->color.a, 1.0f);
  EXPECT_EQ(cells[3]->transform().LocalRotation(), engine::Quaternion::Identity());
  EXPECT_EQ(cells[3]->transform().LocalScale(), Vector3::One());
  // A tween of zero duration stays on the cell, disabled, whereas the finished tweens of a timed
  // entrance are gone from it. The second CheckTween must find this one and not add another.
  EXPECT_FALSE(cells[3]->GetComponent<ZmTweenPosition>()->Enabled());
  grid->CheckTween();
  EXPECT_EQ(cells[3]->GetComponents<ZmTweenPosition>().size(), 1u);
}

TEST_F(GridPlayerTest, PlayerRunsItsFinishListOnceAfterTheLongestOfItsTweens) {
  // Three tweens belong to "open": 0.2 s and 0.6 s on the window and 0.4 s on its child, which
  // counts because includeChildren is set. The 5 s tween of the other group would delay the finish
  // far beyond 0.6 s if it were picked up.
  GameObject* root = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Button", "components": [{"kind": "RectTransform", "sizeDelta": [100, 100]}, {"kind": "Image"},
      {"kind": "ZmUIPlayTween", "tweenTarget": "../Window", "tweenName": "open",
       "disableWhenFinished": "DisableAfterForward", "includeChildren": true}]},
    {"name": "Window", "components": [
        {"kind": "ZmTweenScale", "tweenName": "open", "enabled": false, "duration": 0.2},
        {"kind": "ZmTweenPosition", "tweenName": "open", "enabled": false, "duration": 0.6},
        {"kind": "ZmTweenRotation", "tweenName": "other", "enabled": false, "duration": 5}],
      "children": [{"name": "Inner", "components": [
        {"kind": "ZmTweenAlpha", "tweenName": "open", "enabled": false, "duration": 0.4}]}]}]})");
  GameObject* button = root->Find("Button");
  auto* player = button->GetComponent<ZmUIPlayTween>();
  int finished = 0;
  std::vector<double> at;
  player->onFinished.push_back({ZmBehaviour::VoidDelegate::FromFunction([&] {
                                  ++finished;
                                  at.push_back(Engine::UnscaledTime());
                                }),
                                false});
  // The player attaches its EventTrigger by the end of this frame; a click sent earlier would find
  // nothing to receive it.
  Engine::Frame(0.02f);
  ASSERT_NE(button->GetComponent<engine::EventTrigger>(), nullptr);
  // Exactly one hit means that nothing else lies over the button, so a failure further down comes
  // from the player and not from the hit test.
  ASSERT_EQ(engine::EventSystem::RaycastAll(engine::ScreenCenterOf(button)).size(), 1u);
  Click(button);
  Engine::Frame(0.02f);
  const double clicked = Engine::UnscaledTime();
  EXPECT_EQ(player->ActiveCount(), 3);
  EXPECT_FALSE(root->Find("Window")->GetComponent<ZmTweenRotation>()->Enabled());  // another group
  Run(1.0f);
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(at.size(), 1u);
  // The clock is read after the frame that handled the click, and finishes fall on frame
  // boundaries, hence the tolerance of 0.05 s.
  EXPECT_NEAR(at[0] - clicked, 0.6, 0.05);
  // No tween of the group runs any more: the target was switched off.
  EXPECT_FALSE(root->Find("Window")->ActiveSelf());

  // Pressing plays only a press player; a disabled one ignores everything. (The tweens stand at
  // their ends: without resetOnPlay they would finish again at once.)
  root->Find("Window")->SetActive(true);
  player->trigger = ZmUIPlayTween::Trigger::OnPressTrue;
  player->resetOnPlay = true;
  // The press alone has to start the group, so the release is held back until the count has been
  // checked. The count begins anew with each playback: 3, not 6.
  engine::Input::MouseDown(engine::ScreenCenterOf(button));
  Engine::Frame(0.02f);
  EXPECT_EQ(player->ActiveCount(), 3);
  engine::Input::MouseUp(engine::ScreenCenterOf(button));
  Run(1.0f);
  // The list entry survives its first run, so the second playback brings the counter to 2. The
  // release in between has started nothing more.
  EXPECT_EQ(finished, 2);
  player->SetEnabled(false);
  // The second finish switched the window off again. It is turned back on so that the disabled
  // player, and not an inactive target, is the reason why nothing plays.
  root->Find("Window")->SetActive(true);
  Click(button);
  Run(1.0f);
  EXPECT_EQ(finished, 2);
}

TEST_F(GridPlayerTest, PlayerDirectionsConditionsAndItsGuardInsideAnothersCallbacks) {
  GameObject* root = Build(R"({"name": "Root", "children": [
    {"name": "Target", "active": false, "components": [
      {"kind": "ZmTweenScale", "enabled": false, "duration": 0.5, "from": [0, 0, 0], "to": [2, 2, 2]}]},
    {"name": "Other", "components": [{"kind": "ZmTweenScale", "enabled": false, "duration": 0.0}]}]})");
  GameObject* target = root->Find("Target");
  auto* player = GameObject::Create("Player")->AddComponent<ZmUIPlayTween>();
  player->tweenTarget = target;
  player->Play(true);  // inactive target, DoNothing: nothing plays
  EXPECT_FALSE(target->ActiveSelf());
  // Plays on an inactive target without activating it, in contrast to EnableThenPlay below.
  player->ifDisabledOnPlay = ZmUIPlayTween::EnableCondition::IgnoreDisabledState;
  player->Play(true);
  EXPECT_FALSE(target->ActiveSelf());
  player->ifDisabledOnPlay = ZmUIPlayTween::EnableCondition::EnableThenPlay;
  player->playDirection = ZmUIPlayTween::Direction::Reverse;
  player->Play(true);
  EXPECT_TRUE(target->ActiveSelf());
  auto* scale = target->GetComponent<ZmTweenScale>();
  // The sign of amountPerDelta is the direction of travel, so a negative value proves the reverse
  // playback.
  EXPECT_LT(scale->amountPerDelta(), 0.0f);
  player->playDirection = ZmUIPlayTween::Direction::Toggle;
  // Puts the tween at its start, from where Toggle has to run forward; the sign turns positive
  // after the reverse playback above.
  scale->SetTweenFactor(0.0f);
  player->Play(true);
  EXPECT_GT(scale->amountPerDelta(), 0.0f);

  // A target without tweens of the group goes off at once with DisableAfterForward.
  auto* empty = GameObject::Create("EmptyPlayer")->AddComponent<ZmUIPlayTween>();
  GameObject* bare = GameObject::Create("Bare");
  empty->tweenTarget = bare;
  empty->disableWhenFinished = ZmUIPlayTween::DisableCondition::DisableAfterForward;
  empty->Play(true);
  EXPECT_FALSE(bare->ActiveSelf());

  // A player whose last tween ends inside another player's finish callbacks runs none of its own.
  auto* outer = GameObject::Create("Outer")->AddComponent<ZmUIPlayTween>();
  auto* inner = GameObject::Create("Inner")->AddComponent<ZmUIPlayTween>();
  outer->tweenTarget = root->Find("Other");
  inner->tweenTarget = target;
  int innerRuns = 0;
  inner->onFinished.push_back({ZmBehaviour::VoidDelegate::FromFunction([&] { ++innerRuns; }), false});
  // The first play leaves the inner tween running. With the duration set to 0 the second one ends
  // inside the call, while the outer player is still working through this list.
  outer->onFinished.push_back({ZmBehaviour::VoidDelegate::FromFunction([&] {
                                 inner->Play(true);
                                 target->GetComponent<ZmTweenScale>()->duration = 0;
                                 inner->Play(true);
                               }),
                               false});
  // Takes effect before the callback above, whose body runs inside outer->Play. The first inner
  // play therefore sees 0.5 s and the second one 0.
  target->GetComponent<ZmTweenScale>()->duration = 0.5f;
  inner->playDirection = ZmUIPlayTween::Direction::Forward;
  // The tween of "Other" lasts 0 s, so it ends within this call and the callbacks run before Play
  // returns; the result can be checked without a frame.
  outer->Play(true);
  EXPECT_EQ(innerRuns, 0);
}
