/*
 * Fetches the manager anew on each call, and the system shortcuts return null when there is none.
 */
#include "framework/core/Atom.h"

#include "framework/core/GameManager.h"

GameManager* Atom::GMR() { return GameManager::Instance(); }

// The leading :: picks the global class, because inside Atom the plain name is this method.
std::shared_ptr<::NetSystem> Atom::NetSystem() {
  GameManager* gm = GMR();
  return gm ? gm->NetSystem() : nullptr;
}

std::shared_ptr<::CacheSystem> Atom::CacheSystem() {
  GameManager* gm = GMR();
  return gm ? gm->CacheSystem() : nullptr;
}

std::shared_ptr<::LogicSystem> Atom::LogicSystem() {
  GameManager* gm = GMR();
  return gm ? gm->LogicSystem() : nullptr;
}

std::shared_ptr<::UtilsSystem> Atom::UtilsSystem() {
  GameManager* gm = GMR();
  return gm ? gm->UtilsSystem() : nullptr;
}
