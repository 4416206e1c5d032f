/*
 * Places the battle camera from an aim target and the player's gestures. The gesture handlers only
 * store deltas; UpdateCamera picks first-person or normal mode, and the normal mode uses the
 * deltas and then clears them. Its state is a look-at point and _offset, the vector from that
 * point to the camera: zooming and rotating change the offset, aiming and panning the point, and
 * their sum is where the camera should go. Init must run first, since it finds the camera and
 * binds the gestures.
 */
#include "battle/BattleCameraEntity.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleCameraView.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/UtilsSystem.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"

namespace {

using Aim = BattleCameraEntity_AimTargetType;
using DragType = BattleCameraEntity_DragScreenType;
constexpr float kDegToRad = 0.017453292f;

// Resolved anew at each use and null when the object is gone, so callers must test the result.
engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& go) {
  engine::GameObject* g = go.Get();
  return g ? &g->transform() : nullptr;
}

}  // namespace

// gesturesBound_ makes a repeated call do nothing, so no handler is added twice. The delegates are
// built the same way for both directions, because Remove has to find what Add stored.
void BattleCameraEntity::BindGestures(bool bind) {
  BattleCameraView* view = _battleCameraView.Get();
  if (!view || bind == gesturesBound_) return;
  const engine::Delegate<void(const engine::DragGesture&)> drag(this, &BattleCameraEntity::OnDrag);
  const engine::Delegate<void(const engine::PinchGesture&)> pinch(this, &BattleCameraEntity::OnPinch);
  const engine::Delegate<void(const engine::TapGesture&)> tap(this, &BattleCameraEntity::OnTap);
  if (bind) {
    if (auto* r = view->dragRecognizer.Get()) r->onRecognized.Add(drag);
    if (auto* r = view->pinchRecognizer.Get()) r->onRecognized.Add(pinch);
    if (auto* r = view->tapRecognizer.Get()) r->onRecognized.Add(tap);
  } else {
    if (auto* r = view->dragRecognizer.Get()) r->onRecognized.Remove(drag);
    if (auto* r = view->pinchRecognizer.Get()) r->onRecognized.Remove(pinch);
    if (auto* r = view->tapRecognizer.Get()) r->onRecognized.Remove(tap);
  }
  gesturesBound_ = bind;
}

// Without a 3D camera it stops before the gestures are bound, and the update methods then find no
// transform to move.
void BattleCameraEntity::Init() {
  _battleSystem = std::dynamic_pointer_cast<BattleSystem>(system.lock());
  engine::Camera* camera = CacheSystem()->Camera3D();
  if (!camera) {
    engine::Log::Error("BattleCameraEntity: no 3D camera");
    return;
  }
  engine::Transform& cam = camera->transform();
  _cameraTrans = cam.gameObject();
  cam.SetLocalPosition(ClientConstData::BattleCameraInitLocalPosition);
  cam.SetLocalEulerAngles(ClientConstData::BattleCameraInitLocalEulerAngles);
  _battleCameraView = camera->gameObject()->GetComponent<BattleCameraView>();
  if (BattleCameraView* view = _battleCameraView.Get()) view->InitCamera(this);
  aimTargetType = Aim::Invaild;
  dragScreenType = DragType::Invaild;
  BindGestures(true);
}

void BattleCameraEntity::OnDestroy() {
  // The recognizers hold delegates to this object, so they must let go of it before it is
  // destroyed.
  BindGestures(false);
  BaseEntity::OnDestroy();
}

// Returns false and leaves the point untouched for Invaild and PlayerCustomize, which have no
// point of their own. Without a battle the camp targets give the origin.
bool BattleCameraEntity::AimPoint(engine::Vector3& point) const {
  auto battle = _battleSystem.lock();
  switch (aimTargetType) {
    case Aim::SceneCenter: point = engine::Vector3::Zero(); return true;
    case Aim::MyCar: point = battle ? battle->GetCampCenter(RoomVehicleEntity::CampType::Me) : engine::Vector3{}; return true;
    case Aim::EnemyCar:
      point = battle ? battle->GetCampCenter(RoomVehicleEntity::CampType::Enemy) : engine::Vector3{};
      return true;
    case Aim::PlayersCenter: point = battle ? battle->GetPlayersCenter() : engine::Vector3{}; return true;
    default: return false;
  }
}

// Leaves first-person mode and starts from the current aim target, or from the origin when the
// target has no point of its own.
void BattleCameraEntity::InitCameraMove() {
  engine::Vector3 point = _lookAtPoint;
  if (aimTargetType == Aim::Invaild || aimTargetType == Aim::PlayerCustomize)
    point = engine::Vector3::Zero();
  else
    AimPoint(point);
  isFirstPlayerCamera = false;
  isCameraCanMove = true;
  ChangeAimPoint(point, 1);
}

// Moves the target and lets the camera follow by the same shift, keeping its view direction. With
// the camera at (0, 10, -10), the old point at the origin and the target at (5, 0, 0), the offset
// stays (0, 10, -10) and the camera heads for (5, 10, -10). An isInit of 1 leaves the smooth turn
// to isNeedCorrectRot; other values always ask for it.
void BattleCameraEntity::ChangeAimPoint(const engine::Vector3& target, int isInit) {
  engine::Transform* cam = TransformOf(_cameraTrans);
  const engine::Vector3 position = cam ? cam->Position() : engine::Vector3{};
  // The first call measures the offset from the world origin.
  _offset = _offset == engine::Vector3::Zero() ? position : position - _lookAtPoint;
  // Must follow the offset, which is measured from the old point.
  _lookAtPoint = target;
  // A pan belongs to the old target and would shift the new one.
  _panOffset = engine::Vector3::Zero();
  _lastPosition = position;
  _lerpTime = 0;
  _lerpTimeCount = 0.5f;
  _needCorrectRotation = isInit == 1 ? isNeedCorrectRot : true;
}

// Clamps each axis by itself; each minimum must not exceed its maximum, as std::clamp requires.
engine::Vector3 BattleCameraEntity::LimitBattleCamera(const engine::Vector3& p) {
  return {std::clamp(p.x, MinXCamera, MaxXCamera), std::clamp(p.y, MinYCamera, MaxYCamera),
          std::clamp(p.z, MinZCamera, MaxZCamera)};
}

// At normal time scale the movement uses the fixed step, otherwise the frame's time;
// isUesdFixedUpdate records which. Having no GameManager counts as not normal. _deltaTime must be
// set before either mode runs.
void BattleCameraEntity::UpdateCamera() {
  GameManager* gm = GameManager::Instance();
  const bool normal = gm && gm->isNormalTimeScale();
  isUesdFixedUpdate = normal;
  _deltaTime = normal ? engine::Engine::FixedDeltaTime() : engine::Engine::DeltaTime();
  if (isFirstPlayerCamera)
    UpdateFirstPersonCamera();
  else
    UpdateNormalCamera();
}

void BattleCameraEntity::UpdateFirstPersonCamera() {
  engine::Transform* cam = TransformOf(_cameraTrans);
  // The car is looked up once and then kept. Until its body view exists the method returns here
  // and tries again at the next update.
  if (!_myCarTrans) {
    auto battle = _battleSystem.lock();
    auto car = battle ? battle->GetMyVehicleEntity() : nullptr;
    BodyView* body = car ? car->bodyView.Get() : nullptr;
    if (!body) return;
    _myCarTrans = body->gameObject();
    const Component_CarBodyLib* row = car->m_BodyComponent ? car->m_BodyComponent->bodyLib : nullptr;
    // A missing row or an unreadable coordinate puts the camera at the body's origin. The car is
    // already remembered by then, so the error isn't logged at every update.
    if (!row || !UtilsSystem::GetPosFromStr(row->fPCoordinate, _myCarFirstCameraPos)) {
      _myCarFirstCameraPos = engine::Vector3::Zero();
      engine::Log::Error("第一人称摄像机位置初始化错误！请检查Component_CarBodyLib表！ID：" +
                         std::to_string(row ? row->id : 0));
    }
  }
  engine::Transform* car = TransformOf(_myCarTrans);
  if (!car || !cam) return;
  // The position is in the car's own space, so the viewpoint turns and tilts with the body.
  cam->SetPosition(car->TransformPoint(_myCarFirstCameraPos));
  cam->SetRotation(car->Rotation());
  _lastFirstCameraRot = car->Rotation();
}

// Works in a fixed order: zoom sets the offset's length, then the look-at point, the drag, the
// placement and the rotation follow, each using the results before it. RotateAroundSelf skips all
// this and only turns the camera on the spot.
void BattleCameraEntity::UpdateNormalCamera() {
  engine::Transform* cam = TransformOf(_cameraTrans);
  if (!cam) return;
  const float dt = _deltaTime;
  auto battle = _battleSystem.lock();
  if (dragScreenType != DragType::RotateAroundSelf) {
    // Zoom.
    if (isAutoZoom) {
      _autoZoomPlayersDistance = -1;
      switch (aimTargetType) {
        case Aim::SceneCenter: _autoZoomPlayersDistance = 1.4f * (battle ? battle->GetFurthestDistanceWithZero() : 0); break;
        case Aim::MyCar:
          _autoZoomPlayersDistance =
              1.4f * (battle ? battle->GetFurthestDistanceFromCamp(RoomVehicleEntity::CampType::Me) : 0);
          break;
        case Aim::EnemyCar:
          _autoZoomPlayersDistance =
              1.4f * (battle ? battle->GetFurthestDistanceFromCamp(RoomVehicleEntity::CampType::Enemy) : 0);
          break;
        case Aim::PlayersCenter: _autoZoomPlayersDistance = 0.6f * (battle ? battle->GetFurthestPlayersDistance() : 0); break;
        default: _autoZoomPlayersDistance = 12; break;
      }
      // Never nearer than 12: a furthest distance of 5 gives 1.4 * 5 = 7 and is raised to 12,
      // while 10 gives 14.
      _autoZoomPlayersDistance = std::max(_autoZoomPlayersDistance, 12.0f);
      // Replaces the length and keeps the direction, so auto zoom doesn't undo a rotation.
      _offset = _offset.Normalized() * _autoZoomPlayersDistance;
    } else if (canPinchZoom) {
      _pinchDeltaVector3 = cam->Forward() * _pinchDelta * pinchFactor;
      // The offset points from the target to the camera, so a pinch vector within 90 degrees of it
      // moves the camera away, and one beyond 90 brings it nearer. Each direction is checked
      // against its own limit before the step. A step may therefore pass the limit a little, after
      // which only the way back is open.
      const float angle = engine::Vector3::Angle(_pinchDeltaVector3, _offset);
      const float length = _offset.Magnitude();
      if (length <= maxOffsetDis && angle < 90)
        _offset += _pinchDeltaVector3;
      else if (length >= minOffsetDis && angle > 90)
        _offset += _pinchDeltaVector3;
    }
    // Look-at point.
    AimPoint(_newLookAtPoint);
    _lookAtPoint = _newLookAtPoint;
    // Drag modes.
    const bool autoRotation = isAutoZoom && isAutoRotationZoom && !_isDraging;
    if (dragScreenType == DragType::Panning) {
      // The pan moves by the drag: it adds up on top of the aim point.
      const float scale = cam->Position().y * moveSpeed * dt;
      // The height is left out, so a pan stays level. The step grows with the camera's height: at
      // 20 it is twice that at 10.
      _panOffset += engine::Vector3{_dragDeltaVector3.x, 0, _dragDeltaVector3.z} * scale;
      // Added to the fresh aim point each time, so the pan is kept while the cars move.
      _lookAtPoint = _newLookAtPoint + _panOffset;
    } else if (dragScreenType == DragType::RotateAroundPoint && !autoRotation) {
      _dragX = _dragDelta.x * dt * moveSpeed;
      _offset = engine::Quaternion::AngleAxis(_dragX, engine::Vector3::Up()) * _offset;
      // Sums the player's turning for AutoRotate, which reads and clears it.
      _dragCountX += _dragX;
      _sideB = _offset.Magnitude();
      _sideA = _offset.y;
      const float b2a2 = _sideB * _sideB - _sideA * _sideA;
      // The camera's elevation above the horizontal, as the arc cosine of level distance over
      // length. With length 10 and height 5, b2a2 is 75, the ratio 75 / (10 * 8.66) = 0.866 and
      // the angle 30 degrees. Outside the limits only a drag back towards the range may tilt.
      _xzAngle = std::acos(b2a2 / (_sideB * std::sqrt(b2a2))) * 180 / 3.1415927f;
      const bool tilt = (_xzAngle > minAngle && _xzAngle < maxAngle) || (_xzAngle >= maxAngle && _dragDelta.y > 0) ||
                        (_xzAngle <= minAngle && _dragDelta.y < 0);
      if (tilt)
        _offset = engine::Quaternion::AngleAxis(_dragDelta.y * dt * moveSpeed / -1.5f,
                                                engine::Vector3::Cross(engine::Vector3::Up(), cam->Forward())) *
                  _offset;
      const float length = _offset.Magnitude();
      // One tilt step can overshoot, so the height is held between the sines of both limits: for a
      // minAngle of 30 and length 10 it is at least 5. Only y changes, so the length shifts
      // slightly when this takes hold.
      _offset.y = std::clamp(_offset.y, std::sin(minAngle * kDegToRad) * length, std::sin(maxAngle * kDegToRad) * length);
    } else if (dragScreenType == DragType::RotateAroundPoint) {
      AutoRotate(dt);
    }
    // Placement.
    const engine::Vector3 wanted = _lookAtPoint + _offset;
    // AutoRotate already turns the offset in small steps, so the position is set directly.
    // Otherwise the camera covers smoothing * dt of the remaining way per update: a tenth with
    // smoothing 5 and dt 0.02. The position limits apply only without auto zoom, which sets its
    // own distance.
    if (autoRotation) {
      cam->SetPosition(wanted);
    } else {
      engine::Vector3 p = engine::Vector3::Lerp(_lastPosition, wanted, smoothing * dt);
      if (!isAutoZoom) p = LimitBattleCamera(p);
      cam->SetPosition(p);
    }
    // Rotation.
    if (_needCorrectRotation) {
      // The start is read again at each update, so the growing fraction applies to the turn still
      // left. At speed 1 and dt 0.02 it takes 0.02 of it, then 0.04, until _lerpTime reaches
      // _lerpTimeCount, 0.5, and the rest is made up at once. A drag longer than 20 also ends the
      // turn early.
      _startRotation = cam->Rotation();
      _lookatRotation = engine::Quaternion::LookRotation(_lookAtPoint - cam->Position());
      _lerpTime += dt * correctRotationSpeed;
      cam->SetRotation(engine::Quaternion::Slerp(_startRotation, _lookatRotation, _lerpTime));
      if (_dragDelta.Magnitude() > 20 || _lerpTime >= _lerpTimeCount) {
        cam->SetRotation(_lookatRotation);
        _needCorrectRotation = false;
        _lerpTime = 0;
      }
    } else {
      cam->LookAt(_lookAtPoint);
    }
  } else if (canPinchZoom) {
    const engine::Vector3 e = cam->LocalEulerAngles();
    // The roll is set to 0 so that repeated turns can't tip the horizon.
    cam->SetLocalEulerAngles({e.x + _dragDelta.y * rotSpeedX * dt, e.y - _dragDelta.x * rotSpeedY * dt, 0});
  }
  // A delta counts for one update; left in place, it would keep moving the camera after the finger
  // stops.
  _dragDelta = {0, 0};
  _dragDeltaVector3 = engine::Vector3::Zero();
  _pinchDelta = 0;
  // The next update eases from here.
  _lastPosition = cam->Position();
  _lastLookAtPoint = _lookAtPoint;
}

// Turns the offset step by step towards a view from the side of the line between the camps.
// _reverse, 1 or -1 as a sign, chooses the side.
void BattleCameraEntity::AutoRotate(float dt) {
  engine::Transform* cam = TransformOf(_cameraTrans);
  auto battle = _battleSystem.lock();
  const float remainder = std::fmod(_dragCountX, 360.0f);
  if (remainder >= 90 && remainder < 270) {
    _reverse = -_reverse;
    _lastEnterVector3 = -_lastEnterVector3;
  }
  // Cleared so that the same drag isn't counted again at the next update.
  _dragCountX = 0;
  engine::Vector3 v = (battle ? battle->GetVector3FromAllCampCenter() : engine::Vector3{}) * static_cast<float>(_reverse);
  _vectorBetweenPlayers = v;
  // Between close cars the direction can swing round with a small movement, so the offset is left
  // alone until they part.
  if (v.Magnitude() <= maxLengthBetweenPlayers) {
    // The cars are close: remember the side they met on.
    if (_isFirstEnter) {
      _lastEnterVector3 = v;
      _isFirstEnter = false;
      _isFirstExit = true;
    }
    return;
  }
  // Runs once after the cars part and compares the directions before and after on the stronger
  // axis. From (3, 0, 1) to (-8, 0, 2), x weighs 11 against 3 for z and has changed sign: the cars
  // passed each other. Flipping _reverse and v then keeps the camera on its side.
  if (_isFirstExit) {
    _isFirstEnter = true;
    _isFirstExit = false;
    if (_lastEnterVector3.Magnitude() > 0) {
      const engine::Vector3 e = _lastEnterVector3;
      const auto opposite = [](float a, float b) { return (a > 0 && b < 0) || (a < 0 && b > 0); };
      const bool change = std::fabs(v.x) + std::fabs(e.x) > std::fabs(v.z) + std::fabs(e.z) ? opposite(e.x, v.x)
                                                                                             : opposite(e.z, v.z);
      if (change) {
        _reverse = -_reverse;
        v = -v;
        _vectorBetweenPlayers = v;
      }
    }
  }
  _verticalWithUpAndVectorBetweenPlayer = engine::Vector3::Cross(v, engine::Vector3::Up());
  // The cross product is level and square to the line between the camps; turning it about that
  // line by a positive autoZoomRecoverAngle raises it above the ground.
  _cameraVector3 = engine::Quaternion::AngleAxis(-autoZoomRecoverAngle, v) * _verticalWithUpAndVectorBetweenPlayer;
  _playersCenter = battle ? battle->GetPlayersCenter() : engine::Vector3{};
  const engine::Vector3 fromCenter = (cam ? cam->Position() : engine::Vector3{}) - _playersCenter;
  _autoZoomRecoverNeedMoveAngle = engine::Vector3::Angle(_cameraVector3, fromCenter);
  _cameraRotationAxis = engine::Vector3::Cross(fromCenter, _cameraVector3);
  // Covers only a part of the remaining angle: with smoothing 5 and dt 0.02 the factor is 0.05, so
  // 40 degrees left give a step of 2.
  _offset = engine::Quaternion::AngleAxis(_autoZoomRecoverNeedMoveAngle * dt * smoothing * 0.5f, _cameraRotationAxis) * _offset;
}

// Updates count only after a Started, and the deltas wait for the next camera update. Beginning a
// drag also ends the automatic rotation and, outside first person, offers the reset button.
void BattleCameraEntity::OnDrag(const engine::DragGesture& gesture) {
  if (gesture.phase == engine::GesturePhase::Started && !_isDraging) {
    _isDraging = true;
    isAutoRotationZoom = false;
    if (!isFirstPlayerCamera)
      if (auto battle = _battleSystem.lock())
        if (BattleUIView* screen = battle->GetView()) screen->ShowResetCameraBtn();
    return;
  }
  if (!_isDraging) return;
  if (gesture.phase == engine::GesturePhase::Updated) {
    if (dragScreenType == DragType::RotateAroundPoint || dragScreenType == DragType::RotateAroundSelf) {
      _dragDelta = gesture.deltaTranslation;
    } else if (dragScreenType == DragType::Panning) {
      // Both screen points are taken at the same depth, so their difference is the drag's movement
      // in world space.
      if (engine::Camera* camera = CacheSystem()->Camera3D())
        _dragDeltaVector3 = camera->ScreenToWorldPoint({gesture.position.x, gesture.position.y, -1}) -
                            camera->ScreenToWorldPoint({gesture.previousPosition.x, gesture.previousPosition.y, -1});
    }
    return;
  }
  // Every phase other than Started and Updated ends the drag.
  _isDraging = false;
  GameManager::SetWaitingToTap(-1);
}

// Follows the same phases as OnDrag; the stored distance has an effect only where the update
// allows pinch zoom.
void BattleCameraEntity::OnPinch(const engine::PinchGesture& gesture) {
  if (gesture.phase == engine::GesturePhase::Started) {
    _isPinching = true;
    return;
  }
  if (!_isPinching) return;
  if (gesture.phase == engine::GesturePhase::Updated) {
    _pinchDelta = gesture.deltaDistance;
    return;
  }
  _isPinching = false;
  GameManager::SetWaitingToTap(-1);
}

void BattleCameraEntity::OnTap(const engine::TapGesture& gesture) {
  // Taps matter only while the player chooses the target, and one on the interface must not reach
  // the ground behind it.
  if (aimTargetType != Aim::PlayerCustomize || UtilsSystem()->ClickIsOverUi() || GameManager::WaitingToTap) return;
  engine::Camera* camera = CacheSystem()->Camera3D();
  if (!camera) return;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay({gesture.position.x, gesture.position.y, 0});
  // The mask lets the ray pass through cars to the ground; a miss changes nothing.
  if (engine::Physics::Raycast(ray, hit, MAX_CAMERA_RAYCAST_DIS, engine::LayerMask::GetMask({"Plane"})))
    ChangeAimPoint(hit.point, 0);
}
