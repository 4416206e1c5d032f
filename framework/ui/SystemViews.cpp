// A system's panels and scene views, and an entity's way to them.
#include "engine/log/Log.h"
#include "framework/core/BaseEntity.h"
#include "framework/core/BaseSystem.h"
#include "framework/ui/BaseUIView.h"

namespace {
std::string NameOf(const engine::Behaviour& view) { return engine::PlainTypeName(typeid(view)); }

using ViewMap = std::unordered_map<std::type_index, engine::Handle<engine::Behaviour>>;

// Stores the view under its exact type; false (with the error) when one of that type is stored.
bool Store(ViewMap& views, engine::Behaviour* view) {
  if (!view) return false;
  const std::type_index type(typeid(*view));
  // An entry whose view has been destroyed does not count as stored; the new view of that type
  // takes its place.
  if (auto it = views.find(type); it != views.end() && it->second) {
    engine::Log::Error(NameOf(*view) + " has been added before!");
    return false;
  }
  views.insert_or_assign(type, engine::Handle<engine::Behaviour>(view));
  return true;
}
}  // namespace

void BaseSystem::AddView(BaseUIView* view) {
  // InitSystem runs only for a view that was stored, so a null or a second view of the same type
  // is never initialised here.
  if (Store(viewsDic, view)) view->InitSystem(this);
}

void BaseSystem::AddView(BaseView* view) {
  // shared_from_this needs the system to be held by a shared_ptr already, so scene views cannot be
  // added from a system's constructor.
  if (Store(viewsDic, view)) view->system = std::static_pointer_cast<BaseSystem>(shared_from_this());
}

void BaseSystem::RemoveView(BaseUIView* view) {
  if (!view) return;
  // The entry is found by the view's exact type alone; the stored object is not compared with the
  // argument.
  auto it = viewsDic.find(std::type_index(typeid(*view)));
  if (it == viewsDic.end()) {
    engine::Log::Error(NameOf(*view) + " has been removed before!");
    return;
  }
  viewsDic.erase(it);
}

// Matches the exact type under which Store filed the view, so asking for a base class does not
// find a derived view. A view destroyed since is reported like one that was never added.
engine::Behaviour* BaseSystem::FindView(std::type_index type, const std::string& typeName) {
  if (auto it = viewsDic.find(type); it != viewsDic.end())
    if (engine::Behaviour* view = it->second.Get()) return view;
  engine::Log::Error(typeName + " has not been added before or this " + typeName + " is other system's");
  return nullptr;
}

// Walks the whole map, because the keys are types and not names. A stored scene view with the
// right name ends the search too, but the cast turns it into null without an error in the log.
BaseUIView* BaseSystem::GetView(const std::string& typeName) {
  // Names resolve only among the types stored here.
  for (const auto& entry : viewsDic)
    if (engine::Behaviour* view = entry.second.Get(); view && NameOf(*view) == typeName)
      return dynamic_cast<BaseUIView*>(view);
  engine::Log::Error(typeName + " has not been added before or this " + typeName + " is other system's");
  return nullptr;
}

engine::Behaviour* BaseSystem::FindViewOf(const std::weak_ptr<BaseSystem>& system, std::type_index type,
                                           const std::string& typeName) {
  // The lock keeps the system alive for the length of the lookup. Null therefore has two causes,
  // told apart by the log: no system here, or no such view in FindView.
  auto owner = system.lock();
  if (!owner) {
    engine::Log::Error("This entity's system has not been initialized");
    return nullptr;
  }
  return owner->FindView(type, typeName);
}

engine::Behaviour* BaseEntity::FindSystemView(std::type_index type, const std::string& typeName) {
  return BaseSystem::FindViewOf(system, type, typeName);
}
