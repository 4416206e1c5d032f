#pragma once
// Registers the framework's component kinds with the template loader ("GameStart",
// "ColliderListener" and the framework's UI and tween kinds) with the engine's kinds
// they build on (render, audio, physics, input, navigation and UI). The game's
// registration (app/GameSetup.h) calls it with every folder's kinds; tests that need
// only the framework may call it alone. Call once before loading scenes (registration
// from static initialisers would be dropped with unused objects of the static library);
// again is harmless.
void RegisterFrameworkKinds();
