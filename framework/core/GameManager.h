#pragma once
// The one persistent manager of the client. It owns every logic system in a map
// from system type to system (walked in slot order), ticks them once per frame
// and once per physics step, and holds the global events, the UI registry,
// scene loading, the heartbeat watchdog and the return to login, the time
// scale, music and sound, and the tap gate.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/SlotMap.h"
#include "engine/core/TypeName.h"
#include "engine/core/Values.h"
#include "engine/log/Log.h"
#include "framework/core/Base.h"
#include "framework/core/GlobalEvents.h"
#include "framework/core/ZmBehaviourSingleton.h"
#include "framework/core/ZmUIRegistry.h"

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
}  // namespace engine
class BaseSystem;
class BeginnerGuideSystem;
struct Sound;

class GameManager : public ZmBehaviourSingleton<GameManager> {
 public:
  using OnLoadSceneCompleted = engine::Delegate<void()>;

  GameManager();

  /// Seconds without a heartbeat reply after which the connection is given up.
  static constexpr int disconnectDelay = 10;
  /// The global physics-step counter: 1 to 2147483647, then 1 again.
  static inline std::int32_t fixedTickCount = 0;
  /// The tap gate: true while taps on the 3D views are to be ignored.
  static inline bool WaitingToTap = false;

  /// Real time of the last heartbeat reply or of the heartbeat start; -1 while none runs.
  float heartbeatTime = -1.0f;
  /// Heartbeat checks so far.
  int count = 0;

  /// Real seconds since the application started (not affected by the time scale).
  static float CurrentTicks();

  // ---- the system container -----------------------------------------------------------
  /// Adds a new T and calls its Init; a present T is returned untouched with an error.
  template <class T>
  std::shared_ptr<T> AddSystem();
  /// The same, calling PreProcess(values) before Init.
  template <class T>
  std::shared_ptr<T> AddSystem(const engine::Values& values);
  /// The system of type T, or none with a warning.
  template <class T>
  std::shared_ptr<T> GetSystem();
  /// The system whose class is named typeName, or none with an error.
  std::shared_ptr<BaseSystem> GetSystem(const std::string& typeName);
  /// Shows a present screen, else adds it (its Init shows it).
  template <class T>
  std::shared_ptr<T> ShowUISystem();
  template <class T>
  std::shared_ptr<T> ShowUISystem(const engine::Values& values);
  /// Hides a present screen (it stays in the map), else warns.
  template <class T>
  void HideUISystem();
  /// Calls the system's OnDestroy, then removes it; nothing for an absent one.
  template <class T>
  void RemoveSystem();
  /// Number of systems in the map.
  std::size_t SystemCount() const { return systemsDic.Size(); }
  /// The plain class names of the systems, in walk order.
  std::vector<std::string> SystemNames() const;

  // ---- the core systems, created on first use ---------------------------------------------
  std::shared_ptr<::BeginnerGuideSystem> BeginnerGuideSystem();
  std::shared_ptr<::NetSystem> NetSystem();
  std::shared_ptr<::LogicSystem> LogicSystem();
  std::shared_ptr<::CacheSystem> CacheSystem();
  std::shared_ptr<::UtilsSystem> UtilsSystem();

  // ---- the UI registry ----------------------------------------------------------------
  /// Stores the object under its exact type; a second object of a type is refused with an error.
  void RegisterUI(ZmBehaviour* ui);
  /// Removes the entry of the object's type when it holds this very object.
  void UnRegisterUI(ZmBehaviour* ui);
  /// The object registered under T, or none.
  template <class T>
  T* GetRegisterUI() {
    return autoDispatcherDic.Get<T>();
  }
  using ZmBehaviour::RegisterUI;
  using ZmBehaviour::UnRegisterUI;

  // ---- global events --------------------------------------------------------------------
  void RegisterGlobalEvent(Global_Event id, const ZmBehaviour::ParamsDelegate& listener);
  void DispatcherGlobalEvent(Global_Event id, const engine::Values& values = {});
  void RemoveGlobalEvent(Global_Event id, const ZmBehaviour::ParamsDelegate& listener);
  /// Listeners of the identifier (0 when it has no collection).
  int GlobalEventCount(Global_Event id) const;

  // ---- scenes, heartbeat, return to login, time scale ---------------------------------------
  /// Clears every global event and loads the scene; callback (when set) once it has loaded.
  void LoadSceneAsync(const std::string& sceneName, OnLoadSceneCompleted callback = {});
  /// Removes the lobby and its screens and tells the server that a fight of that kind
  /// (a BattleSystem::ServerBattleType) starts.
  template <class E>
    requires std::is_enum_v<E>
  void EnterBattleScene(E type) {
    EnterBattleScene(static_cast<int>(type));
  }
  void EnterBattleScene(int serverBattleType);
  /// Removes the main, lobby, garage, quick-match and loot systems.
  void EnterARKitScene();
  /// Starts the heartbeat when none runs.
  void StartHeartbeat();
  /// One heartbeat check; schedules the next one second (unscaled) later.
  void SendHeartbeatMsg();
  /// Shows the connection tip, then one second (unscaled) later drops every system and loads "Login".
  void OfflineBackToLogin();
  /// True: time scale 0; false: time scale 1.
  void IsPause(bool pause);
  /// True when the time scale differs from 1 by less than 0.000001.
  bool isNormalTimeScale() const;
  /// Changes nothing (the level script calls it with a table's scale).
  void SetGameTimeScale(float scale);
  /// Time scale = |scale|; back to 1 after time seconds of game time (of unscaled time for a scale of 0).
  void SetGameTimeScaleForTime(float scale, float time);

  // ---- audio and the tap gate ---------------------------------------------------------------
  /// Plays the Sound row's clip looped on the music source, replacing the music.
  void PlayMusic(int soundId);
  void StopMusic();
  /// Plays the Sound row's clip once on the sound source; 0 plays nothing.
  void PlaySound(int soundId);
  void StopSound();
  template <class E>
    requires std::is_enum_v<E>
  void PlayMusic(E id) {
    PlayMusic(static_cast<int>(id));
  }
  template <class E>
    requires std::is_enum_v<E>
  void PlaySound(E id) {
    PlaySound(static_cast<int>(id));
  }
  /// Closes the tap gate for waitTime seconds of game time (below 0: 0.2).
  static void SetWaitingToTap(float waitTime);
  /// Opens the tap gate.
  void SetTapFalse();
  engine::AudioSource* MusicSource() const;
  engine::AudioSource* SoundSource() const;
  /// The clip of the Sound row (row set to it, or none with an error), kept in cache per id; a clip
  /// that does not load is kept as none and not loaded again.
  static std::shared_ptr<engine::AudioClip> CachedClip(
      std::unordered_map<int, std::shared_ptr<engine::AudioClip>>& cache, int soundId, const Sound*& row);

  // ---- the walks --------------------------------------------------------------------
  void ZmInit() override;
  void ZmUpdate() override;
  /// The step walk.
  void OnFixedStep() override;

 private:
  template <class T>
  std::shared_ptr<T> Found();
  void Store(std::type_index type, const std::string& name, std::shared_ptr<BaseSystem> system);
  void Erase(std::type_index type);
  void LogAbsent(const std::string& name);
  void LogAdded(const std::string& name);
  void BackToLogin();
  void ResetTimeScale();
  void EnsureListener();

  float _waitingToTapTime = 0.2f;

  std::shared_ptr<::BeginnerGuideSystem> _BeginnerGuideSystem;
  std::shared_ptr<::NetSystem> _netSystem;
  std::shared_ptr<::LogicSystem> _logicSystem;
  std::shared_ptr<::CacheSystem> _cacheSystem;
  std::shared_ptr<::UtilsSystem> _utilsSystem;

  engine::Handle<engine::AudioListener> audioListener;
  engine::Handle<engine::AudioSource> bgAudio;
  std::unordered_map<int, std::shared_ptr<engine::AudioClip>> bgclipDic;
  engine::Handle<engine::AudioSource> soundSource;
  std::unordered_map<int, std::shared_ptr<engine::AudioClip>> soundClipDic;

  engine::SlotMap<std::type_index, std::shared_ptr<BaseSystem>> systemsDic;
  std::uint64_t systemsVersion = 0;  // bumped by every addition and removal
  std::unordered_map<Global_Event, std::shared_ptr<GlobalEventCollection>> dispatcherGlobalEventDic;
  ZmUIRegistry autoDispatcherDic;
};

// ---- template definitions -------------------------------------------------------------

template <class T>
std::shared_ptr<T> GameManager::Found() {
  auto* s = systemsDic.Find(std::type_index(typeid(T)));
  return s ? std::static_pointer_cast<T>(*s) : nullptr;
}

template <class T>
std::shared_ptr<T> GameManager::AddSystem() {
  if (auto present = Found<T>()) {
    LogAdded(engine::PlainTypeName<T>());
    return present;
  }
  auto system = std::make_shared<T>();
  Store(std::type_index(typeid(T)), engine::PlainTypeName<T>(), system);
  system->Init();
  return system;
}

template <class T>
std::shared_ptr<T> GameManager::AddSystem(const engine::Values& values) {
  if (auto present = Found<T>()) {
    LogAdded(engine::PlainTypeName<T>());
    return present;
  }
  auto system = std::make_shared<T>();
  Store(std::type_index(typeid(T)), engine::PlainTypeName<T>(), system);
  system->PreProcess(values);
  system->Init();
  return system;
}

template <class T>
std::shared_ptr<T> GameManager::GetSystem() {
  if (auto present = Found<T>()) return present;
  LogAbsent(engine::PlainTypeName<T>());
  return nullptr;
}

template <class T>
std::shared_ptr<T> GameManager::ShowUISystem() {
  if (auto present = Found<T>()) {
    present->ShowUISystem();
    return present;
  }
  return AddSystem<T>();
}

template <class T>
std::shared_ptr<T> GameManager::ShowUISystem(const engine::Values& values) {
  if (auto present = Found<T>()) {
    present->PreProcess(values);
    present->ShowUISystem();
    return present;
  }
  return AddSystem<T>(values);
}

template <class T>
void GameManager::HideUISystem() {
  if (auto present = Found<T>()) present->HideUISystem();
  else LogAbsent(engine::PlainTypeName<T>());
}

template <class T>
void GameManager::RemoveSystem() {
  auto present = Found<T>();
  if (!present) return;
  present->OnDestroy();
  Erase(std::type_index(typeid(T)));
  Base::ReleaseAfterWalk(std::move(present));
}

// Atom's shortcuts.
template <class T>
std::shared_ptr<T> Atom::AddSystem() {
  GameManager* gm = GMR();
  return gm ? gm->AddSystem<T>() : nullptr;
}
template <class T>
std::shared_ptr<T> Atom::AddSystem(const engine::Values& values) {
  GameManager* gm = GMR();
  return gm ? gm->AddSystem<T>(values) : nullptr;
}
template <class T>
std::shared_ptr<T> Atom::GetSystem() {
  GameManager* gm = GMR();
  return gm ? gm->GetSystem<T>() : nullptr;
}
template <class T>
std::shared_ptr<T> Atom::ShowUISystem() {
  GameManager* gm = GMR();
  return gm ? gm->ShowUISystem<T>() : nullptr;
}
template <class T>
std::shared_ptr<T> Atom::ShowUISystem(const engine::Values& values) {
  GameManager* gm = GMR();
  return gm ? gm->ShowUISystem<T>(values) : nullptr;
}
template <class T>
void Atom::HideUISystem() {
  if (GameManager* gm = GMR()) gm->HideUISystem<T>();
}
template <class T>
void Atom::RemoveSystem() {
  if (GameManager* gm = GMR()) gm->RemoveSystem<T>();
}
