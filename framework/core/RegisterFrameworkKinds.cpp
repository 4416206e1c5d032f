/*
 * Fills the component registry in one pass: the engine's kinds, then the UI kinds, then the two
 * behaviours named here.
 */
#include "framework/core/RegisterFrameworkKinds.h"

#include "engine/audio/Audio.h"
#include "engine/input/Gestures.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/ColliderListener.h"
#include "framework/core/GameStart.h"
#include "framework/ui/ZmUiKinds.h"

void RegisterFrameworkKinds() {
  engine::RegisterRenderKinds();
  engine::RegisterAudioKinds();
  engine::RegisterPhysicsKinds();
  engine::RegisterInputKinds();
  engine::RegisterNavigationKinds();
  RegisterZmUiKinds();  // the engine toolkit kinds too
  // The string is the name the kind is registered under, so it has to stay the same when the class
  // is renamed.
  engine::ComponentRegistry::RegisterKind<GameStart>("GameStart");
  engine::ComponentRegistry::RegisterKind<ColliderListener>("ColliderListener");
}
