#pragma once
// What the orbiting cameras (the lobby camera and the developers' part camera) share: the turn
// about an axis, and the glide to a new look-at point and camera position, which swings the
// offset from the look-at point along an arc while its length moves from the start distance to
// the end distance.
#include <algorithm>

#include "engine/math/Math.h"

/// Turns v about axis by degrees; a (near) zero axis or angle leaves it as it is.
inline engine::Vector3 TurnAbout(const engine::Vector3& v, float degrees, const engine::Vector3& axis) {
  if (axis.SqrMagnitude() < 1e-12f || degrees == 0.0f) return v;
  return engine::Quaternion::AngleAxis(degrees, axis.Normalized()) * v;
}

/// The glide's state, inherited by each orbiting camera as fields of its own.
class CameraOrbit {
 protected:
  /// Starts a move of the camera, now at cameraPos, to look at target from pos over allMoveTime
  /// seconds; a move with isChangeToZero does not snap onto its end pose.
  void ChangeOrbitTo(const engine::Vector3& cameraPos, const engine::Vector3& target, const engine::Vector3& pos,
                     float allMoveTime, bool isChangeToZero) {
    _fromTargetPos = _nowTargetPos;
    _fromPos = cameraPos;
    _endTargetPos = target;
    _endPos = pos;
    _needMoveAngle = engine::Vector3::Angle(_fromTargetPos - _fromPos, _endTargetPos - _endPos);
    _axis = engine::Vector3::Cross(_fromPos - _endPos, _fromPos - _nowTargetPos);
    _startOffset = engine::Vector3::Distance(_fromPos, _nowTargetPos);
    _endOffset = engine::Vector3::Distance(_endPos, _endTargetPos);
    _allMoveTime = allMoveTime;
    _nowMoveTime = 0;
    _lastLerpAngle = 0;
    _isChangeToZero = isChangeToZero;
    _isInMovePosProcess = true;
  }

  /// One frame of dt seconds of the running move (none: nothing), the camera now at cameraPos.
  void StepOrbitMove(float dt, const engine::Vector3& cameraPos) {
    if (!_isInMovePosProcess) return;
    _nowMoveTime += dt;
    const float k = _allMoveTime > 0 ? std::clamp(_nowMoveTime / _allMoveTime, 0.0f, 1.0f) : 1.0f;
    const float angle = _needMoveAngle * k;
    const float distance = _startOffset + (_endOffset - _startOffset) * k;
    _nowOffset = TurnAbout(_nowOffset.Normalized() * distance, angle - _lastLerpAngle, _axis);
    _nowTargetPos = engine::Vector3::Lerp(_fromTargetPos, _endTargetPos, k);
    _axis = engine::Vector3::Cross(_endTargetPos - _endPos, cameraPos - _nowTargetPos);
    _lastLerpAngle = angle;
    if (_nowMoveTime >= _allMoveTime) {
      if (!_isChangeToZero) {
        _nowOffset = _endPos - _endTargetPos;
        _nowTargetPos = _endTargetPos;
      }
      _isInMovePosProcess = false;
    }
  }

  /// A move is running.
  bool _isInMovePosProcess = false;
  /// The running move does not snap onto its end pose.
  bool _isChangeToZero = false;
  engine::Vector3 _fromTargetPos, _fromPos, _nowTargetPos, _endTargetPos, _endPos;
  float _startOffset = 0, _endOffset = 0;
  /// The camera's position minus its look-at point.
  engine::Vector3 _nowOffset;
  /// Degrees.
  float _needMoveAngle = 0, _lastLerpAngle = 0;
  engine::Vector3 _axis = engine::Vector3::Up();
  float _nowMoveTime = 0, _allMoveTime = 1;
};
