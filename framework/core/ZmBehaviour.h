#pragma once
// Base class of every scene behaviour of the game. It maps the engine's entry
// points onto ten hooks in a fixed order, and owns one-shot frame timers on the
// scene clock and frame-gap callbacks, both driven by the per-frame entry point
// after ZmUpdate.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/SlotMap.h"
#include "engine/core/Values.h"
#include "engine/math/Math.h"

class ZmBehaviour : public engine::Behaviour {
 public:
  // Callback types shared across the framework.
  using VoidDelegate = engine::Delegate<void()>;
  using ObjectDelegate = engine::Delegate<void(const std::any&)>;
  using ParamsDelegate = engine::Delegate<void(const engine::Values&)>;
  template <class T>
  using VoidDelegateOf = engine::Delegate<T()>;
  template <class T>
  using ObjectDelegateOf = engine::Delegate<void(T)>;
  template <class T>
  using ParamsDelegateOf = engine::Delegate<T(const engine::Values&)>;

  /// A pending or active frame timer (a value record).
  struct InvokeItem {
    float startTime = 0;
    float duration = 0;
    VoidDelegate del;
    ObjectDelegate delObj;
    std::any obj;
  };
  /// A registered frame-gap callback.
  struct TickItem {
    VoidDelegate del;
    int tickGap = 1;
    int curTickCount = 0;
  };

  ZmBehaviour() = default;

  /// Queues a frame timer calling del once, time seconds of scene clock from now.
  void Invoke(VoidDelegate del, float time);
  /// Queues a frame timer calling del(obj) once, time seconds of scene clock from now.
  void Invoke(ObjectDelegate del, float time, std::any obj);
  /// Registers a callback run every tickGap frames of this object.
  void RegisterTick(VoidDelegate del, int tickGap);
  /// Removes the frame-gap callback equal to del.
  void UnRegisterTick(const VoidDelegate& del);
  /// True when no registered frame-gap callback equals del.
  bool CheckRegisterTick(const VoidDelegate& del) const;

  // Hooks, in slot order. All empty here.
  virtual void ZmInit() {}
  virtual void ZmAwake() {}
  virtual void ZmOnEnable() {}
  virtual void ZmStart() {}
  virtual void ZmUpdate() {}
  virtual void ZmOnDestroy() {}
  virtual void RegisterUI() {}
  virtual void UnRegisterUI() {}
  virtual void UIStart() {}
  virtual void UIOnEnable() {}

  // The engine's entry points, mapped onto the hooks.
  void OnWake() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnDestroyed() override;
  void OnFrame() override;

  // Read access for tests and tools.
  int InvokeCountKey() const { return invokeCount; }
  std::size_t PendingTimerCount() const { return invokeList.size(); }
  std::size_t ActiveTimerCount() const { return invokeDic.Size(); }
  int TickCount() const { return tickCount; }
  const std::vector<TickItem>& TickList() const { return tickList; }
  /// Sets the key counter (tests of the key wrap).
  void SetInvokeCountForTest(int value) { invokeCount = value; }

 protected:
  float ratio = -1.0f;
  engine::Vector2 mUISize{1136.0f, 640.0f};

 private:
  void InvokeUpdate();
  void SlowUpdate();

  int invokeCount = -1;
  std::vector<InvokeItem> invokeList;
  engine::SlotMap<int, InvokeItem> invokeDic;
  int tickCount = 0;
  std::vector<TickItem> tickList;
};
