/*
 * Brings up the login scene through the manager, then runs a step held in one static slot, which
 * must be filled before the wake to count.
 */
#include "framework/core/GameStart.h"

#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "screens/LoginUISystem.h"

namespace {

GameStart::ClientStep& ClientStepSlot() {
  static GameStart::ClientStep step;
  return step;
}

}  // namespace

void GameStart::SetClientStep(ClientStep step) { ClientStepSlot() = std::move(step); }

void GameStart::OnWake() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->AddSystem<BeginnerGuideSystem>();
  gm->ShowUISystem<LoginUISystem>();
  // An empty std::function tests false; calling it would throw.
  if (const ClientStep& step = ClientStepSlot()) step(gm);
}
