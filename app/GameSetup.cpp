/*
 * Gathers the registrations of the folders into one call and hooks the developer tools into the
 * login scene's start. Both functions only prepare: the kinds and the stored step take effect when
 * scenes load later.
 */
#include "app/GameSetup.h"

#include "battle/BattleKinds.h"
#include "devtools/DeveloperTools.h"
#include "engine/physics/Physics.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/GameLayers.h"
#include "framework/core/GameStart.h"
#include "framework/core/RegisterFrameworkKinds.h"
#include "guide/GuideKinds.h"
#include "lobby/LobbyKinds.h"
#include "screens/ScreenKinds.h"
#include "vehicle/VehicleKinds.h"

void RegisterGameKinds() {
  RegisterFrameworkKinds();
  RegisterVehicleKinds();
  RegisterScreenKinds();
  RegisterLobbyKinds();
  RegisterGuideKinds();
  // The layers that taps and the guide cast rays against.
  engine::LayerMask::SetLayerName(kUiLayer, "UI");
  // Masks are built from these strings; BattleCameraEntity::OnTap asks for "Plane", so a name
  // changed here must change there too.
  engine::LayerMask::SetLayerName(kPlaneLayer, "Plane");
  engine::LayerMask::SetLayerName(kCarLayer, "Car");
  engine::LayerMask::SetLayerName(kLobbyObjectLayer, "LobbyObject");
  engine::LayerMask::SetLayerName(kEnemyCarLayer, "EnemyCar");
  RegisterBattleKinds();
  RegisterDevtoolsKinds();
}

// The option is read inside the step, at each start, so it counts even if it is set after this
// call.
void StartDeveloperToolsWithLogin() {
  GameStart::SetClientStep([](GameManager* gm) {
    if (ClientSettings::Current().developerTools) AddDeveloperTools(gm);
  });
}
