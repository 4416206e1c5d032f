#pragma once
// A light direction that turns with its character: each frame the direction,
// turned by the object's yaw, goes to the "_LightDir" of its children's
// skinned meshes (their shared material, so every user of it sees the change).
#include "engine/math/Math.h"
#include "framework/core/ZmBehaviour.h"

class RoleLight : public ZmBehaviour {
 public:
  /// The light direction in the character's unturned frame.
  engine::Vector3 lightDir;
  /// Rows (cos a, 0, sin a, -p.x), (0, 1, 0, -p.y), (-sin a, 0, cos a, -p.z), (0, 0, 0, 0).
  engine::Matrix4x4 lightRotMat = Zero();

  void ZmUpdate() override;
  /// The matrix of the object's yaw a (degrees x 3.14 / 180) and position p.
  void CalculateLightRotMatrix();

 private:
  static engine::Matrix4x4 Zero() {
    engine::Matrix4x4 m;
    for (auto& row : m.m)
      for (float& v : row) v = 0;
    return m;
  }
};
