/*
 * Tells the component registry how to build the lobby's behaviours by name; only the camera view
 * brings a function that reads its settings from JSON.
 */
#include "lobby/LobbyKinds.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"
#include "lobby/LobbyCameraView.h"
#include "lobby/LobbyCharacterEntity.h"
#include "lobby/LobbyView.h"

void RegisterLobbyKinds() {
  // The kind name is what templates refer to, so it has to match them.
  engine::ComponentRegistry::RegisterKind<LobbyCameraView>("LobbyCameraView", [](LobbyCameraView& v, const nlohmann::json& j) {
    engine::uijson::GetEnabled(j, v);
    engine::uijson::Get(j, "freePosition", v._freePosition);
  });
  engine::ComponentRegistry::RegisterKind<LobbyCharacterView>("LobbyCharacterView");
  engine::ComponentRegistry::RegisterKind<LobbyView>("LobbyView");
}
