#include "devtools/DeveloperTools.h"

#include <velmoran/BuildSettings.h>

#include "devtools/GMUISystem.h"

#if VELMORAN_DEVELOPER
#include "devtools/Debugger.h"
#include "devtools/TestPrintPos.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"

void RegisterDevtoolsKinds() {
  engine::ComponentRegistry::RegisterKind<TestPrintPos>("TestPrintPos");
  RegisterDebuggerKinds();
}

void AddDeveloperTools(GameManager* gm) {
  if (!gm) return;
  if (!engine::World::FindByName("Debugger")) engine::GameObject::Create("Debugger")->AddComponent<Debugger>();
}

#else

void RegisterDevtoolsKinds() {}
void AddDeveloperTools(GameManager*) {}
bool GMUISystem::IsOutPutBattleHpChange() { return false; }

#endif
