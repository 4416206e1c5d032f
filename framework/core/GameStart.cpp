#include "framework/core/GameStart.h"

#include "devtools/DeveloperTools.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "screens/LoginUISystem.h"

void GameStart::OnWake() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->AddSystem<BeginnerGuideSystem>();
  gm->ShowUISystem<LoginUISystem>();
  if (ClientSettings::Current().developerTools) AddDeveloperTools(gm);
}
