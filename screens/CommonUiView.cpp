/*
 * Loads the shared pop-ups on first use, then refills and reactivates the same panels through
 * stored handles. Blocks and tips end through time-outs that run registered methods by name, while
 * the waiting cover stays until it is closed. Rewards take a longer path: ShowGetRewardPanel
 * spreads stacks into cards, may play a chest opening first, and hands over to
 * ShowGetRewardPanels, which stores the list and callback. ShowGetReward then pages through that
 * stored list by index until the index reaches its size, which brings up the page with all cards.
 * OK on that page removes the copied cards, hides the pop-up and runs the stored callback.
 */
#include "screens/CommonUiView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "framework/ui/PanelLookup.h"
#include "guide/BeginnerGuideSystem.h"
#include "screens/LobbyLink.h"
#include "state/CacheItemEntity.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

using panel_lookup::ComponentAt;
using panel_lookup::SetActive;
using panel_lookup::SetTextAt;

constexpr const char* kChestModel = "Prefabs/Others/chest04";
// The card of the overview, of which every further reward gets a copy.
constexpr const char* kRewardCard = "Prefabs/UI/Item/Common_RewardItem";
constexpr const char* kRewardPanelName = "Common_GetRewardUI";

// Binds the button to one action only: its earlier listeners go.
void Bind(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) {
    // Panels are reused, so a listener left from an earlier showing would still run that showing's
    // callback on the next click.
    b->onClick->RemoveAllListeners();
    b->onClick->AddListener(std::move(action));
  }
}

// Both reports use the same pair of names, so the guide can match the closing of the reward pop-up
// to its opening.
void TellGuide(bool loaded) {
  GameManager* gm = Atom::GMR();
  if (!gm) return;
  if (loaded) gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback("CommonUiView", kRewardPanelName);
  else gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback("CommonUiView", kRewardPanelName);
}

}  // namespace

CommonUiView::CommonUiView() {
  // InvokeByName finds its target by these strings, so they must match the ones used in
  // ForbidForClick and ShowTips.
  RegisterMethod("CloseForbidPanel", [this] { CloseForbidPanel(); });
  RegisterMethod("CloseTipsPanel", [this] { CloseTipsPanel(); });
}

void CommonUiView::ZmInit() {
  if (auto cache = CacheSystem()) cache->PutOnUiCamera(gameObject());
}

engine::GameObject* CommonUiView::LoadPanel(const char* path) {
  engine::GameObject* go = DynamicLoadObject(path, &gameObject()->transform(), std::nullopt, true);
  if (!go) return nullptr;
  // A size delta of zero makes the rect exactly as large as the span of its anchors; with
  // stretched anchors it fills the layer.
  if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0, 0});
  return go;
}

// Later siblings draw over earlier ones, so the cover, moved second, ends above the blocker. It is
// called after a pop-up's first load, which adds a new child; showing a loaded panel again leaves
// the sibling order alone.
void CommonUiView::SetForbidAndWaitingTop() {
  if (engine::RectTransform* forbid = _forbidPanel.Get()) forbid->gameObject()->transform().SetAsLastSibling();
  if (engine::RectTransform* cover = _waitingCoverPanel.Get()) cover->gameObject()->transform().SetAsLastSibling();
}

// ---- click blocker and waiting cover ----------------------------------------------------------

void CommonUiView::ForbidForClick(float forbidTime, float alpha, bool notShowAnything) {
  if (!_forbidPanel) {
    engine::GameObject* go = LoadPanel(ClientConstData::Common_ForbidForClickUI);
    if (!go) return;
    _forbidPanel = go->GetComponent<engine::RectTransform>();
    _forbidContainersGo = go->Find("Containers");
    _forbidBgImage = go->GetComponent<engine::Image>();
    go->transform().SetAsLastSibling();
  }
  engine::GameObject* blocker = _forbidPanel->gameObject();
  blocker->SetActive(true);
  // Counted only once the panel exists, so a failed load leaves no request behind. Requests of 2
  // and 5 seconds raise the count to 2; the first expiry lowers it to 1 and the blocker stays, the
  // second reaches 0 and hides it.
  ++_forbidCount;
  // All running requests share one panel, so the latest call decides the indicator and the alpha
  // for the earlier ones too.
  SetActive(_forbidContainersGo, !notShowAnything);
  if (engine::Image* bg = _forbidBgImage.Get()) bg->color = engine::Color{0, 0, 0, alpha};
  // Each request has its own expiry: a short block never lifts a longer one made before it.
  InvokeByName("CloseForbidPanel", std::min(forbidTime, MAX_BLOCK_TIME));
}

void CommonUiView::CloseForbidPanel() {
  // Each call stands for one expired request. The check keeps the count from going negative, which
  // would make a later request's count wrong.
  if (_forbidCount > 0) --_forbidCount;
  if (_forbidCount > 0) return;
  if (engine::RectTransform* blocker = _forbidPanel.Get()) {
    if (blocker->gameObject()->ActiveSelf()) blocker->gameObject()->SetActive(false);
  }
}

// Uses the blocker's template but an instance of its own, and keeps no count: a single
// CloseWaitingCover ends it however often it was shown.
void CommonUiView::ShowWaitingCover() {
  if (!_waitingCoverPanel) {
    engine::GameObject* go = LoadPanel(ClientConstData::Common_ForbidForClickUI);
    if (!go) return;
    _waitingCoverPanel = go->GetComponent<engine::RectTransform>();
    if (auto* bg = go->GetComponent<engine::Image>()) bg->color = engine::Color{0, 0, 0, 1};
    go->transform().SetAsLastSibling();
  }
  _waitingCoverPanel->gameObject()->SetActive(true);
}

void CommonUiView::CloseWaitingCover() {
  if (engine::RectTransform* cover = _waitingCoverPanel.Get()) {
    if (cover->gameObject()->ActiveSelf()) cover->gameObject()->SetActive(false);
  }
}

// ---- confirmation and tip ------------------------------------------------------------------------

void CommonUiView::ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                                    CacheCommonUiEntity::OnUiBtnClick onUiBtnClick) {
  if (!_confirmPanel) {
    engine::GameObject* go = LoadPanel(ClientConstData::Common_ConfirmUI);
    if (!go) return;
    _confirmPanel = go;
    _confirmInfo = ComponentAt<engine::Text>(go, "Info");
    _yesBtn = ComponentAt<engine::Button>(go, "Btns/YesBtn");
    _noBtn = ComponentAt<engine::Button>(go, "Btns/NoBtn");
    // The panel just loaded is the newest child and would otherwise lie above a blocker or cover
    // already on screen.
    SetForbidAndWaitingTop();
  }
  _confirmPanel->SetActive(true);
  if (engine::Text* info = _confirmInfo.Get()) info->text = content;
  if (engine::Button* yes = _yesBtn.Get()) yes->gameObject()->SetActive(true);
  // Set on each showing, because a one-button confirmation before this one leaves the button
  // hidden on the reused panel.
  if (engine::Button* no = _noBtn.Get()) no->gameObject()->SetActive(type == CacheCommonUiEntity::ConfirmType::ChoseYesOrNo);
  Bind(_yesBtn, [this, onUiBtnClick] {
    // Hidden before the callback runs: closing afterwards would also hide a confirmation that the
    // callback has just put up on this same panel.
    CloseConfirmPanel();
    if (onUiBtnClick) onUiBtnClick(true);
  });
  Bind(_noBtn, [this, onUiBtnClick] {
    CloseConfirmPanel();
    if (onUiBtnClick) onUiBtnClick(false);
  });
}

void CommonUiView::CloseConfirmPanel() { SetActive(_confirmPanel, false); }

void CommonUiView::ShowTips(const std::string& content) {
  if (!_tipsPanel) {
    engine::GameObject* go = LoadPanel(ClientConstData::Common_TipsUI01);
    if (!go) return;
    _tipsPanel = go;
    _tipsText = ComponentAt<engine::Text>(go, "Tips_BG/Tips_Info");
    SetForbidAndWaitingTop();
  }
  _tipsPanel->SetActive(true);
  if (engine::Text* text = _tipsText.Get()) text->text = content;
  // Drops the hide still pending from an earlier tip. Without it, a tip shown 0.8 seconds after
  // another would vanish after 0.2 seconds, when the first one's time ran out.
  CancelInvokeByName("CloseTipsPanel");
  InvokeByName("CloseTipsPanel", 1.0f);
}

void CommonUiView::CloseTipsPanel() {
  if (engine::GameObject* tip = _tipsPanel.Get()) {
    if (tip->ActiveSelf()) tip->SetActive(false);
  }
}

// ---- rewards ------------------------------------------------------------------------------------

void CommonUiView::ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick,
                                      bool isPlayBoxAnimation) {
  if (!_getRewardPanel) {
    engine::GameObject* go = LoadPanel(ClientConstData::Common_GetRewardUI);
    if (!go) return;
    _getRewardPanel = go;
    _showOneRewardTrans = go->Find("ShowOneReward");
    _showAllRewardTrans = go->Find("ShowAllReward");
    _oneRewardItemTrans = go->Find("ShowOneReward/Reward");
    _allRewardItemTrans = go->Find("ShowAllReward/Grid/Reward");
    _nextBtn = ComponentAt<engine::Button>(go, "ShowOneReward/NextBtn");
    _skipBtn = ComponentAt<engine::Button>(go, "ShowOneReward/SkipBtn");
    _okBtn = ComponentAt<engine::Button>(go, "ShowAllReward/OkBtn");
    go->SetActive(false);  // shown with its first card, after any chest opening
    SetForbidAndWaitingTop();
  }
  // Every unit of a part gets a card of its own; gold stays one card. The counts come from the
  // server, so the cards are capped, and the caller's list stays as it was given.
  std::vector<RewardItem> cards = rewardItems;
  // The size is taken before the loop, so the copies appended below are not visited; they keep
  // their Count and would be spread again.
  const std::size_t n = cards.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy, because the insert below may reallocate the vector and leave a reference into it
    // dangling.
    const RewardItem item = cards[i];
    // Counts below 2 need no copies, and a count of 0 would make Count - 1 wrap to a huge size in
    // the casts below.
    if (item.Type == ItemType::Gold || item.Count < 2) continue;
    // With 98 cards and a reward of count 5, room is 2, so 2 of the 4 copies are added and the
    // list ends at 100. A list already past the limit gets room 0 instead of a wrapped
    // subtraction, and is not shortened.
    const std::size_t room = cards.size() < MAX_REWARD_CARDS ? MAX_REWARD_CARDS - cards.size() : 0;
    const std::size_t copies = std::min(static_cast<std::size_t>(item.Count - 1), room);
    if (copies < static_cast<std::size_t>(item.Count - 1)) {
      engine::Log::Warning("ShowGetRewardPanel: reward " + std::to_string(item.Id) + " x" + std::to_string(item.Count) +
                           " is not spread beyond " + std::to_string(MAX_REWARD_CARDS) + " cards");
    }
    // Copies go to the end: A x3 and B x1 become A, B, A, A. Their unchanged Count does not show,
    // since ConfigRewardItem prints a number for gold only.
    cards.insert(cards.end(), copies, item);
  }
  if (!isPlayBoxAnimation) {
    ShowGetRewardPanels(cards, std::move(onUiBtnClick));
    return;
  }
  if (!_openBoxAnimationPanel) {
    engine::GameObject* go = LoadPanel(ClientConstData::Common_OpenChestAnimation);
    if (!go) {
      // Without the animation panel the rewards are shown at once, so the player still gets them
      // and the callback can still be reached.
      ShowGetRewardPanels(cards, std::move(onUiBtnClick));
      return;
    }
    _openBoxAnimationPanel = go;
    SetForbidAndWaitingTop();
  }
  _openBoxAnimationPanel->SetActive(true);
  // Removes a chest left by an opening still under way, so that two do not stand in the panel
  // together.
  if (engine::GameObject* old = _openBoxGo.Get()) engine::GameObject::Destroy(old);
  engine::GameObject* parent = _openBoxAnimationPanel->Find("ChestParent");
  _openBoxGo = DynamicLoadObject(kChestModel, parent ? &parent->transform() : &_openBoxAnimationPanel->transform(),
                                 std::nullopt, true);
  // Each opening carries its own list and callback: a second one started meanwhile does not
  // take the first one's place.
  Invoke(VoidDelegate::FromFunction([this, cards = std::move(cards), callback = std::move(onUiBtnClick)] {
           FinishBoxAnimation(cards, callback);
         }),
         2.0f);
}

void CommonUiView::FinishBoxAnimation(const std::vector<RewardItem>& rewardItems,
                                      const CacheCommonUiEntity::OnUiBtnClick& onUiBtnClick) {
  // The chest is destroyed while its panel is only hidden; the next opening loads a new chest into
  // the same panel.
  if (engine::GameObject* chest = _openBoxGo.Get()) engine::GameObject::Destroy(chest);
  SetActive(_openBoxAnimationPanel, false);
  ShowGetRewardPanels(rewardItems, onUiBtnClick);
}

// Needs _getRewardPanel to be loaded already, which ShowGetRewardPanel does; the handle is used
// here without a check. The list must be stored before ShowGetReward, which reads the member and
// not the parameter.
void CommonUiView::ShowGetRewardPanels(const std::vector<RewardItem>& rewardItems,
                                       CacheCommonUiEntity::OnUiBtnClick onUiBtnClick) {
  _rewardItems = rewardItems;
  _rewardCallback = std::move(onUiBtnClick);
  _getRewardPanel->SetActive(true);
  // For a single card, index 1 equals the size and leads straight to the page with all cards. An
  // empty list gives index 0, which is not below its size either and ends on the same page.
  ShowGetReward(_rewardItems.size() == 1 ? 1 : 0);
  TellGuide(true);
  Bind(_okBtn, [this] {
    if (engine::GameObject* card = _allRewardItemTrans.Get()) {
      const engine::Transform* grid = card->transform().Parent();
      // Runs backwards so that removing a child cannot shift the ones still to be visited. With no
      // parent it starts at -1 and does nothing.
      for (int i = grid ? grid->ChildCount() - 1 : -1; i >= 0; --i) {
        engine::GameObject* child = grid->GetChild(i)->gameObject();
        // Copies carry "(Clone)" in the name ShowGetReward gives them; the template's own card
        // lacks it and stays for the next showing.
        if (child->Name().find("Clone") != std::string::npos) engine::GameObject::Destroy(child);
      }
    }
    SetActive(_getRewardPanel, false);
    TellGuide(false);
    // Copied first, because the callback may show further rewards and so overwrite _rewardCallback
    // while it is running.
    const CacheCommonUiEntity::OnUiBtnClick callback = _rewardCallback;
    if (callback) callback(false);
  });
}

void CommonUiView::ShowGetReward(std::size_t index) {
  const std::size_t count = _rewardItems.size();
  if (index < count) {
    SetActive(_showOneRewardTrans, true);
    SetActive(_showAllRewardTrans, false);
    engine::GameObject* card = _oneRewardItemTrans.Get();
    ConfigRewardItem(card, _rewardItems[index]);
    if (auto* sparks = ComponentAt<engine::ParticleSystem>(card, "Sparks")) sparks->Play();
    if (engine::GameObject* flash = card ? card->Find("Flash") : nullptr) PlayTweenGroup(flash, "show");
    // Rebound on each page with that page's index. With three cards, Next on index 2 asks for 3,
    // which is no longer below the count and opens the full page; Skip asks for 3 right away.
    Bind(_nextBtn, [this, index] { ShowGetReward(index + 1); });
    Bind(_skipBtn, [this, count] { ShowGetReward(count); });
    return;
  }
  SetActive(_showOneRewardTrans, false);
  SetActive(_showAllRewardTrans, true);
  engine::GameObject* first = _allRewardItemTrans.Get();
  if (!first) return;
  engine::Transform* grid = first->transform().Parent();
  for (std::size_t i = 0; i < count; ++i) {
    // The first reward fills the card already in the template, so n rewards need n - 1 copies.
    engine::GameObject* card = first;
    if (i > 0) {
      card = DynamicLoadObject(kRewardCard, grid, first->Name() + "(Clone)", true);
      // Stops adding cards but still goes on to the layout below, so the cards made so far are
      // shown.
      if (!card) break;
    }
    ConfigRewardItem(card, _rewardItems[i]);
  }
  if (!grid) return;
  const bool many = count > 18;
  // Set in both cases, because the grid keeps its scale between showings. Up to 18 cards fill
  // three rows of 6; 19 switch to 8 columns, again three rows, and at 0.8 scale these are about as
  // wide as 6.4 full-size columns.
  grid->SetLocalScale(engine::Vector3::One() * (many ? 0.8f : 1.0f));
  if (auto* layout = grid->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = many ? 8 : 6;
  }
}

void CommonUiView::ConfigRewardItem(engine::GameObject* card, const RewardItem& item) {
  if (!card) return;
  // Cards are reused, so the previous reward's texts are cleared first; parts set no number, and a
  // name that cannot be found stays empty.
  SetTextAt(card, "Name", "");
  SetTextAt(card, "Num", "");
  LobbySystem* lobby = GetSystem<LobbySystem>().get();
  if (item.Type == ItemType::Gold) {
    SetTextAt(card, "Name", "金币");
    SetTextAt(card, "Num", std::to_string(item.Count));
    if (auto cache = CacheSystem())
      lobby_link::ShowSprite(lobby, lobby_link::Atlas::Icon, card->Find("Icon"), cache->GetItemIcon(item.Type, item.Id));
    SetRewarStart(card, 0);
  } else if (const auto row = CacheItemEntity::GetPartRow(item.Type, item.Id)) {
    // The name comes from the first parts-order row of the kind (and, for weapons and assist
    // weapons, of its second-level kind).
    const bool byLittleType = item.Type == ItemType::Weapon || item.Type == ItemType::Assist;
    const int big = static_cast<int>(item.Type);
    if (const PartsOrder* order = FindPartsOrder(big, row->subType, byLittleType ? std::optional<int>(row->littleType) : std::nullopt)) {
      if (std::optional<std::string> name = GetUI_Text(order->name)) SetTextAt(card, "Name", *name);
    }
    lobby_link::ShowSprite(lobby, lobby_link::Atlas::Icon, card->Find("Icon"), row->icon);
    SetRewarStart(card, row->star);
  }
  PlayTweenGroup(card, "show");
}

// Level 3 shows stars 1 to 3 and hides 4 and 5. Level 0, used for gold, hides all five, and a
// level above 5 shows all five.
void CommonUiView::SetRewarStart(engine::GameObject* card, int starLevel) {
  if (!card) return;
  for (int i = 1; i <= 5; ++i) {
    // Object names hold two digits, so star 3 is looked up as "Image_star/Image_star03".
    const std::string path = std::string("Image_star/Image_star") + (i < 10 ? "0" : "") + std::to_string(i);
    if (engine::GameObject* star = card->Find(path)) star->SetActive(i <= starLevel);
  }
}
