#pragma once
// Runs one callback of a walk, logging a failure instead of letting it end the
// walk: one faulty callback must not hold back every callback queued behind it.
#include <exception>
#include <string>

#include "engine/log/Log.h"

template <class F>
void ZmGuarded(const char* what, const std::string& target, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + " of " + target + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string(what) + " of " + target + " failed");
  }
}
