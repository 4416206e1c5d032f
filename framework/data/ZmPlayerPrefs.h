#pragma once
// The game's front end of the preference store (integers, floats, texts).
#include <any>
#include <string>

class ZmPlayerPrefs {
 public:
  static int GetInt(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the store to the device at once.
  static void Save();
  /// Stores nothing and has no effect.
  static void Save(const std::any& o);
};
