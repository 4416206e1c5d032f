#include "framework/core/RegisterFrameworkKinds.h"

#include "battle/BattleKinds.h"
#include "devtools/DeveloperTools.h"
#include "engine/audio/Audio.h"
#include "engine/input/Gestures.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/ColliderListener.h"
#include "framework/core/GameStart.h"
#include "framework/ui/ZmUiKinds.h"
#include "guide/GuideKinds.h"
#include "lobby/LobbyKinds.h"
#include "screens/ScreenKinds.h"
#include "vehicle/AutoSetPosition.h"

void RegisterFrameworkKinds() {
  engine::RegisterRenderKinds();
  engine::RegisterAudioKinds();
  engine::RegisterPhysicsKinds();
  engine::RegisterInputKinds();
  engine::RegisterNavigationKinds();
  RegisterZmUiKinds();  // the engine toolkit kinds too
  engine::ComponentRegistry::RegisterKind<GameStart>("GameStart");
  engine::ComponentRegistry::RegisterKind<ColliderListener>("ColliderListener");
  RegisterVehicleKinds();
  RegisterScreenKinds();
  RegisterLobbyKinds();
  RegisterGuideKinds();
  // The layers that taps and the guide cast rays against.
  engine::LayerMask::SetLayerName(kUiLayer, "UI");
  engine::LayerMask::SetLayerName(kPlaneLayer, "Plane");
  engine::LayerMask::SetLayerName(kCarLayer, "Car");
  engine::LayerMask::SetLayerName(kLobbyObjectLayer, "LobbyObject");
  engine::LayerMask::SetLayerName(kEnemyCarLayer, "EnemyCar");
  RegisterBattleKinds();
  RegisterDevtoolsKinds();
}
