/*
 * Looks the renderer up once at start; each update advances both offsets before checking for it,
 * so they keep growing even while there is no renderer or material to write to.
 */
#include "battle/UVScrollerAndAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

void UVScrollerAndAnimator::ZmStart() { m_renderer = gameObject()->GetComponent<engine::Renderer>(); }

void UVScrollerAndAnimator::ZmUpdate() {
  const float dt = engine::Engine::DeltaTime();
  m_timeWentY += dt * speedY;
  m_timeWentX += dt * speedX;
  engine::Renderer* r = m_renderer.Get();
  if (!r) return;
  engine::Material* m = r->GetMaterial();
  if (!m) return;
  m->SetTextureOffset(UVName, {m_timeWentX, m_timeWentY});
  m->SetTextureScale(UVName, {1 / tileX, 1 / tileY});
}
