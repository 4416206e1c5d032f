#pragma once
// Headless rendering state: what the game sets and tests read. Nothing is drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/resources/Assets.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  int depth = 0;
  Color backgroundColor = Color::Black();

  /// The enabled camera tagged "MainCamera", else nullptr.
  static Camera* Main();
  /// Screen aspect (width / height) from the device screen.
  static float Aspect();
  /// World point to screen pixels (x right, y up from the bottom-left; z = distance along forward).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// Screen pixels with z = distance to world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// The ray from the camera through a screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;
};

/// A mesh renderer: its shared material and, once written, its own copy.
class Renderer : public Component {
 public:
  bool enabled = true;
  /// The material this renderer uses (shared until written through Material()).
  std::shared_ptr<Material> sharedMaterial;
  /// This renderer's own material: copied from the shared one on first use.
  Material* GetMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial = std::move(m); ownsMaterial_ = false; }
  /// Every material slot (the first is the main material).
  std::vector<std::shared_ptr<Material>> materials;

 private:
  bool ownsMaterial_ = false;
};

/// A particle system: records plays so tests can read them.
class ParticleSystem : public Component {
 public:
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  void Play() { playing_ = true; ++playCount_; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return playCount_; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

/// Shader keywords switched on for every material.
class ShaderGlobals {
 public:
  static void EnableKeyword(const std::string& k);
  static void DisableKeyword(const std::string& k);
  static bool IsKeywordEnabled(const std::string& k);
};

/// Registers the render component kinds with the template loader.
void RegisterRenderKinds();

}  // namespace engine
