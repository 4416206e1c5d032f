#pragma once
// The lobby's 3D camera: each screen sets its mode and drag settings and swings
// it to the screen's preset (target point, camera position, field of view) in
// one smooth turn and zoom; between moves a drag orbits it about its target; a
// tap is cast into the scene and routed by mode and layer to the main screen
// (garage or chest screen) or the garage, then reported to the guide.
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "framework/core/BaseEntity.h"
#include "framework/core/ZmBehaviour.h"
#include "lobby/CameraOrbit.h"

class BaseSystem;
class LobbyCameraView;
class ZmTweenFieldOfView;
namespace engine {
class Camera;
}

// The move to a preset is CameraOrbit's, whose fields are this camera's own.
class LobbyCameraEntity : public BaseEntity, protected CameraOrbit {
 public:
  enum class LobbyCameraType { NULL_ = 0, MainUi = 1, AssmelyUi = 2, QuickMatchUi = 3, LootUi = 4, TournamentUi = 5 };
  using OnDragHandler = engine::Delegate<void(const engine::DragGesture&)>;
  using OnTapHandler = engine::Delegate<void(const engine::TapGesture&)>;
  using OnCameraMoveEnd = ZmBehaviour::VoidDelegate;

  /// How far a tap ray reaches, in metres.
  static constexpr float kTapRayLength = 30.0f;

  /// Takes the 3D camera, hands itself to the camera's view, faces the target and keeps the
  /// distance to it as the orbit distance, subscribes to the camera's drag and tap recognisers.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Unsubscribes from the recognisers and leaves the camera's view without an entity.
  void OnDestroy() override;

  /// Sets every setting of a screen.
  void InitCamera(LobbyCameraType type, const std::shared_ptr<BaseSystem>& usedSystem, bool isCanMove,
                  engine::GameObject* needOffsetTrans, float dragMoveSpeed, float minAngle, OnDragHandler onDrag,
                  OnTapHandler onTap, float limitXMoveSpeed, bool isLockY);
  /// A screen with its own handlers: no pivot, drag speed 10, minimum angle 3, no X limit, Y free.
  void InitCamera(LobbyCameraType type, const std::shared_ptr<BaseSystem>& usedSystem, OnDragHandler onDrag,
                  OnTapHandler onTap, bool isCanMove);
  /// A screen that orbits without handlers.
  void InitCamera(LobbyCameraType type, const std::shared_ptr<BaseSystem>& usedSystem, float limitXMoveSpeed,
                  bool isLockY, engine::GameObject* needOffsetTrans, float dragMoveSpeed, float minAngle);

  /// Starts a move to the target and camera position over allMoveTime seconds; a move with
  /// isChangeToZero does not snap onto its end pose.
  void ChangeTo(const engine::Vector3& target, const engine::Vector3& pos, bool isChangeToZero, float allMoveTime);
  /// The same, with the field of view tweened to the screen-shape rate times toFieldOfView over
  /// the same time; onCameraMoveEnd runs once when that tween ends.
  void ChangeTo(const engine::Vector3& target, const engine::Vector3& pos, float toFieldOfView, float allMoveTime,
                bool isChangeToZero, OnCameraMoveEnd onCameraMoveEnd = {});
  /// A quick move (0.2 s) onto the garage's look-at point at the orbit radius.
  void ChangeToZero();
  /// The frame's move, orbit and follow; run by the camera's view.
  void UpdateCamera();
  /// Keeps the camera's position of this frame; run by the view after all frame work.
  void LateUpdateCamera();
  void OnDrag(const engine::DragGesture& gesture);
  void OnTap(const engine::TapGesture& gesture);
  void NowTargetPos(const engine::Vector3& target) { _nowTargetPos = target; }

  // Read access for the screens and tests.
  LobbyCameraType CameraType() const { return _lobbyCameraType; }
  std::shared_ptr<BaseSystem> UsedSystem() const { return _usedSystem.lock(); }
  bool IsInMove() const { return _isInMovePosProcess; }
  bool IsDragging() const { return _isDraging; }
  engine::Vector3 CurrentTarget() const { return _nowTargetPos; }
  float OrbitDistance() const { return _endOffset; }
  engine::Camera* Camera() const;

  int TapRecogmizableLayersMask = 0;
  int CurrentLayerMask = 0;
  /// The garage's look-at point on the shown car.
  engine::Vector3 dragLookAtTarget;
  /// The orbit radius of the garage's framing.
  float radius = 7;

 private:
  engine::Handle<engine::GameObject> _cameraTransform;
  bool _isCanMove = false;
  LobbyCameraType _lobbyCameraType = LobbyCameraType::NULL_;
  /// The screen that uses the camera (not owned: a removed screen leaves the camera unused).
  std::weak_ptr<BaseSystem> _usedSystem;
  engine::Handle<engine::GameObject> _needOffsetTrans;
  engine::Vector3 _needOffset;
  OnDragHandler onDragHandler;
  OnTapHandler onTapHandler;
  engine::Vector2 _dragDelta;
  bool _isDraging = false;
  float _dragMoveSpeed = 10, _maxAngle = 70, _minAngle = 10, _smoothing = 10;
  float _limitXMoveSpeed = -1;
  bool _isLockY = false;
  engine::Vector3 _lastPosition;
  engine::Handle<ZmTweenFieldOfView> _tweenFieldOfView;
  engine::Handle<LobbyCameraView> _lobbyCameraView;
  engine::Delegate<void(const engine::DragGesture&)> dragSubscription_;
  engine::Delegate<void(const engine::TapGesture&)> tapSubscription_;
};
