/*
 * Forwards each call straight to the engine's Preferences and keeps no state of its own, so
 * callers that use the same key share one entry. The getters without a default pass a fixed one,
 * such as 0, so their result alone does not tell a missing key from a stored value equal to it;
 * HasKey does.
 */
#include "framework/data/ZmPlayerPrefs.h"

#include "engine/platform/Preferences.h"

using engine::Preferences;

int ZmPlayerPrefs::GetInt(const std::string& key) { return Preferences::GetInt(key, 0); }
int ZmPlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Preferences::GetInt(key, defaultValue); }
void ZmPlayerPrefs::SetInt(const std::string& key, int value) { Preferences::SetInt(key, value); }
float ZmPlayerPrefs::GetFloat(const std::string& key) { return Preferences::GetFloat(key, 0.0f); }
float ZmPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Preferences::GetFloat(key, defaultValue);
}
void ZmPlayerPrefs::SetFloat(const std::string& key, float value) { Preferences::SetFloat(key, value); }
std::string ZmPlayerPrefs::GetString(const std::string& key) { return Preferences::GetString(key, ""); }
std::string ZmPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Preferences::GetString(key, defaultValue);
}
void ZmPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Preferences::SetString(key, value);
}
bool ZmPlayerPrefs::HasKey(const std::string& key) { return Preferences::HasKey(key); }
void ZmPlayerPrefs::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }
void ZmPlayerPrefs::DeleteAll() { Preferences::DeleteAll(); }
void ZmPlayerPrefs::Save() { Preferences::Save(); }
// Almost any argument converts to std::any, so Save(x) compiles and lands here; the call without
// an argument is the one that reaches Preferences::Save().
void ZmPlayerPrefs::Save(const std::any&) {}
