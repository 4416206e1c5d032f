/*
 * Replays the cells' entrance each time the grid finishes its vertical layout pass. The base class
 * first puts the cells in place; CheckTween then takes those places as the targets, moves each
 * cell to its start state and begins up to four independent kinds of tween on it. Each tween is
 * set to destroy itself when finished, so tweens do not pile up from one layout to the next.
 */
#include "framework/ui/ZmGridLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/tween/ZmTweenAlpha.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/tween/ZmTweenRotation.h"
#include "framework/tween/ZmTweenScale.h"

namespace {
// A cell keeps no tweens after its entrance: the tween goes when it has finished.
void DestroyWhenFinished(ZmTweener* tween) {
  if (!tween) return;
  // The callback holds a handle, not the bare pointer, because the tween may already have been
  // destroyed by the time it runs.
  engine::Handle<ZmTweener> handle(tween);
  tween->AddOnFinished(ZmTweener::FinishEntry{ZmBehaviour::VoidDelegate::FromFunction([handle] {
                                                if (ZmTweener* t = handle.Get()) engine::GameObject::Destroy(t);
                                              }),
                                              true});
}
}  // namespace

void ZmGridLayoutGroup::SetLayoutVertical() {
  // Must come first: CheckTween reads the local positions set here as the end points of the
  // flight.
  GridLayoutGroup::SetLayoutVertical();
  CheckTween();
}

// The offset depends on the cell's own place and never goes below zero. With cellGap 450 and
// HorizontalRight, a cell at x 100 starts 550 further right, at 650, while one at x -500 gives
// -50, cut to 0, and starts in place. For the Vertical kinds a cell at y -200 is shifted by 650,
// so lower rows come from further away.
engine::Vector3 ZmGridLayoutGroup::PrePosOfItem(engine::Transform& cell) const {
  const engine::Vector3 p = cell.LocalPosition();
  const float g = static_cast<float>(cellGap);
  switch (movement) {
    case Movement::HorizontalRight: return p + engine::Vector3{std::max(0.0f, g + p.x), 0, 0};
    case Movement::HorizontalLeft: return p - engine::Vector3{std::max(0.0f, g - p.x), 0, 0};
    case Movement::HorizontalBottom: return p - engine::Vector3{0, std::max(0.0f, g + p.x), 0};
    case Movement::VerticalRight: return p + engine::Vector3{std::max(0.0f, g - p.y), 0, 0};
    case Movement::VerticalLeft: return p - engine::Vector3{std::max(0.0f, g - p.y), 0, 0};
    case Movement::VerticalBottom: return p - engine::Vector3{0, std::max(0.0f, g - p.y), 0};
  }
  return p;
}

void ZmGridLayoutGroup::CheckTween() {
  if (!isCheckTween) return;
  engine::Transform& grid = transform();
  for (int i = 0; i < grid.ChildCount(); ++i) {
    engine::Transform* cell = grid.GetChild(i);
    engine::GameObject* go = cell->gameObject();
    const float index = static_cast<float>(i);
    if (isPositionTween) {
      // Saved before the next line moves the cell; read afterwards, it would give the start of the
      // flight instead of its end.
      const engine::Vector3 place = cell->LocalPosition();
      cell->SetLocalPosition(PrePosOfItem(*cell));
      ZmTweenPosition* t = ZmTweenPosition::Begin(go, durationForPosition, place);
      if (t) {
        t->animationCurve = curveForPosition;
        // The child's index staggers the cells: with a cell delay of 0.1 and a start delay of 0.5,
        // the third cell (index 2) waits 0.7. The other kinds of tween use the same formula with
        // their own settings.
        t->delay = index * cellDelayForPosition + startDelayForPosition;
        DestroyWhenFinished(t);
      }
    }
    if (isRotateTween) {
      ZmTweenRotation* t = ZmTweenRotation::Begin(go, durationForRotate, engine::Quaternion::Identity());
      if (t) {
        t->animationCurve = curveForRotate;
        // These replace the ends set up by Begin, so the turn runs from startRotate to endRotate
        // and the identity passed above is not its target.
        t->from = startRotate;
        t->to = endRotate;
        t->delay = index * cellDelayForRotate + startDelayForRotate;
        DestroyWhenFinished(t);
      }
    }
    if (isAlphaTween) {
      for (engine::MaskableGraphic* graphic : go->GetComponentsInChildren<engine::MaskableGraphic>()) {
        if (!searchAllChildren && graphic->gameObject() != go) continue;
        // Set at once, so that the graphic already has its start alpha while the delay runs. The
        // same holds for the start scale below.
        graphic->color.a = startAlpha;
        ZmTweenAlpha* t = ZmTweenAlpha::Begin(graphic, durationForAlpha, 1.0f, 0.0f);
        if (!t) continue;
        t->from = startAlpha;
        t->to = endAlpha;
        t->animationCurve = curveForAlpha;
        t->delay = index * cellDelayForAlpha + startDelayForAlpha;
        DestroyWhenFinished(t);
      }
    }
    if (isScaleTween) {
      cell->SetLocalScale(cellStartScale);
      ZmTweenScale* t = ZmTweenScale::Begin(go, durationForScale, cellEndScale);
      if (t) {
        t->from = cellStartScale;
        t->to = cellEndScale;
        t->animationCurve = curveForScale;
        t->delay = index * cellDelayForScale + startDelayForScale;
        DestroyWhenFinished(t);
      }
    }
  }
}
