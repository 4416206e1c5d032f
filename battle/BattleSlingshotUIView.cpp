/*
 * Drives the slingshot panel from values its caller passes in. ZmInit looks up the panel objects
 * once and keeps them in handles with their measured radii; the later calls toggle bars or move
 * the knob through those, so they have nothing to show until it has run. An object missing from
 * the panel leaves its list empty or its handle null, and the calls that use it pass over it.
 */
#include "battle/BattleSlingshotUIView.h"

#include <cstdlib>
#include <string>

#include "battle/BattlefieldControlSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace {

std::vector<engine::Handle<engine::GameObject>> ChildrenOf(engine::GameObject* go) {
  std::vector<engine::Handle<engine::GameObject>> out;
  if (!go) return out;
  for (engine::Transform* child : go->transform().Children()) out.emplace_back(child->gameObject());
  return out;
}

// Gives 0 for a missing object or one without a RectTransform, so the result of a failed lookup
// can be passed straight in.
float HalfWidth(engine::GameObject* go) {
  auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->GetRect().width / 2 : 0.0f;
}

// Shows the first count objects of the list and hides the others.
void ShowFirst(const std::vector<engine::Handle<engine::GameObject>>& list, int count) {
  // The index is cast to int so that a negative count hides everything instead of turning into a
  // huge unsigned number. Of five bars, count 2 shows bars 0 and 1; a count past the end shows all
  // five.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (engine::GameObject* go = list[i].Get()) go->SetActive(static_cast<int>(i) < count);
}

}  // namespace

void BattleSlingshotUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  engine::GameObject* pushbar = root->Find("Anchor/R/PushCar");
  Pushbar = pushbar;
  if (pushbar) {
    UpperPushbarSubs = ChildrenOf(pushbar->Find("Upper"));
    LowerPushbarSubs = ChildrenOf(pushbar->Find("Lower"));
    PushbarBGSubs = ChildrenOf(pushbar->Find("BG"));
  }
  if (engine::GameObject* cancel = root->Find("Anchor/R/SlingshotCancel")) {
    const engine::Vector3 p = cancel->transform().Position();
    CancelPos = {p.x, p.y};
    cancelButtonRadius = HalfWidth(cancel);
  }
  joystickMoveRadius = HalfWidth(root->Find("Anchor/R/SlingshotJoystickBG"));
  engine::GameObject* knob = root->Find("Anchor/R/SlingshotJoystickBG/SlingshotJoystick");
  joystick = knob;
  if (knob) {
    joystickRadius = HalfWidth(knob);
    const engine::Vector3 p = knob->transform().LocalPosition();
    joystickInitPos = {p.x, p.y};
  }
}

void BattleSlingshotUIView::InitSystem(BaseSystem* system) {
  _battlefieldControlSystem = dynamic_cast<BattlefieldControlSystem*>(system);
}

void BattleSlingshotUIView::InitBG(int limit) {
  engine::Log::Info("limit:" + std::to_string(limit));
  ShowFirst(PushbarBGSubs, limit);
}

void BattleSlingshotUIView::OnInitOrCancel() {
  ShowFirst(UpperPushbarSubs, 0);
  ShowFirst(LowerPushbarSubs, 0);
}

void BattleSlingshotUIView::OnForceLevelChanged(int forceLevel, bool isUP) {
  // The sign is dropped because isUP alone picks the group: -2 with isUP lights the first two
  // upper bars.
  const int count = std::abs(forceLevel);
  if (isUP) {
    ShowFirst(LowerPushbarSubs, 0);
    ShowFirst(UpperPushbarSubs, count);
  } else {
    ShowFirst(UpperPushbarSubs, 0);
    ShowFirst(LowerPushbarSubs, count);
  }
}

void BattleSlingshotUIView::AnalogStick(float x, float y) {
  engine::GameObject* knob = joystick.Get();
  if (!knob) return;
  const engine::Vector2 pull{x, y};
  engine::Vector2 at = pull;
  if (engine::Vector2::Distance(pull, joystickInitPos) > joystickMoveRadius) at = CircleRestrain(x, y) + joystickInitPos;
  knob->transform().SetLocalPosition({at.x, at.y, 0});
}

engine::Vector2 BattleSlingshotUIView::CircleRestrain(float x, float y) const {
  return engine::Vector2{x, y}.Normalized() * joystickMoveRadius;
}
