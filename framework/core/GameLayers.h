#pragma once
// The game's object layers: the numbers the templates carry in "layer", which taps, the
// guide's highlight camera and the fight's hit tests go by. The game's registration names
// the ones that rays are cast against by name (app/GameSetup.cpp).

constexpr int kUiLayer = 5;
/// The battle ground that the camera's taps cast on.
constexpr int kPlaneLayer = 8;
constexpr int kCarLayer = 9;
constexpr int kLobbyObjectLayer = 10;
constexpr int kEnemyCarLayer = 11;
/// A shield's colliders: a car's AI plays its contacts with them on the shield's control.
constexpr int kShieldLayer = 12;
/// Car parts: the guide's highlight camera draws this layer with a highlighted car.
constexpr int kCarPartsLayer = 16;
