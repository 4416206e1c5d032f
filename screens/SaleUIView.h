#pragma once
// The panel of the sale dialog: one part with its price ("Sale01"), goods of
// other bags ("Sale02"), and the batch choice by quality and stars ("Sale03").
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/Selectable.h"
#include "framework/ui/BaseUIView.h"
#include "state/CacheRecords.h"
#include "tables/meta/MetaTables.h"

class LobbySystem;
class SaleUISystem;

/// A part's stars, as the batch choice offers them.
enum class StarType : int { S0 = 0, S1 = 1, S2 = 2, S3 = 3, S4 = 4, S5 = 5 };

class SaleUIView : public BaseUIView {
 public:
  /// Most parts one batch sells.
  static constexpr int kMaxBatch = 50;
  static constexpr const char* kEmptyBatchTip = "没有可以出售的物品";

  void InitSystem(BaseSystem* system) override;
  void ZmInit() override;

  /// Clears the batch, shows the single view and fills it.
  void InitDatas();
  void SetSaleVisile(bool batch);
  void SetSaleInfo();
  void InitSaleBatchInfo();
  void SetSaleBatchCosts(int quality, int star, int& costs, int& saleCount, int maxCount);

  void OnButtonClicked_SaleClosed(const ClickData& data);
  void OnButtonClicked_SaleOK(const ClickData& data);
  void OnButtonClicked_OpenSaleAll(const ClickData& data);
  void OnButtonClicked_SaleAllChanged();
  void OnButtonClicked_SaleAllOK(const ClickData& data);

  const ItemDataList& SaleBatchList() const { return m_SaleBatchList; }

 private:
  std::weak_ptr<SaleUISystem> m_SaleUISystem;
  std::weak_ptr<LobbySystem> m_LobbySystem;
  engine::Handle<engine::GameObject> m_goSaleComponent;
  engine::Handle<engine::GameObject> m_goSaleItem;
  engine::Handle<engine::GameObject> m_goSaleBatch;
  std::vector<std::pair<QualityType, engine::Handle<engine::Toggle>>> m_ButtonQualityDic;
  std::vector<std::pair<StarType, engine::Handle<engine::Toggle>>> m_ButtonStarDic;
  ItemDataList m_SaleBatchList;
  std::optional<ItemDataList> m_ComponentBagList;
};
