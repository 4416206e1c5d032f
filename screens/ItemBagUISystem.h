#pragma once
// The item bag screen: the goods the player owns page by page, one chosen item's
// details, and the ways on from it to the sale dialog and to the garage. Pages are
// read from the player state every time one is chosen; the screen keeps none.
#include "engine/core/Values.h"
#include "framework/ui/BaseUISystem.h"
#include "screens/ItemBagUIView.h"
#include "state/CacheRecords.h"
#include "tables/meta/MetaTables.h"

class LobbySystem;

class ItemBagUISystem : public BaseUISystem {
 public:
  static constexpr int kBagMusic = 30010;

  /// Loads the panel once, then shows the screen.
  void Init() override;
  /// values[0] the page, values[1] its sub-tab; no values keep the stored choice.
  void PreProcess(const engine::Values& values) override;
  void ShowUISystem() override;
  void HideUISystem() override;
  void OnDestroy() override;

  /// The page's items: a one-type page is the player state's own list of that type.
  /// None when the player state has no such list.
  ItemDataList* GetBagItemList(BagType pageType, ItemType itemType);
  int GetBagItemListCount(BagType pageType, ItemType itemType);
  /// New items newest first; any other page in bag order.
  void SortItemList(BagType pageType, ItemDataList* list);
  /// The page's items sorted; a one-type page is sorted in the player state itself.
  ItemDataList GetSortedBagItemList(BagType pageType, ItemType itemType);
  void OpenSaleUI(engine::GameObject* parent, BagType bagType, ItemType itemType, int itemID);
  /// Opens the garage on the item, then hides the sale dialog and this screen.
  void OpenAssemblyUI(BagType bagType, ItemType itemType, ItemType useItemType, int itemID);

  void OnSaleItemData(const engine::Values& values);
  void OnUpdateMoneyData(const engine::Values& values);
  void OnUpdateItemData(const engine::Values& values);

  ItemBagUIView* View() const { return m_ItemBagUIView.Get(); }

 private:
  engine::Handle<ItemBagUIView> m_ItemBagUIView;
  std::shared_ptr<LobbySystem> m_LobbySystem;
  /// The page the opener asked for; Invaild for none.
  BagType m_SelectBagType = BagType::Recently;
  ItemType m_SelectItemType = ItemType::All;
  /// The list a page of several types is built into.
  ItemDataList m_BagList;
};
