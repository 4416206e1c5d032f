/*
 * Rebuilds the yaw matrix before applying it to lightDir, so a turn of the object reaches the
 * materials in the same update.
 */
#include "battle/RoleLight.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Render.h"

void RoleLight::CalculateLightRotMatrix() {
  const engine::Transform& t = transform();
  // Pi taken as 3.14, as the shaders were tuned with.
  const float a = t.EulerAngles().y * 3.14f / 180;
  const engine::Vector3 p = t.Position();
  const float c = std::cos(a), s = std::sin(a);
  // At a yaw of 90 degrees c is about 0 and s about 1, so a lightDir of (0, 0, 1) becomes about
  // (1, 0, 0).
  const float rows[4][4] = {{c, 0, s, -p.x}, {0, 1, 0, -p.y}, {-s, 0, c, -p.z}, {0, 0, 0, 0}};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) lightRotMat.m[r][k] = rows[r][k];
}

void RoleLight::ZmUpdate() {
  CalculateLightRotMatrix();
  // A direction: the translation column drops out.
  const engine::Vector3 d = lightRotMat.MultiplyVector(lightDir);
  for (engine::Transform* child : transform().Children())
    if (auto* skin = child->gameObject()->GetComponent<engine::SkinnedMeshRenderer>())
      if (skin->sharedMaterial) skin->sharedMaterial->SetVector("_LightDir", {d.x, d.y, d.z, 0});
}
