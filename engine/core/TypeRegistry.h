#pragma once
// A registry of types by plain class name, for names that come from data (the
// guide's tables name systems and views). Names outside the registry resolve to nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeName.h"

namespace engine {

template <class BaseT>
class TypeRegistry {
 public:
  using Factory = std::function<std::shared_ptr<BaseT>()>;
  struct Entry {
    std::type_index type;
    Factory create;
  };

  /// Registers T under its plain class name (idempotent).
  template <class T>
  void Register() {
    entries_.insert_or_assign(PlainTypeName<T>(), Entry{std::type_index(typeid(T)), [] { return std::make_shared<T>(); }});
  }
  /// Registers T under its name without a factory (for abstract or non-default-constructible types).
  template <class T>
  void RegisterType() {
    entries_.insert_or_assign(PlainTypeName<T>(), Entry{std::type_index(typeid(T)), nullptr});
  }
  /// The type registered under name.
  std::optional<std::type_index> Find(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.type;
  }
  /// A new instance of the type registered under name, or nullptr.
  std::shared_ptr<BaseT> Create(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.create) return nullptr;
    return it->second.create();
  }
  bool Contains(const std::string& name) const { return entries_.count(name) != 0; }

 private:
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
