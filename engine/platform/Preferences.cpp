/*
 * Keeps the preferences as one JSON object in memory, loaded on first access and reloaded when the
 * persistent folder changes. Getters go through Values, setters and deletions through Changed,
 * which also marks the store dirty. Save writes the object out and clears that mark; the engine's
 * reset hook calls it for changes still pending.
 */
#include "engine/platform/Preferences.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct Store {
  bool loaded = false;
  bool dirty = false;  // changed since the file was read or written
  bool resetHooked = false;
  std::string path;  // the file the values were read from
  nlohmann::json values = nlohmann::json::object();
};

Store& TheStore() {
  static Store s;
  return s;
}

nlohmann::json& Values() {
  auto& s = TheStore();
  if (!s.resetHooked) {
    // The engine's shut-down writes what was never saved, as a device does when the game quits.
    s.resetHooked = true;
    Engine::AddResetHook([] {
      if (TheStore().loaded && TheStore().dirty) Preferences::Save();
    });
  }
  // Another persistent folder holds another store.
  if (!s.loaded || s.path != Preferences::FilePath()) {
    s.loaded = true;
    s.path = Preferences::FilePath();
    s.dirty = false;
    s.values = nlohmann::json::object();
    std::ifstream in(s.path);
    if (in) {
      // With exceptions off, broken JSON yields a discarded value, which is not an object. It
      // takes the same path as a valid file holding, say, an array: a warning and an empty store.
      auto parsed = nlohmann::json::parse(in, nullptr, false);
      if (parsed.is_object()) {
        s.values = std::move(parsed);
      } else {
        Log::Warning("Preferences: unreadable file ignored: " + Preferences::FilePath());
      }
    }
  }
  return s.values;
}

}  // namespace

std::string Preferences::FilePath() { return (Persistent::Folder() / "prefs.json").string(); }

int Preferences::GetInt(const std::string& key, int fallback) {
  auto& v = Values();
  auto it = v.find(key);
  // Kinds are not converted: a key set with SetFloat to 2 is stored as 2.0, so GetInt returns the
  // fallback for it.
  return (it != v.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  auto& v = Values();
  auto it = v.find(key);
  return (it != v.end() && it->is_number_float()) ? it->get<float>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  auto& v = Values();
  auto it = v.find(key);
  return (it != v.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

namespace {
nlohmann::json& Changed() {
  // Values must run before the flag is set, because loading clears it.
  auto& v = Values();
  TheStore().dirty = true;
  return v;
}
}  // namespace

void Preferences::SetInt(const std::string& key, int value) { Changed()[key] = value; }
void Preferences::SetFloat(const std::string& key, float value) { Changed()[key] = static_cast<double>(value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Changed()[key] = value; }
bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }
void Preferences::DeleteKey(const std::string& key) { Changed().erase(key); }
void Preferences::DeleteAll() { Changed() = nlohmann::json::object(); }

void Preferences::Save() {
  const std::string path = FilePath();
  // The text goes to a side file that then replaces the real one by a rename, so a failed write
  // leaves the earlier preferences intact.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      Log::Error("Preferences: cannot write " + path);
      return;
    }
    // Texts that are not valid UTF-8 (a name cut inside a character) are saved with U+FFFD.
    out << Values().dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Closing flushes the buffer, so a full disk may show only in the check after it.
    out.close();
    if (!out) {
      Log::Error("Preferences: cannot write " + path);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Error("Preferences: cannot write " + path);
    return;
  }
  // Reached only after the rename succeeded; after a failure the store stays dirty and the reset
  // hook tries again.
  TheStore().dirty = false;
}

// Changes not yet saved are dropped by the next access, which reads the file afresh.
void Preferences::Reload() { TheStore().loaded = false; }

}  // namespace engine
