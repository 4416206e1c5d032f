#pragma once
// A test scene's camera that shows the parts of a car: it glides between named
// viewpoints (children of the scene object "GameObject", each with a child
// "pos") along an arc, orbits its look-at point while dragged, keeps its
// elevation between 10 and 80 degrees and follows its wanted position with
// smoothing. Eight immediate-mode buttons pick the viewpoints.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "framework/core/ZmBehaviour.h"
#include "lobby/CameraOrbit.h"

// The glide between viewpoints is CameraOrbit's, whose fields are this camera's own.
class CameraTest : public ZmBehaviour, protected CameraOrbit {
 public:
  ~CameraTest() override;
  void ZmInit() override;
  void ZmUpdate() override;
  void ZmOnDestroy() override;
  void OnLateFrame() override;

  void ChangeTo(const engine::Vector3& target, const engine::Vector3& pos, float allMoveTime, bool isChangeToZero);
  void ChangeToZero();
  void OnDrag(const engine::DragGesture& drag);
  void ResizeGUIMatrix();
  /// One GUI pass: the viewpoint buttons.
  void OnGUI();

  engine::Vector3 NowTargetPos() const { return _nowTargetPos; }
  engine::Vector3 NowOffset() const { return _nowOffset; }
  bool IsInMovePosProcess() const { return _isInMovePosProcess; }
  bool IsDraging() const { return _isDraging; }
  void SetDragDelta(engine::Vector2 d) { _dragDelta = d; }

 private:
  engine::Handle<engine::GameObject> _parent;
  std::map<std::string, engine::Vector3> _targetDic, _posDic;
  engine::Vector3 _lastPosition;
  engine::Vector2 _dragDelta;
  bool _isDraging = false;
  float _dragMoveSpeed = 10;
  float _maxAngle = 80;
  float _minAngle = 10;
  float _smoothing = 10;
  float _radius = 6;
  engine::Handle<engine::DragRecognizer> recognizer_;
  engine::Delegate<void(const engine::DragGesture&)> subscription_;
  int passId_ = 0;
};

/// Registers "CameraTest" with the template loader.
void RegisterCameraTestKind();
