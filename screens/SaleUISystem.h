#pragma once
// The sale dialog: sells one chosen part, or a batch of loose parts picked by
// quality and stars, back to the server. It lives under the panel of the screen
// that opened it and closes when the server's sale reply arrives.
#include "engine/core/GameObject.h"
#include "engine/core/Values.h"
#include "framework/ui/BaseUISystem.h"
#include "screens/SaleUIView.h"
#include "tables/meta/MetaTables.h"

class SaleUISystem : public BaseUISystem {
 public:
  /// Loads the panel under the opener's panel (or moves it there), then shows it.
  void Init() override;
  /// [parent object or its transform, bag, item type, guid]; fewer values log an error and
  /// change nothing.
  void PreProcess(const engine::Values& values) override;
  void ShowUISystem() override;
  void HideUISystem() override;

  /// The sale price of one part by its template id; 0 for other goods, and 0 with an
  /// error line when the part's library has no such row.
  static int GetCosts(ItemType itemType, int itemID);
  void SaleClosed();
  void OnSaleItemData(const engine::Values& values);

  BagType CurrentSelectUIBagType = BagType::Recently;
  ItemType CurrentSelectUIItemType = ItemType::All;
  int CurrentSelectItemID = 0;

  SaleUIView* View() const { return m_SaleUIView.Get(); }

 private:
  engine::Handle<SaleUIView> m_SaleUIView;
  engine::Handle<engine::GameObject> m_ParentTransform;
};
