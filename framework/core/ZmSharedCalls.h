#pragma once
// The callback types and static calls that logic objects (Base) and scene behaviours
// (ZmBehaviour, and through it every UI behaviour) share. Both inherit this class, so each offers
// the calls under its own name: the worker-thread utilities and the user-interface texts.
#include <any>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/core/Values.h"
#include "engine/loop/Threads.h"
#include "framework/core/ZmAsync.h"

class ZmSharedCalls {
 public:
  // Callback types shared across the framework.
  using VoidDelegate = engine::Delegate<void()>;
  using ObjectDelegate = engine::Delegate<void(const std::any&)>;
  using ParamsDelegate = engine::Delegate<void(const engine::Values&)>;
  using IAsyncResultDelegate = ::IAsyncResultDelegate;
  template <class T>
  using VoidDelegateOf = engine::Delegate<T()>;
  template <class T>
  using ObjectDelegateOf = engine::Delegate<void(T)>;
  template <class T>
  using ParamsDelegateOf = engine::Delegate<T(const engine::Values&)>;

  // Worker threads (developer tests only; the callbacks must not touch the logic tree or scene
  // objects).
  /// Starts a thread of that priority running del.
  static std::thread AsyncThreadHandle(VoidDelegate del, engine::ThreadPriority priority);
  /// Queues del(value) on the worker pool; false when the pool refused it.
  static bool AsyncThreadPoolHandle(ObjectDelegate del, std::any value);
  /// Runs del on a pool thread, then resultDel there with the completion handle; true.
  template <class T>
  static bool AsyncIAsyncResultHandle(VoidDelegateOf<T> del, IAsyncResultDelegate resultDel) {
    return ZmAsyncCall<T>(std::move(del), std::move(resultDel), {});
  }
  template <class T>
  static bool AsyncIAsyncResultHandle(ParamsDelegateOf<T> del, IAsyncResultDelegate resultDel,
                                      engine::Values values) {
    return ZmAsyncCall<T>(std::move(del), std::move(resultDel), {}, std::move(values));
  }
  template <class T, class K>
  static bool AsyncIAsyncResultHandle(VoidDelegateOf<T> del, IAsyncResultDelegate resultDel, K o) {
    return ZmAsyncCall<T>(std::move(del), std::move(resultDel), std::any(std::move(o)));
  }
  template <class T, class K>
  static bool AsyncIAsyncResultHandle(ParamsDelegateOf<T> del, IAsyncResultDelegate resultDel, K o,
                                      engine::Values values) {
    return ZmAsyncCall<T>(std::move(del), std::move(resultDel), std::any(std::move(o)), std::move(values));
  }

  // Texts of the user-interface text table (text_CN), formatted with positional values when
  // given; none when the table has no such row.
  static std::optional<std::string> GetUI_Text(const std::string& name, const engine::Values& param = {});
  static std::optional<std::string> GetUI_Text(int id, const engine::Values& param = {});
  /// By a row id named by UI_Text::UI_TextRowType.
  template <class E>
    requires std::is_enum_v<E>
  static std::optional<std::string> GetUI_Text(E id, const engine::Values& param = {}) {
    return GetUI_Text(static_cast<int>(id), param);
  }

 protected:
  ZmSharedCalls() = default;
};
