/*
 * Binds clicks and pointer events of UI objects to callbacks and limits how often a click gets
 * through. A click meets two gates on its owner: the panel-wide flag isForbidAllBt and a block per
 * button name in forbidBtDic, both lifted later by Invoke. Once past them it plays its sound, runs
 * the pre-callback, starts the button's tweens and then runs the callbacks, at once or after the
 * close delay. Press and drag events skip all of this and go straight to their delegate through an
 * EventTrigger.
 */
#include "framework/ui/ZmUIBase.h"

#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/ZmPlayTweenGroup.h"
#include "framework/ui/ZmUIManager.h"

// Shared with the button's listener, which can outlive both the panel and the object; hence
// handles, checked at each click.
struct ZmUIBase::Binding {
  engine::Handle<engine::GameObject> go;
  std::vector<ClickDelegate> dels;
  float forbidTime = 0;
  VoidDelegate soundDel;
  VoidDelegate preDel;
  engine::Handle<ZmUIBase> owner;
};

namespace {
// A click waiting for its button's close delay.
struct ClosedClick {
  std::vector<ZmUIBase::ClickDelegate> dels;
  std::shared_ptr<ClickData> data;
};
}  // namespace

void ZmUIBase::RegisterUI() {
  if (!isRegister) return;
  if (ZmUIManager* m = ZmUIManager::Instance()) m->RegisterUI(this);
}

void ZmUIBase::UnRegisterUI() {
  if (!isRegister) return;
  if (ZmUIManager* m = ZmUIManager::Instance()) m->UnRegisterUI(this);
}

void ZmUIBase::UIStart() {
  if (startTweenGroup) PlayTweenGroup(gameObject(), *startTweenGroup);
}

void ZmUIBase::UIOnEnable() {
  if (onEnableTweenGroup) PlayTweenGroup(gameObject(), *onEnableTweenGroup);
  // Nothing ties forbidDuration to the length of the tween group started above; the two have to be
  // kept in step by their settings.
  if (forbidClick) ForBidAllBtClick(forbidDuration);
}

void ZmUIBase::ForBidAllBtClick(float forbidTime) {
  isForbidAllBt = true;
  // Each call queues its own release; none is cancelled, so the shortest block ends it.
  Invoke(VoidDelegate(this, &ZmUIBase::ReleaseAllBt), forbidTime);
}

void ZmUIBase::ReleaseAllBt() { isForbidAllBt = false; }

void ZmUIBase::ReleaseBtName(const std::any& name) {
  // The payload must hold exactly a std::string, as OnBoundClick packs it. With any other type the
  // cast gives null and the name stays blocked.
  if (const auto* n = std::any_cast<std::string>(&name)) forbidBtDic[*n] = false;
}

void ZmUIBase::AddUIClickListener(engine::Transform* tran, ClickDelegate del, float forbidTime, VoidDelegate soundDel,
                                  VoidDelegate preDel) {
  if (!tran) return;
  AddUIClickListener(tran->gameObject(), std::vector<ClickDelegate>{std::move(del)}, forbidTime, std::move(soundDel),
                     std::move(preDel));
}

void ZmUIBase::AddUIClickListener(engine::GameObject* go, std::vector<ClickDelegate> dels, float forbidTime,
                                  VoidDelegate soundDel, VoidDelegate preDel) {
  if (!go) return;
  auto binding = std::make_shared<Binding>();
  binding->go = engine::Handle<engine::GameObject>(go);
  binding->dels = std::move(dels);
  binding->forbidTime = forbidTime;
  binding->soundDel = std::move(soundDel);
  binding->preDel = std::move(preDel);
  binding->owner = engine::Handle<ZmUIBase>(this);
  auto* button = go->GetOrAddComponent<engine::Button>();
  // Adds to the listeners already on the button and replaces none. Two bindings by the same owner
  // on one button share a single block entry, since that is keyed by name.
  button->onClick->AddListener([binding] { OnBoundClick(binding); });
}

// Sound, pre-callback and tweens run within the click itself even when the callbacks are put off.
// A click stopped by either gate does nothing at all, not even the sound.
void ZmUIBase::OnBoundClick(const std::shared_ptr<Binding>& b) {
  ZmUIBase* owner = b->owner.Get();
  engine::GameObject* go = b->go.Get();
  if (!owner || !go || owner->isForbidAllBt) return;
  // The block is per owner and per the button's present name.
  const std::string name = go->Name();
  // Two buttons both named "Close" under one owner share an entry, so a click on one blocks the
  // other as well; under different owners they are independent.
  auto it = owner->forbidBtDic.find(name);
  if (it == owner->forbidBtDic.end()) owner->forbidBtDic.emplace(name, true);
  else if (it->second) return;
  if (b->soundDel.IsSet()) b->soundDel();
  if (b->preDel.IsSet()) b->preDel();
  // Looks the name up again because the iterator is still end() after a first click's emplace.
  owner->forbidBtDic[name] = true;
  // With a forbidTime of 0.5, a click at 10.0 blocks the name until about 10.5. The name is passed
  // along as it was at the click, so renaming the button meanwhile still frees the right entry.
  owner->Invoke(ObjectDelegate(owner, &ZmUIBase::ReleaseBtName), b->forbidTime, std::any(name));
  auto data = std::make_shared<ClickData>(go, true);
  if (auto* group = go->GetComponent<ZmPlayTweenGroup>(); group && !group->IsDestroyed()) {
    for (const auto& pair : group->tweenGroups) PlayTweenGroup(pair.target.Get(), pair.tweenGroup);
    // Begins after this click has passed the gate, so it holds back later clicks but not the
    // callbacks of this one.
    if (group->isForbidClick) owner->ForBidAllBtClick(group->forbidDuration);
    if (group->isClose) {
      // The pending click carries its own copy of the callback list and shares the click data, so
      // it does not need the binding any more.
      owner->Invoke(ObjectDelegate(owner, &ZmUIBase::RunClosedClick), group->closeDuration,
                    std::any(ClosedClick{b->dels, data}));
      return;
    }
  }
  RunCallbacks(b->dels, *data);
}

void ZmUIBase::RunClosedClick(const std::any& click) {
  const auto* c = std::any_cast<ClosedClick>(&click);
  if (!c) return;
  // Changed before any callback runs, so all of them see the same value and can tell a delayed
  // click from an immediate one.
  c->data->isNow = false;
  RunCallbacks(c->dels, *c->data);
}

void ZmUIBase::RunCallbacks(const std::vector<ClickDelegate>& dels, const ClickData& data) {
  for (const ClickDelegate& del : dels) {
    if (!del.IsSet()) continue;
    // Each callback has its own guard, labelled with the type of its target, so a log entry can be
    // traced to one callback and not just to the click.
    engine::Guarded([&] { return "Click callback of " + del.TargetTypeName(); }, [&] { del(data); });
  }
}

// Keeps to one trigger entry per event type where it can: the first PointerDown binding on an
// object creates the entry, the second joins it.
void ZmUIBase::AddUIListener(engine::EventTriggerType type, engine::GameObject* go, PointerDelegate del) {
  if (!go) return;
  auto* trigger = go->GetOrAddComponent<engine::EventTrigger>();
  // The delegate is copied into the listener. Event data that is not pointer data is ignored.
  auto listener = [del](engine::BaseEventData& data) {
    if (auto* pointer = dynamic_cast<engine::PointerEventData*>(&data)) del(*pointer);
  };
  bool found = false;
  // The loop does not stop at the first match; if the object already carries several entries of
  // this type, the listener joins each of them.
  for (auto& entry : trigger->triggers)
    if (entry.eventID == type) {
      entry.callback.AddListener(listener);
      found = true;
    }
  if (found) return;
  engine::EventTrigger::Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(listener);
  trigger->triggers.push_back(std::move(entry));
}

namespace {
// Lets the Transform overloads accept null: it becomes a null object, for which AddUIListener
// returns without binding.
engine::GameObject* ObjectOf(engine::Transform* tran) { return tran ? tran->gameObject() : nullptr; }
}  // namespace

void ZmUIBase::AddUIPressDownListener(engine::GameObject* go, PointerDelegate del) {
  AddUIListener(engine::EventTriggerType::PointerDown, go, std::move(del));
}
void ZmUIBase::AddUIPressDownListener(engine::Transform* tran, PointerDelegate del) {
  AddUIPressDownListener(ObjectOf(tran), std::move(del));
}
void ZmUIBase::AddUIPressUpListener(engine::GameObject* go, PointerDelegate del) {
  AddUIListener(engine::EventTriggerType::PointerUp, go, std::move(del));
}
void ZmUIBase::AddUIPressUpListener(engine::Transform* tran, PointerDelegate del) {
  AddUIPressUpListener(ObjectOf(tran), std::move(del));
}
// Drag start, drag and drag end are separate event types with separate entries; binding one does
// not bring the others.
void ZmUIBase::AddUIDragStartListener(engine::GameObject* go, PointerDelegate del) {
  AddUIListener(engine::EventTriggerType::BeginDrag, go, std::move(del));
}
void ZmUIBase::AddUIDragStartListener(engine::Transform* tran, PointerDelegate del) {
  AddUIDragStartListener(ObjectOf(tran), std::move(del));
}
void ZmUIBase::AddUIDragListener(engine::GameObject* go, PointerDelegate del) {
  AddUIListener(engine::EventTriggerType::Drag, go, std::move(del));
}
void ZmUIBase::AddUIDragListener(engine::Transform* tran, PointerDelegate del) {
  AddUIDragListener(ObjectOf(tran), std::move(del));
}
void ZmUIBase::AddUIDragEndListener(engine::GameObject* go, PointerDelegate del) {
  AddUIListener(engine::EventTriggerType::EndDrag, go, std::move(del));
}
void ZmUIBase::AddUIDragEndListener(engine::Transform* tran, PointerDelegate del) {
  AddUIDragEndListener(ObjectOf(tran), std::move(del));
}
