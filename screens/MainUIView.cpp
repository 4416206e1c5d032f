/*
 * Fills the main screen from the cache and turns clicks into calls on its system. ZmInit finds the
 * children by path, binds the buttons and registers the countdown, so it has to run before the
 * Init...Data methods can show anything. InitBoxsData picks the one chest on display and shares it
 * through _nowShowChest with the countdown, which rewrites the time once a second and calls
 * InitBoxsData again when the chest is ready. Clicks go through a weak pointer to the system,
 * except the tournament, which asks LogicSystem directly, and the research button, which opens a
 * web page.
 */
#include "screens/MainUIView.h"

#include <string>

#include "framework/core/ClientSettings.h"
#include "framework/core/GameManager.h"
#include "framework/ui/PanelLookup.h"
#include "lobby/LobbySystem.h"
#include "screens/MainUISystem.h"
#include "screens/WebPage.h"
#include "state/CacheRecords.h"
#include "state/CacheSystem.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/LogicSystem.h"

namespace {

// The one key under which the countdown is registered, looked up and started; the three uses must
// agree or the timer text stands still.
constexpr const char* kChestTimer = "UpdateChestUnlockingTime";
constexpr float kButtonCoolDown = 0.5f;
constexpr float kResearchCoolDown = 1.0f;

using panel_lookup::ComponentAt;
using panel_lookup::SetActive;
using panel_lookup::SetText;

}  // namespace

void MainUIView::InitSystem(BaseSystem* system) {
  // A system of another type leaves the weak pointer empty, and the handlers that lock it then do
  // nothing.
  if (auto* main = dynamic_cast<MainUISystem*>(system))
    _mainUiSystem = std::static_pointer_cast<MainUISystem>(main->shared_from_this());
}

void MainUIView::ZmInit() {
  _lobbySystem = GetSystem<LobbySystem>();
  engine::GameObject* root = gameObject();
  _moneyCountText = ComponentAt<engine::Text>(root, "Anchor/T/Ani_root/Image_money_icon/Text_money_num");
  _diamondCountText = ComponentAt<engine::Text>(root, "Anchor/T/Ani_root/Image_diamond_icon/Text_diamond_num");
  _playerNameText =
      ComponentAt<engine::Text>(root, "Anchor/T/Ani_root/Image_PlayerHead_Bg/Tween/Text_Player_Name/Text_Player_Name");
  engine::GameObject* box = root->Find("Anchor/R/Ani_root/Button_Box");
  if (box) {
    _boxParentGo = box->Find("Box");
    _boxEmptyGo = box->Find("Box_empty");
    _boxUnlockedGo = box->Find("Box_unlocked");
    _boxUnlockingGo = box->Find("Box_unlocking");
    _boxlockedGo = box->Find("Box_locked");
    // The space in "Text _Box_OpenTime" is part of the path that is searched, so it must match the
    // object's name in the panel.
    _boxLockingTimeText = ComponentAt<engine::Text>(box, "Box_unlocking/Image_Box_OpenTime/Text _Box_OpenTime");
    _boxLockedTimeText = ComponentAt<engine::Text>(box, "Box_locked/Text_Box_LockTime");
    _boxCountText = ComponentAt<engine::Text>(box, "Text_BoxNum/Text_BoxNum_Now");
  }
  // Shared by the four buttons that lead to other screens or ask for a match; the research button
  // goes without it, as the player stays on this screen.
  const VoidDelegate preHide(this, &MainUIView::PreHideMainUi);
  if (engine::GameObject* go = root->Find("Anchor/R/Ani_root/Button_QuickMatch"))
    AddUIClickListener(go, ClickDelegate(this, &MainUIView::OnQuickMatchBtnClick), kDefaultClickSound, kButtonCoolDown,
                       preHide);
  if (box)
    AddUIClickListener(box, ClickDelegate(this, &MainUIView::OnLootBtnClick), kDefaultClickSound, kButtonCoolDown,
                       preHide);
  if (engine::GameObject* go = root->Find("Anchor/R/Ani_root/Button_Tournament"))
    AddUIClickListener(go, ClickDelegate(this, &MainUIView::OnTournamentBtnClick), kDefaultClickSound, kButtonCoolDown,
                       preHide);
  if (engine::GameObject* go = root->Find("Anchor/BR/Tween/Button_Backpack"))
    AddUIClickListener(go, ClickDelegate(this, &MainUIView::OnItemBagBtnClick), kDefaultClickSound, kButtonCoolDown,
                       preHide);
  if (engine::GameObject* go = root->Find("Anchor/R/Ani_root/Button_Research"))
    AddUIClickListener(go, ClickDelegate(this, &MainUIView::OnResearchBtnClick), kDefaultClickSound, kResearchCoolDown);
  RegisterMethod(kChestTimer, [this] { UpdateChestUnlockingTime(); });
}

void MainUIView::InitPlayerData() {
  auto cache = CacheSystem();
  if (!cache) return;
  SetText(_moneyCountText, std::to_string(cache->User.gold));
  SetText(_diamondCountText, std::to_string(cache->User.diamond));
  SetText(_playerNameText, cache->User.roleName);
}

// Chooses the chest to show and rebuilds its display from scratch, so it can be called at any time
// after ZmInit. Without a chest only the empty picture stays on and the method stops before it
// touches a model or a timer.
void MainUIView::InitBoxsData() {
  auto cache = CacheSystem();
  if (!cache) return;
  _nowShowChest.reset();
  // Slots run from 4 down to 1 and a later chest wins only with a strictly higher status, so a tie
  // goes to the higher slot. With slot 4 locked and slots 3 and 1 unlocking, slot 3 replaces slot
  // 4 and slot 1 does not replace slot 3.
  for (int position = 4; position >= 1; --position) {
    std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(position);
    if (chest && (!_nowShowChest || static_cast<int>(chest->Status) > static_cast<int>(_nowShowChest->Status)))
      _nowShowChest = chest;
  }
  SetText(_boxCountText, std::to_string(cache->GetMyChestCount()));
  const MyChest* chest = _nowShowChest.get();
  SetActive(_boxEmptyGo, !chest);
  SetActive(_boxlockedGo, chest && chest->Status == ChestStatus::Locked);
  SetActive(_boxUnlockingGo, chest && chest->Status == ChestStatus::Unlocking);
  SetActive(_boxUnlockedGo, chest && chest->Status == ChestStatus::Unlocked);
  SetActive(_boxParentGo, chest != nullptr);
  if (!chest) return;
  // The old model goes before a new one is loaded, otherwise each refresh would stack another
  // model on the same spot.
  if (engine::GameObject* old = _boxGo.Get()) engine::GameObject::Destroy(old);
  _boxGo = nullptr;
  engine::GameObject* spot = _boxParentGo ? _boxParentGo->Find("B_parentTrans") : nullptr;
  if (chest->ChestLib && spot) {
    engine::GameObject* model = DynamicLoadObject(chest->ChestLib->mod, &spot->transform(), std::nullopt, true);
    if (model) model->transform().SetLocalEulerAngles({-10, 0, 0});
    _boxGo = model;
  }
  if (chest->Status == ChestStatus::Locked) {
    SetText(_boxLockedTimeText, chest->TimeStr());
  } else if (chest->Status == ChestStatus::Unlocking) {
    SetText(_boxLockingTimeText, chest->TimeStr());
    // The countdown queues itself again each second, so a second start here would leave two chains
    // running side by side; the check keeps it to one.
    if (!IsInvokingByName(kChestTimer)) InvokeByName(kChestTimer, 1);
  }
}

void MainUIView::UpdateChestUnlockingTime() {
  MyChest* chest = _nowShowChest.get();
  // Ends the chain by not queuing another call, for instance when a refresh has put a chest of
  // another status on display.
  if (!chest || chest->Status != ChestStatus::Unlocking) return;
  if (chest->IsUnlocked()) {
    // The status changes first, because InitBoxsData compares statuses: the chest now counts as
    // unlocked when the display is chosen anew.
    chest->ChangeStatusUnlockingToUnlocked();
    InitBoxsData();
    return;
  }
  SetText(_boxLockingTimeText, chest->TimeStr());
  InvokeByName(kChestTimer, 1);
}

void MainUIView::PreHideMainUi() { SetActive(_boxParentGo, false); }

void MainUIView::InitData() {
  InitPlayerData();
  InitBoxsData();
}

void MainUIView::OnQuickMatchBtnClick(const ClickData&) {
  // Blocks input for kRequestBlock seconds while the request is under way, so that a second tap
  // does not send it twice.
  ForbidForClick(kRequestBlock, 0, false);
  if (auto system = _mainUiSystem.lock()) system->EnterQuickMatchUi();
}

void MainUIView::OnLootBtnClick(const ClickData&) {
  if (auto system = _mainUiSystem.lock()) system->EnterLootUi();
}

void MainUIView::OnTournamentBtnClick(const ClickData&) {
  ForbidForClick(kRequestBlock, 0, false);
  // Sent straight to LogicSystem, not through MainUISystem; nothing in this handler leaves the
  // screen.
  if (auto logic = LogicSystem()) logic->SendTournamentMsg();
}

void MainUIView::OnItemBagBtnClick(const ClickData&) {
  if (auto system = _mainUiSystem.lock()) system->EnterItemBag();
}

void MainUIView::OnResearchBtnClick(const ClickData&) {
  OpenWebPage(ClientSettings::Current().questionnairePage,
              "MainUIView: no http or https questionnaire page is set; nothing is opened");
}
