#pragma once
// The panel of the item bag: a tab per bag (the parts tab folds and unfolds its
// sub-tabs), the chosen page as rows of four cells, the detail panel of one
// selected item with its sell and use buttons, and the reactions to sales,
// goods updates and money changes. Every item shown comes from the player state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Values.h"
#include "engine/math/Math.h"
#include "framework/ui/BaseUIView.h"
#include "state/CacheRecords.h"
#include "tables/meta/MetaTables.h"

class ItemBagUISystem;
class LobbySystem;
namespace engine {
class RectTransform;
class ScrollRect;
}

class ItemBagUIView : public BaseUIView {
 public:
  /// Cells per list row.
  static constexpr int c_column_count = 4;
  static constexpr const char* kRowTemplate = "Prefabs/UI/Item/Item_bag_component";

  void InitSystem(BaseSystem* system) override;
  /// Finds the tabs, the grid and the detail panel (hidden) and binds the clicks.
  void ZmInit() override;
  void ZmOnEnable() override {}

  /// Writes the money and opens the page asked for; an asked-for page of new items
  /// with none in it opens the parts page instead.
  void InitData(BagType bagType, ItemType itemType);
  /// Page Recently, no sub-tab and no selection; cells and detail panel untouched.
  void ClearData();
  void OnSaleItemData(const engine::Values& values);
  void OnUpdateMoneyData(const engine::Values& values);
  void OnUpdateItemData(const engine::Values& values);

  void SelectUIPage(BagType pageType, ItemType itemType);
  /// The cell named after the item, searched row by row; none when absent.
  engine::GameObject* FindUIGridObject(ItemType itemType, std::int32_t guid) const;
  /// The tab holding the item type among its sub-tabs; Invaild for none.
  BagType GetBagTypeByItem(ItemType itemType) const;

  /// The tab of a clicked object; Invaild when it is none of the tabs.
  BagType GetClickBagType(const engine::GameObject* go) const;
  /// The current page's sub-tab of a clicked object; Invaild when the page has none or it is none of them.
  ItemType GetClickItemType(const engine::GameObject* go) const;
  /// Whether the page and sub-tab are the ones shown.
  bool IsSameBagItem(BagType pageType, ItemType itemType) const;
  /// Whether choosing the page folds the parts tab.
  static bool IsBagRetract(BagType pageType);
  /// Whether choosing the page unfolds the folded parts tab.
  bool IsBagStretch(BagType pageType) const;
  /// The scroll view's moves change nothing: the whole page exists as rows while it is shown.
  void WrapContent(engine::Vector2) {}

  void ButtonClicked_SelectSuperType(const ClickData& data);
  void ButtonClicked_SelectMediumType(const ClickData& data);
  void ButtonClicked_SelectItem(const ClickData& data);
  void ButtonClicked_OpenSale(const ClickData& data);
  void ButtonClicked_Use(const ClickData& data);
  void ButtonClicked_Closed(const ClickData& data);

  // The display rules of one item, shared with the sale dialog.
  static void SetIcon(engine::GameObject* root, const std::string& icon);
  static void SetQuality(engine::GameObject* root, int quality);
  static void SetStar(engine::GameObject* root, int star);
  static void SetLevel(engine::GameObject* root);
  static void SetCount(engine::GameObject* root, int count, BagType bagType);
  static void SetNew(engine::GameObject* root, bool flag);
  static void SetEquip(engine::GameObject* root, const ItemComponentData* partData);
  static void SetSpecialAttr(engine::GameObject* root, const ItemComponentData* partData);
  static void SetAttr(engine::GameObject* root, const ComponentProperty* attributes);
  static void SetName(engine::GameObject* root, ItemType itemType, int kind);
  static void SetDes(engine::GameObject* root, ItemType itemType, int kind);
  static void SetCosts(engine::GameObject* root, int n);
  static void SetMoney(engine::GameObject* root, int n) { SetCosts(root, n); }
  static void SetDiamond(engine::GameObject* root, int n) { SetCosts(root, n); }
  static void UpdateItem(engine::GameObject* cell, const ItemData* item);
  /// Reads "item_<type>_<guid>"; false (nothing written) for any other name.
  static bool ParseCellName(const std::string& name, int& itemType, int& guid);

  BagType CurrentSelectBagType() const { return m_CurrentSelectBagType; }
  ItemType CurrentSelectItemType() const { return m_CurrentSelectItemType; }
  std::int32_t CurrentSelectItemID() const { return m_CurrentSelectItemID; }
  engine::GameObject* Grid() const { return m_trfGrid.Get(); }
  engine::GameObject* ItemDetailRoot() const { return m_trfItemDetailRoot.Get(); }

 private:
  void UpdateMoney();
  void UpdateDiamond();
  void UpdateItemButtons(BagType pageType, ItemType itemType);
  void UpdateItemButton(BagType tab, bool selected, ItemType itemType);
  void UpdateItemScrollview(BagType pageType, ItemType itemType);
  void DestoryAndCreateItemList(BagType pageType, ItemType itemType);
  void DestoryItemList();
  ItemDataList GetSortedBagDatas(BagType pageType, ItemType itemType);
  void CreateItemList();
  /// Fills the row's cells from list entry r * 4 on; a fresh row also gets its cell clicks bound.
  void SetItemList(engine::GameObject* row, const ItemDataList* list, int r, bool fresh);
  static void DestroyRow(engine::Transform* row);
  void SetItem(engine::GameObject* cell, const ItemData* item);
  void SelectItem(ItemType type, std::int32_t guid, engine::GameObject* cell);
  /// The selected item's bag and type.
  void SetSelectUIType(ItemType type);
  void UnSelectItem();
  void UpdateItemDetail(ItemType type, std::int32_t guid);
  void SetButtonDes(const ItemData& item);
  /// Whether an item of that bag and type belongs on the page shown.
  bool OnShownPage(BagType bag, ItemType type) const;
  void UpdateAndRemoveItemList(const ItemDataList* list);

  std::weak_ptr<ItemBagUISystem> m_ItemBagUISystem;
  std::weak_ptr<LobbySystem> m_LobbySystem;
  BagType m_CurrentSelectBagType = BagType::Recently;
  ItemType m_CurrentSelectItemType = ItemType::Invaild;
  BagType m_CurrentSelectUIBagType = BagType::Invaild;
  ItemType m_CurrentSelectUIItemType = ItemType::Invaild;
  engine::Handle<engine::GameObject> m_CurrentSelectItemGo;
  std::int32_t m_CurrentSelectItemID = -1;
  std::vector<std::pair<BagType, engine::Handle<engine::GameObject>>> m_ButtonBagItemDic;
  std::vector<std::pair<BagType, std::vector<std::pair<ItemType, engine::Handle<engine::GameObject>>>>>
      m_ButtonBagItemListDic;
  engine::Handle<engine::GameObject> m_trfGrid;
  engine::Handle<engine::RectTransform> m_trfRectScrollView;
  engine::Handle<engine::RectTransform> m_trfRectGrid;
  engine::Handle<engine::ScrollRect> m_ScrollRect;
  engine::Handle<engine::GameObject> m_trfItemDetailRoot;
  engine::Handle<engine::GameObject> m_EmptyText;
  /// The list the next deferred row creation fills from.
  ItemDataList m_PendingList;
};
