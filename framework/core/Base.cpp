#include "framework/core/Base.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmResources.h"

namespace {

std::vector<std::shared_ptr<Base>>& Removed() {
  static std::vector<std::shared_ptr<Base>> removed;
  return removed;
}

// Steps since startTick times the step length, in 32-bit float as the timer fields are.
float StepSeconds(int startTick) {
  return engine::Engine::FixedDeltaTime() * static_cast<float>(GameManager::fixedTickCount - startTick);
}

void ApplyTween(const Base::TweenInfo& t, engine::GameObject& go, float p) {
  const engine::Vector3 value = t.from * (1.0f - p) + t.to * p;
  auto& tr = go.transform();
  switch (t.type) {
    case Base::TweenType::Position: tr.SetLocalPosition(value); break;
    // Each Euler angle on its own, not a spherical interpolation.
    case Base::TweenType::Rotation: tr.SetLocalEulerAngles(value); break;
    case Base::TweenType::Scale: tr.SetLocalScale(value); break;
  }
}

}  // namespace

void Base::LateTick() {
  Tick();
  Update();
}

void Base::FixedTick() {
  FixedUpdate();
  if (!tweenDic.Empty()) TweenTick();
  if (!invokeFixedDic.Empty() || !invokeFixedList.empty()) FixedInvokeTick();
  FixedSlowTick();
  if (!asyncLoadDic.Empty()) AsyncLoadTick();
}

namespace {
// A callback that an object stores on itself must not keep that object alive:
// the object and its lists would hold each other after its removal.
template <class D>
D NotKeepingAlive(const Base* self, D del) {
  return del.KeepsAlive(self->weak_from_this()) ? del.Weakened() : del;
}
}  // namespace

void Base::InvokeFixed(VoidDelegate del, float time) {
  InvokeFixedItem item;
  item.startTick = GameManager::fixedTickCount;
  item.duration = time;
  item.del = NotKeepingAlive(this, std::move(del));
  invokeFixedList.push_back(std::move(item));
}

void Base::InvokeFixed(ObjectDelegate del, float time, std::any obj) {
  InvokeFixedItem item;
  item.startTick = GameManager::fixedTickCount;
  item.duration = time;
  item.delObj = NotKeepingAlive(this, std::move(del));
  item.obj = std::move(obj);
  invokeFixedList.push_back(std::move(item));
}

bool Base::CheckRegisterFixedTick(const VoidDelegate& del) const {
  return std::none_of(tickFixedList.begin(), tickFixedList.end(), [&](const TickItem& t) { return t.del == del; });
}

void Base::RegisterFixedTick(VoidDelegate del, int tickGap) {
  if (!CheckRegisterFixedTick(del)) {
    engine::Log::Error("注册失败：该VoidDelegate函数已被注册过");
    return;
  }
  if (tickGap < 1) {
    // A gap of 0 or less has no rhythm (and would divide by zero): run every step.
    engine::Log::Error("RegisterFixedTick: gap " + std::to_string(tickGap) + " of " + del.TargetTypeName() +
                       " is below 1; using 1");
    tickGap = 1;
  }
  tickFixedList.push_back({NotKeepingAlive(this, std::move(del)), tickGap, tickFixedCount});
}

void Base::UnRegisterFixedTick(const VoidDelegate& del) {
  auto it = std::find_if(tickFixedList.begin(), tickFixedList.end(), [&](const TickItem& t) { return t.del == del; });
  if (it == tickFixedList.end()) {
    engine::Log::Error("销毁失败：该VoidDelegate函数未被注册过");
    return;
  }
  tickFixedList.erase(it);
}

int Base::PlayTween(const engine::Vector3& from, const engine::Vector3& to, engine::GameObject* go, float duration,
                    TweenType type) {
  const int key = tweenCount++;
  TweenInfo info{from, to, engine::Handle<engine::GameObject>(go), duration, GameManager::fixedTickCount, type};
  if (duration <= 0) {
    // No time to spread the change over: the end applies at once.
    if (go && !go->IsDestroyed()) ApplyTween(info, *go, 1.0f);
    return key;
  }
  tweenDic.Set(key, std::move(info));
  return key;
}

void Base::StopTween(int index) { tweenDic.Remove(index); }

void Base::AsyncLoadObject(const std::string& path, ObjectDelegate del) {
  asyncLoadDic.Set(asyncLoadCount++, AsyncLoad{ZmResources::LoadAsync(path), NotKeepingAlive(this, std::move(del))});
}

// The walks below go slot by slot: an entry that ends frees its own slot and leaves the
// others where they are, so each entry is examined once per step.

void Base::TweenTick() {
  for (std::size_t slot = 0; slot < tweenDic.SlotCount(); ++slot) {
    auto* entry = tweenDic.AtSlot(slot);
    if (!entry) continue;
    const int key = entry->first;
    const TweenInfo& tween = entry->second;
    engine::GameObject* go = tween.go.Get();
    if (!go || go->IsDestroyed()) {
      tweenDic.Remove(key);
      continue;
    }
    const float p = std::clamp(StepSeconds(tween.startTick) / tween.duration, 0.0f, 1.0f);
    ApplyTween(tween, *go, p);
    if (p >= 1.0f) tweenDic.Remove(key);
  }
}

void Base::FixedInvokeTick() {
  // Callbacks only append to invokeFixedList.
  for (std::size_t slot = 0; slot < invokeFixedDic.SlotCount(); ++slot) {
    auto* entry = invokeFixedDic.AtSlot(slot);
    if (!entry || StepSeconds(entry->second.startTick) < entry->second.duration) continue;
    const int key = entry->first;
    InvokeFixedItem item = std::move(entry->second);
    invokeFixedDic.Remove(key);
    if (item.del.IsSet())
      engine::Guarded([&] { return "Fixed-step timer of " + item.del.TargetTypeName(); }, item.del);
    if (item.delObj.IsSet())
      engine::Guarded([&] { return "Fixed-step timer of " + item.delObj.TargetTypeName(); },
                      [&] { item.delObj(item.obj); });
  }
  for (auto& item : invokeFixedList) {
    invokeFixedCount = ZmBehaviour::NextTimerKey(invokeFixedCount, invokeFixedDic);
    invokeFixedDic.Set(invokeFixedCount, std::move(item));
  }
  invokeFixedList.clear();
}

void Base::FixedSlowTick() {
  ++tickFixedCount;
  // By index, re-reading the length: a callback may register or remove others.
  for (std::size_t i = 0; i < tickFixedList.size(); ++i) {
    const TickItem& entry = tickFixedList[i];
    if (!entry.del.IsSet() || (tickFixedCount - entry.curTickCount) % entry.tickGap != 0) continue;
    VoidDelegate del = entry.del;
    engine::Guarded([&] { return "Step-gap callback of " + del.TargetTypeName(); }, del);
  }
}

void Base::AsyncLoadTick() {
  for (std::size_t slot = 0; slot < asyncLoadDic.SlotCount(); ++slot) {
    auto* entry = asyncLoadDic.AtSlot(slot);
    if (!entry || !entry->second.req->IsDone()) continue;
    // Taken out first: the callback may start further loads.
    const int key = entry->first;
    AsyncLoad load = std::move(entry->second);
    asyncLoadDic.Remove(key);
    auto tmpl = std::dynamic_pointer_cast<engine::TemplateAsset>(load.req->GetAsset());
    if (!tmpl) {
      engine::Log::Error("找不到文件！");
    } else if (engine::GameObject* go = engine::Resources::Instantiate(*tmpl)) {
      auto& tr = go->transform();
      tr.SetLocalPosition(engine::Vector3::Zero());
      tr.SetLocalScale(engine::Vector3::One());
      tr.SetLocalEulerAngles(engine::Vector3::Zero());
      engine::Guarded([&] { return "Asynchronous load of " + load.del.TargetTypeName(); },
                      [&] { load.del(std::any(go)); });
    }
  }
}

void Base::Invoke(ZmBehaviour::VoidDelegate del, float time) {
  if (GameManager* gm = GMR()) gm->Invoke(std::move(del), time);
}

void Base::Invoke(ZmBehaviour::ObjectDelegate del, float time, std::any obj) {
  if (GameManager* gm = GMR()) gm->Invoke(std::move(del), time, std::move(obj));
}

void Base::RegisterTick(ZmBehaviour::VoidDelegate del, int tickGap) {
  if (GameManager* gm = GMR()) gm->RegisterTick(std::move(del), tickGap);
}

void Base::UnRegisterTick(const ZmBehaviour::VoidDelegate& del) {
  if (GameManager* gm = GMR()) gm->UnRegisterTick(del);
}

void Base::ReleaseAfterWalk(std::shared_ptr<Base> object) {
  if (object) Removed().push_back(std::move(object));
}

void Base::ReleaseRemoved() {
  // Freeing may remove more (a destructor that drops its children): take the list first.
  while (!Removed().empty()) {
    auto removed = std::move(Removed());
    Removed().clear();
  }
}
