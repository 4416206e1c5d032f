/*
 * Passes integers to and from ZmPlayerPrefs under the caller's keys; the getters differ in what
 * they give for an absent key.
 */
#include "framework/data/LocalArchive.h"

#include "framework/data/ZmPlayerPrefs.h"

void LocalArchive::SetBodyID(const std::string& bodyKey, int bodyID) { ZmPlayerPrefs::SetInt(bodyKey, bodyID); }
void LocalArchive::SetWeaponID(const std::string& weaponKey, int weaponID) {
  ZmPlayerPrefs::SetInt(weaponKey, weaponID);
}
void LocalArchive::SetWheelID(const std::string& wheelKey, int wheelID) { ZmPlayerPrefs::SetInt(wheelKey, wheelID); }
int LocalArchive::GetBodyID(const std::string& bodyKey) const { return ZmPlayerPrefs::GetInt(bodyKey, -1); }
int LocalArchive::GetWheelID(const std::string& wheelKey) const { return ZmPlayerPrefs::GetInt(wheelKey, -1); }
// Falls back to 0, unlike the -1 of the other two, so a stored 0 and an absent key look the same.
int LocalArchive::GetWeaponID(const std::string& weaponKey) const { return ZmPlayerPrefs::GetInt(weaponKey, 0); }
