#pragma once
// Plain class names: no namespace, no template arguments, no mangling.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

/// The plain class name of a type ("LobbySystem" for ::LobbySystem or a::b::LobbySystem).
std::string PlainTypeName(const std::type_info& info);

template <class T>
const std::string& PlainTypeName() {
  static const std::string name = PlainTypeName(typeid(T));
  return name;
}

}  // namespace engine
