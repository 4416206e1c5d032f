/*
 * Runs delayed and repeating callbacks from OnFrame on two clocks: timers compare scene time with
 * their start, while frame gaps count this object's own frames in tickCount. Invoke puts a timer
 * in invokeList, and InvokeUpdate moves it to invokeDic after testing those already there, so even
 * a zero delay waits for the next pass. Callbacks run from local copies, since they may change
 * these lists.
 */
#include "framework/core/ZmBehaviour.h"

#include <string>

#include "engine/core/TypeName.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"

void ZmBehaviour::Invoke(VoidDelegate del, float time) {
  InvokeItem item;
  item.startTime = engine::Engine::TimeSinceSceneLoad();
  item.duration = time;
  item.del = std::move(del);
  invokeList.push_back(std::move(item));
}

void ZmBehaviour::Invoke(ObjectDelegate del, float time, std::any obj) {
  InvokeItem item;
  item.startTime = engine::Engine::TimeSinceSceneLoad();
  item.duration = time;
  item.delObj = std::move(del);
  item.obj = std::move(obj);
  invokeList.push_back(std::move(item));
}

bool ZmBehaviour::CheckRegisterTick(const VoidDelegate& del) const {
  for (const auto& t : tickList)
    if (t.del == del) return false;
  return true;
}

void ZmBehaviour::RegisterTick(VoidDelegate del, int tickGap) {
  if (!CheckRegisterTick(del)) {
    engine::Log::Error("注册失败：该VoidDelegate函数已被注册过");
    return;
  }
  if (tickGap < 1) {
    // A gap of 0 or less has no rhythm (and would divide by zero): run every frame.
    engine::Log::Error("RegisterTick: gap " + std::to_string(tickGap) + " of " + del.TargetTypeName() +
                       " is below 1; using 1");
    tickGap = 1;
  }
  // Storing the current count makes the rhythm start at registration: a gap of 3 registered at
  // count 7 runs at 10, 13 and 16.
  tickList.push_back({std::move(del), tickGap, tickCount});
}

void ZmBehaviour::UnRegisterTick(const VoidDelegate& del) {
  for (auto it = tickList.begin(); it != tickList.end(); ++it) {
    if (it->del == del) {
      tickList.erase(it);
      return;
    }
  }
  engine::Log::Error("销毁失败：该VoidDelegate函数未被注册过");
}

void ZmBehaviour::OnWake() {
  ZmInit();
  ZmAwake();
  RegisterUI();
}

void ZmBehaviour::OnEnabled() {
  UIOnEnable();
  ZmOnEnable();
}

void ZmBehaviour::OnStart() {
  UIStart();
  ZmStart();
}

// UnRegisterUI comes before ZmOnDestroy, the reverse of the order in OnWake.
void ZmBehaviour::OnDestroyed() {
  UnRegisterUI();
  ZmOnDestroy();
}

void ZmBehaviour::OnFrame() {
  ZmUpdate();
  InvokeUpdate();
  SlowUpdate();
}

void ZmBehaviour::InvokeUpdate() {
  const float now = engine::Engine::TimeSinceSceneLoad();
  // Slot by slot: a fired timer frees its own slot only (callbacks only append to invokeList).
  for (std::size_t slot = 0; slot < invokeDic.SlotCount(); ++slot) {
    auto* entry = invokeDic.AtSlot(slot);
    // A free slot gives null. A timer of 2 seconds started at 10 fires on the first pass at 12 or
    // later.
    if (!entry || now - entry->second.startTime < entry->second.duration) continue;
    // The key and record are taken out first, because entry points into the map and must not be
    // used after Remove.
    const int key = entry->first;
    InvokeItem item = std::move(entry->second);
    invokeDic.Remove(key);
    if (item.del.IsSet()) engine::Guarded([&] { return "Frame timer of " + item.del.TargetTypeName(); }, item.del);
    if (item.delObj.IsSet())
      engine::Guarded([&] { return "Frame timer of " + item.delObj.TargetTypeName(); },
                      [&] { item.delObj(item.obj); });
  }
  for (auto& item : invokeList) {
    invokeCount = NextTimerKey(invokeCount, invokeDic);
    invokeDic.Set(invokeCount, std::move(item));
  }
  invokeList.clear();
}

void ZmBehaviour::SlowUpdate() {
  ++tickCount;
  // By index, re-reading the length: a callback may register or remove others.
  for (std::size_t i = 0; i < tickList.size(); ++i) {
    // Copied, because a callback that registers another may reallocate tickList while this item is
    // in use.
    TickItem item = tickList[i];
    if (!item.del.IsSet()) continue;
    if ((tickCount - item.curTickCount) % item.tickGap != 0) continue;
    engine::Guarded([&] { return "Frame-gap callback of " + item.del.TargetTypeName(); }, item.del);
  }
}
