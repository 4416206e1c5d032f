/*
 * Moves wheels between the "shift" nodes and the root of a car template, matching wheels and
 * suspension objects by list index. AutoSetPosition does all its work at start. AutoPosition
 * collects the wheels and sizes its offset lists at start, and its frame step indexes those lists
 * directly, so the start must come first. While a wheel is unfinished each frame stores a height
 * and depth for it; the finished branch only reads them back.
 */
#include "vehicle/AutoSetPosition.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/log/Log.h"

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Angles read back from a rotation carry rounding (180 set reads 180.00002): a half turn within
// a thousandth of a degree counts as one.
bool HalfTurn(float degrees) { return std::fabs(degrees - 180.0f) < 0.001f; }

// The children of node's child "shift" whose names contain "Car_Wheel".
void CollectWheels(engine::Transform& node, std::vector<engine::Handle<engine::GameObject>>& wheels) {
  engine::Transform* shift = node.Find("shift");
  if (!shift) return;
  for (engine::Transform* child : shift->Children())
    if (Contains(child->gameObject()->Name(), "Car_Wheel")) wheels.emplace_back(child->gameObject());
}

// An optional keeps a missing entry apart from a stored false or 0. The cast turns the proxy that
// std::vector<bool> hands out into a real bool.
template <class T>
std::optional<T> At(const std::vector<T>& list, std::size_t i) {
  if (i < list.size()) return static_cast<T>(list[i]);
  return std::nullopt;
}

engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t i) {
  return i < list.size() ? list[i].Get() : nullptr;
}

}  // namespace

void AutoSetPosition::OnStart() {
  _targetWheelList.clear();
  _suspensionList.clear();
  engine::Transform* root = transform().Parent();
  if (!root) return;
  for (engine::Transform* sibling : std::vector<engine::Transform*>(root->Children())) {
    engine::Transform* shift = sibling->Find("shift");
    if (!shift) continue;
    // One entry per sibling, while a sibling may bring several wheels or none. If the first shift
    // holds two wheels and the second none, the second wheel ends up under the second shift.
    _suspensionList.emplace_back(shift->gameObject());
    CollectWheels(*sibling, _targetWheelList);
  }
  for (const auto& wheel : _targetWheelList) {
    if (engine::GameObject* w = wheel.Get()) {
      w->transform().SetParent(root, true);
      // Set while the wheel hangs on the root, so the zero angles are relative to the root and not
      // to a tilted shift.
      w->transform().SetLocalEulerAngles({0, 0, 0});
    }
  }
  for (std::size_t i = 0; i < _targetWheelList.size(); ++i) {
    engine::GameObject* wheel = _targetWheelList[i].Get();
    // Wheels beyond the last shift stay under the root.
    engine::GameObject* shift = i < _suspensionList.size() ? _suspensionList[i].Get() : nullptr;
    if (wheel && shift) wheel->transform().SetParent(&shift->transform(), true);
  }
}

void AutoPosition::OnStart() {
  _targetWheelList.clear();
  engine::Transform* root = transform().Parent();
  if (!root) return;
  engine::Log::Info(" transform.parent.childCount:" + std::to_string(root->ChildCount()));
  for (engine::Transform* sibling : std::vector<engine::Transform*>(root->Children())) {
    if (!Contains(sibling->gameObject()->Name(), "Car_Suspension")) sibling->gameObject()->SetActive(false);
    CollectWheels(*sibling, _targetWheelList);
  }
  engine::Log::Info(" _targetWheelList.Count:" + std::to_string(_targetWheelList.size()));
  // Six entries serve the templates of up to six wheels; a larger template gets one per wheel.
  _offsetYList.assign(std::max<std::size_t>(6, _targetWheelList.size()), 0.0f);
  _offsetZList.assign(_offsetYList.size(), 0.0f);
  for (const auto& wheel : _targetWheelList)
    if (engine::GameObject* w = wheel.Get()) w->transform().SetParent(root, true);
  // Exactly one of the two suspension variants is switched on for each index.
  for (std::size_t i = 0; i < _isAlist.size(); ++i) {
    if (engine::GameObject* s = At(_suspensionList, i)) s->SetActive(!_isAlist[i]);
    if (engine::GameObject* a = At(_suspensionAList, i)) a->SetActive(_isAlist[i]);
  }
}

void AutoPosition::OnFrame() {
  engine::Transform* root = transform().Parent();
  for (std::size_t i = 0; i < _targetWheelList.size(); ++i) {
    engine::GameObject* wheel = _targetWheelList[i].Get();
    const std::optional<bool> finished = At(_isFinish, i);
    const std::optional<bool> useA = At(_isAlist, i);
    if (!wheel || !finished || !useA) continue;
    if (engine::GameObject* mesh = wheel->Find("shift/WheelMeshs/mesh")) mesh->SetActive(*finished);
    const float offsetX = At(_offsetXList, i).value_or(0.0f);
    if (*useA) {
      engine::GameObject* a = At(_suspensionAList, i);
      // Wheels of this variant never get a computed height or depth; their offsets stay 0.
      if (!*finished && a) a->transform().SetLocalPosition(wheel->transform().LocalPosition() + engine::Vector3{offsetX, 0, 0});
      continue;
    }
    engine::GameObject* test = At(_suspensionTestList, i);
    engine::GameObject* suspension = At(_suspensionList, i);
    if (!test || !suspension) continue;
    test->SetActive(!*finished);
    engine::Transform& t = test->transform();
    if (*finished) {
      // Height and depth come from the last unfinished frame; a wheel that was finished from the
      // start gets 0 for both.
      suspension->transform().SetLocalPosition({t.LocalPosition().x, _offsetYList[i], _offsetZList[i]});
      suspension->transform().SetLocalEulerAngles(t.LocalEulerAngles());
      suspension->transform().SetLocalScale(t.LocalScale());
      if (engine::GameObject* shift = suspension->Find("shift")) wheel->transform().SetParent(&shift->transform(), true);
      continue;
    }
    // Back to the root before its local position is read, since under a shift that position would
    // be relative to the shift.
    if (root) wheel->transform().SetParent(root, true);
    t.SetLocalPosition(wheel->transform().LocalPosition() + engine::Vector3{offsetX, 0, 0});
    const engine::Vector3 angles = t.LocalEulerAngles();
    const float a = angles.x * std::numbers::pi_v<float> / 180.0f;
    const float s = std::sin(a);
    float c = std::cos(a);
    // The depth points backwards unless the test object is turned half round on y or z. With x at
    // 30 degrees and no half turn, the joint lies 0.25 higher and 0.433 less deep than the test
    // object; with a half turn it lies 0.433 deeper.
    if (!HalfTurn(angles.y) && !HalfTurn(angles.z)) c = -c;
    std::ostringstream line;
    line << "i:" << i << " zEulerX:" << c;
    engine::Log::Info(line.str());
    _offsetYList[i] = s * 0.5f + t.LocalPosition().y;
    _offsetZList[i] = c * 0.5f + t.LocalPosition().z;
  }
}
