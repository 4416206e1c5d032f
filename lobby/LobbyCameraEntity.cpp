/*
 * Turns gestures and preset moves into the pose of the 3D camera. Gesture handlers only add to
 * _dragDelta; UpdateCamera later spends it on turning _nowOffset, the vector from the target to
 * the camera, and places the camera at target plus offset. LateUpdateCamera then keeps the
 * resulting position, from which the next frame's smoothing starts. ChangeTo hands a preset to the
 * inherited CameraOrbit, whose fields UpdateCamera shares. OnDrag and OnTap do nothing until
 * InitCamera has named a screen system that is still alive.
 */
#include "lobby/LobbyCameraEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "framework/tween/ZmTweenFieldOfView.h"
#include "framework/ui/LayoutInputUtils.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/CameraOrbit.h"
#include "lobby/LobbyCameraView.h"
#include "screens/AssemblyUISystem.h"
#include "screens/MainUISystem.h"
#include "state/CacheSystem.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.01745329f;

}  // namespace

// Resolved through the handle on each call, so the result is null before Init has found a camera
// and after its object is gone.
engine::Camera* LobbyCameraEntity::Camera() const {
  engine::GameObject* go = _cameraTransform.Get();
  return go ? go->GetComponent<engine::Camera>() : nullptr;
}

// _nowTargetPos has to be set before this runs: the first facing, the offset and the orbit
// distance are all measured from it. With the target at (0, 0, 0) and the camera at (0, 3, 4),
// _endOffset becomes 5. Without a camera it logs and leaves the handles empty, which the other
// methods test for.
void LobbyCameraEntity::Init() {
  TapRecogmizableLayersMask = static_cast<int>(engine::LayerMask::GetMask({"Car", "LobbyObject"}));
  auto cache = CacheSystem();
  engine::Camera* camera = cache ? cache->Camera3D() : nullptr;
  if (!camera) {
    engine::Log::Error("LobbyCameraEntity: the scene has no camera tagged 3DCamera");
    return;
  }
  engine::GameObject* go = camera->gameObject();
  _cameraTransform = go;
  // shared_from_this needs an owning shared_ptr, so the entity cannot be initialised as a plain
  // local object.
  auto self = std::static_pointer_cast<LobbyCameraEntity>(shared_from_this());
  if (auto* view = go->GetComponent<LobbyCameraView>()) {
    _lobbyCameraView = view;
    view->InitCamera(self);
  }
  engine::Transform& t = go->transform();
  t.LookAt(_nowTargetPos);
  _isInMovePosProcess = false;
  _nowOffset = t.Position() - _nowTargetPos;
  _endOffset = _nowOffset.Magnitude();
  _lastPosition = t.Position();
  // The recognisers hold these delegates, so they capture a weak pointer: a strong one would keep
  // the entity alive for as long as the camera object exists.
  std::weak_ptr<LobbyCameraEntity> weak = self;
  // Kept in a member because OnDestroy has to hand the same delegate to Remove.
  dragSubscription_ = OnDragHandler::FromFunction([weak](const engine::DragGesture& g) {
    if (auto entity = weak.lock()) entity->OnDrag(g);
  });
  tapSubscription_ = OnTapHandler::FromFunction([weak](const engine::TapGesture& g) {
    if (auto entity = weak.lock()) entity->OnTap(g);
  });
  auto* drag = go->GetComponent<engine::DragRecognizer>();
  auto* tap = go->GetComponent<engine::TapRecognizer>();
  if (drag) drag->onRecognized.Add(dragSubscription_);
  if (tap) tap->onRecognized.Add(tapSubscription_);
  _tweenFieldOfView = go->GetComponent<ZmTweenFieldOfView>();
}

// The camera object may already be gone with its scene, so each handle is tested before anything
// is detached.
void LobbyCameraEntity::OnDestroy() {
  if (engine::GameObject* go = _cameraTransform.Get()) {
    if (auto* drag = go->GetComponent<engine::DragRecognizer>()) drag->onRecognized.Remove(dragSubscription_);
    if (auto* tap = go->GetComponent<engine::TapRecognizer>()) tap->onRecognized.Remove(tapSubscription_);
  }
  if (LobbyCameraView* view = _lobbyCameraView.Get()) view->_lobbyCamEnt.reset();
}

// Replaces every screen setting at once, handlers included: an empty handler brings back the
// built-in orbit or tap routing. _maxAngle, the current pose and a drag under way are not touched.
void LobbyCameraEntity::InitCamera(LobbyCameraType type, const std::shared_ptr<BaseSystem>& usedSystem, bool isCanMove,
                                   engine::GameObject* needOffsetTrans, float dragMoveSpeed, float minAngle,
                                   OnDragHandler onDrag, OnTapHandler onTap, float limitXMoveSpeed, bool isLockY) {
  _lobbyCameraType = type;
  _usedSystem = usedSystem;
  _isCanMove = isCanMove;
  _needOffsetTrans = needOffsetTrans;
  _dragMoveSpeed = dragMoveSpeed;
  _minAngle = minAngle;
  onDragHandler = std::move(onDrag);
  onTapHandler = std::move(onTap);
  _limitXMoveSpeed = limitXMoveSpeed;
  _isLockY = isLockY;
}

void LobbyCameraEntity::InitCamera(LobbyCameraType type, const std::shared_ptr<BaseSystem>& usedSystem,
                                   OnDragHandler onDrag, OnTapHandler onTap, bool isCanMove) {
  // The limit of -1 means no limit, since OnDrag applies one only when it is above zero.
  InitCamera(type, usedSystem, isCanMove, nullptr, 10, 3, std::move(onDrag), std::move(onTap), -1, false);
}

void LobbyCameraEntity::InitCamera(LobbyCameraType type, const std::shared_ptr<BaseSystem>& usedSystem,
                                   float limitXMoveSpeed, bool isLockY, engine::GameObject* needOffsetTrans,
                                   float dragMoveSpeed, float minAngle) {
  InitCamera(type, usedSystem, true, needOffsetTrans, dragMoveSpeed, minAngle, {}, {}, limitXMoveSpeed, isLockY);
}

// The move starts from where the camera is now, so a call during another move continues from the
// pose reached so far.
void LobbyCameraEntity::ChangeTo(const engine::Vector3& target, const engine::Vector3& pos, bool isChangeToZero,
                                 float allMoveTime) {
  engine::GameObject* go = _cameraTransform.Get();
  if (!go) return;
  ChangeOrbitTo(go->transform().Position(), target, pos, allMoveTime, isChangeToZero);
}

void LobbyCameraEntity::ChangeTo(const engine::Vector3& target, const engine::Vector3& pos, float toFieldOfView,
                                 float allMoveTime, bool isChangeToZero, OnCameraMoveEnd onCameraMoveEnd) {
  if (ZmTweenFieldOfView* tween = _tweenFieldOfView.Get()) {
    // Starting from the current value lets a zoom that interrupts another go on without a jump.
    // from, to and duration are set before ResetToBeginning and PlayForward so that the restart
    // uses them.
    tween->from = tween->value();
    tween->to = Camera3DAutoAnchor::Rate() * toFieldOfView;
    tween->duration = allMoveTime;
    tween->ResetToBeginning();
    tween->PlayForward();
    if (onCameraMoveEnd) tween->AddOnFinished(ZmTweener::FinishEntry{std::move(onCameraMoveEnd), true});
  }
  ChangeTo(target, pos, isChangeToZero, allMoveTime);
}

// Keeps the direction of the camera's local position and changes only its length. A local position
// of (0, 3, 4) has length 5; with radius 7 the move goes to (0, 4.2, 5.6).
void LobbyCameraEntity::ChangeToZero() {
  engine::GameObject* go = _cameraTransform.Get();
  if (!go) return;
  ChangeTo(dragLookAtTarget, go->transform().LocalPosition().Normalized() * radius, true, 0.2f);
}

void LobbyCameraEntity::UpdateCamera() {
  engine::GameObject* go = _cameraTransform.Get();
  if (!go) return;
  engine::Transform& t = go->transform();
  const float dt = engine::Engine::DeltaTime();
  // Runs before the orbit code, which works on the target and offset as they stand for this frame.
  StepOrbitMove(dt, t.Position());
  LobbyCameraView* view = _lobbyCameraView.Get();
  if (!view || !view->_freePosition) {
    // Scaling by the frame time: a drag of 20 in a 0.02 s frame at speed 10 gives h = 4.
    const float h = _dragDelta.x * dt * _dragMoveSpeed;
    // With a pivot, the target itself is turned in the pivot's own space by the same h as the
    // camera offset, so target and camera swing round the pivot together.
    if (engine::GameObject* pivot = _needOffsetTrans.Get()) {
      _needOffset = pivot->transform().InverseTransformPoint(_nowTargetPos);
      _needOffset = TurnAbout(_needOffset, h, engine::Vector3::Up());
      _nowTargetPos = pivot->transform().TransformPoint(_needOffset);
    }
    _nowOffset = TurnAbout(_nowOffset, h, engine::Vector3::Up());
    const float length = _nowOffset.Magnitude();
    const float horizontal = std::sqrt(_nowOffset.x * _nowOffset.x + _nowOffset.z * _nowOffset.z);
    // Elevation of the offset above the horizontal, in degrees: for (3, 4, 0) the ratio is 3 / 5
    // and e is about 53.1. The clamp keeps a rounding error just above 1 from making acos return
    // NaN, and a zero offset counts as 0.
    const float e = length > 0 ? std::acos(std::clamp(horizontal / length, 0.0f, 1.0f)) * kRadToDeg : 0.0f;
    // Between the limits the drag tilts freely. At or beyond _maxAngle only a positive y passes,
    // at or below _minAngle only a negative one, so a camera at a limit can still be dragged back.
    if ((_minAngle < e && e < _maxAngle) || (e >= _maxAngle && _dragDelta.y > 0) ||
        (e <= _minAngle && _dragDelta.y < 0)) {
      _nowOffset = TurnAbout(_nowOffset, _dragDelta.y * dt * _dragMoveSpeed / -1.5f,
                        engine::Vector3::Cross(engine::Vector3::Up(), t.Forward()));
    }
    // One step can overshoot a limit, so the height is clamped too: length 10 with limits 10 and
    // 70 keeps y between about 1.74 and 9.40. This is done only on a drag, so a preset outside the
    // limits keeps its height until the user drags.
    if (_dragDelta.x != 0 || _dragDelta.y != 0) {
      const float len = _nowOffset.Magnitude();
      _nowOffset.y = std::clamp(_nowOffset.y, std::sin(_minAngle * kDegToRad) * len, std::sin(_maxAngle * kDegToRad) * len);
    }
    // Spent once per frame; left in place, the same drag would turn the camera again on the next
    // frame.
    _dragDelta = {};
    // The clamp above changes the length of the offset, so the orbit distance is restored after
    // it. During a move the length is still changing and is left alone.
    if (!_isInMovePosProcess) _nowOffset = _nowOffset.Normalized() * _endOffset;
    // Covers only part of the way from last frame's position: smoothing 10 in a 0.02 s frame gives
    // a factor of 0.2, a fifth of the distance.
    t.SetPosition(engine::Vector3::Lerp(_lastPosition, _nowTargetPos + _nowOffset, _smoothing * dt));
  }
  t.LookAt(_nowTargetPos);
}

void LobbyCameraEntity::LateUpdateCamera() {
  if (engine::GameObject* go = _cameraTransform.Get()) _lastPosition = go->transform().Position();
}

// A screen's own handler gets each phase of the gesture and replaces everything below, the UI and
// _isCanMove tests included.
void LobbyCameraEntity::OnDrag(const engine::DragGesture& gesture) {
  if (!_usedSystem.lock()) return;
  if (onDragHandler) {
    onDragHandler(gesture);
    return;
  }
  if (!_isDraging && gesture.phase == engine::GesturePhase::Started) {
    auto utils = UtilsSystem();
    // Tested only at the start, so a drag begun on the scene goes on when the finger passes over
    // the UI.
    if ((utils && utils->ClickIsOverUi()) || !_isCanMove) return;
    _isDraging = true;
    if (_lobbyCameraType == LobbyCameraType::AssmelyUi) ChangeToZero();
    return;
  }
  if (!_isDraging) return;
  if (gesture.phase == engine::GesturePhase::Updated) {
    // Steps of one frame add up: the frame's update turns by their sum.
    _dragDelta += gesture.deltaTranslation;
    if (_isLockY) _dragDelta.y = 0;
    // The cap applies to the frame's sum, and going over it also drops the vertical part: with a
    // limit of 30, a sum of (45, 8) becomes (30, 0).
    if (_limitXMoveSpeed > 0 && std::fabs(_dragDelta.x) > _limitXMoveSpeed)
      _dragDelta = {_dragDelta.x > 0 ? _limitXMoveSpeed : -_limitXMoveSpeed, 0};
    return;
  }
  // The end of the drag (or a new one starting): the release must not count as a tap.
  _isDraging = false;
  GameManager::SetWaitingToTap(-1);
}

// Chooses the layers to test, casts a ray through the tapped point, and routes the hit by its
// layer and the current screen type.
void LobbyCameraEntity::OnTap(const engine::TapGesture& gesture) {
  std::shared_ptr<BaseSystem> used = _usedSystem.lock();
  if (!used) return;
  if (onTapHandler) {
    onTapHandler(gesture);
    return;
  }
  GameManager* gm = GMR();
  if (!gm) return;
  auto guide = gm->BeginnerGuideSystem();
  // A guide step with its own mask decides which layers count, and the test for a tap over the UI
  // is skipped for it.
  if (guide->IsBeginnerGuideSwitchOn() && guide->ThreeDModelCallbackLayerMask() != 0) {
    CurrentLayerMask = guide->ThreeDModelCallbackLayerMask();
  } else {
    auto utils = UtilsSystem();
    if (utils && utils->ClickIsOverUi()) return;
    CurrentLayerMask = TapRecogmizableLayersMask;
  }
  if (GameManager::WaitingToTap) return;
  engine::Camera* camera = Camera();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay({gesture.position.x, gesture.position.y, 0}), hit,
                                kTapRayLength, static_cast<std::uint32_t>(CurrentLayerMask)))
    return;
  engine::GameObject* hitObject = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!hitObject) return;
  const int layer = hitObject->Layer();
  // A car hit opens the garage from the main screen and passes the hit point on in the garage;
  // with other screen types it is only reported to the guide.
  if (layer == engine::LayerMask::NameToLayer("Car")) {
    if (_lobbyCameraType == LobbyCameraType::MainUi) {
      if (auto main = std::dynamic_pointer_cast<MainUISystem>(used)) main->EnterAssemblyUi();
    } else if (_lobbyCameraType == LobbyCameraType::AssmelyUi) {
      if (auto garage = std::dynamic_pointer_cast<AssemblyUISystem>(used)) garage->OnClickCarModel(hit.point);
    }
  } else if (layer == engine::LayerMask::NameToLayer("LobbyObject") && _lobbyCameraType == LobbyCameraType::MainUi &&
             hitObject->Name() == "lootParentTrans") {
    if (auto main = std::dynamic_pointer_cast<MainUISystem>(used)) main->EnterLootUi();
  } else {
    // A hit with no route is not reported to the guide either.
    return;
  }
  guide->CheckGuideClickOnCar(layer);
}
