#pragma once
// What the player sees: the shown objects of the scene by path, and the screen told as text.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

struct Shown {
  /// The shown object at a path (the name of a root object, a loaded panel being named after its
  /// template, then "/"-separated child names), or none.
  static engine::GameObject* Find(const std::string& path);
  /// The scene, the screens present, every shown text and input of the screen's canvases, one
  /// line each.
  static std::vector<std::string> Describe();
};
