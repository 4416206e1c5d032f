/*
 * Draws the chest slots and the crown on the panel and the chest prompts on the 3D machine, and
 * turns clicks and drags into requests to LootUISystem. ZmInit wires the panel, InitSystem the
 * machine. An accepted request leaves its drag copy in place until the reply reaches
 * ShowOpenChestAndGetReward or ShowUseCrown, while a refused one puts the copy back at once. The
 * view and system share _nowDragIndex's slot through that wait, so chest drags and leaving are
 * held off while IsOpening is true. A successful opening then runs as a chain of callbacks: coin
 * drop, three camera moves, reward panel, OnOpenChestEnd.
 */
#include "screens/LootUIView.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "framework/core/ClientConstData.h"
#include "framework/tween/ZmTweenPosition.h"
#include "framework/ui/PanelLookup.h"
#include "net/Messages.h"
#include "screens/LobbyLink.h"
#include "screens/LootUISystem.h"
#include "state/CacheSystem.h"
#include "state/RewardItem.h"

namespace {

using panel_lookup::ComponentAt;
using panel_lookup::SetActive;
using panel_lookup::SetLayerRecursively;

constexpr int kSoundButton = 10000;
// Distance from the 3D camera at which a dragged chest floats. OnDragChest and ChestDropPoint must
// use the same value, because the drop test compares positions on that one plane.
constexpr float kDragDepth = 7.0f;
// Where the coin is put into the machine and where it drops to.
constexpr engine::Vector3 kCoinInsertPos{14.25f, 3.19f, -4.35f};
// With the two positions around it this gives the drop: the coin starts at y 3.19 and ends at y
// 2.85, so it sinks 0.34 while moving 0.43 along x.
constexpr engine::Vector3 kCoinInsertRot{0, 9.6f, 0};
constexpr engine::Vector3 kCoinDropPos{14.68f, 2.85f, -4.42f};

// Null when there is no cache, so callers check it before projecting anything.
engine::Camera* Camera3D() {
  auto cache = AtomUI::CacheSystem();
  return cache ? cache->Camera3D() : nullptr;
}

// Gives an empty string when there is no crown or it has no CrownLib entry. The result doubles as
// the name of a child object, both under the crown button and under a chest model.
std::string CrownIcon(const std::shared_ptr<MyCrown>& crown) {
  return crown && crown->CrownLib ? crown->CrownLib->icon : std::string();
}

}  // namespace

LootUIView::LootUIView() {
  // The timer is started by this name in ChangeChestScreen and UpdateChestUnlockingTime, so the
  // string must match in every place.
  RegisterMethod("UpdateChestUnlockingTime", [this] { UpdateChestUnlockingTime(); });
}

void LootUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  _returnBtnGo = root->Find("Anchor/T/Title/Button_Return_L");
  _moneyCountText = ComponentAt<engine::Text>(root, "Anchor/T/Title/Image_TreasureMessage_money/Text_money_num");
  _diamondCountText = ComponentAt<engine::Text>(root, "Anchor/T/Title/Image_TreasureMessage_diamond/Text_diamond_num");
  _anchorRectTrans = ComponentAt<engine::RectTransform>(root, "Anchor");
  // Slot i uses the button B0i, so slot 2 is Anchor/B/BParentTrans/B02. The socket moves up and
  // down with the selection, and BPos inside it carries the chest model and the status marks.
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* button = root->Find("Anchor/B/BParentTrans/B0" + std::to_string(i));
    _chestBtnGos[i] = button;
    _chestSocketTranss[i] = button ? button->Find("BSocket") : nullptr;
    _chestPosTranss[i] = button ? button->Find("BSocket/BPos") : nullptr;
    // A slot without a button keeps null handles and gets no listeners; the drawing code checks
    // for that.
    if (!button) continue;
    AddUIClickListener(button, ClickDelegate(this, &LootUIView::OnChestSelectBtn), kSoundButton, kClickCoolDown);
    // The start handler captures the slot number, since the event alone does not tell it. The
    // later drag events need no index: they work on the copy and on _nowDragIndex, both set from
    // here.
    AddUIDragStartListener(button, PointerDelegate::FromFunction([this, i](engine::PointerEventData&) { OnDragChestStart(i); }));
    AddUIDragListener(button, PointerDelegate(this, &LootUIView::OnDragChest));
    AddUIDragEndListener(button, PointerDelegate(this, &LootUIView::OnDragChestEnd));
  }
  if (engine::GameObject* go = _returnBtnGo.Get())
    AddUIClickListener(go, ClickDelegate(this, &LootUIView::OnReturnBtnClick), kSoundButton, kClickCoolDown);
}

// Looks up a path below the system's lootTrans. Null when the system is gone, the machine is not
// set or the path does not exist.
engine::GameObject* LootUIView::Machine(const std::string& path) const {
  auto system = _lootUiSystem.lock();
  engine::GameObject* machine = system ? system->lootTrans.Get() : nullptr;
  return machine ? machine->Find(path) : nullptr;
}

void LootUIView::InitSystem(BaseSystem* system) {
  auto* loot = dynamic_cast<LootUISystem*>(system);
  if (!loot) return;
  // Must come before the Machine calls below, which reach the machine through this reference. It
  // is locked on each use, so the view does not keep the system alive.
  _lootUiSystem = std::static_pointer_cast<LootUISystem>(loot->shared_from_this());
  const std::string canvas = "lootParentTrans/Canvas/";
  _lockScreen = Machine(canvas + "LockContainer");
  _unlockingScreen = Machine(canvas + "UnlockingContainer");
  _unlockScreen = Machine(canvas + "UnlockContainer");
  _useCrownScreen = Machine(canvas + "UseCrownContainer");
  _unlockBtn = Machine(canvas + "LockContainer/OpenButton");
  _unlockByDiamondBtn = Machine(canvas + "UnlockingContainer/UnlockByDiamondButton");
  _skipTimeBtn = Machine(canvas + "UnlockingContainer/SkipButton");
  _lockedTimeText = ComponentAt<engine::Text>(_unlockBtn.Get(), "Text");
  if (engine::GameObject* time = Machine(canvas + "UnlockingContainer/Time/Text")) _unlockingTimeText = time->GetComponent<engine::Text>();
  _unlockingCostText = ComponentAt<engine::Text>(_unlockByDiamondBtn.Get(), "Text");
  // The world position is read once here and kept. ChestDropPoint relies on it, so a machine moved
  // afterwards would need this read again.
  if (engine::GameObject* slot = Machine("lootParentTrans/parentPos/TouBiKou_Pos")) _touBiKouPos = slot->transform().Position();
  _notUseCrownBtn = Machine(canvas + "UseCrownContainer/CrownButton");
  _notUseCrownIconGo = _notUseCrownBtn ? _notUseCrownBtn->Find("CrownIcon") : nullptr;
  if (engine::GameObject* go = _unlockBtn.Get())
    AddUIClickListener(go, ClickDelegate(this, &LootUIView::OnUnlockBtnClick), kSoundButton, kClickCoolDown);
  if (engine::GameObject* go = _unlockByDiamondBtn.Get())
    AddUIClickListener(go, ClickDelegate(this, &LootUIView::OnUnlockByDiamondClick), kSoundButton, kClickCoolDown);
  if (engine::GameObject* go = _skipTimeBtn.Get())
    AddUIClickListener(go, ClickDelegate(this, &LootUIView::OnFastForwardBtnClick), kSoundButton, kClickCoolDown);
  // The crown has only drag listeners, because it is used by dropping it on a chest and not by a
  // click.
  if (engine::GameObject* go = _notUseCrownBtn.Get()) {
    AddUIDragStartListener(go, PointerDelegate(this, &LootUIView::OnDragCrownStart));
    AddUIDragListener(go, PointerDelegate(this, &LootUIView::OnDragCrown));
    AddUIDragEndListener(go, PointerDelegate(this, &LootUIView::OnDragCrownEnd));
  }
}

// ---- drawing ----------------------------------------------------------------------------------

void LootUIView::InitPlayerData() {
  auto cache = CacheSystem();
  if (!cache) return;
  if (engine::Text* label = _moneyCountText.Get()) label->text = std::to_string(cache->User.gold);
  if (engine::Text* label = _diamondCountText.Get()) label->text = std::to_string(cache->User.diamond);
}

void LootUIView::InitNowCrownStatue() {
  auto system = _lootUiSystem.lock();
  engine::GameObject* screen = _useCrownScreen.Get();
  // No crown to place means the whole crown container is hidden, not just its icon.
  if (!system || !system->nowShowCrowm) {
    SetActive(screen, false);
    return;
  }
  SetActive(screen, true);
  if (engine::GameObject* icons = _notUseCrownIconGo.Get()) {
    const std::string icon = CrownIcon(system->nowShowCrowm);
    // The container holds one child per crown picture; the one named like the crown's icon is
    // shown and its siblings are hidden.
    for (engine::Transform* child : icons->transform().Children())
      child->gameObject()->SetActive(child->gameObject()->Name() == icon);
  }
}

// Rebuilds every slot from the cached chests: sockets, marks, claws, models and crowns are reset
// first and then set from the chest's status. It can be called again after any change, and it also
// replaces models that a drag had hidden.
void LootUIView::InitSelectChestStatue() {
  auto system = _lootUiSystem.lock();
  auto cache = CacheSystem();
  if (!system || !cache) return;
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* socket = _chestSocketTranss[i].Get();
    engine::GameObject* pos = _chestPosTranss[i].Get();
    if (socket) socket->transform().SetLocalPosition(i == system->nowSelectedIndex ? LootUISystem::SHOW_CHEST_POS
                                                                                   : LootUISystem::HIDE_CHEST_POS);
    // Cleared before the empty-slot check below, so a slot whose chest is gone does not keep its
    // old mark.
    for (const char* mark : {"locked", "unlocked", "unlocking"}) SetActive(pos ? pos->Find(mark) : nullptr, false);
    if (engine::GameObject* old = _chestGos[i].Get()) engine::GameObject::Destroy(old);
    // An empty handle is how the rest of the view knows a slot has no model: OnChestSelectBtn and
    // OnDragChestStart ignore such a slot.
    _chestGos[i].Reset();
    if (socket) {
      // Both claws are closed first, at 36 and -36 degrees, since the slot may have held an
      // unlocked chest before. Only an unlocked chest then plays them open.
      if (engine::GameObject* claw = socket->Find("model/CoinBuckle/Claw_01"))
        claw->transform().SetLocalEulerAngles(LootUISystem::closeStatus);
      if (engine::GameObject* claw = socket->Find("model/CoinBuckle/Claw_02"))
        claw->transform().SetLocalEulerAngles(-LootUISystem::closeStatus);
    }
    // Slots count from 0 and chest positions from 1, so slot 0 shows the chest at position 1. The
    // same shift is made at each position lookup in this view.
    std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(i + 1);
    if (!chest) continue;
    if (chest->ChestLib && pos) {
      if (engine::GameObject* model = DynamicLoadObject(chest->ChestLib->mod, &pos->transform(), std::nullopt, true)) {
        model->transform().SetLocalEulerAngles({-10, 0, 0});
        _chestGos[i] = model;
      }
    }
    switch (chest->Status) {
      case ChestStatus::Unlocked:
        if (socket) PlayTweenGroup(socket->Find("model/CoinBuckle"), "claw_open");
        SetActive(pos ? pos->Find("unlocked") : nullptr, true);
        break;
      case ChestStatus::Unlocking:
        SetActive(pos ? pos->Find("unlocking") : nullptr, true);
        break;
      case ChestStatus::Locked:
        SetActive(pos ? pos->Find("locked") : nullptr, true);
        if (auto* label = ComponentAt<engine::Text>(pos, "locked/Image/Text")) label->text = chest->TimeStr();
        break;
    }
    // -1 means the chest carries no crown. Otherwise the crown is a child of the chest model with
    // the icon's name, so it can be shown only once the model has been loaded.
    if (chest->CrownPrimaryId != -1) {
      const std::string icon = CrownIcon(cache->GetMyCrownByPrimaryId(chest->CrownPrimaryId));
      if (engine::GameObject* model = _chestGos[i].Get(); model && !icon.empty()) SetActive(model->Find(icon), true);
    }
  }
}

// Turns the three status containers off and then at most one on, by the selected chest's status.
// With no selection all three stay hidden.
void LootUIView::ChangeChestScreen() {
  SetActive(_lockScreen.Get(), false);
  SetActive(_unlockingScreen.Get(), false);
  SetActive(_unlockScreen.Get(), false);
  auto system = _lootUiSystem.lock();
  if (!system || !system->nowSelectedChest) return;
  const MyChest& chest = *system->nowSelectedChest;
  switch (chest.Status) {
    case ChestStatus::Unlocked:
      SetActive(_unlockScreen.Get(), true);
      break;
    case ChestStatus::Unlocking:
      SetActive(_unlockingScreen.Get(), true);
      if (engine::Text* label = _unlockingTimeText.Get()) label->text = chest.TimeStr();
      if (engine::Text* label = _unlockingCostText.Get()) label->text = std::to_string(chest.OpenCost());
      // This method may run many times while one chest is selected. The check keeps a single timer
      // pending; without it each call would start another chain of ticks.
      if (!IsInvokingByName("UpdateChestUnlockingTime")) InvokeByName("UpdateChestUnlockingTime", 1.0f);
      break;
    case ChestStatus::Locked:
      SetActive(_lockScreen.Get(), true);
      if (engine::Text* label = _lockedTimeText.Get()) label->text = chest.TimeStr();
      break;
  }
}

// One tick per second that books the next one itself. The chain ends when the selection is gone or
// is no longer unlocking, and ChangeChestScreen starts it again when an unlocking chest is shown.
void LootUIView::UpdateChestUnlockingTime() {
  auto system = _lootUiSystem.lock();
  if (!system || !system->nowSelectedChest || system->nowSelectedChest->Status != ChestStatus::Unlocking) return;
  MyChest& chest = *system->nowSelectedChest;
  if (chest.IsUnlocked()) {
    // The status has to change before the two redraws, because both choose what to show from it.
    // No new tick is booked, as the countdown is over.
    chest.ChangeStatusUnlockingToUnlocked();
    InitSelectChestStatue();
    ChangeChestScreen();
    return;
  }
  if (engine::Text* label = _unlockingTimeText.Get()) label->text = chest.TimeStr();
  if (engine::Text* label = _unlockingCostText.Get()) label->text = std::to_string(chest.OpenCost());
  InvokeByName("UpdateChestUnlockingTime", 1.0f);
}

void LootUIView::HideChestScreen() {
  SetActive(_lockScreen.Get(), false);
  SetActive(_unlockingScreen.Get(), false);
  SetActive(_unlockScreen.Get(), false);
  // The crown container is hidden here as well, unlike in ChangeChestScreen, which leaves it to
  // InitNowCrownStatue.
  SetActive(_useCrownScreen.Get(), false);
}

void LootUIView::PlayChestTween(bool isShowing, int index) {
  // Accepts -1, the system's value for no selection, and does nothing.
  if (index < 0 || index >= kSlots) return;
  engine::GameObject* socket = _chestSocketTranss[index].Get();
  if (!socket) return;
  // Rising to y -70 takes 0.3 seconds, sinking back to y -90 only 0.1. The end points are the ones
  // InitSelectChestStatue sets directly.
  ZmTweenPosition::Begin(socket, isShowing ? 0.3f : 0.1f,
                         isShowing ? LootUISystem::SHOW_CHEST_POS : LootUISystem::HIDE_CHEST_POS);
}

void LootUIView::ConfigOpenChestFx(int chestIndex, int crownIndex) {
  auto system = _lootUiSystem.lock();
  engine::GameObject* fx = system ? system->openChestMachineFxGo.Get() : nullptr;
  if (!fx) return;
  // The effect object is reused between openings, so the models of the previous one are switched
  // off before the new pair is chosen. The numbers run from 1 to 3, and -1 leaves that kind
  // hidden, as for a chest without a crown.
  for (int n = 1; n <= 3; ++n) {
    SetActive(fx->Find("Chests/Chest" + std::to_string(n)), false);
    SetActive(fx->Find("Crowns/Crown" + std::to_string(n)), false);
  }
  if (chestIndex != -1) SetActive(fx->Find("Chests/Chest" + std::to_string(chestIndex)), true);
  if (crownIndex != -1) SetActive(fx->Find("Crowns/Crown" + std::to_string(crownIndex)), true);
}

// ---- the crown gate and the buttons ------------------------------------------------------------

bool LootUIView::CheckIsNeedUesCrown() {
  // True means the caller must stop: the confirm panel has been shown and the crown has to be
  // dealt with first. The panel gets an empty callback, so neither answer resumes the action that
  // was blocked.
  auto system = _lootUiSystem.lock();
  if (!system || !system->IsNeedUseCrown()) return false;
  ShowConfirmPanel(CacheCommonUiEntity::ConfirmType::ChoseYesOrNo, kCrownFirstConfirm, {});
  return true;
}

void LootUIView::OnChestSelectBtn(const ClickData& data) {
  if (CheckIsNeedUesCrown()) return;
  engine::GameObject* clicked = data.go.Get();
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* button = _chestBtnGos[i].Get();
    // The click data carries the object and not the slot, so the slot is found by button name.
    // Names must therefore stay unique among the slots.
    if (!button || !clicked || button->Name() != clicked->Name()) continue;
    if (_chestGos[i].Get()) {
      if (auto system = _lootUiSystem.lock()) system->OnSelectChest(i, true);
    }
    return;
  }
}

void LootUIView::OnUnlockBtnClick(const ClickData&) {
  if (CheckIsNeedUesCrown()) return;
  auto system = _lootUiSystem.lock();
  // UnlockChest refuses only while an opening is in flight. The one-second click block answers the
  // player then, with nothing sent.
  if (system && !system->UnlockChest()) ForbidForClick(LootUISystem::kBusyBlock, 0, false);
}

void LootUIView::OnUnlockByDiamondClick(const ClickData&) {
  if (CheckIsNeedUesCrown()) return;
  auto system = _lootUiSystem.lock();
  if (!system) return;
  // The reply plays its sequence on _nowDragIndex, so it is pointed at the selected slot before
  // the request goes out. On refusal it must go back: if slot 2 waits for its reply and slot 0 is
  // tried, leaving 0 here would make the reply remove the model of slot 0.
  const int previous = _nowDragIndex;
  _nowDragIndex = system->nowSelectedIndex;
  // The diamond price is the server's to check.
  if (!system->OpenChest(system->nowSelectedChest, system->nowSelectedIndex, true)) {
    _nowDragIndex = previous;
    ForbidForClick(LootUISystem::kBusyBlock, 0, false);
  }
}

void LootUIView::OnFastForwardBtnClick(const ClickData&) { CheckIsNeedUesCrown(); }

void LootUIView::OnReturnBtnClick(const ClickData&) {
  // Left now, the reply would play its opening over the next screen and turn the lobby camera
  // back to the machine.
  if (CoinWaitsForReply()) {
    engine::Log::Warning("OnReturnBtnClick: an opening is waiting for its reply; the screen stays");
    ForbidForClick(LootUISystem::kBusyBlock, 0, false);
    return;
  }
  CheckNeedAbandonCrownForExit();
}

void LootUIView::CheckNeedAbandonCrownForExit() {
  auto system = _lootUiSystem.lock();
  auto cache = CacheSystem();
  if (!system || !cache) return;
  // The player is asked only when a crown is unused and there is at least one chest to put it on.
  // Otherwise the screen closes directly.
  if (!cache->GetMyCrownWithNotUse() || cache->GetMyChestCount() < 1) {
    system->CloseSystem();
    return;
  }
  std::weak_ptr<LootUISystem> weak = system;
  ShowConfirmPanel(CacheCommonUiEntity::ConfirmType::ChoseYesOrNo, kAbandonConfirm,
                   CacheCommonUiEntity::OnUiBtnClick::FromFunction([weak](bool isOk) {
                     // Yes sends the request to give up the crown; no does nothing, so the screen
                     // stays open. The weak reference covers a system destroyed while the panel is
                     // up.
                     if (auto s = weak.lock(); s && isOk) s->SendAbandonCrownMsg();
                   }));
}

// ---- dragging a chest into the coin slot ----------------------------------------------------------

void LootUIView::OnDragChestStart(int index) {
  if (CheckIsNeedUesCrown()) return;
  auto system = _lootUiSystem.lock();
  auto cache = CacheSystem();
  // The coin of the opening that waits for its reply stays in the machine, and the reply's
  // sequence stays on its slot.
  if (CoinWaitsForReply()) {
    engine::Log::Warning("OnDragChestStart: an opening is waiting for its reply; slot " + std::to_string(index + 1) +
                         " stays where it is");
    ForbidForClick(LootUISystem::kBusyBlock, 0, false);
    return;
  }
  // Set only after the check above, since a waiting reply still needs the old value.
  _nowDragIndex = index;
  std::shared_ptr<MyChest> chest = cache ? cache->GetMyChestByPosition(index + 1) : nullptr;
  // Only an unlocked chest with a model on show can be dragged. Without a copy, the move and end
  // handlers return at once.
  if (!system || !chest || chest->Status != ChestStatus::Unlocked || !_chestGos[index].Get()) return;
  system->OnSelectChest(index, false);
  CraeteDragItem();
}

// Makes the coin that stands for slot _nowDragIndex and hides the slot's own model. It serves a
// drag and also a diamond opening, which has no dragged copy when its reply arrives.
void LootUIView::CraeteDragItem() {
  auto cache = CacheSystem();
  if (_nowDragIndex < 0 || _nowDragIndex >= kSlots || !cache) return;
  engine::GameObject* model = _chestGos[_nowDragIndex].Get();
  std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(_nowDragIndex + 1);
  if (!model || !chest || !chest->ChestLib) return;
  // At most one coin exists at a time; a leftover would otherwise lose its only handle and stay in
  // the scene.
  if (engine::GameObject* old = _dragChestInstantGo.Get()) engine::GameObject::Destroy(old);
  // A fresh instance of the slot's model stands in for the copy.
  engine::GameObject* copy = DynamicLoadObject(chest->ChestLib->mod, nullptr, model->Name() + "(Clone)", false);
  if (!copy) return;
  copy->transform().SetPositionAndRotation(model->transform().Position(), model->transform().Rotation());
  for (engine::Transform* child : model->transform().Children()) {
    // The new instance starts with the prefab's own active flags. Copying them by child name
    // carries over the crown that InitSelectChestStatue switched on.
    if (engine::GameObject* same = copy->Find(child->gameObject()->Name())) same->SetActive(child->gameObject()->ActiveSelf());
  }
  // Hidden and not destroyed, so that DropChestBack can simply show it again.
  model->SetActive(false);
  copy->transform().SetLocalScale({2, 2, 2});
  copy->transform().SetLocalEulerAngles({0, 0, 0});
  SetLayerRecursively(copy, 0);
  _dragChestInstantGo = copy;
}

bool LootUIView::CoinWaitsForReply() const {
  auto system = _lootUiSystem.lock();
  return system && system->IsOpening();
}

void LootUIView::OnDragChest(engine::PointerEventData& event) {
  engine::GameObject* copy = _dragChestInstantGo.Get();
  engine::Camera* camera = Camera3D();
  // Once the request is sent the coin must stay in the slot, so further finger movement is ignored
  // until the reply.
  if (!copy || !camera || CoinWaitsForReply()) return;
  // The finger gives only x and y; the fixed depth puts the coin on a plane in front of the 3D
  // camera.
  copy->transform().SetPosition(camera->ScreenToWorldPoint({event.position.x, event.position.y, kDragDepth}));
}

// Projects the coin slot to the screen and back at the drag depth. The slot and the finger are
// then compared as the player sees them, and the slot's real distance from the camera does not
// count. Without a camera the slot's world position is used.
engine::Vector3 LootUIView::ChestDropPoint() const {
  engine::Camera* camera = Camera3D();
  if (!camera) return _touBiKouPos;
  const engine::Vector3 screen = camera->WorldToScreenPoint(_touBiKouPos);
  return camera->ScreenToWorldPoint({screen.x, screen.y, kDragDepth});
}

void LootUIView::OnDragChestEnd(engine::PointerEventData&) {
  engine::GameObject* copy = _dragChestInstantGo.Get();
  auto system = _lootUiSystem.lock();
  auto cache = CacheSystem();
  if (!copy || !system || !cache || CoinWaitsForReply()) return;
  const float distance = (copy->transform().Position() - ChestDropPoint()).Magnitude();
  engine::Log::Info(std::to_string(distance) + "==" + std::to_string(_maxUseChestDis));
  // The chest is read again from the cache, because its status may have changed during the drag.
  std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(_nowDragIndex + 1);
  if (chest && chest->Status == ChestStatus::Unlocked && distance < _maxUseChestDis) {
    engine::Log::Info("使用硬币");
    // On success both the coin and the hidden model are left as they are for
    // ShowOpenChestAndGetReward. A refusal falls through to DropChestBack, just like a drop in the
    // wrong place.
    if (system->OpenChest(chest, _nowDragIndex, false)) return;  // the coin waits for the reply
    ForbidForClick(LootUISystem::kBusyBlock, 0, false);
  } else {
    engine::Log::Info("没放在地方");
  }
  DropChestBack();
}

// Undoes CraeteDragItem: the coin goes and the slot's model is shown again. It needs _nowDragIndex
// to be still the slot the coin was made from.
void LootUIView::DropChestBack() {
  if (engine::GameObject* copy = _dragChestInstantGo.Get()) engine::GameObject::Destroy(copy);
  _dragChestInstantGo.Reset();
  if (_nowDragIndex >= 0 && _nowDragIndex < kSlots) SetActive(_chestGos[_nowDragIndex].Get(), true);
}

// ---- dragging a crown onto a chest ----------------------------------------------------------------

void LootUIView::OnDragCrownStart(engine::PointerEventData&) {
  auto system = _lootUiSystem.lock();
  engine::GameObject* icons = _notUseCrownIconGo.Get();
  engine::RectTransform* anchor = _anchorRectTrans.Get();
  // A crown already used, or no crown at all, makes no copy, and the later crown events then do
  // nothing.
  if (!system || !system->nowShowCrowm || system->nowShowCrowm->IsUsed || !icons || !anchor) return;
  if (CoinWaitsForReply()) {
    engine::Log::Warning("OnDragCrownStart: an opening is waiting for its reply; the crown stays");
    return;
  }
  if (engine::GameObject* old = _dragCrownInstantGo.Get()) engine::GameObject::Destroy(old);
  // A true copy of the icon, pictures and trails included, drawn above the panel under the finger.
  engine::GameObject* copy = engine::Resources::Instantiate(*icons, anchor->gameObject(), false);
  auto* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
  // The copy is moved by its RectTransform, so one without it is useless and is destroyed before
  // giving up.
  if (!rect) {
    if (copy) engine::GameObject::Destroy(copy);
    engine::Log::Error("OnDragCrownStart: the crown icon cannot be copied");
    return;
  }
  copy->SetActive(true);
  rect->SetAnchoredPosition3D({0, 0, -12});
  copy->transform().SetLocalScale(engine::Vector3::One() * 0.33f);
  copy->transform().SetLocalEulerAngles({0, 0, 0});
  // The original disappears only after the copy is complete, so the failure path above leaves the
  // icon visible. DropCrownBack shows it again.
  icons->SetActive(false);
  _dragCrownInstantGo = copy;
  _dragCrownInstantRectTrans = rect;
  const std::string icon = CrownIcon(system->nowShowCrowm);
  std::weak_ptr<LootUISystem> weak = system;
  engine::Handle<engine::GameObject> held = copy;
  // The trail starts 0.3 seconds late, when the copy has left its starting point for the finger.
  // The drag may be over by then, hence the handle check inside.
  Invoke(VoidDelegate::FromFunction([held, icon] {
           engine::GameObject* still = held.Get();
           if (!still) return;
           if (auto* trail = ComponentAt<engine::TrailRenderer>(still, icon + "/Trail")) trail->emitting = true;
         }),
         0.3f);
}

void LootUIView::OnDragCrown(engine::PointerEventData& event) {
  engine::RectTransform* rect = _dragCrownInstantRectTrans.Get();
  engine::RectTransform* anchor = _anchorRectTrans.Get();
  auto cache = CacheSystem();
  if (!rect || !anchor || !cache) return;
  engine::Vector2 local;
  // The finger's screen position is converted into the anchor's own space through the UI camera,
  // since the copy is a child of the anchor. If the conversion fails the copy stays where it was.
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*anchor, event.position, cache->CameraUi(), local))
    rect->SetAnchoredPosition(local);
}

void LootUIView::OnDragCrownEnd(engine::PointerEventData&) {
  engine::GameObject* copy = _dragCrownInstantGo.Get();
  auto system = _lootUiSystem.lock();
  auto cache = CacheSystem();
  if (!copy || !system || !cache) return;
  for (int i = 0; i < kSlots; ++i) {
    std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(i + 1);
    engine::GameObject* button = _chestBtnGos[i].Get();
    if (!chest || !button) continue;
    // The first slot in range wins, counting from slot 0, even if a later one is nearer. Slots
    // without a chest are passed over.
    if ((copy->transform().Position() - button->transform().Position()).Magnitude() >= _maxUseCrownDis) continue;
    engine::Log::Info("弹出确认使用皇冠的窗口");
    std::weak_ptr<LootUISystem> weak = system;
    // The id is copied because the answer comes later, when the chest object behind the slot may
    // have been replaced.
    const int chestId = chest->ChestPrimaryId;
    // A chest that already carries a crown gets the question about covering it; -1 means it has
    // none.
    ShowConfirmPanel(CacheCommonUiEntity::ConfirmType::ChoseYesOrNo,
                     chest->CrownPrimaryId == -1 ? kUseCrownConfirm : kCoverCrownConfirm,
                     CacheCommonUiEntity::OnUiBtnClick::FromFunction([this, weak, chestId](bool isOk) {
                       auto s = weak.lock();
                       if (!s) return;
                       if (isOk) {
                         engine::Log::Info("使用皇冠");
                         if (!s->AddCrownToChest(chestId)) DropCrownBack();  // else the copy waits for the reply
                       } else {
                         engine::Log::Info("选择不使用皇冠");
                         DropCrownBack();
                       }
                     }));
    return;
  }
  engine::Log::Info("没放在地方");
  DropCrownBack();
}

// Ends a crown drag whatever its result: refused, declined, missed or answered by the server. Safe
// to reach without a copy, as the icon is then just shown.
void LootUIView::DropCrownBack() {
  if (engine::GameObject* copy = _dragCrownInstantGo.Get()) engine::GameObject::Destroy(copy);
  _dragCrownInstantGo.Reset();
  _dragCrownInstantRectTrans.Reset();
  SetActive(_notUseCrownIconGo.Get(), true);
}

void LootUIView::ShowUseCrown(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg) {
  // The slots are redrawn so that the crown appears on its chest. The drag copy is removed after
  // success and failure alike.
  if (msg->success()) InitSelectChestStatue();
  else engine::Log::Error("使用皇冠失败");
  DropCrownBack();
}

// ---- the opening --------------------------------------------------------------------------------

void LootUIView::ShowOpenChestAndGetReward(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) {
  if (!msg->issucess()) {
    // A refused opening gives the coin back: the slot's model, hidden since the drag began, is
    // shown again.
    DropChestBack();
    engine::Log::Error("打开宝箱失败");
    return;
  }
  HideChestScreen();
  // After a diamond opening there is no coin yet, so one is made from the slot that
  // OnUnlockByDiamondClick stored.
  if (!_dragChestInstantGo.Get()) CraeteDragItem();
  // Covers the whole sequence: 2.5 + 0.3 + 0.2 + 0.8 = 3.8 seconds, where 0.3 is the coin drop and
  // the rest are the camera moves. Changing the drop time below means changing it here too.
  ForbidForClick(LootUISystem::OpenChestTime_01 + 0.3f + LootUISystem::OpenChestTime_02 + LootUISystem::OpenChestTime_03,
                 0, true);
  PlayTweenGroup(gameObject(), "hide");
  engine::GameObject* copy = _dragChestInstantGo.Get();
  // Kept by value, so the sequence clears the slot it started with even if _nowDragIndex changes
  // meanwhile.
  const int index = _nowDragIndex;
  // Runs when the coin has fallen: removes coin and slot model, switches on the machine effect and
  // starts the camera. It is the common continuation of the three ways below.
  auto afterDrop = [this, index, msg] {
    if (engine::GameObject* coin = _dragChestInstantGo.Get()) engine::GameObject::Destroy(coin);
    _dragChestInstantGo.Reset();
    if (index >= 0 && index < kSlots) {
      if (engine::GameObject* model = _chestGos[index].Get()) engine::GameObject::Destroy(model);
      _chestGos[index].Reset();
    }
    auto system = _lootUiSystem.lock();
    if (!system) return;
    SetActive(system->openChestMachineFxGo.Get(), true);
    if (engine::GameObject* machine = system->lootTrans.Get())
      PlayTweenGroup(machine->Find("lootParentTrans/parentPos/E_Lobby_02_Building_09"), "Loot_Blust");
    OpenChestCameraAnimation(msg);
  };
  // No coin could be made, for example because the slot has no model. The sequence goes on without
  // the drop, so that the player still gets to the rewards.
  if (!copy) {
    afterDrop();
    return;
  }
  copy->transform().SetPosition(kCoinInsertPos);
  copy->transform().SetLocalEulerAngles(kCoinInsertRot);
  ZmTweenPosition* drop = ZmTweenPosition::Begin(copy, 0.3f, kCoinDropPos);
  // If no tween was created nothing would call afterDrop, and the sequence would stop here; it is
  // then called directly.
  if (drop) drop->SetOnFinished(VoidDelegate::FromFunction(afterDrop));
  else afterDrop();
}

void LootUIView::OpenChestCameraAnimation(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) {
  auto system = _lootUiSystem.lock();
  if (!system) return;
  LobbySystem* lobby = system->lobbySystem.get();
  const float fov = ClientConstData::LootFieldOfView;
  std::weak_ptr<LootUISystem> weak = system;
  // Last link of the chain, after the third camera move. It holds the reply, so the rewards are
  // still there about 3.5 seconds after the first move began.
  auto showRewards = [this, weak, msg] {
    auto s = weak.lock();
    if (!s) return;
    // The effect is switched off before the reward panel appears, which leaves it ready for the
    // next opening.
    SetActive(s->openChestMachineFxGo.Get(), false);
    engine::Log::Info("播放卡牌动画");
    std::vector<RewardItem> rewards;
    for (const auto& reward : msg->rewardinfo())
      rewards.emplace_back(reward.bonusid(), static_cast<ItemType>(reward.bonustype()), reward.bonuscount(), reward.mark() == 1);
    ShowGetRewardPanel(rewards, CacheCommonUiEntity::OnUiBtnClick::FromFunction([this, weak](bool) {
                         // Runs when the player answers the reward panel. The system finishes the
                         // opening first, then the panel plays "show", the counterpart of the
                         // "hide" at the start.
                         if (auto s2 = weak.lock()) s2->OnOpenChestEnd();
                         PlayTweenGroup(gameObject(), "show");
                       }),
                       false);
  };
  // Each camera move starts the next from its finish callback, so they run strictly one after
  // another with the same field of view. Every step checks that the system still exists, and the
  // chain ends quietly if it does not.
  lobby_link::ChangeTo(lobby, LootUISystem::OpenChestCameraTarget_01, LootUISystem::OpenChestCameraPos_01, fov,
                       LootUISystem::OpenChestTime_01, [weak, lobby, fov, showRewards] {
                         if (!weak.lock()) return;
                         lobby_link::ChangeTo(lobby, LootUISystem::OpenChestCameraTarget_02, LootUISystem::OpenChestCameraPos_02,
                                              fov, LootUISystem::OpenChestTime_02, [weak, lobby, fov, showRewards] {
                                                if (!weak.lock()) return;
                                                lobby_link::ChangeTo(lobby, LootUISystem::OpenChestCameraTarget_03,
                                                                     LootUISystem::OpenChestCameraPos_03, fov,
                                                                     LootUISystem::OpenChestTime_03, showRewards);
                                              });
                       });
}
