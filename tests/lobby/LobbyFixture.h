#pragma once
// The lobby as a player reaches it: the client signs in at the login screen
// against the local game server (every tap and keystroke injected at the
// object's screen position) and the lobby scene loads with the role's cars.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Render.h"
#include "state/CacheSystem.h"
#include "support/ServerRoad.h"

class LobbyFixture : public ServerRoad<1.0f / 30.0f> {
 protected:
  /// The repository's table sources, copied so that a test can change some.
  std::filesystem::path CopyTables() {
    const std::filesystem::path dir = folder / "server-tables";
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(SourceTables()))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return dir;
  }
  /// Keeps only the four header lines of a table source: the server has no rows of it.
  static void EmptyTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, kept;
    for (int i = 0; i < 4 && std::getline(in, line); ++i) kept += line + "\n";
    in.close();
    std::ofstream(file) << kept;
  }
  /// A server without crowns: a new role has no free crown, so the lobby opens the main screen.
  std::filesystem::path TablesWithoutCrowns() {
    const std::filesystem::path dir = CopyTables();
    EmptyTable(dir / "Crown.tsv");
    return dir;
  }

  void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) engine::Engine::Frame(kStep);
  }
  /// A finger-like drag: down, one move per frame by step, up.
  static void DragBy(engine::Vector2 from, engine::Vector2 step, int moves) {
    engine::Input::MouseDown(from);
    engine::Engine::Frame(kStep);
    engine::Vector2 at = from;
    for (int i = 0; i < moves; ++i) {
      at = at + step;
      engine::Input::MouseMove(at);
      engine::Engine::Frame(kStep);
    }
    engine::Input::MouseUp(at);
    engine::Engine::Frame(kStep);
  }

  bool HasSystem(const std::string& name) const {
    for (const std::string& n : gm->SystemNames())
      if (n == name) return true;
    return false;
  }
  static engine::Camera* Camera3D() { return GameManager::Instance()->CacheSystem()->Camera3D(); }
};
