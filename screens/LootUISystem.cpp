/*
 * Runs the chest screen: it keeps the selected chest and the crown waiting to be placed, sends the
 * chest and crown requests and applies their replies to the cache. Requests return before anything
 * has changed; the matching On... handler updates the cache first and then has the view redraw
 * from it. An opening spans both halves, with its slot and crown remembered from OpenChest until
 * OnOpenChest. Slots are counted from 0 in this class and its view, but from 1 in the cache, hence
 * the + 1 and - 1 at each crossing.
 */
#include "screens/LootUISystem.h"

#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/Messages.h"
#include "screens/LobbyLink.h"
#include "screens/MainUISystem.h"
#include "state/CacheSystem.h"
#include "vehicle/LogicSystem.h"

namespace {

constexpr const char* kClassName = "LootUISystem";

// Does nothing when the object, its canvas or the camera is missing, so the canvas keeps the
// camera it had.
void SetCanvasCamera(engine::GameObject* go, engine::Camera* camera) {
  auto* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
  if (canvas && camera) canvas->worldCamera = camera;
}

// A 0.4 second move with no end callback, used both when the screen is shown and when an opening
// has ended.
void LookAtChestMachine(LobbySystem* lobby) {
  lobby_link::ChangeTo(lobby, ClientConstData::LootTargetPos, ClientConstData::LootCameraPos,
                       ClientConstData::LootFieldOfView, 0.4f);
}

}  // namespace

// The first value may be an EnterType or a plain int with the same meaning. With neither,
// _enterType keeps its value, which later decides how CloseSystem leaves and what HideUISystem
// turns back on.
void LootUISystem::PreProcess(const engine::Values& values) {
  if (const EnterType* type = engine::ValueAt<EnterType>(values, 0)) _enterType = *type;
  else if (const int* number = engine::ValueAt<int>(values, 0)) _enterType = static_cast<EnterType>(*number);
}

void LootUISystem::Init() {
  lobbySystem = GetSystem<LobbySystem>();
  lootTrans = lobby_link::LootTrans(lobbySystem.get());
  panel = DynamicLoadObject(ClientConstData::LootUI, nullptr, std::nullopt, true);
  _lootUiView = panel ? panel->GetComponent<LootUIView>() : nullptr;
  auto cache = CacheSystem();
  if (engine::GameObject* machine = lootTrans.Get()) {
    openChestMachineFxGo = machine->Find("lootParentTrans/parentPos/E_Lobby_02_Building_09/Loot_WholeFX/Insert");
    SetCanvasCamera(machine->Find("lootParentTrans/Canvas"), cache ? cache->Camera3D() : nullptr);
  }
  if (LootUIView* view = _lootUiView.Get()) {
    AddView(view);
    SetCanvasCamera(panel.Get(), cache ? cache->CameraUi() : nullptr);
  }
  // Comes last: showing the screen uses the lobby, the chest machine, the panel and the view
  // looked up above.
  ShowUISystem();
}

void LootUISystem::OnDestroy() {
  // Only the panel is destroyed. The chest machine is the lobby's own object, and HideUISystem
  // merely deactivates it.
  if (engine::GameObject* go = panel.Get()) engine::GameObject::Destroy(go);
}

void LootUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->RegisterGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &LootUISystem::GE_EnterFastMatchListener));
  gm->RegisterGlobalEvent(Global_Event::GE_UpdateMoneyData, ParamsDelegate(this, &LootUISystem::GE_UpdateMoneyDataListener));
  if (auto camera = lobbySystem ? lobbySystem->LobbyCamera() : nullptr) {
    // The chest machine's own view: no orbit and no handlers.
    camera->InitCamera(LobbyCameraEntity::LobbyCameraType::LootUi,
                       std::static_pointer_cast<BaseSystem>(shared_from_this()), false, nullptr, 10.0f, 3.0f,
                       LobbyCameraEntity::OnDragHandler(), LobbyCameraEntity::OnTapHandler(), -1.0f, false);
  }
  LookAtChestMachine(lobbySystem.get());
  // HideUISystem undoes this for a visit from the lobby; after another kind of entry it turns on
  // just the lobby car.
  lobby_link::SetLobbyTransEnable(lobbySystem.get(), false);
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
  if (engine::GameObject* go = lootTrans.Get()) go->SetActive(true);
  InitData();
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

void LootUISystem::HideUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->RemoveGlobalEvent(Global_Event::GE_EnterFastMatch, ParamsDelegate(this, &LootUISystem::GE_EnterFastMatchListener));
  gm->RemoveGlobalEvent(Global_Event::GE_UpdateMoneyData, ParamsDelegate(this, &LootUISystem::GE_UpdateMoneyDataListener));
  if (LootUIView* view = _lootUiView.Get()) view->HideChestScreen();
  if (_enterType == EnterType::FromLobby) lobby_link::SetLobbyTransEnable(lobbySystem.get(), true);
  else lobby_link::SetLobbyCarEnable(lobbySystem.get(), true);
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  if (engine::GameObject* go = lootTrans.Get()) go->SetActive(false);
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}

// ---- state ------------------------------------------------------------------------------------

void LootUISystem::InitData() {
  InitCrownStatue();
  InitSelectChestStatue();
  if (LootUIView* view = _lootUiView.Get()) view->InitPlayerData();
}

void LootUISystem::InitCrownStatue() {
  auto cache = CacheSystem();
  nowShowCrowm = cache ? cache->GetMyCrownWithNotUse() : nullptr;
  if (LootUIView* view = _lootUiView.Get()) view->InitNowCrownStatue();
}

// Picks the chest with the highest Status value. The walk goes from the last position down and
// replaces its pick only for a strictly higher status, so on a tie the higher position stays. If
// positions 1 and 2 tie for the highest status, 2 is kept and nowSelectedIndex becomes 1. With no
// chest at all, the selection stays empty at -1.
void LootUISystem::InitSelectChestStatue() {
  nowSelectedChest.reset();
  nowSelectedIndex = -1;
  auto cache = CacheSystem();
  // While a crown waits to be placed, nothing is selected.
  if (cache && !cache->GetMyCrownWithNotUse()) {
    for (int position = CacheSystem::CHEST_COUNT; position >= 1; --position) {
      std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(position);
      if (!chest) continue;
      if (!nowSelectedChest || static_cast<int>(chest->Status) > static_cast<int>(nowSelectedChest->Status)) {
        nowSelectedChest = chest;
        nowSelectedIndex = position - 1;
      }
    }
  }
  if (LootUIView* view = _lootUiView.Get()) {
    view->InitSelectChestStatue();
    view->ChangeChestScreen();
  }
}

// Both are required: a chest without a crown and a crown not yet used.
bool LootUISystem::IsNeedUseCrown() const {
  auto cache = CacheSystem();
  return cache && cache->HaveChestWithOutCrown() && cache->GetMyCrownWithNotUse() != nullptr;
}

// Closes the old selection before opening the new one. With slot 0 selected, index 2 plays slot
// 0's closing tween, reads position 3 and plays slot 2's opening tween. Choosing the selected slot
// again clears the selection if canSameClickHide is set, else nothing happens. An empty slot also
// leaves nothing selected, so index and chest are always set or cleared together here.
void LootUISystem::OnSelectChest(int index, bool canSameClickHide) {
  if (index == nowSelectedIndex && !canSameClickHide) return;
  LootUIView* view = _lootUiView.Get();
  if (nowSelectedIndex != -1 && view) view->PlayChestTween(false, nowSelectedIndex);
  if (index == nowSelectedIndex) {
    nowSelectedChest.reset();
    nowSelectedIndex = -1;
  } else {
    auto cache = CacheSystem();
    nowSelectedChest = cache ? cache->GetMyChestByPosition(index + 1) : nullptr;
    nowSelectedIndex = nowSelectedChest ? index : -1;
    if (nowSelectedChest && view) view->PlayChestTween(true, index);
  }
  if (view) view->ChangeChestScreen();
}

// ---- requests ---------------------------------------------------------------------------------

bool LootUISystem::UnlockChest() {
  // True means that the request was sent, not that the chest is unlocked; OnUnlockChest handles
  // the outcome.
  auto logic = LogicSystem();
  if (!nowSelectedChest || !logic) return false;
  if (RefusedWhileOpening("UnlockChest")) return false;
  logic->SendUnlockChestMsg(nowSelectedChest->ChestPrimaryId);
  return true;
}

// Shared guard of unlocking, opening and adding a crown, so that none of them changes a chest
// while an opening is pending.
bool LootUISystem::RefusedWhileOpening(const char* action) const {
  if (!IsOpening()) return false;
  engine::Log::Warning(std::string(action) + ": an opening is waiting for its reply; refused");
  return true;
}

bool LootUISystem::OpenChest(const std::shared_ptr<MyChest>& chest, int nowOpenIndex, bool isUseMoney) {
  auto logic = LogicSystem();
  auto cache = CacheSystem();
  if (!chest || !logic || !cache) return false;
  // The reply names no chest: a second opening before it would empty the wrong slot.
  if (RefusedWhileOpening("OpenChest")) return false;
  // Cleared first, so a chest without a crown, or with one the cache does not hold, opens with -1
  // and not with the crown of an earlier opening.
  _nowOpenCrownIndex = -1;
  if (chest->CrownPrimaryId != -1) {
    if (auto crown = cache->GetMyCrownByPrimaryId(chest->CrownPrimaryId); crown && crown->CrownLib)
      _nowOpenCrownIndex = crown->CrownLib->id;
  }
  // Set only once every check has passed, since OnOpenChest relies on it to find the slot to
  // empty.
  _nowOpenIndex = nowOpenIndex;
  // The second argument is 2 when money pays for the opening and 1 otherwise.
  logic->SendOpenChestMsg(chest->ChestPrimaryId, isUseMoney ? 2 : 1);
  return true;
}

bool LootUISystem::AddCrownToChest(int chestPrimaryId) {
  auto logic = LogicSystem();
  if (!nowShowCrowm || !logic) return false;
  if (RefusedWhileOpening("AddCrownToChest")) return false;
  logic->SendAddCrownToChestMsg(nowShowCrowm->CrownPrimaryId, chestPrimaryId);
  return true;
}

void LootUISystem::SendAbandonCrownMsg() {
  auto cache = CacheSystem();
  std::shared_ptr<MyCrown> crown = cache ? cache->GetMyCrownWithNotUse() : nullptr;
  if (!crown) {
    // With no crown left to abandon there is no reply to wait for, so the view's exit check runs
    // at once, as it does after a successful abandon.
    if (LootUIView* view = _lootUiView.Get()) view->CheckNeedAbandonCrownForExit();
    return;
  }
  // Remembered for OnAdabdonCrownMsg, which removes the crown by this id.
  _abandonCrownId = crown->CrownPrimaryId;
  if (auto logic = LogicSystem()) logic->SendAbandonCrownMsg(crown->CrownPrimaryId);
}

// From a quick match this only sends a request, and GE_EnterFastMatchListener hides the screen
// later. Otherwise the screen is swapped for the main one right away.
void LootUISystem::CloseSystem() {
  if (_enterType == EnterType::FromQuickMatch) {
    // The screen stays until the match is found (GE_EnterFastMatch).
    if (auto logic = LogicSystem()) logic->SendFastMatchMsg(1);
    return;
  }
  GameManager* gm = GMR();
  if (!gm) return;
  gm->HideUISystem<LootUISystem>();
  gm->ShowUISystem<MainUISystem>();
}

// ---- replies ----------------------------------------------------------------------------------

void LootUISystem::OnUnlockChest(const std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502>& msg) {
  auto cache = CacheSystem();
  if (!msg || !msg->issucess() || !msg->has_chest() || !cache) return;
  // Stored at the position the reply names: the selection may have moved on since the request.
  cache->HandleUnlockChestRsp(*msg);
  // The reply may have been stored by its chest id at another position than it names: the
  // selection is read again from the selected slot.
  if (nowSelectedIndex != -1) nowSelectedChest = cache->GetMyChestByPosition(nowSelectedIndex + 1);
  if (LootUIView* view = _lootUiView.Get()) {
    view->InitSelectChestStatue();
    view->ChangeChestScreen();
  }
}

void LootUISystem::OnOpenChest(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) {
  if (!msg) return;
  _lastOpenReply = msg;
  auto cache = CacheSystem();
  // A refused opening leaves the slot as it is, but the view below still gets the reply.
  if (msg->issucess() && _nowOpenIndex != -1 && cache) {
    // The chest must be read before its slot is cleared, because the effect needs its template id.
    // For _nowOpenIndex 2, position 3 is read and then emptied.
    std::shared_ptr<MyChest> chest = cache->GetMyChestByPosition(_nowOpenIndex + 1);
    if (LootUIView* view = _lootUiView.Get()) view->ConfigOpenChestFx(chest ? chest->ChestTemplateId : -1, _nowOpenCrownIndex);
    cache->SetMyChestByPosition(_nowOpenIndex + 1, nullptr);
  }
  // Reset after success and failure alike, and before the view is told, so the finished opening
  // leaves no slot or crown behind.
  _nowOpenIndex = -1;
  _nowOpenCrownIndex = -1;
  if (LootUIView* view = _lootUiView.Get()) view->ShowOpenChestAndGetReward(msg);
}

void LootUISystem::OnOpenChestEnd() {
  LookAtChestMachine(lobbySystem.get());
  // The opened slot may now be empty, so the selection is worked out afresh from the cache.
  InitSelectChestStatue();
}

void LootUISystem::OnAddCrownToChest(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg) {
  if (!msg) return;
  auto cache = CacheSystem();
  if (msg->success() && msg->has_chest() && cache) {
    // The old chest has to be looked up before the next step replaces it, or the id of the crown
    // it carried would be lost.
    if (auto old = cache->GetMyChestByPrimaryId(msg->chest().chestprimaryid()); old && old->CrownPrimaryId != -1)
      cache->RemoveMyCrownByPrimaryId(old->CrownPrimaryId);  // a covered crown is lost
    cache->SetMyChestByPosition(msg->chest().pisiton(), std::make_shared<MyChest>(msg->chest()));
    // Marked before InitCrownStatue runs, as that asks the cache for a crown still unused.
    if (auto crown = cache->GetMyCrownByPrimaryId(msg->crownprimaryid())) crown->IsUsed = true;
    else engine::Log::Warning("OnAddCrownToChest: crown " + std::to_string(msg->crownprimaryid()) +
                              " is not held; nothing is marked used");
    InitCrownStatue();
  }
  // Called for a failed reply too, so the view can react to either result.
  if (LootUIView* view = _lootUiView.Get()) view->ShowUseCrown(msg);
}

void LootUISystem::OnAdabdonCrownMsg(const std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508>& msg) {
  if (!msg || !msg->success()) return;
  auto cache = CacheSystem();
  if (_abandonCrownId != -1 && cache) {
    // The reply is asked only whether it succeeded; the crown is the one noted when the request
    // was sent. Resetting the id keeps a repeated reply from removing anything more.
    cache->RemoveMyCrownByPrimaryId(_abandonCrownId);
    _abandonCrownId = -1;
  }
  if (LootUIView* view = _lootUiView.Get()) view->CheckNeedAbandonCrownForExit();
}

// ---- listeners --------------------------------------------------------------------------------

void LootUISystem::GE_EnterFastMatchListener(const engine::Values&) {
  // Ends the exit that CloseSystem began for a quick match; the main screen is not shown on this
  // path.
  if (GameManager* gm = GMR()) gm->HideUISystem<LootUISystem>();
}

// The event's values are ignored; the view refreshes its player data itself.
void LootUISystem::GE_UpdateMoneyDataListener(const engine::Values&) {
  if (LootUIView* view = _lootUiView.Get()) view->InitPlayerData();
}
