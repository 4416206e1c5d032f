/*
 * Collects look-at points and camera positions from the scene at init, then keeps the camera as a
 * look-at point plus an offset. Viewpoint buttons and the start of a drag both begin a glide
 * through ChangeOrbitTo, while later drag events only store a delta. ZmUpdate advances the glide,
 * turns and limits the offset, and eases from the position OnLateFrame saved. The drag
 * subscription and the GUI pass made in ZmInit are undone in ZmOnDestroy.
 */
#include "devtools/CameraTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "lobby/CameraOrbit.h"

using engine::Vector3;

namespace {

// Each string is both a button label and the key looked up in _targetDic, so it must equal the
// scene child's name exactly.
constexpr const char* kViewpoints[] = {"wheel1", "wheel2", "wheel3", "wheel4",
                                       "weapon1", "weapon2", "weapon3", "weapon4"};

}  // namespace

CameraTest::~CameraTest() {
  if (passId_) engine::Gui::RemovePass(passId_);
}

void CameraTest::ZmOnDestroy() {
  if (engine::DragRecognizer* r = recognizer_.Get()) r->onRecognized.Remove(subscription_);
  if (passId_) engine::Gui::RemovePass(passId_);
  // Zeroed so that the destructor does not remove the same pass a second time.
  passId_ = 0;
}

void CameraTest::ZmInit() {
  engine::Transform& t = transform();
  _parent = engine::World::FindByName("GameObject");
  if (engine::GameObject* parent = _parent.Get()) {
    for (engine::Transform* child : parent->transform().Children()) {
      const std::string& name = child->gameObject()->Name();
      // The first viewpoint of a name wins.
      if (_targetDic.count(name)) continue;
      engine::GameObject* pos = child->gameObject()->Find("pos");
      _targetDic[name] = child->Position();
      _posDic[name] = pos ? pos->transform().Position() : child->Position();
    }
  }
  if (_posDic.count("wheel1")) {
    t.SetPosition(_posDic["wheel1"]);
    _nowTargetPos = _targetDic["wheel1"];
    t.LookAt(_nowTargetPos);
  }
  _isInMovePosProcess = false;
  _nowOffset = t.Position() - _nowTargetPos;
  _lastPosition = t.Position();
  recognizer_ = gameObject()->GetComponent<engine::DragRecognizer>();
  if (engine::DragRecognizer* r = recognizer_.Get()) {
    // Kept in a field because ZmOnDestroy needs the same delegate to unsubscribe.
    subscription_ = engine::Delegate<void(const engine::DragGesture&)>(this, &CameraTest::OnDrag);
    r->onRecognized.Add(subscription_);
  }
  passId_ = engine::Gui::AddPass(this, [this] { OnGUI(); });
}

void CameraTest::ChangeTo(const Vector3& target, const Vector3& pos, float allMoveTime, bool isChangeToZero) {
  ChangeOrbitTo(transform().Position(), target, pos, allMoveTime, isChangeToZero);
}

void CameraTest::ChangeToZero() {
  // The direction is taken from the world origin, not from the new target: a camera at (0, 3, 4)
  // is sent to (0, 3.6, 4.8) with the radius of 6.
  ChangeTo({0, 1, 0}, transform().Position().Normalized() * _radius, 0.2f, true);
}

void CameraTest::OnDrag(const engine::DragGesture& drag) {
  if (drag.phase == engine::GesturePhase::Started && !_isDraging) {
    _isDraging = true;
    ChangeToZero();
  } else if (drag.phase == engine::GesturePhase::Updated && _isDraging) {
    _dragDelta = drag.deltaTranslation;
  } else if (_isDraging) {
    // Any other phase ends the drag, and so does a second Started while one is running.
    _isDraging = false;
  }
}

void CameraTest::ResizeGUIMatrix() {
  engine::GuiMatrix m;
  m.translation = {1, 1, 1};
  m.scale = {static_cast<float>(engine::Device::ScreenWidth()) / 800.0f,
             static_cast<float>(engine::Device::ScreenHeight()) / 500.0f, 1};
  engine::Gui::SetMatrix(m);
}

void CameraTest::OnGUI() {
  ResizeGUIMatrix();
  for (const char* label : kViewpoints) {
    if (!engine::Gui::Button(label)) continue;
    // The count test keeps operator[] from adding a zero viewpoint; a button without a scene child
    // does nothing.
    if (_targetDic.count(label)) ChangeTo(_targetDic[label], _posDic[label], 1, false);
  }
}

void CameraTest::ZmUpdate() {
  engine::Transform& t = transform();
  const float dt = engine::Engine::DeltaTime();
  StepOrbitMove(dt, t.Position());
  _nowOffset = TurnAbout(_nowOffset, _dragDelta.x * dt * _dragMoveSpeed, Vector3::Up());
  const float L = _nowOffset.Magnitude();
  const float H = L * L - _nowOffset.y * _nowOffset.y;
  // Straight up or down the elevation is undefined: no pitch then.
  if (H > 0) {
    const float h = std::sqrt(H);
    // H / (L * h) is the cosine of the elevation: offset (3, 4, 0) gives L = 5, H = 9, h = 3, so
    // 0.6 and about 53 degrees.
    const float e = std::acos(std::clamp(H / (L * h), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    if ((_minAngle < e && e < _maxAngle) || (e >= _maxAngle && _dragDelta.y > 0) ||
        (e <= _minAngle && _dragDelta.y < 0))
      _nowOffset = TurnAbout(_nowOffset, _dragDelta.y * dt * _dragMoveSpeed / -1.5f,
                             Vector3::Cross(Vector3::Up(), t.Forward()));
  }
  if (_dragDelta.x != 0 || _dragDelta.y != 0) {
    const float len = _nowOffset.Magnitude();
    _nowOffset.y = std::clamp(_nowOffset.y, std::sin(_minAngle * engine::Mathf::Deg2Rad) * len,
                              std::sin(_maxAngle * engine::Mathf::Deg2Rad) * len);
  }
  // A stored delta turns the camera for one update only; left in place it would go on turning
  // after the pointer stops.
  _dragDelta = {0, 0};
  // At a smoothing of 10, a 0.02 s frame covers a fifth of the gap; from 0.1 s on, the cap stops
  // the camera overshooting.
  t.SetPosition(Vector3::Lerp(_lastPosition, _nowTargetPos + _nowOffset, std::min(1.0f, _smoothing * dt)));
  t.LookAt(_nowTargetPos);
}

void CameraTest::OnLateFrame() { _lastPosition = transform().Position(); }

void RegisterCameraTestKind() { engine::ComponentRegistry::RegisterKind<CameraTest>("CameraTest"); }
