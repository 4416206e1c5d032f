#pragma once
// What a developer build adds to the game; in a plain build both do nothing. Also the
// text helpers the developer tools share.
#include <cstdint>
#include <string>

#include "engine/math/Math.h"

class GameManager;

/// Registers the developer tools' kinds (the overlay and the test behaviours) with the template loader.
void RegisterDevtoolsKinds();
/// At start-up: places the debug overlay and adds the GM panel's system.
void AddDeveloperTools(GameManager* gm);

/// The local time of a Unix-epoch millisecond count in a pattern of yyyy, MM, dd, HH, mm, ss and
/// fff (other characters as they are).
std::string FormatLocalTime(std::int64_t epochMilliseconds, const std::string& pattern);
/// The shortest text that reads back as the same float ("1.5", "-0.25", "3").
std::string ShortestText(float value);
/// A vector as the overlay and the test behaviours show it: "(1.5, -2.0)", one decimal each.
std::string VectorText(const engine::Vector2& v);
std::string VectorText(const engine::Vector3& v);
