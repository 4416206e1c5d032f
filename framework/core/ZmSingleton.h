#pragma once
// One instance per plain class, made on first access.
//
//   class ZmUIManager : public ZmSingleton<ZmUIManager> { ... };
//   ZmUIManager* ui = ZmUIManager::Instance();
//
// T is the deriving class; its parameterless constructor must be reachable from
// ZmSingleton<T> (public, or ZmSingleton<T> a friend). Instance is safe to call
// from several threads: the per-type lock guards the creation.
#include <atomic>
#include <mutex>

template <class T>
class ZmSingleton {
 public:
  ZmSingleton(const ZmSingleton&) = delete;
  ZmSingleton& operator=(const ZmSingleton&) = delete;

  /// The one instance of T, created on the first call; none once an instance of T
  /// has been destroyed (the type is then quitting for good). Logs nothing.
  static T* Instance() {
    if (applicationIsQuitting.load(std::memory_order_acquire)) return nullptr;
    T* instance = mInstance.load(std::memory_order_acquire);
    if (instance == nullptr) {
      std::lock_guard<std::mutex> lock(sysob);
      // Checked again under the lock, so two first callers never make two instances.
      instance = mInstance.load(std::memory_order_relaxed);
      if (instance == nullptr) {
        instance = new T();
        mInstance.store(instance, std::memory_order_release);
      }
    }
    return instance;
  }

 protected:
  ZmSingleton() = default;
  // Destroying any T marks the type as quitting. The instance made by Instance is
  // never destroyed: it lives until the process ends, so nothing that runs during
  // static destruction can find it gone.
  ~ZmSingleton() { applicationIsQuitting.store(true, std::memory_order_release); }

 private:
  static inline std::atomic<T*> mInstance{nullptr};
  static inline std::atomic<bool> applicationIsQuitting{false};
  static inline std::mutex sysob;
};
