#include "framework/core/ZmBehaviour.h"

#include <climits>
#include <exception>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/core/ZmGuard.h"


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
  std::size_t count = invokeDic.Size();
  std::size_t pos = 0;
  while (pos < count) {
    auto& entry = invokeDic.At(pos);
    if (now - entry.second.startTime >= entry.second.duration) {
      const int key = entry.first;
      InvokeItem item = entry.second;  // callbacks only append to invokeList
      if (item.del.IsSet())
        ZmGuarded("Frame timer", item.del.TargetTypeName(), [&] { item.del(); });
      if (item.delObj.IsSet())
        ZmGuarded("Frame timer", item.delObj.TargetTypeName(), [&] { item.delObj(item.obj); });
      invokeDic.Remove(key);
      count = invokeDic.Size();
    } else {
      ++pos;
    }
  }
  for (auto& item : invokeList) {
    invokeCount = (invokeCount + 1 == INT_MAX) ? 0 : invokeCount + 1;
    invokeDic.Set(invokeCount, std::move(item));
  }
  invokeList.clear();
}

void ZmBehaviour::SlowUpdate() {
  ++tickCount;
  // By index, re-reading the length: a callback may register or remove others.
  for (std::size_t i = 0; i < tickList.size(); ++i) {
    TickItem item = tickList[i];
    if (!item.del.IsSet()) continue;
    if ((tickCount - item.curTickCount) % item.tickGap != 0) continue;
    ZmGuarded("Frame-gap callback", item.del.TargetTypeName(), [&] { item.del(); });
  }
}
