#include "framework/core/RegisterFrameworkKinds.h"

#include "engine/audio/Audio.h"
#include "engine/input/Gestures.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/render/Render.h"
#include "devtools/TestPrintPos.h"
#include "engine/resources/Resources.h"
#include "framework/core/ColliderListener.h"
#include "framework/core/GameStart.h"
#include "framework/ui/ZmUiKinds.h"
#include "screens/ScreenKinds.h"
#include "vehicle/AutoSetPosition.h"

void RegisterFrameworkKinds() {
  engine::RegisterRenderKinds();
  engine::RegisterAudioKinds();
  engine::RegisterPhysicsKinds();
  engine::RegisterInputKinds();
  RegisterZmUiKinds();  // the engine toolkit kinds too
  engine::ComponentRegistry::RegisterKind<GameStart>("GameStart");
  engine::ComponentRegistry::RegisterKind<ColliderListener>("ColliderListener");
  RegisterVehicleKinds();
  RegisterScreenKinds();
  RegisterDevtoolsKinds();
}
