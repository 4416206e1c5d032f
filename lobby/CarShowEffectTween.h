#pragma once
// The appear and disappear effect of a car, on its body object: a sweep of a
// clip height ("_MaskYOffset") through the materials of every renderer under
// the body, in the body's own frame ("_ObjectToMyWorld"). At -0.7 the whole car
// is clipped away, at 1.5 it is whole. The car's particle effects are off while
// a sweep runs. Materials without "_MaskYOffset" are left alone.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "framework/tween/ZmTweener.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class CarShowEffectTween : public ZmTweener {
 public:
  using OnCarTweenFinish = ZmBehaviour::VoidDelegate;

  static constexpr const char* kMaskYOffset = "_MaskYOffset";
  static constexpr const char* kObjectToMyWorld = "_ObjectToMyWorld";
  /// The clip heights of the hidden and the whole car.
  static constexpr float kHiddenHeight = -0.7f;
  static constexpr float kShownHeight = 1.5f;
  /// Seconds of the show and the hide sweep.
  static constexpr float kShowDuration = 0.65f;
  static constexpr float kHideDuration = 0.45f;

  /// Once, when the object starts: collects the active particle effects (switched off), the
  /// materials, and clips the car away until a Show runs; then the tween's own first update.
  void Start() override;
  /// Recomputes the matrix on the swept materials, then value = from blended to `to` by factor.
  void OnUpdate(float factor, bool isFinished) override;

  /// Sweeps from hidden to whole in 0.65 s; at the end the effects come back, then the callback.
  void Show(OnCarTweenFinish onCarTweenFinish = {});
  /// Sweeps from whole to hidden in 0.45 s; at the end the effects come back, then the callback.
  void Hide(OnCarTweenFinish onCarTweenFinish = {});
  void SetBodyEffectActive(bool isEnable);

  float value() const { return _clipSlider; }
  /// Stores the height and writes it to every material that has "_MaskYOffset".
  void SetValue(float v);
  /// Takes every renderer under the object (its own included) and its material instance.
  void Init();
  /// The object's frame: its world yaw turned by -3.14/180 per degree and its world position.
  void CalculateReflectionMatrix(engine::Matrix4x4& matrix) const;

  engine::Matrix4x4 reflection = ZeroMatrix();
  float from = kHiddenHeight;
  float to = kShownHeight;

  /// The materials of the collected renderers still alive (each renderer's own instance).
  std::vector<engine::Material*> Materials() const;
  /// The particle effect objects, switched off during a sweep.
  const std::vector<engine::Handle<engine::GameObject>>& EffectObjects() const { return _effectGos; }

 private:
  static engine::Matrix4x4 ZeroMatrix();
  void Sweep(float fromHeight, float toHeight, float seconds, OnCarTweenFinish onCarTweenFinish);
  void ApplyReflection();

  float _clipSlider = 1.2f;
  std::vector<engine::Handle<engine::Renderer>> _grandMeshRender;
  std::vector<engine::Handle<engine::GameObject>> _effectGos;
  bool _collected = false;
};
