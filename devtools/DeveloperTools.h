#pragma once
// What a developer build adds to the game; in a plain build both do nothing.
class GameManager;

/// Registers the developer tools' kinds (the overlay and the test behaviours) with the template loader.
void RegisterDevtoolsKinds();
/// At start-up: places the debug overlay and adds the GM panel's system.
void AddDeveloperTools(GameManager* gm);
