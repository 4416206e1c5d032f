/*
 * Reports the screen's showing and hiding to the beginner guide under one shared name, and does
 * nothing when there is no game manager.
 */
#include "screens/FactoryUISystem.h"

#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"

namespace {
constexpr const char* kClassName = "FactoryUISystem";
}

void FactoryUISystem::ShowUISystem() {
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

void FactoryUISystem::HideUISystem() {
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}
