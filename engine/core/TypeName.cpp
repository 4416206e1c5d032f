/*
 * Turns a type's runtime name into its bare class name, falling back to the raw name if demangling
 * fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string PlainTypeName(const std::type_info& info) {
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = (status == 0 && demangled) ? demangled.get() : info.name();
  // Drop template arguments, then any namespace or enclosing class.
  if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
  // Template arguments had to go first, as they may contain "::": a::Box<b::Item> becomes a::Box,
  // then Box.
  if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
  return full;
}

}  // namespace engine
