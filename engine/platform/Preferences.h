#pragma once
// Key-value preference store (integers, floats, texts) kept in a JSON file in
// the persistent folder. Read lazily on first use; written by Save, and by the
// engine's shut-down (Engine::Reset) when changed since.
#include <string>

namespace engine {

class Preferences {
 public:
  /// Integer under key, or fallback when absent or of another kind.
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the store to its file at once.
  static void Save();
  /// Forgets the in-memory copy so the next access reads the file again (a new process, for tests).
  static void Reload();
  /// The file the store lives in ("prefs.json" in the persistent folder).
  static std::string FilePath();
};

}  // namespace engine
