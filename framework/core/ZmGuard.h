#pragma once
// Runs one callback of a walk, logging a failure instead of letting it end the
// walk: one faulty callback must not hold back every callback queued behind it.
#include <exception>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"

/// target names what failed in the log: a text, or a function giving it (called only on failure).
template <class N, class F>
void ZmGuarded(const char* what, const N& target, F&& fn) {
  auto name = [&]() -> std::string {
    if constexpr (std::is_invocable_v<const N&>) return target();
    else return std::string(target);
  };
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + " of " + name() + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string(what) + " of " + name() + " failed");
  }
}
