/*
 * Shows the sale dialog's pages and gathers what is to be sold. InitDatas opens on the page that
 * suits the selected bag, and from the single-part page the player can move on to the batch page.
 * There each toggle change rebuilds the batch list and its total from the component bag, and the
 * confirm button sends that list. Sending does not close the dialog; the owning system does that.
 */
#include "screens/SaleUIView.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/PanelLookup.h"
#include "lobby/LobbySystem.h"
#include "screens/ItemBagUIView.h"
#include "screens/SaleUISystem.h"
#include "state/CacheSystem.h"

namespace {

using panel_lookup::SetActive;
using panel_lookup::ChildAt;

constexpr float kButtonCoolDown = 0.5f;
// Path below the batch page, shared by the reset to 0 and the recount so that both write the same
// label.
constexpr const char* kBatchTotal = "Acquisition/Image_RewardBG/Reward/Reward01/Text_Num";

}  // namespace

void SaleUIView::InitSystem(BaseSystem* system) {
  if (auto* sale = dynamic_cast<SaleUISystem*>(system))
    m_SaleUISystem = std::static_pointer_cast<SaleUISystem>(sale->shared_from_this());
  m_LobbySystem = GetSystem<LobbySystem>();
}

// The three pages are found first because most later lookups start from them. A missing toggle is
// stored as an empty handle and counts as not chosen.
void SaleUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  m_goSaleComponent = root->Find("Sale01");
  m_goSaleItem = root->Find("Sale02");
  m_goSaleBatch = root->Find("Sale03");
  // The order matters beyond the lookup: the batch is filled in this order up to kMaxBatch, so D
  // parts are taken before S parts.
  const std::pair<QualityType, const char*> qualities[] = {{QualityType::D, "Choose/ChooseStar/Star01"},
                                                           {QualityType::C, "Choose/ChooseStar/Star02"},
                                                           {QualityType::B, "Choose/ChooseStar/Star03"},
                                                           {QualityType::A, "Choose/ChooseStar/Star04"},
                                                           {QualityType::S, "Choose/ChooseStar/Star05"}};
  for (const auto& [quality, path] : qualities) {
    engine::GameObject* go = ChildAt(m_goSaleBatch, path);
    m_ButtonQualityDic.emplace_back(quality, go ? go->GetComponent<engine::Toggle>() : nullptr);
  }
  for (StarType star : {StarType::S0, StarType::S1, StarType::S2, StarType::S3, StarType::S4, StarType::S5}) {
    // The enum's number serves twice, in the node name here and in the comparison with part->star
    // during the recount, so renumbering StarType would affect both.
    const std::string path = "Choose/ChooseLv/Lv" + std::to_string(static_cast<int>(star));
    engine::GameObject* go = ChildAt(m_goSaleBatch, path.c_str());
    m_ButtonStarDic.emplace_back(star, go ? go->GetComponent<engine::Toggle>() : nullptr);
  }
  auto bindToggle = [this](engine::Toggle* toggle) {
    // The new state is ignored because the handler reads all toggles again.
    if (toggle) toggle->onValueChanged.AddListener([this](bool) { OnButtonClicked_SaleAllChanged(); });
  };
  for (auto& [quality, toggle] : m_ButtonQualityDic) bindToggle(toggle.Get());
  for (auto& [star, toggle] : m_ButtonStarDic) bindToggle(toggle.Get());
  // One delegate serves the close button and both cancel buttons, so cancelling on the batch page
  // closes the whole dialog and does not lead back to the single part.
  const ClickDelegate close(this, &SaleUIView::OnButtonClicked_SaleClosed);
  if (engine::GameObject* go = root->Find("Image_BG/Button_Close"))
    AddUIClickListener(go, close, kDefaultClickSound, kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(m_goSaleComponent, "Button/Button_Cancel"))
    AddUIClickListener(go, close, kDefaultClickSound, kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(m_goSaleComponent, "Button/Button_Ensure"))
    AddUIClickListener(go, ClickDelegate(this, &SaleUIView::OnButtonClicked_SaleOK), kDefaultClickSound,
                       kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(m_goSaleComponent, "Button/Button_BatchSale"))
    AddUIClickListener(go, ClickDelegate(this, &SaleUIView::OnButtonClicked_OpenSaleAll), kDefaultClickSound,
                       kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(m_goSaleBatch, "Button/Button_Cancel"))
    AddUIClickListener(go, close, kDefaultClickSound, kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(m_goSaleBatch, "Button/Button_Ensure"))
    AddUIClickListener(go, ClickDelegate(this, &SaleUIView::OnButtonClicked_SaleAllOK), kDefaultClickSound,
                       kButtonCoolDown);
}

void SaleUIView::InitDatas() {
  m_SaleBatchList.clear();
  SetSaleVisile(false);
  SetSaleInfo();
}

// Exactly one of the three pages is meant to be active. Parts show Sale01 or, for a batch, Sale03;
// another bag, or a system that is gone, gives Sale02 whatever the argument.
void SaleUIView::SetSaleVisile(bool batch) {
  auto system = m_SaleUISystem.lock();
  const bool parts = system && system->CurrentSelectUIBagType == BagType::Component;
  SetActive(m_goSaleItem, !parts);
  SetActive(m_goSaleComponent, parts && !batch);
  SetActive(m_goSaleBatch, parts && batch);
}

void SaleUIView::SetSaleInfo() {
  auto system = m_SaleUISystem.lock();
  auto cache = CacheSystem();
  const ItemData* item =
      system && cache ? cache->GetItemData(system->CurrentSelectUIItemType, system->CurrentSelectItemID) : nullptr;
  // An item the cache does not know leaves the page's former contents in place.
  if (!item) return;
  // Null for goods that are not parts; SetSpecialAttr is handed that null as well, while star,
  // name and attributes are skipped.
  const ItemComponentData* part = item->componentData ? &*item->componentData : nullptr;
  ItemBagUIView::SetIcon(ChildAt(m_goSaleComponent, "Item/Image_Icon"), item->image);
  ItemBagUIView::SetSpecialAttr(ChildAt(m_goSaleComponent, "Item/Image_specialAtt"), part);
  if (part) {
    ItemBagUIView::SetStar(ChildAt(m_goSaleComponent, "Item/Image_star"), part->star);
    ItemBagUIView::SetName(ChildAt(m_goSaleComponent, "Item/Text_ItemName"), item->itemType, part->kind);
    ItemBagUIView::SetAttr(ChildAt(m_goSaleComponent, "Item/ItemAttribute"), part->property.get());
  }
  ItemBagUIView::SetCosts(ChildAt(m_goSaleComponent, "Acquisition/Sure/Text_Sure/SureReward/Reward01/Reward_Num"),
                          SaleUISystem::GetCosts(system->CurrentSelectUIItemType, item->id));
}

// Clears the choice of an earlier visit and takes the bag list anew, so the recount works on the
// parts owned when the page opens.
void SaleUIView::InitSaleBatchInfo() {
  for (auto& [quality, toggle] : m_ButtonQualityDic) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(false);
  }
  for (auto& [star, toggle] : m_ButtonStarDic) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(false);
  }
  ItemBagUIView::SetCosts(ChildAt(m_goSaleBatch, kBatchTotal), 0);
  if (auto cache = CacheSystem()) m_ComponentBagList = cache->GetBagList(BagType::Component);
}

// Rebuilds the batch from nothing instead of adding or removing the changed toggle's share, so
// list, total and count cannot drift apart. A part needs both its quality and its star chosen: C
// and B with one star make two pairs, and a quality without any star selects nothing.
void SaleUIView::OnButtonClicked_SaleAllChanged() {
  m_SaleBatchList.clear();
  int total = 0;
  int count = 0;
  for (auto& [quality, qualityToggle] : m_ButtonQualityDic) {
    // The helper checks the limit too; leaving here merely saves walking the bag for the remaining
    // pairs.
    if (count >= kMaxBatch) break;
    for (auto& [star, starToggle] : m_ButtonStarDic) {
      if (count >= kMaxBatch) break;
      const engine::Toggle* q = qualityToggle.Get();
      const engine::Toggle* s = starToggle.Get();
      if (q && s && q->IsOn() && s->IsOn()) SetSaleBatchCosts(static_cast<int>(quality), static_cast<int>(star), total, count, kMaxBatch);
    }
  }
  ItemBagUIView::SetCosts(ChildAt(m_goSaleBatch, kBatchTotal), total);
}

// Adds the matching parts of one quality and star pair. The total and the count are references
// that run on across pairs: after 7 parts from one pair and 5 from the next, the count is 12 and
// is measured against the same limit.
void SaleUIView::SetSaleBatchCosts(int quality, int star, int& costs, int& saleCount, int maxCount) {
  if (!m_ComponentBagList) return;
  for (const auto& item : *m_ComponentBagList) {
    if (saleCount >= maxCount) return;
    const auto& part = item->componentData;
    // Mounted parts and parts with random attributes are left out, so they can be sold only one at
    // a time. Skipped parts do not use up the limit.
    if (!part || part->installCarId >= 1 || part->quality != quality || part->star != star ||
        !part->randomAttrIDs.empty())
      continue;
    // Total, list and count must move together, since the label shows the first, the server gets
    // the second and the limit tests the third.
    costs += SaleUISystem::GetCosts(item->itemType, item->id);
    m_SaleBatchList.push_back(item);
    ++saleCount;
  }
}

void SaleUIView::OnButtonClicked_SaleClosed(const ClickData&) {
  m_SaleBatchList.clear();
  if (auto system = m_SaleUISystem.lock()) system->SaleClosed();
}

// The selection is read at the click, and the dialog stays open until the sale event arrives.
void SaleUIView::OnButtonClicked_SaleOK(const ClickData&) {
  auto system = m_SaleUISystem.lock();
  auto cache = CacheSystem();
  if (system && cache)
    cache->SendSaleItemMsg(system->CurrentSelectUIBagType, system->CurrentSelectUIItemType, system->CurrentSelectItemID,
                           1);
}

void SaleUIView::OnButtonClicked_OpenSaleAll(const ClickData&) {
  SetSaleVisile(true);
  InitSaleBatchInfo();
}

void SaleUIView::OnButtonClicked_SaleAllOK(const ClickData&) {
  // An empty batch is stopped here with a tip, so no empty list is sent; this also covers a choice
  // that matches no part.
  if (m_SaleBatchList.empty()) {
    ShowTips(kEmptyBatchTip);
    return;
  }
  auto system = m_SaleUISystem.lock();
  auto cache = CacheSystem();
  if (system && cache) cache->SendSaleItemListMsg(system->CurrentSelectUIBagType, m_SaleBatchList);
}
