#include "lobby/LobbySystem.h"

#include "framework/core/GameManager.h"

void LobbySystem::Init() {
  if (GameManager* gm = GMR()) gm->StartHeartbeat();
}
