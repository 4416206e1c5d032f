/*
 * Shows the item bag panel and keeps three things in step: the page shown, the rows of cells under
 * the grid, and the selected item. A tab click runs through SelectUIPage, which updates the tabs
 * and, when the content changes, fetches a sorted list from the owning system and builds the rows
 * through a deferred call. Each cell's object name carries its item's type and guid, so clicks,
 * sale replies and item updates find cells and items through that name. The stored page is written
 * last, because the steps before it compare the old page with the new one.
 */
#include "screens/ItemBagUIView.h"

#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "framework/tween/ZmTweenScale.h"
#include "lobby/LobbySystem.h"
#include "screens/ItemBagUISystem.h"
#include "screens/LobbyLink.h"
#include "screens/MainUISystem.h"
#include "framework/ui/PanelLookup.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/PropertyUnit.h"

namespace {

using panel_lookup::ComponentAt;
using panel_lookup::SetActive;
using panel_lookup::ChildAt;
using panel_lookup::SetText;

// Cool-down handed to each click binding this view makes.
constexpr float kButtonCoolDown = 0.5f;
// A sold cell shrinks for this long, and kRefillDelay then passes before the page is refilled, so
// about 0.4 s in total.
constexpr float kShrinkTime = 0.3f;
constexpr float kRefillDelay = 0.1f;

// Type 3 with guid 27 gives "item_3_27", and an empty cell gets "item_-1_-1". ParseCellName reads
// this form back and FindUIGridObject compares against it, so the format must change in all of
// them together.
std::string CellName(int type, int guid) { return "item_" + std::to_string(type) + "_" + std::to_string(guid); }

const PartsOrder* PartsOrderRow(ItemType itemType, int kind) { return FindPartsOrder(static_cast<int>(itemType), kind); }

}  // namespace

// Keeps only weak links, so the panel does not extend the life of the systems. With a system of
// another type the bag link stays unset, and the methods that lock it must handle null.
void ItemBagUIView::InitSystem(BaseSystem* system) {
  if (auto* bag = dynamic_cast<ItemBagUISystem*>(system))
    m_ItemBagUISystem = std::static_pointer_cast<ItemBagUISystem>(bag->shared_from_this());
  m_LobbySystem = GetSystem<LobbySystem>();
}

void ItemBagUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  // The object paths must match the panel's hierarchy. Only the parts tab has an entry in the
  // sub-tab table below, so Recently never has sub-tabs to show or hide.
  m_ButtonBagItemDic = {{BagType::Recently, ChildAt(root, "Anchor/L/Bag_list/button_Recently")},
                        {BagType::Component, ChildAt(root, "Anchor/L/Bag_list/button_Assembly")}};
  m_ButtonBagItemListDic = {{BagType::Component,
                             {{ItemType::All, ChildAt(root, "Anchor/L/Bag_list/Assembly_list/button_All")},
                              {ItemType::Body, ChildAt(root, "Anchor/L/Bag_list/Assembly_list/button_Bodys")},
                              {ItemType::Weapon, ChildAt(root, "Anchor/L/Bag_list/Assembly_list/button_Weapons")},
                              {ItemType::Assist, ChildAt(root, "Anchor/L/Bag_list/Assembly_list/button_Tools")},
                              {ItemType::Wheel, ChildAt(root, "Anchor/L/Bag_list/Assembly_list/button_Wheels")}}}};
  m_trfGrid = ChildAt(root, "Anchor/C/Scrollview/Grid");
  engine::GameObject* scrollView = ChildAt(root, "Anchor/C/Scrollview");
  m_trfRectScrollView = ComponentAt<engine::RectTransform>(root, "Anchor/C/Scrollview");
  m_trfRectGrid = ComponentAt<engine::RectTransform>(root, "Anchor/C/Scrollview/Grid");
  m_ScrollRect = scrollView ? scrollView->GetComponent<engine::ScrollRect>() : nullptr;
  m_EmptyText = ChildAt(root, "Anchor/C/text_Empty");
  // Must be found before the detail buttons further down, since they are looked up under it.
  m_trfItemDetailRoot = ChildAt(root, "Anchor/C/ItemMassage");
  SetActive(m_trfItemDetailRoot.Get(), false);
  for (auto& [type, button] : m_ButtonBagItemDic) {
    if (button.Get())
      AddUIClickListener(button.Get(), ClickDelegate(this, &ItemBagUIView::ButtonClicked_SelectSuperType),
                         kDefaultClickSound, kButtonCoolDown);
  }
  for (auto& [bag, subTabs] : m_ButtonBagItemListDic) {
    for (auto& [type, button] : subTabs) {
      if (button.Get())
        AddUIClickListener(button.Get(), ClickDelegate(this, &ItemBagUIView::ButtonClicked_SelectMediumType),
                           kDefaultClickSound, kButtonCoolDown);
    }
  }
  if (engine::ScrollRect* scroll = m_ScrollRect.Get()) {
    // The listener holds a handle instead of a bare pointer and resolves it on each call, so a
    // scroll event arriving after the view is gone does nothing.
    engine::Handle<ItemBagUIView> self(this);
    scroll->onValueChanged.AddListener([self](engine::Vector2 position) {
      if (ItemBagUIView* view = self.Get()) view->WrapContent(position);
    });
  }
  engine::GameObject* detail = m_trfItemDetailRoot.Get();
  if (engine::GameObject* go = ChildAt(detail, "button03"))
    AddUIClickListener(go, ClickDelegate(this, &ItemBagUIView::ButtonClicked_OpenSale), kDefaultClickSound,
                       kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(detail, "button04"))
    AddUIClickListener(go, ClickDelegate(this, &ItemBagUIView::ButtonClicked_Use), kDefaultClickSound, kButtonCoolDown);
  if (engine::GameObject* go = ChildAt(root, "Anchor/Button_Return_L"))
    AddUIClickListener(go, ClickDelegate(this, &ItemBagUIView::ButtonClicked_Closed), kDefaultClickSound,
                       kButtonCoolDown);
}

// ---- pages ----------------------------------------------------------------------------------

void ItemBagUIView::InitData(BagType bagType, ItemType itemType) {
  // The balances are written before the page is chosen because the branch below can return early.
  UpdateMoney();
  UpdateDiamond();
  if (bagType != BagType::Recently) {
    SelectUIPage(bagType, itemType);
    return;
  }
  // With no new items, or with the system gone, the parts page with all types opens instead of an
  // empty Recently page.
  auto system = m_ItemBagUISystem.lock();
  if (system && system->GetBagItemListCount(BagType::Recently, itemType) > 0) SelectUIPage(BagType::Recently, itemType);
  else SelectUIPage(BagType::Component, ItemType::All);
}

void ItemBagUIView::ClearData() {
  m_CurrentSelectBagType = BagType::Recently;
  // No real sub-tab equals Invaild, so choosing Recently with All after a clear differs from the
  // stored pair and SelectUIPage builds the page instead of returning early.
  m_CurrentSelectItemType = ItemType::Invaild;
  m_CurrentSelectUIBagType = BagType::Invaild;
  m_CurrentSelectUIItemType = ItemType::Invaild;
  m_CurrentSelectItemID = -1;
  m_CurrentSelectItemGo = nullptr;
}

bool ItemBagUIView::IsSameBagItem(BagType pageType, ItemType itemType) const {
  return pageType == m_CurrentSelectBagType && itemType == m_CurrentSelectItemType;
}

bool ItemBagUIView::IsBagRetract(BagType pageType) { return pageType == BagType::Invaild; }

bool ItemBagUIView::IsBagStretch(BagType pageType) const {
  return m_CurrentSelectBagType == BagType::Invaild && pageType != BagType::Recently;
}

// The order matters: both update steps read the stored page as the old one, to tell which tab is
// folding and whether a folded tab is opening. Storing the new page first would make
// UpdateItemScrollview see the same page and skip the rebuild.
void ItemBagUIView::SelectUIPage(BagType pageType, ItemType itemType) {
  if (IsSameBagItem(pageType, itemType)) return;
  UpdateItemButtons(pageType, itemType);
  UpdateItemScrollview(pageType, itemType);
  m_CurrentSelectBagType = pageType;
  m_CurrentSelectItemType = itemType;
}

// Turns off the mark and sub-tabs of each tab first, then turns on the chosen one, so no mark of
// an earlier page remains.
void ItemBagUIView::UpdateItemButtons(BagType pageType, ItemType itemType) {
  for (auto& [tab, button] : m_ButtonBagItemDic) UpdateItemButton(tab, false, ItemType::Invaild);
  if (pageType == BagType::Invaild) {
    // Folding: the folded tab keeps its mark.
    for (auto& [tab, button] : m_ButtonBagItemDic) {
      // The stored page is still the tab being folded here, because SelectUIPage replaces it only
      // afterwards.
      if (tab == m_CurrentSelectBagType) SetActive(ChildAt(button.Get(), "image_Selected"), true);
    }
    return;
  }
  UpdateItemButton(pageType, true, itemType);
}

void ItemBagUIView::UpdateItemButton(BagType tab, bool selected, ItemType itemType) {
  for (auto& [type, button] : m_ButtonBagItemDic) {
    if (type == tab) SetActive(ChildAt(button.Get(), "image_Selected"), selected);
  }
  for (auto& [bag, subTabs] : m_ButtonBagItemListDic) {
    if (bag != tab) continue;
    for (auto& [type, button] : subTabs) {
      // The mark goes to the matching sub-tab alone, while visibility follows the tab: all its
      // sub-tabs appear when it is chosen and disappear when it is not.
      SetActive(ChildAt(button.Get(), "image_Selected"), selected && type == itemType);
      SetActive(button.Get(), selected);
    }
  }
}

void ItemBagUIView::UpdateItemScrollview(BagType pageType, ItemType itemType) {
  // Folding and unfolding change only the tabs, so the rows and the selection stay. Going from
  // Component to Invaild and back to Component, for example, passes here twice without a rebuild,
  // while going from Invaild to Recently does rebuild.
  if (IsBagRetract(pageType) || IsBagStretch(pageType) || IsSameBagItem(pageType, itemType)) return;
  UnSelectItem();
  DestoryAndCreateItemList(pageType, itemType);
}

BagType ItemBagUIView::GetClickBagType(const engine::GameObject* go) const {
  for (const auto& [type, button] : m_ButtonBagItemDic) {
    // The null test on the clicked object matters: a handle that resolves to null would otherwise
    // match a null click.
    if (go && button.Get() == go) return type;
  }
  return BagType::Invaild;
}

ItemType ItemBagUIView::GetClickItemType(const engine::GameObject* go) const {
  for (const auto& [bag, subTabs] : m_ButtonBagItemListDic) {
    // Sub-tabs are searched only under the stored page, so while the parts tab is folded no
    // sub-tab matches.
    if (bag != m_CurrentSelectBagType) continue;
    for (const auto& [type, button] : subTabs) {
      if (go && button.Get() == go) return type;
    }
  }
  return ItemType::Invaild;
}

void ItemBagUIView::ButtonClicked_SelectSuperType(const ClickData& data) {
  const BagType tab = GetClickBagType(data.go.Get());
  if (tab == BagType::Invaild) return;
  // Recently always opens with All. A click on the open parts tab folds it and keeps the sub-tab
  // in the stored state, so the next click on it unfolds to that same sub-tab. Arriving from
  // another page starts at All.
  if (tab == BagType::Recently) SelectUIPage(BagType::Recently, ItemType::All);
  else if (tab == m_CurrentSelectBagType) SelectUIPage(BagType::Invaild, m_CurrentSelectItemType);
  else if (m_CurrentSelectBagType == BagType::Invaild) SelectUIPage(tab, m_CurrentSelectItemType);
  else SelectUIPage(tab, ItemType::All);
}

void ItemBagUIView::ButtonClicked_SelectMediumType(const ClickData& data) {
  const ItemType type = GetClickItemType(data.go.Get());
  if (type != ItemType::Invaild) SelectUIPage(m_CurrentSelectBagType, type);
}

// ---- rows -----------------------------------------------------------------------------------

void ItemBagUIView::DestoryAndCreateItemList(BagType pageType, ItemType itemType) {
  DestoryItemList();
  // The list is fetched now and kept for the deferred call. If pages change twice before that call
  // runs, the later list replaces the earlier one, so rows are made only for the last page chosen.
  m_PendingList = GetSortedBagDatas(pageType, itemType);
  // The old rows go at the end of this frame; the new ones come in the next.
  Invoke(VoidDelegate(this, &ItemBagUIView::CreateItemList), 0);
}

void ItemBagUIView::DestoryItemList() {
  engine::GameObject* grid = m_trfGrid.Get();
  if (!grid) return;
  // Works on a copy of the child list, so destroying rows cannot disturb the iteration.
  const std::vector<engine::Transform*> rows = grid->transform().Children();
  for (engine::Transform* row : rows) DestroyRow(row);
}

void ItemBagUIView::DestroyRow(engine::Transform* row) {
  // The row goes at the end of the frame; until then its cells must not be found by name.
  for (engine::Transform* cell : row->Children()) cell->gameObject()->SetName("");
  engine::GameObject::Destroy(row->gameObject());
}

ItemDataList ItemBagUIView::GetSortedBagDatas(BagType pageType, ItemType itemType) {
  ItemDataList list;
  if (auto system = m_ItemBagUISystem.lock()) list = system->GetSortedBagItemList(pageType, itemType);
  // Building and refilling a page both fetch their list here, so the empty notice is kept in step
  // with the list in either case.
  SetActive(m_EmptyText.Get(), list.empty());
  return list;
}

void ItemBagUIView::CreateItemList() {
  // Takes the list out of the member, so a second queued call finds it empty and adds no duplicate
  // rows.
  const ItemDataList list = std::move(m_PendingList);
  m_PendingList.clear();
  engine::GameObject* grid = m_trfGrid.Get();
  if (list.empty() || !grid) return;
  // Rounds up to whole rows: 4 items give 3 / 4 + 1 = 1 row and 5 items give 4 / 4 + 1 = 2. An
  // empty list must be turned away above, since -1 / 4 + 1 would still make one row.
  const int rows = (static_cast<int>(list.size()) - 1) / c_column_count + 1;
  for (int r = 0; r < rows; ++r)
    SetItemList(DynamicLoadObject(kRowTemplate, &grid->transform(), std::nullopt, true), &list, r, true);
}

void ItemBagUIView::SetItemList(engine::GameObject* row, const ItemDataList* list, int r, bool fresh) {
  if (!row) return;
  // Bounded by the row's real child count, so a row template with fewer than four cells is not
  // read past its end.
  const int cells = std::min(row->transform().ChildCount(), c_column_count);
  for (int i = 0; i < cells; ++i) {
    engine::GameObject* cell = row->transform().GetChild(i)->gameObject();
    // A sale shrinks cells to zero scale, so a reused cell must be brought back to full size
    // before it shows another item.
    cell->transform().SetLocalScale({1, 1, 1});
    // Row 1, cell 2 is entry 1 * 4 + 2 = 6. With 5 items, row 1 fills cell 0 from entry 4, and
    // cells 1 to 3 get null and are hidden.
    const std::size_t index = static_cast<std::size_t>(r * c_column_count + i);
    SetItem(cell, list && index < list->size() ? (*list)[index].get() : nullptr);
    // A refilled row keeps the binding it got when it was made.
    if (fresh)
      AddUIClickListener(cell, ClickDelegate(this, &ItemBagUIView::ButtonClicked_SelectItem), kDefaultClickSound,
                         kButtonCoolDown);
  }
}

void ItemBagUIView::SetItem(engine::GameObject* cell, const ItemData* item) {
  if (!item) {
    // Renaming the emptied cell stops FindUIGridObject from finding it under the item it held
    // before.
    cell->SetName(CellName(-1, -1));
    cell->SetActive(false);
    return;
  }
  // Points into the item's own optional data; null means the item is not a vehicle part or carries
  // no part data.
  const ItemComponentData* part = item->componentData ? &*item->componentData : nullptr;
  SetIcon(cell->Find("Image_Icon"), item->image);
  SetLevel(cell->Find("text_ItemLv"));
  SetCount(cell->Find("text_ItemNum"), item->count, item->bagType);
  SetNew(cell->Find("text_New"), item->isNew);
  SetStar(cell->Find("Image_star"), part ? part->star : 0);
  SetEquip(cell->Find("Image_occupying"), part);
  SetSpecialAttr(cell->Find("Image_specialAtt"), part);
  cell->SetName(CellName(static_cast<int>(item->itemType), item->guid));
  // A refill may put another item into the cell that was selected.
  SetActive(cell->Find("Image_Selected"), item->guid == m_CurrentSelectItemID);
  // Moves the selection handle to the cell that now holds the item. Otherwise a later UnSelectItem
  // would clear the mark on the wrong cell.
  if (item->guid == m_CurrentSelectItemID) SelectItem(item->itemType, item->guid, cell);
}

// Matches the whole name, so both type and guid must agree. Cells of rows waiting to be destroyed
// are not found, because DestroyRow blanks their names.
engine::GameObject* ItemBagUIView::FindUIGridObject(ItemType itemType, std::int32_t guid) const {
  engine::GameObject* grid = m_trfGrid.Get();
  if (!grid) return nullptr;
  const std::string name = CellName(static_cast<int>(itemType), guid);
  for (engine::Transform* row : grid->transform().Children()) {
    for (engine::Transform* cell : row->Children()) {
      if (cell->gameObject()->Name() == name) return cell->gameObject();
    }
  }
  return nullptr;
}

// ---- selection ------------------------------------------------------------------------------

bool ItemBagUIView::ParseCellName(const std::string& name, int& itemType, int& guid) {
  constexpr std::string_view prefix = "item_";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  // The type may be -1, so the guid starts after the last separator.
  const std::size_t cut = rest.rfind('_');
  if (cut == std::string_view::npos) return false;
  // For "item_-1_-1" the rest is "-1_-1" and the cut is at 2, which gives type -1 and guid -1.
  // Both halves must parse before either output is written.
  const std::optional<int> type = ZmParseStrictInt(rest.substr(0, cut));
  const std::optional<int> id = ZmParseStrictInt(rest.substr(cut + 1));
  if (!type || !id) return false;
  itemType = *type;
  guid = *id;
  return true;
}

void ItemBagUIView::ButtonClicked_SelectItem(const ClickData& data) {
  engine::GameObject* cell = data.go.Get();
  int typeNumber = 0;
  int guid = 0;
  // The item comes from the cell's current name and not from the binding, which is why a refilled
  // cell can keep its old click listener.
  if (!cell || !ParseCellName(cell->Name(), typeNumber, guid)) {
    engine::Log::Warning("ItemBagUIView: a cell named \"" + (cell ? cell->Name() : std::string()) +
                         "\" names no item; the click is dropped");
    return;
  }
  // A second click on the selected item changes nothing; it does not clear the selection.
  if (guid == m_CurrentSelectItemID) return;
  auto cache = CacheSystem();
  const ItemType type = static_cast<ItemType>(typeNumber);
  // The cell can outlive its item, so the player state is asked again before anything is selected.
  ItemData* item = cache ? cache->GetItemData(type, guid) : nullptr;
  if (!item) {
    engine::Log::Warning("ItemBagUIView: item " + std::to_string(guid) + " is no longer in the bag");
    return;
  }
  if (item->isNew) cache->SendCheckComponentMsg(type, guid);
  // Must come before SelectItem, because it resets the selected id, type and cell and hides the
  // detail panel, which is shown again below.
  UnSelectItem();
  SelectItem(type, guid, cell);
  SetActive(m_trfItemDetailRoot.Get(), true);
  UpdateItemDetail(type, guid);
  SetButtonDes(*item);
}

// Also called from SetItem during a refill, so it sets only the mark and the stored selection and
// leaves the detail panel alone.
void ItemBagUIView::SelectItem(ItemType type, std::int32_t guid, engine::GameObject* cell) {
  SetActive(ChildAt(cell, "Image_Selected"), true);
  m_CurrentSelectItemGo = cell;
  m_CurrentSelectItemID = guid;
  SetSelectUIType(type);
}

void ItemBagUIView::SetSelectUIType(ItemType type) {
  m_CurrentSelectUIBagType = GetBagTypeByItem(type);
  m_CurrentSelectUIItemType = type;
}

// The id -1 stands for no selection. The old cell may already be destroyed with its row, so its
// handle is resolved and tested before the mark is cleared.
void ItemBagUIView::UnSelectItem() {
  m_CurrentSelectItemID = -1;
  m_CurrentSelectUIBagType = BagType::Invaild;
  m_CurrentSelectUIItemType = ItemType::Invaild;
  SetActive(m_trfItemDetailRoot.Get(), false);
  if (engine::GameObject* old = m_CurrentSelectItemGo.Get()) SetActive(old->Find("Image_Selected"), false);
  m_CurrentSelectItemGo = nullptr;
}

// The bag is derived from the sub-tab table built in ZmInit, so an item type without a sub-tab
// there belongs to no bag.
BagType ItemBagUIView::GetBagTypeByItem(ItemType itemType) const {
  for (const auto& [bag, subTabs] : m_ButtonBagItemListDic) {
    for (const auto& [type, button] : subTabs) {
      if (type == itemType) return bag;
    }
  }
  return BagType::Invaild;
}

void ItemBagUIView::UpdateItemDetail(ItemType type, std::int32_t guid) {
  auto cache = CacheSystem();
  const ItemData* item = cache ? cache->GetItemData(type, guid) : nullptr;
  engine::GameObject* detail = m_trfItemDetailRoot.Get();
  if (!item || !detail) return;
  const ItemComponentData* part = item->componentData ? &*item->componentData : nullptr;
  SetIcon(detail->Find("image_ItemIcon"), item->image);
  SetLevel(detail->Find("text_ItemLv"));
  SetSpecialAttr(detail->Find("image_SpecialAtt"), part);
  // Quality, stars, name, description and attributes all come from part data, so an item without
  // it stops here.
  if (!part) return;
  SetQuality(detail->Find("image_SABCD"), part->quality);
  SetStar(detail->Find("image_ItemStar"), part->star);
  SetName(detail->Find("text_ItemName"), item->itemType, part->kind);
  SetDes(detail->Find("text_ItemExplain"), item->itemType, part->kind);
  SetAttr(detail->Find("ItemAttribute"), part->property.get());
}

void ItemBagUIView::SetButtonDes(const ItemData& item) {
  // Only parts get their buttons set up here; for an item of another bag they are left as they
  // are.
  if (item.bagType != BagType::Component) return;
  engine::GameObject* detail = m_trfItemDetailRoot.Get();
  SetActive(ChildAt(detail, "button01"), false);
  SetActive(ChildAt(detail, "button02"), false);
  SetActive(ChildAt(detail, "button03"), true);
  SetActive(ChildAt(detail, "button04"), true);
  SetText(ChildAt(detail, "button03/text"), "出售");
  // A car id of 1 or more means the part is fitted. Such a part cannot be sold, and its second
  // button reads "view" instead of "use".
  const bool installed = item.componentData && item.componentData->installCarId >= 1;
  if (auto* sell = ComponentAt<engine::Button>(detail, "button03")) sell->interactable = !installed;
  SetText(ChildAt(detail, "button04/text"), installed ? "查看" : "使用");
}

void ItemBagUIView::ButtonClicked_OpenSale(const ClickData&) {
  // Passes the bag and type of the selected item, not of the page, since a Recently page with All
  // can hold several types.
  if (auto system = m_ItemBagUISystem.lock())
    system->OpenSaleUI(gameObject(), m_CurrentSelectUIBagType, m_CurrentSelectUIItemType, m_CurrentSelectItemID);
}

void ItemBagUIView::ButtonClicked_Use(const ClickData&) {
  // Unlike the sale call, this passes the page and sub-tab being shown, followed by the selected
  // item's own type and id.
  if (auto system = m_ItemBagUISystem.lock())
    system->OpenAssemblyUI(m_CurrentSelectBagType, m_CurrentSelectItemType, m_CurrentSelectUIItemType,
                           m_CurrentSelectItemID);
}

void ItemBagUIView::ButtonClicked_Closed(const ClickData&) {
  if (GameManager* gm = GMR()) {
    gm->HideUISystem<ItemBagUISystem>();
    gm->ShowUISystem<MainUISystem>();
  }
}

// ---- replies --------------------------------------------------------------------------------

bool ItemBagUIView::OnShownPage(BagType bag, ItemType type) const {
  // Recently accepts each type. Elsewhere the bag must match, and the sub-tab must be All or the
  // item's own type: on the Weapon sub-tab a Body item is refused.
  if (m_CurrentSelectBagType == BagType::Recently) return true;
  return bag == m_CurrentSelectBagType &&
         (m_CurrentSelectItemType == ItemType::All || m_CurrentSelectItemType == type);
}

// Expects the sold items in values[0] and the rewards in values[1]. Missing rewards show as an
// empty list, while a missing or empty sold list ends the call before anything is shown.
void ItemBagUIView::OnSaleItemData(const engine::Values& values) {
  const auto* sold = engine::ValueAt<std::vector<SaleItem>>(values, 0);
  if (!sold || sold->empty()) return;
  std::vector<RewardItem> rewards;
  if (const auto* given = engine::ValueAt<std::vector<RewardItem>>(values, 1)) rewards = *given;
  ShowGetRewardPanel(rewards, {}, false);
  for (const SaleItem& entry : *sold) {
    // Type and id must both match, so selling other items leaves the selection and its detail
    // panel open.
    if (entry.itemType == m_CurrentSelectUIItemType && entry.itemID == m_CurrentSelectItemID) UnSelectItem();
  }
  ZmTweenScale* last = nullptr;
  for (const SaleItem& entry : *sold) {
    // The bag of a sold item comes from the type column of its table row, which is then compared
    // with the page shown.
    const ItemTypes* row = ItemTypesManager::Instance().getItemTypes(static_cast<int>(entry.itemType),
                                                                      ItemTypesManager::ItemTypesType::itemType);
    if (!row) {
      engine::Log::Error("ItemBagUIView: goods type " + std::to_string(static_cast<int>(entry.itemType)) +
                         " has no ItemTypes row; the page is not refilled");
      return;
    }
    if (!OnShownPage(static_cast<BagType>(row->type), entry.itemType)) continue;
    // Items without a cell on the grid are skipped. The shrinks start in one pass with the same
    // length, so the end of the last one started serves as the end of them all.
    if (engine::GameObject* cell = FindUIGridObject(entry.itemType, entry.itemID))
      last = ZmTweenScale::Begin(cell, kShrinkTime, {0, 0, 0});
  }
  // With no cell shrinking, nothing on the page has changed and no refill is scheduled.
  if (!last) return;
  // A weak link, so the pending callback does not keep the system alive; the callback gives up if
  // the system is gone when the shrink ends.
  std::weak_ptr<ItemBagUISystem> system = m_ItemBagUISystem;
  last->SetOnFinished(VoidDelegate::FromFunction([this, system] {
    if (system.expired()) return;
    Invoke(VoidDelegate::FromFunction([this] {
             // Reads the page at the time the refill runs, so a page chosen during the animation
             // is filled with its own items and not with those of the page the sale began on.
             const ItemDataList list = GetSortedBagDatas(m_CurrentSelectBagType, m_CurrentSelectItemType);
             UpdateAndRemoveItemList(&list);
           }),
           kRefillDelay);
  }));
}

// Reuses the existing rows for the shorter list after a sale, so remaining items move up into the
// gaps without new rows or click bindings.
void ItemBagUIView::UpdateAndRemoveItemList(const ItemDataList* list) {
  engine::GameObject* grid = m_trfGrid.Get();
  if (!list || list->empty() || !grid) return;
  // Index of the last row still needed. Going from 9 items to 8 gives 7 / 4 = 1, so rows 0 and 1
  // are refilled and row 2 is destroyed.
  const int lastRow = (static_cast<int>(list->size()) - 1) / c_column_count;
  const std::vector<engine::Transform*> rows = grid->transform().Children();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (r > lastRow) DestroyRow(rows[r]);
    else SetItemList(rows[r]->gameObject(), list, r, false);
  }
}

void ItemBagUIView::OnUpdateMoneyData(const engine::Values&) {
  UpdateMoney();
  UpdateDiamond();
}

// Expects the item type in values[0] and the guid in values[1], both as 32-bit integers; if either
// is missing the message is ignored.
void ItemBagUIView::OnUpdateItemData(const engine::Values& values) {
  const auto* type = engine::ValueAt<std::int32_t>(values, 0);
  const auto* guid = engine::ValueAt<std::int32_t>(values, 1);
  if (!type || !guid) return;
  const ItemType itemType = static_cast<ItemType>(*type);
  if (!OnShownPage(GetBagTypeByItem(itemType), itemType)) return;
  auto cache = CacheSystem();
  const ItemData* item = cache ? cache->GetItemData(itemType, *guid) : nullptr;
  // Refreshes only the new mark of the cell. The cell may be absent, which UpdateItem accepts.
  if (item) UpdateItem(FindUIGridObject(itemType, *guid), item);
}

void ItemBagUIView::UpdateMoney() {
  if (auto cache = CacheSystem()) SetMoney(ChildAt(gameObject(), "Anchor/T/Image_money_icon/Text_money_num"), cache->User.gold);
}

void ItemBagUIView::UpdateDiamond() {
  if (auto cache = CacheSystem())
    SetDiamond(ChildAt(gameObject(), "Anchor/T/Image_diamond_icon/Text_diamond_num"), cache->User.diamond);
}

// ---- the display rules of one item ----------------------------------------------------------

void ItemBagUIView::SetIcon(engine::GameObject* root, const std::string& icon) {
  // The lobby system is looked up on each call because this method is static and cannot reach the
  // view's stored link.
  lobby_link::ShowSprite(GetSystem<LobbySystem>().get(), lobby_link::Atlas::Icon, root, icon);
}

void ItemBagUIView::SetQuality(engine::GameObject* root, int quality) {
  const QualityIcon* row = QualityIconManager::Instance().getQualityIcon(quality, QualityIconManager::QualityIconType::qualityID);
  // A quality without a table row leaves the current sprite in place.
  if (row) lobby_link::ShowSprite(GetSystem<LobbySystem>().get(), lobby_link::Atlas::Factory, root, row->icon);
}

void ItemBagUIView::SetStar(engine::GameObject* root, int star) {
  if (!root) return;
  // Star objects are numbered from 01 to 05. With star 3 the first three are shown and 04 and 05
  // hidden; 0 hides all five, and a value above 5 shows no more than five.
  for (int k = 1; k <= 5; ++k) {
    std::string name = "Image_star0" + std::to_string(k);
    if (engine::GameObject* child = root->Find(name)) child->SetActive(k <= star);
  }
}

void ItemBagUIView::SetLevel(engine::GameObject* root) { SetActive(root, false); }

void ItemBagUIView::SetCount(engine::GameObject* root, int count, BagType bagType) {
  // Parts show no count, so the label is hidden; for other bags the number is written.
  if (bagType == BagType::Component) SetActive(root, false);
  else SetText(root, std::to_string(count));
}

void ItemBagUIView::SetNew(engine::GameObject* root, bool flag) { SetActive(root, flag); }

void ItemBagUIView::SetEquip(engine::GameObject* root, const ItemComponentData* partData) {
  if (!root || !partData) return;
  // Uses the same test for a fitted part as SetButtonDes, so the cell's mark and the detail
  // buttons agree.
  const bool installed = partData->installCarId >= 1;
  root->SetActive(installed);
  if (installed) SetText(root->Find("Text_occupying"), "装备中");
}

void ItemBagUIView::SetSpecialAttr(engine::GameObject* root, const ItemComponentData* partData) {
  if (!root || !partData) return;
  if (partData->randomAttrIDs.empty()) root->SetActive(false);
}

// Shows up to three attributes. A row whose property is missing is hidden, so passing null
// attributes hides all three.
void ItemBagUIView::SetAttr(engine::GameObject* root, const ComponentProperty* attributes) {
  if (!root) return;
  const std::pair<EProperty_Type, const char*> rows[] = {{EProperty_Type::PT_HpMax, "Attribute_HP"},
                                                         {EProperty_Type::PT_Attack, "Attribute_Attack"},
                                                         {EProperty_Type::PT_Energy, "Attribute_Power"}};
  for (const auto& [kind, name] : rows) {
    engine::GameObject* row = root->Find(name);
    if (!row) continue;
    const PropertyUnit* unit = attributes ? attributes->GetProperty(kind) : nullptr;
    row->SetActive(unit != nullptr);
    if (!unit) continue;
    SetText(row->Find("Text_Attribute_num"), std::to_string(unit->Result));
    // Only the final value is displayed, so the bracketed addition beside it is hidden.
    for (const char* extra : {"Text_Attribute_(", "Text_Attribute_Add", "Text_Attribute_)"}) SetActive(row->Find(extra), false);
  }
}

void ItemBagUIView::SetName(engine::GameObject* root, ItemType itemType, int kind) {
  const PartsOrder* row = PartsOrderRow(itemType, kind);
  if (!row) return;
  // The table row holds a text key, not the text itself. If the key resolves to nothing, the label
  // keeps what it had.
  if (std::optional<std::string> text = GetUI_Text(row->name)) SetText(root, *text);
}

void ItemBagUIView::SetDes(engine::GameObject* root, ItemType itemType, int kind) {
  const PartsOrder* row = PartsOrderRow(itemType, kind);
  if (!row) return;
  if (std::optional<std::string> text = GetUI_Text(row->partsDes)) SetText(root, *text);
}

void ItemBagUIView::SetCosts(engine::GameObject* root, int n) { SetText(root, std::to_string(n)); }

void ItemBagUIView::UpdateItem(engine::GameObject* cell, const ItemData* item) {
  // Either argument may be null, so callers can pass the result of a failed search directly.
  if (!cell || !item) return;
  SetNew(cell->Find("text_New"), item->isNew);
}
