/*
 * Runs the item bag screen: it loads the view once, remembers which page and sub-tab to open,
 * supplies sorted item lists and passes global events on to the view. PreProcess has to store the
 * selection before ShowUISystem reads it, and HideUISystem clears it again. Event registrations
 * last from showing to hiding, so the two methods must stay in step.
 */
#include "screens/ItemBagUISystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbySystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/SaleUISystem.h"
#include "state/CacheSystem.h"

namespace {
constexpr const char* kClassName = "ItemBagUISystem";
}  // namespace

void ItemBagUISystem::Init() {
  if (!m_LobbySystem) m_LobbySystem = GetSystem<LobbySystem>();
  // A view that still exists is kept, so a repeated Init only shows it again. If the panel or its
  // view component is missing, the handle stays empty and ShowUISystem returns early.
  if (!m_ItemBagUIView.Get()) {
    engine::GameObject* panel = DynamicLoadObject(ClientConstData::ItemBagUI, nullptr, std::nullopt, true);
    m_ItemBagUIView = panel ? panel->GetComponent<ItemBagUIView>() : nullptr;
    if (ItemBagUIView* view = m_ItemBagUIView.Get()) {
      AddView(view);
      if (auto cache = CacheSystem()) cache->PutOnUiCamera(panel);
    }
  }
  ShowUISystem();
}

void ItemBagUISystem::PreProcess(const engine::Values& values) {
  // Opening without values keeps the stored selection; after a hide that is Invaild, which
  // ShowUISystem turns into the default page.
  if (values.empty()) return;
  const auto* bag = engine::ValueAt<BagType>(values, 0);
  const auto* type = engine::ValueAt<ItemType>(values, 1);
  // Both values are checked before either is stored, so a bad call cannot leave a new page paired
  // with an old sub-tab.
  if (!bag || !type) {
    engine::Log::Warning("ItemBagUISystem: the opening values are not a page and a sub-tab; ignored");
    return;
  }
  m_SelectBagType = *bag;
  m_SelectItemType = *type;
}

void ItemBagUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  ItemBagUIView* view = m_ItemBagUIView.Get();
  if (!gm || !view) return;
  gm->PlayMusic(kBagMusic);
  view->gameObject()->SetActive(true);
  // Invaild means that no page was requested; the view then opens on recent items of all types.
  if (m_SelectBagType == BagType::Invaild) view->InitData(BagType::Recently, ItemType::All);
  else view->InitData(m_SelectBagType, m_SelectItemType);
  // Registered after InitData, so the view is filled before an event reaches it. Each registration
  // here needs its counterpart in HideUISystem.
  gm->RegisterGlobalEvent(Global_Event::GE_SaleItemBagData, ParamsDelegate(this, &ItemBagUISystem::OnSaleItemData));
  gm->RegisterGlobalEvent(Global_Event::GE_UpdateMoneyData, ParamsDelegate(this, &ItemBagUISystem::OnUpdateMoneyData));
  gm->RegisterGlobalEvent(Global_Event::GE_UpdateItemBagData, ParamsDelegate(this, &ItemBagUISystem::OnUpdateItemData));
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

void ItemBagUISystem::HideUISystem() {
  GameManager* gm = GMR();
  ItemBagUIView* view = m_ItemBagUIView.Get();
  if (!gm || !view) return;
  // Without this reset, the next opening without values would return to the page requested last
  // time.
  m_SelectBagType = BagType::Invaild;
  m_SelectItemType = ItemType::Invaild;
  view->ClearData();
  view->gameObject()->SetActive(false);
  // These delegates are built anew, so they must name the same object and method as those in
  // ShowUISystem to match them.
  gm->RemoveGlobalEvent(Global_Event::GE_SaleItemBagData, ParamsDelegate(this, &ItemBagUISystem::OnSaleItemData));
  gm->RemoveGlobalEvent(Global_Event::GE_UpdateMoneyData, ParamsDelegate(this, &ItemBagUISystem::OnUpdateMoneyData));
  gm->RemoveGlobalEvent(Global_Event::GE_UpdateItemBagData, ParamsDelegate(this, &ItemBagUISystem::OnUpdateItemData));
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}

void ItemBagUISystem::OnDestroy() {
  BaseUISystem::OnDestroy();
  if (ItemBagUIView* view = m_ItemBagUIView.Get()) {
    // Taken off the system's views while the object still exists, before it is destroyed.
    RemoveView(view);
    engine::GameObject::Destroy(view->gameObject());
  }
  m_ItemBagUIView = nullptr;
}

// A specific item type returns the cache's result and ignores the page. For All, m_BagList is
// refilled and its address returned, so the next such call changes what an earlier pointer shows.
// The result is null without a cache.
ItemDataList* ItemBagUISystem::GetBagItemList(BagType pageType, ItemType itemType) {
  auto cache = CacheSystem();
  if (!cache) return nullptr;
  if (itemType != ItemType::All) return cache->GetItemList(itemType);
  m_BagList = cache->GetBagList(pageType);
  return &m_BagList;
}

// Goes through GetBagItemList, so counting for All refills m_BagList as well.
int ItemBagUISystem::GetBagItemListCount(BagType pageType, ItemType itemType) {
  const ItemDataList* list = GetBagItemList(pageType, itemType);
  return list ? static_cast<int>(list->size()) : 0;
}

// Sorts in place: the recent page by time, the other pages by the cache's general order. Lists
// with fewer than two entries have nothing to sort.
void ItemBagUISystem::SortItemList(BagType pageType, ItemDataList* list) {
  auto cache = CacheSystem();
  if (!cache || !list || list->size() < 2) return;
  if (pageType == BagType::Recently) cache->SortItemListByTime(list);
  else cache->SortItemList(list);
}

ItemDataList ItemBagUISystem::GetSortedBagItemList(BagType pageType, ItemType itemType) {
  ItemDataList* list = GetBagItemList(pageType, itemType);
  if (!list) return {};
  SortItemList(pageType, list);
  // Returns a copy, so a later refill of m_BagList does not change the list the caller holds.
  return *list;
}

void ItemBagUISystem::OpenSaleUI(engine::GameObject* parent, BagType bagType, ItemType itemType, int itemID) {
  if (GameManager* gm = GMR()) gm->ShowUISystem<SaleUISystem>({parent, bagType, itemType, itemID});
}

void ItemBagUISystem::OpenAssemblyUI(BagType bagType, ItemType itemType, ItemType useItemType, int itemID) {
  GameManager* gm = GMR();
  if (!gm) return;
  // Page and sub-tab travel with the call, since hiding the bag below resets the stored selection.
  gm->ShowUISystem<AssemblyUISystem>(
      {AssemblyUISystem::OpenAssmblyUiType::BagItemUi, bagType, itemType, useItemType, itemID});
  gm->HideUISystem<SaleUISystem>();
  gm->HideUISystem<ItemBagUISystem>();
}

void ItemBagUISystem::OnSaleItemData(const engine::Values& values) {
  // An event that arrives while there is no view is dropped; the two handlers below do the same.
  if (ItemBagUIView* view = m_ItemBagUIView.Get()) view->OnSaleItemData(values);
}

void ItemBagUISystem::OnUpdateMoneyData(const engine::Values& values) {
  if (ItemBagUIView* view = m_ItemBagUIView.Get()) view->OnUpdateMoneyData(values);
}

void ItemBagUISystem::OnUpdateItemData(const engine::Values& values) {
  if (ItemBagUIView* view = m_ItemBagUIView.Get()) view->OnUpdateItemData(values);
}
