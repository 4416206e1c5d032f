/*
 * Sweeps a height through the materials of an object and its children to show or hide a body, with
 * its particle effects off meanwhile. Start gathers the effects and renderers once; Show and Hide
 * then set the range and duration and restart the tween. Each update writes the blended height and
 * a fresh matrix to the materials that have the mask property, and the finish callback turns the
 * effects on again.
 */
#include "lobby/CarShowEffectTween.h"

#include <cmath>

#include "engine/render/Render.h"

engine::Matrix4x4 CarShowEffectTween::ZeroMatrix() {
  engine::Matrix4x4 m;
  for (auto& row : m.m)
    for (float& cell : row) cell = 0;
  return m;
}

void CarShowEffectTween::Start() {
  // The setup runs once; a repeated Start would otherwise put the body back to its hidden height.
  if (!_collected) {
    _collected = true;
    _effectGos.clear();
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
      engine::GameObject* go = ps->gameObject();
      _effectGos.emplace_back(go);
    }
    for (auto& go : _effectGos)
      if (go) go->SetActive(false);
    CalculateReflectionMatrix(reflection);
    Init();
    for (engine::Material* m : Materials()) {
      if (!m->HasProperty(kMaskYOffset)) continue;
      m->SetFloat(kMaskYOffset, kHiddenHeight);
      m->SetMatrix(kObjectToMyWorld, reflection);
    }
  }
  ZmTweener::Start();
}

void CarShowEffectTween::OnUpdate(float factor, bool) {
  // The matrix is renewed on each update because the object may have moved or turned since the
  // last one.
  ApplyReflection();
  SetValue((1 - factor) * from + factor * to);
}

void CarShowEffectTween::ApplyReflection() {
  const std::vector<engine::Material*> materials = Materials();
  bool any = false;
  // Without a material that has the property, the matrix need not be computed.
  for (engine::Material* m : materials) any = any || m->HasProperty(kMaskYOffset);
  if (!any) return;
  CalculateReflectionMatrix(reflection);
  for (engine::Material* m : materials)
    if (m->HasProperty(kMaskYOffset)) m->SetMatrix(kObjectToMyWorld, reflection);
}

void CarShowEffectTween::Show(OnCarTweenFinish onCarTweenFinish) {
  Sweep(kHiddenHeight, kShownHeight, kShowDuration, std::move(onCarTweenFinish));
}

void CarShowEffectTween::Hide(OnCarTweenFinish onCarTweenFinish) {
  Sweep(kShownHeight, kHiddenHeight, kHideDuration, std::move(onCarTweenFinish));
}

void CarShowEffectTween::Sweep(float fromHeight, float toHeight, float seconds, OnCarTweenFinish onCarTweenFinish) {
  SetBodyEffectActive(false);
  from = fromHeight;
  to = toHeight;
  duration = seconds;
  // The callback holds a handle, not a bare pointer, as the component may be gone when it runs. In
  // that case the effects are left alone, but the caller's callback is still called.
  engine::Handle<CarShowEffectTween> self(this);
  // A new sweep replaces the callback of one still running.
  SetOnFinished(FinishEntry{ZmBehaviour::VoidDelegate::FromFunction([self, onCarTweenFinish] {
                              if (CarShowEffectTween* tween = self.Get()) tween->SetBodyEffectActive(true);
                              if (onCarTweenFinish) onCarTweenFinish();
                            }),
                            true});
  ResetToBeginning();
  PlayForward();
}

void CarShowEffectTween::SetBodyEffectActive(bool isEnable) {
  for (auto& go : _effectGos)
    if (engine::GameObject* g = go.Get()) g->SetActive(isEnable);
}

void CarShowEffectTween::SetValue(float v) {
  _clipSlider = v;
  for (engine::Material* m : Materials())
    if (m->HasProperty(kMaskYOffset)) m->SetFloat(kMaskYOffset, v);
}

void CarShowEffectTween::Init() {
  _grandMeshRender.clear();
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    r->GetMaterial();  // the renderer's own instance from now on
    _grandMeshRender.emplace_back(r);
  }
}

std::vector<engine::Material*> CarShowEffectTween::Materials() const {
  // Read through the renderers: a part removed meanwhile takes its renderer and material along.
  std::vector<engine::Material*> out;
  for (const auto& r : _grandMeshRender)
    if (engine::Renderer* renderer = r.Get())
      if (engine::Material* m = renderer->GetMaterial()) out.push_back(m);
  return out;
}

void CarShowEffectTween::CalculateReflectionMatrix(engine::Matrix4x4& matrix) const {
  const engine::Transform& t = gameObject()->transform();
  // Only the turn about the y axis is used, negated and in radians. A yaw of 90 gives -1.57, so
  // m[0][0] is nearly 0, m[0][2] about -1 and m[2][0] about 1.
  const float a = t.EulerAngles().y * -3.14f / 180.0f;
  const engine::Vector3 p = t.Position();
  matrix = ZeroMatrix();
  matrix.m[0][0] = std::cos(a);
  matrix.m[0][2] = std::sin(a);
  matrix.m[0][3] = -p.x;
  matrix.m[1][1] = 1;
  matrix.m[1][3] = -p.y;
  matrix.m[2][0] = -std::sin(a);
  matrix.m[2][2] = std::cos(a);
  matrix.m[2][3] = -p.z;
  matrix.m[3][3] = 1;
}
