#include "screens/LoginUISystem.h"

#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"

void LoginUISystem::Init() {
  panel = DynamicLoadObject(ClientConstData::LoginUI, nullptr, std::nullopt, true);
  ShowUISystem();
}

void LoginUISystem::ShowUISystem() {
  if (panel) panel->SetActive(true);
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback("LoginUISystem", "");
}

void LoginUISystem::HideUISystem() {
  if (panel) panel->SetActive(false);
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback("LoginUISystem", "");
}

void LoginUISystem::OnDestroy() {
  if (panel) engine::GameObject::Destroy(panel.Get());
}
