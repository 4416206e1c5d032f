#pragma once
// Registers the lobby's scene behaviours with the template loader:
// "LobbyCameraView" ("freePosition"), "LobbyCharacterView" and "LobbyView".
void RegisterLobbyKinds();
