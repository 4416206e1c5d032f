/*
 * Walks a "/"-separated path from the anchor one object at a time, skipping empty and "."
 * segments, and gives nullptr once a step leads to no object.
 */
#include "engine/ui/ObjectRef.h"

namespace engine {

GameObject* ResolveObjectPath(GameObject* anchor, std::string_view path) {
  GameObject* current = anchor;
  while (current && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment == "..") {
      current = current->Parent();
    } else if (!segment.empty() && segment != ".") {
      current = current->Find(segment);
    }
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return current;
}

}  // namespace engine
