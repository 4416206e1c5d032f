#pragma once
// One behaviour instance per type, on a host object of its own named
// "<Type>(SingletonMono)" that survives scene loads. Created on first access
// (attaching it wakes it inside that access); yields none once the host has
// been destroyed, which happens only when the application ends.
//
//   class GameManager : public ZmBehaviourSingleton<GameManager> { ... };
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/core/ZmBehaviour.h"

template <class T>
class ZmBehaviourSingleton : public ZmBehaviour {
 public:
  /// The instance: a live T found in the loaded scenes, else a new one on a new host; none when quitting.
  static T* Instance() {
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + engine::PlainTypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    // Recursive: T's wake hooks run inside the first call and may ask for the instance.
    std::lock_guard<std::recursive_mutex> lock(sysob);
    if (mInstance == nullptr) {
      HookReset();
      auto found = engine::World::FindObjectsOfType<T>(true);
      if (!found.empty()) mInstance = found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
        return mInstance;
      }
      if (mInstance == nullptr) {
        engine::GameObject* host = engine::GameObject::Create(engine::PlainTypeName<T>() + "(SingletonMono)");
        host->MarkPersistent();
        mInstance = host->AddComponent<T>();
      }
    }
    return mInstance;
  }

 protected:
  void ZmOnDestroy() override { applicationIsQuitting = true; }

 private:
  // The engine's full reset (tests) ends the application's world: start afresh after it.
  static void HookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook([] {
      mInstance = nullptr;
      applicationIsQuitting = false;
    });
  }

  static inline T* mInstance = nullptr;
  static inline std::recursive_mutex sysob;
  static inline bool applicationIsQuitting = false;
};
