#pragma once
// Guarded callbacks: a walk over callbacks (listeners, hooks, timers, entry
// points) runs each one through these, so that one that throws is logged and
// holds back none of the callbacks queued behind it.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

/// Runs fn and returns true. An exception escaping fn goes no further: report(text) is called
/// with its text (empty for one that is no std::exception) and false is returned.
template <class F, class R>
bool GuardedReport(F&& fn, R&& report) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    report(std::string_view(e.what()));
  } catch (...) {
    report(std::string_view());
  }
  return false;
}

/// Runs fn and returns true. An exception escaping fn is logged as the error line
/// label + " failed: " + its text (label + " failed" for one that is no std::exception) and false
/// is returned. label is a text or a function giving it, called only on a failure.
template <class L, class F>
bool Guarded(const L& label, F&& fn) {
  return GuardedReport(std::forward<F>(fn), [&](std::string_view what) {
    std::string line;
    if constexpr (std::is_invocable_v<const L&>) line = label();
    else line = std::string(label);
    line += " failed";
    if (!what.empty()) {
      line += ": ";
      line += what;
    }
    Log::Error(line);
  });
}

}  // namespace engine
