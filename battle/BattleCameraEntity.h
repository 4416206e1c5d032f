#pragma once
// The battle camera: it keeps an offset from a look-at point that follows the
// scene centre, a camp or all cars; the offset is zoomed to keep the cars in
// view or by pinching, orbited by dragging or swung to watch both camps from
// the side. A first-person mode rides on the player's car. The level script
// chooses the modes; the camera view on the 3D camera drives the updates.
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "framework/core/BaseEntity.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BattleCameraView;
class BattleSystem;

enum class BattleCameraEntity_AimTargetType : int {
  Invaild = 0,
  SceneCenter = 1,
  MyCar = 2,
  EnemyCar = 3,
  PlayerCustomize = 4,
  PlayersCenter = 5,
  FollowSystem = 99,
};

enum class BattleCameraEntity_DragScreenType : int {
  Invaild = 0,
  RotateAroundPoint = 1,
  Panning = 2,
  RotateAroundSelf = 3,
};

class BattleCameraEntity : public BaseEntity {
 public:
  /// How far a tap's ray looks for the ground, world units.
  static constexpr float MAX_CAMERA_RAYCAST_DIS = 50;
  // The box the free camera stays in.
  static constexpr float MinXCamera = -17, MaxXCamera = 17;
  static constexpr float MinYCamera = 3, MaxYCamera = 28;
  static constexpr float MinZCamera = -24, MaxZCamera = 24;

  /// Places the 3D camera at its battle preset and binds the gestures of its view.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Unbinds the gesture handlers.
  void OnDestroy() override;

  /// Starts the camera moving toward the look-at point of its aim type.
  void InitCameraMove();
  /// A new look-at point; isInit 1 corrects the rotation only when isNeedCorrectRot.
  void ChangeAimPoint(const engine::Vector3& target, int isInit);
  /// One camera update (called by the view on the fixed step or the frame, by the time scale).
  void UpdateCamera();
  /// The position clamped to the free-camera box.
  static engine::Vector3 LimitBattleCamera(const engine::Vector3& position);

  void OnDrag(const engine::DragGesture& gesture);
  void OnPinch(const engine::PinchGesture& gesture);
  void OnTap(const engine::TapGesture& gesture);

  // ---- links ----
  engine::Handle<BattleCameraView> _battleCameraView;
  std::weak_ptr<BattleSystem> _battleSystem;
  /// The 3D camera's object (its transform is what moves).
  engine::Handle<engine::GameObject> _cameraTrans;
  /// The player's car body object (first-person mode), taken once.
  engine::Handle<engine::GameObject> _myCarTrans;

  // ---- modes ----
  BattleCameraEntity_AimTargetType aimTargetType = BattleCameraEntity_AimTargetType::Invaild;
  BattleCameraEntity_DragScreenType dragScreenType = BattleCameraEntity_DragScreenType::Invaild;
  bool canPinchZoom = false;
  bool isAutoZoom = false;
  bool isNeedCorrectRot = false;
  bool isAutoRotationZoom = true;
  bool isFirstPlayerCamera = false;
  bool isCameraCanMove = false;
  float smoothing = 10;

  // ---- stepping ----
  bool isUesdFixedUpdate = true;
  /// Seconds of the present update.
  float _deltaTime = 0;

  // ---- geometry (world units) ----
  /// Camera position minus the look-at point.
  engine::Vector3 _offset;
  engine::Vector3 _lookAtPoint, _newLookAtPoint, _lastLookAtPoint, _lastPosition;
  /// The panned shift of the look-at point (cleared by a new aim point).
  engine::Vector3 _panOffset;

  // ---- rotation correction ----
  bool _needCorrectRotation = true;
  float _lerpTime = 0;
  float _lerpTimeCount = 0;
  float correctRotationSpeed = 0.5f;
  engine::Quaternion _startRotation, _lookatRotation;

  // ---- pinch ----
  bool _isPinching = false;
  /// Pixels the fingers moved apart in the last update.
  float _pinchDelta = 0;
  float pinchFactor = 0.02f;
  engine::Vector3 _pinchDeltaVector3;
  float maxOffsetDis = 30;
  float minOffsetDis = 2;

  // ---- drag ----
  bool _isDraging = false;
  /// Pixels of the last update.
  engine::Vector2 _dragDelta;
  engine::Vector3 _dragDeltaVector3;
  float moveSpeed = 10;
  /// Elevation limits of the orbit, degrees.
  float maxAngle = 80;
  float minAngle = 5;
  float rotSpeedX = 24;
  float rotSpeedY = 24;
  float _dragX = 0;
  float _dragCountX = 0;
  float _sideA = 0, _sideB = 0;
  float _xzAngle = 0;

  // ---- automatic zoom and rotation ----
  float _autoZoomPlayersDistance = 0;
  /// Degrees above the side view.
  float autoZoomRecoverAngle = 40;
  float _autoZoomRecoverNeedMoveAngle = 0;
  float maxLengthBetweenPlayers = 10;
  int _reverse = 1;
  engine::Vector3 _lastEnterVector3;
  bool _isFirstEnter = true;
  bool _isFirstExit = true;
  engine::Vector3 _vectorBetweenPlayers, _verticalWithUpAndVectorBetweenPlayer, _playersCenter, _cameraVector3,
      _cameraRotationAxis;

  // ---- first person ----
  engine::Vector3 _myCarFirstCameraPos;
  engine::Quaternion _lastFirstCameraRot;

 private:
  void UpdateFirstPersonCamera();
  void UpdateNormalCamera();
  void AutoRotate(float dt);
  /// The look-at point of the aim type; false for the types that keep the current one.
  bool AimPoint(engine::Vector3& point) const;
  void BindGestures(bool bind);
  bool gesturesBound_ = false;
};
