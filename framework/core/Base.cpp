#include "framework/core/Base.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"
#include "framework/core/LogicChildren.h"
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
  ZM_CHECK_IN_LOGIC_WALK_BYTES(Base, tickFixedCount)
  ZM_CHECK_IN_LOGIC_WALK_BYTES(Base, services)
  FixedUpdate();
  // Checked after FixedUpdate, which may queue the first service.
  if (services) StepServicesTick();
  else ++tickFixedCount;
}

Base::StepServices& Base::Services() {
  if (!services) services = std::make_unique<StepServices>();
  return *services;
}

void Base::StepServicesTick() {
  const StepServices& s = *services;
  if (!s.tweenDic.Empty()) TweenTick();
  if (!s.invokeFixedDic.Empty() || !s.invokeFixedList.empty()) FixedInvokeTick();
  FixedSlowTick();
  if (!s.asyncLoadDic.Empty()) AsyncLoadTick();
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
  Services().invokeFixedList.push_back(std::move(item));
}

void Base::InvokeFixed(ObjectDelegate del, float time, std::any obj) {
  InvokeFixedItem item;
  item.startTick = GameManager::fixedTickCount;
  item.duration = time;
  item.delObj = NotKeepingAlive(this, std::move(del));
  item.obj = std::move(obj);
  Services().invokeFixedList.push_back(std::move(item));
}

bool Base::CheckRegisterFixedTick(const VoidDelegate& del) const {
  return !services || std::none_of(services->tickFixedList.begin(), services->tickFixedList.end(),
                                   [&](const TickItem& t) { return t.del == del; });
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
  Services().tickFixedList.push_back({NotKeepingAlive(this, std::move(del)), tickGap, tickFixedCount});
}

void Base::UnRegisterFixedTick(const VoidDelegate& del) {
  if (services) {
    auto& list = services->tickFixedList;
    auto it = std::find_if(list.begin(), list.end(), [&](const TickItem& t) { return t.del == del; });
    if (it != list.end()) {
      list.erase(it);
      return;
    }
  }
  engine::Log::Error("销毁失败：该VoidDelegate函数未被注册过");
}

int Base::PlayTween(const engine::Vector3& from, const engine::Vector3& to, engine::GameObject* go, float duration,
                    TweenType type) {
  StepServices& s = Services();
  const int key = s.tweenCount++;
  TweenInfo info{from, to, engine::Handle<engine::GameObject>(go), duration, GameManager::fixedTickCount, type};
  if (duration <= 0) {
    // No time to spread the change over: the end applies at once.
    if (go && !go->IsDestroyed()) ApplyTween(info, *go, 1.0f);
    return key;
  }
  s.tweenDic.Set(key, std::move(info));
  return key;
}

void Base::StopTween(int index) {
  if (services) services->tweenDic.Remove(index);
}

void Base::AsyncLoadObject(const std::string& path, ObjectDelegate del) {
  StepServices& s = Services();
  s.asyncLoadDic.Set(s.asyncLoadCount++,
                     AsyncLoad{ZmResources::LoadAsync(path), NotKeepingAlive(this, std::move(del))});
}

// The walks below go slot by slot: an entry that ends frees its own slot and leaves the
// others where they are, so each entry is examined once per step. Once made, the services
// stay as long as the object, so references to them hold across callbacks.

void Base::TweenTick() {
  auto& tweenDic = services->tweenDic;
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
  StepServices& s = *services;
  // Callbacks only append to invokeFixedList.
  for (std::size_t slot = 0; slot < s.invokeFixedDic.SlotCount(); ++slot) {
    auto* entry = s.invokeFixedDic.AtSlot(slot);
    if (!entry || StepSeconds(entry->second.startTick) < entry->second.duration) continue;
    const int key = entry->first;
    InvokeFixedItem item = std::move(entry->second);
    s.invokeFixedDic.Remove(key);
    if (item.del.IsSet())
      engine::Guarded([&] { return "Fixed-step timer of " + item.del.TargetTypeName(); }, item.del);
    if (item.delObj.IsSet())
      engine::Guarded([&] { return "Fixed-step timer of " + item.delObj.TargetTypeName(); },
                      [&] { item.delObj(item.obj); });
  }
  for (auto& item : s.invokeFixedList) {
    s.invokeFixedCount = ZmBehaviour::NextTimerKey(s.invokeFixedCount, s.invokeFixedDic);
    s.invokeFixedDic.Set(s.invokeFixedCount, std::move(item));
  }
  s.invokeFixedList.clear();
}

void Base::FixedSlowTick() {
  ++tickFixedCount;
  const auto& tickFixedList = services->tickFixedList;
  // By index, re-reading the length: a callback may register or remove others.
  for (std::size_t i = 0; i < tickFixedList.size(); ++i) {
    const TickItem& entry = tickFixedList[i];
    if (!entry.del.IsSet() || (tickFixedCount - entry.curTickCount) % entry.tickGap != 0) continue;
    VoidDelegate del = entry.del;
    engine::Guarded([&] { return "Step-gap callback of " + del.TargetTypeName(); }, del);
  }
}

void Base::AsyncLoadTick() {
  auto& asyncLoadDic = services->asyncLoadDic;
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
