/*
 * Keeps the systems by type, drives them once per frame and once per fixed step, and passes global
 * events to their listeners. Each change to the container raises a version that the fixed walk
 * checks, and systems removed during a walk are released only after it. The name tables are shared
 * by the whole process, while the container belongs to the manager.
 */
#include "framework/core/GameManager.h"

#include <climits>

#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/UtilsSystem.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/NetSystem.h"
#include "state/CacheSystem.h"
#include "vehicle/LogicSystem.h"

namespace {

// The system types by plain class name: every type ever added, for lookups by a name from data.
struct SystemTypes {
  // Entries stay when a system is removed, so finding a name here does not mean that the system is
  // present now.
  std::unordered_map<std::string, std::type_index> byName;
  std::unordered_map<std::type_index, std::string> names;
};

SystemTypes& Types() {
  static SystemTypes types;
  return types;
}

// Looks in the cache, then in the container, and adds the system only when both lack it. A filled
// cache is answered without a look at the container, so code that removes such a system must also
// reset its cache.
template <class T>
std::shared_ptr<T> Core(GameManager& gm, std::shared_ptr<T>& cache) {
  if (cache) return cache;
  cache = gm.GetSystem<T>();
  if (cache) return cache;
  cache = gm.AddSystem<T>();
  return cache;
}

}  // namespace

GameManager::GameManager() {
  static bool resetHooked = false;
  if (!resetHooked) {
    resetHooked = true;
    // Hooked once per process, however many managers are built. The hook captures no manager and
    // touches only static state, so it may outlive the one that added it.
    engine::Engine::AddResetHook([] {
      fixedTickCount = 0;
      WaitingToTap = false;
    });
  }
  // The delayed calls by name of the heartbeat, the tap gate, the return to login and the time scale.
  RegisterMethod("SendHeartbeatMsg", [this] { SendHeartbeatMsg(); });
  RegisterMethod("SetTapFalse", [this] { SetTapFalse(); });
  RegisterMethod("BackToLogin", [this] { BackToLogin(); });
  RegisterMethod("ResetTimeScale", [this] { ResetTimeScale(); });
}

// A float gets coarser as it grows: after a day (86400 seconds) neighbouring values lie about
// 0.008 seconds apart.
float GameManager::CurrentTicks() { return static_cast<float>(engine::Engine::RealtimeSinceStartup()); }

void GameManager::ZmInit() {
  engine::Engine::SetTargetFrameRate(30);
  engine::Device::SetSleepTimeoutNever(true);
}

// ---- the system container ----------------------------------------------------------------

void GameManager::Store(std::type_index type, const std::string& name, std::shared_ptr<BaseSystem> system) {
  // Names go in before the system, so SystemNames finds a name for its type. If two types share a
  // plain name, lookups by name get the one stored last.
  Types().byName.insert_or_assign(name, type);
  Types().names.insert_or_assign(type, name);
  systemsDic.Set(type, std::move(system));
  ++systemsVersion;
}

void GameManager::Erase(std::type_index type) {
  if (systemsDic.Remove(type)) ++systemsVersion;
}

void GameManager::LogAbsent(const std::string& name) { engine::Log::Warning(name + " has not been added before!"); }

void GameManager::LogAdded(const std::string& name) { engine::Log::Error(name + " has been added before!"); }

// Goes from name to type to entry; a name never stored and a system since removed end in the same
// error and null.
std::shared_ptr<BaseSystem> GameManager::GetSystem(const std::string& typeName) {
  auto it = Types().byName.find(typeName);
  if (it != Types().byName.end())
    if (auto* s = systemsDic.Find(it->second)) return *s;
  engine::Log::Error(typeName + " has not been added before or this " + typeName + " is other system's");
  return nullptr;
}

std::vector<std::string> GameManager::SystemNames() const {
  std::vector<std::string> out;
  for (const auto& type : systemsDic.Keys()) out.push_back(Types().names.at(type));
  return out;
}

// These getters can add a system as a side effect. The leading :: is needed because inside the
// class the method names hide the types of the same name.
std::shared_ptr<::BeginnerGuideSystem> GameManager::BeginnerGuideSystem() { return Core(*this, _BeginnerGuideSystem); }
std::shared_ptr<::NetSystem> GameManager::NetSystem() { return Core(*this, _netSystem); }
std::shared_ptr<::LogicSystem> GameManager::LogicSystem() { return Core(*this, _logicSystem); }
std::shared_ptr<::CacheSystem> GameManager::CacheSystem() { return Core(*this, _cacheSystem); }
std::shared_ptr<::UtilsSystem> GameManager::UtilsSystem() { return Core(*this, _utilsSystem); }

// ---- the walks ------------------------------------------------------------------------

namespace {
// One system's share of a walk, a failure logged under its name.
template <class F>
void Ticked(const char* what, BaseSystem* system, F&& tick) {
  // typeid on the dereferenced pointer gives the concrete class, so the log names the actual
  // system and not BaseSystem.
  engine::Guarded([&] { return std::string(what) + " of " + engine::PlainTypeName(typeid(*system)); }, tick);
}
}  // namespace

void GameManager::ZmUpdate() {
  // Slot by slot: a system added during the walk is ticked in it when its slot lies ahead (a new
  // slot or a freed one after the current system), and never makes another tick twice.
  std::size_t n = systemsDic.Size();
  for (std::size_t slot = 0; slot < systemsDic.SlotCount(); ++slot) {
    auto* entry = systemsDic.AtSlot(slot);
    if (!entry) continue;
    BaseSystem* system = entry->second.get();  // removed systems live until the walk ends
    Ticked("LateTick", system, [system] { system->LateTick(); });
    // Only the net size counts: from 5 systems to 6 the walk goes on, from 5 to 4 it stops and the
    // later ones wait for the next frame. One added and one removed in the same call cancel out
    // and go unnoticed.
    const std::size_t now = systemsDic.Size();
    if (now > n) {
      engine::Log::Warning("update时发生了添加操作");
      n = now;
    } else if (now < n) {
      engine::Log::Warning("update时发生了删除操作");
      break;
    }
  }
  Base::ReleaseRemoved();
}

void GameManager::OnFixedStep() {
  // Wraps before the increment, since overflowing a signed int is undefined; the step after
  // INT_MAX counts as 1.
  if (fixedTickCount == INT_MAX) fixedTickCount = 0;
  ++fixedTickCount;
  // Stricter than the size test of the frame walk: an addition also ends this walk, and so does an
  // add and remove pair that leaves the size equal.
  const std::uint64_t version = systemsVersion;
  for (std::size_t slot = 0; slot < systemsDic.SlotCount(); ++slot) {
    auto* entry = systemsDic.AtSlot(slot);
    if (!entry) continue;
    BaseSystem* system = entry->second.get();
    Ticked("FixedTick", system, [system] { system->FixedTick(); });
    if (systemsVersion != version) {
      engine::Log::Error("FixedUpdate时发生了添加或删除操作，本次物理帧后面的系统不再更新");
      break;
    }
  }
  // Reached after an early break too. It must stay behind the loop, which holds bare pointers to
  // systems that may have been removed.
  Base::ReleaseRemoved();
}

// ---- the UI registry ----------------------------------------------------------------------

void GameManager::RegisterUI(ZmBehaviour* ui) {
  autoDispatcherDic.Register(ui, "Error! This message has been registered!");
}

void GameManager::UnRegisterUI(ZmBehaviour* ui) { autoDispatcherDic.UnRegister(ui); }

// ---- global events ------------------------------------------------------------------------

void GameManager::RegisterGlobalEvent(Global_Event id, const ZmBehaviour::ParamsDelegate& listener) {
  // The lookup creates an empty entry for a new id, which has to be filled at once because the
  // other methods use the pointer without a check.
  auto& collection = dispatcherGlobalEventDic[id];
  if (!collection) collection = std::make_shared<GlobalEventCollection>();
  collection->RegisteredEvent(listener);
}

void GameManager::DispatcherGlobalEvent(Global_Event id, const engine::Values& values) {
  auto it = dispatcherGlobalEventDic.find(id);
  if (it == dispatcherGlobalEventDic.end()) return;
  std::shared_ptr<GlobalEventCollection> collection = it->second;  // a scene load may drop it meanwhile
  collection->DispatchEvent(values);
}

void GameManager::RemoveGlobalEvent(Global_Event id, const ZmBehaviour::ParamsDelegate& listener) {
  auto it = dispatcherGlobalEventDic.find(id);
  if (it == dispatcherGlobalEventDic.end()) return;
  it->second->RemoveEvent(listener);
  // The last listener takes the collection with it, so GlobalEventCount then gives 0. A dispatch
  // still running holds its own reference and keeps the collection alive until it returns.
  if (it->second->Count() == 0) {
    it->second->Destory();
    dispatcherGlobalEventDic.erase(it);
  }
}

int GameManager::GlobalEventCount(Global_Event id) const {
  auto it = dispatcherGlobalEventDic.find(id);
  return it == dispatcherGlobalEventDic.end() ? 0 : it->second->Count();
}
