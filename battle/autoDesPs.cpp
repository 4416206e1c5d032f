/*
 * Reads the first particle system's times once at start and schedules the destruction by delayed
 * calls, so nothing is polled later.
 */
#include "battle/autoDesPs.h"

#include "engine/core/GameObject.h"
#include "engine/render/Render.h"

void autoDesPs::ZmStart() {
  if (auto* ps = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
    maxLife = ps->startLifetime;
    psDur = ps->duration;
    pscount = static_cast<float>(ps->particleCount);
    psdelay = ps->startDelay;
  }
  // A delay of 0.5, a lifetime of 2 and a duration of 1 give 3.5 seconds.
  myTime = psdelay + (maxLife + psDur);
  if (!autodesPs)
    Invoke(VoidDelegate(this, &autoDesPs::DestroySelf), destroy);
  else if (pscount == 0)
    // Particles already alive leave the object in place (the effect then lives on).
    Invoke(VoidDelegate(this, &autoDesPs::DestroySelf), myTime);
  // Independent of autodesPs, and it waits myTime, not destroy.
  if (destroyRoot) Invoke(VoidDelegate(this, &autoDesPs::DestroyRoot), myTime);
}

void autoDesPs::DestroySelf() { engine::GameObject::Destroy(gameObject()); }

void autoDesPs::DestroyRoot() { engine::GameObject::Destroy(transform().Root()->gameObject()); }
