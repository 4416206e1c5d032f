#pragma once
// Registers the lobby's scene behaviours with the template loader:
// "LobbyCameraView" ("freePosition") and "LobbyCharacterView".
void RegisterLobbyKinds();
