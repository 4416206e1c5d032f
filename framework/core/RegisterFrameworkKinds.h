#pragma once
// Registers the framework's component kinds with the template loader ("GameStart",
// "ColliderListener"), the engine's audio and render kinds, the vehicle parts'
// kinds and the screens' panel kinds. The executable
// and the tests call it once before loading scenes (registration from static
// initialisers would be dropped with unused objects of the static library).
/// It also names the game's object layers (the numbers the templates carry in "layer").
void RegisterFrameworkKinds();

constexpr int kUiLayer = 5;
/// The battle ground that the camera's taps cast on.
constexpr int kPlaneLayer = 8;
constexpr int kCarLayer = 9;
constexpr int kLobbyObjectLayer = 10;
constexpr int kEnemyCarLayer = 11;
