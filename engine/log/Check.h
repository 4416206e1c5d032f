#pragma once
// Checks of programmer errors in engine code (a call the API does not allow,
// never bad outside input): in debug and sanitizer builds a failed check logs
// and aborts, so the fault shows where it is made; in a release build it logs
// an error and the checked function returns without doing anything.
//   ENGINE_CHECK(parent != this, "Transform::SetParent: an object cannot be its own parent");
//   ENGINE_CHECK(owner != nullptr, "StartRoutine: no owner", RoutineHandle());  // returns the value
#include <string_view>

namespace engine {

/// True in the builds where a failed check aborts (debug and sanitizer builds).
#if !defined(NDEBUG) || defined(VELMORAN_SANITIZE_BUILD)
inline constexpr bool kChecksAbort = true;
#else
inline constexpr bool kChecksAbort = false;
#endif

/// Logs the failed check "what" (with the expression and where it is) and, where checks abort, aborts.
[[gnu::cold]] void CheckFailed(std::string_view what, const char* expression, const char* file, int line);

}  // namespace engine

/// Returns from the calling function (with the value given after the text, if any) when cond is false.
#define ENGINE_CHECK(cond, what, ...)                                  \
  do {                                                                 \
    if (!(cond)) [[unlikely]] {                                        \
      ::engine::CheckFailed((what), #cond, __FILE__, __LINE__);        \
      return __VA_ARGS__;                                              \
    }                                                                  \
  } while (0)
