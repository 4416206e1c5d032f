#pragma once
// The children lists of the logic tree (a system's entities, an entity's or a
// component's components): walked by position with the length read again
// before every step, so children added behind the walk are ticked in it and a
// removal makes the next child miss it. A parent's child list is read on every step walk, so it
// lies in the object's first bytes (the check below).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "framework/core/Base.h"

template <class T>
void ZmLateTickAll(const std::vector<std::shared_ptr<T>>& children) {
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->LateTick();
}

template <class T>
void ZmFixedTickAll(const std::vector<std::shared_ptr<T>>& children) {
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->FixedTick();
}

/// A parent's fixed step: its own (Base's), then FixedTick on each child by position.
template <class T>
void ZmFixedTickWithChildren(Base& self, const std::vector<std::shared_ptr<T>>& children) {
  self.Base::FixedTick();
  ZmFixedTickAll(children);
}

/// Fails the build unless Owner's field lies in the first bytes of a logic object, which every
/// step walk reads; written in a member of Owner, where the field is accessible. offsetof on a
/// class with virtual functions: GCC and clang support it for classes without virtual bases.
#define ZM_CHECK_IN_LOGIC_WALK_BYTES(Owner, field)                                          \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
      static_assert(InLogicWalkBytes(offsetof(Owner, field), sizeof(Owner::field)));        \
  _Pragma("GCC diagnostic pop")

/// Appends child unless present (then logs duplicateError); true when appended.
template <class T>
bool ZmAppendChild(std::vector<std::shared_ptr<T>>& children, const std::shared_ptr<T>& child,
                   const char* duplicateError) {
  if (!child) return false;
  if (std::find(children.begin(), children.end(), child) != children.end()) {
    engine::Log::Error(duplicateError);
    return false;
  }
  children.push_back(child);
  return true;
}

/// Calls the child's OnDestroy, then takes it out of the list; it is freed after the running
/// walk. A stranger logs strangerError.
template <class T>
void ZmRemoveChild(std::vector<std::shared_ptr<T>>& children, T* child, const char* strangerError) {
  auto it = std::find_if(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
  if (!child || it == children.end()) {
    engine::Log::Error(strangerError);
    return;
  }
  std::shared_ptr<T> keep = *it;
  keep->OnDestroy();
  // OnDestroy may have changed the list: find the child again.
  it = std::find(children.begin(), children.end(), keep);
  if (it != children.end()) children.erase(it);
  Base::ReleaseAfterWalk(std::move(keep));
}
