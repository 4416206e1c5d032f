/*
 * Opens, fills and closes the sale dialog around one selection of bag, item type and guid.
 * PreProcess stores that selection and the parent, Init loads the panel or moves it there and ends
 * in ShowUISystem, so PreProcess has to come first. While shown, the system listens for the sale
 * event and closes on it; hiding also wipes the selection.
 */
#include "screens/SaleUISystem.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "state/CacheItemEntity.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

constexpr const char* kClassName = "SaleUISystem";

// The row types of the part libraries differ, and this helper asks only for a sale field, so one
// body serves them all.
template <class Row>
int SaleOf(const Row* row, ItemType itemType, int itemID) {
  if (row) return row->sale;
  // Every owned part should have its row; an unpriced one is worth nothing rather than breaking the sale.
  engine::Log::Error("SaleUISystem: part " + std::to_string(itemID) + " of type " +
                     std::to_string(static_cast<int>(itemType)) + " has no row in its library; priced 0");
  return 0;
}

}  // namespace

void SaleUISystem::PreProcess(const engine::Values& values) {
  // The parent comes as the opener's panel object (the bag) or as its transform (the garage).
  engine::GameObject* parent = nullptr;
  // ValueAt yields a pointer that is tested before use, so a value of another type falls through
  // to the transform form.
  if (const auto* object = engine::ValueAt<engine::GameObject*>(values, 0)) parent = *object;
  else if (const auto* transform = engine::ValueAt<engine::Transform*>(values, 0); transform && *transform)
    parent = (*transform)->gameObject();
  const auto* bag = engine::ValueAt<BagType>(values, 1);
  const auto* type = engine::ValueAt<ItemType>(values, 2);
  const auto* guid = engine::ValueAt<int>(values, 3);
  // All four values are checked before the first field is written, so a bad call cannot leave half
  // a selection behind.
  if (values.size() < 4 || !parent || !bag || !type || !guid) {
    engine::Log::Error("打开出售面板错误，PreProcess 传递参数个数不足");
    return;
  }
  m_ParentTransform = parent;
  CurrentSelectUIBagType = *bag;
  CurrentSelectUIItemType = *type;
  CurrentSelectItemID = *guid;
}

void SaleUISystem::Init() {
  engine::GameObject* parent = m_ParentTransform.Get();
  // The panel is loaded and registered with AddView once; later openings only move it under the
  // new parent.
  if (!m_SaleUIView.Get()) {
    engine::GameObject* panel =
        DynamicLoadObject(ClientConstData::ItemSaleUI, parent ? &parent->transform() : nullptr, std::nullopt, true);
    m_SaleUIView = panel ? panel->GetComponent<SaleUIView>() : nullptr;
    if (SaleUIView* view = m_SaleUIView.Get()) AddView(view);
  } else if (SaleUIView* view = m_SaleUIView.Get(); view && parent) {
    view->transform().SetParent(&parent->transform(), false);
  }
  ShowUISystem();
}

void SaleUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  SaleUIView* view = m_SaleUIView.Get();
  if (!gm || !view) return;
  engine::GameObject* panel = view->gameObject();
  panel->SetActive(true);
  engine::GameObject* parent = m_ParentTransform.Get();
  // Showing may happen without Init, so the parent is compared again and the panel moved only if
  // it differs.
  if (parent && panel->Parent() != parent) panel->transform().SetParent(&parent->transform(), false);
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0, 0});
  // InitDatas reads the selection fields, which HideUISystem resets, so they must be set again
  // before each showing.
  view->InitDatas();
  gm->RegisterGlobalEvent(Global_Event::GE_SaleItemBagData, ParamsDelegate(this, &SaleUISystem::OnSaleItemData));
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

void SaleUISystem::HideUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  if (SaleUIView* view = m_SaleUIView.Get()) view->gameObject()->SetActive(false);
  CurrentSelectUIBagType = BagType::Invaild;
  CurrentSelectUIItemType = ItemType::Invaild;
  CurrentSelectItemID = -1;
  // The delegate is built from the same object and method as in ShowUISystem, which is what pairs
  // the removal with the registration.
  gm->RemoveGlobalEvent(Global_Event::GE_SaleItemBagData, ParamsDelegate(this, &SaleUISystem::OnSaleItemData));
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}

// Expects the template id that the part libraries are keyed by and not the guid kept in
// CurrentSelectItemID. Types without a part library cost 0 and log nothing.
int SaleUISystem::GetCosts(ItemType itemType, int itemID) {
  switch (itemType) {
    case ItemType::Body: return SaleOf(CacheItemEntity::GetCarBodyLib(itemID), itemType, itemID);
    case ItemType::Weapon: return SaleOf(CacheItemEntity::GetCarWeaponLib(itemID), itemType, itemID);
    case ItemType::Assist: return SaleOf(CacheItemEntity::GetCarAssitWeaponLib(itemID), itemType, itemID);
    case ItemType::Wheel: return SaleOf(CacheItemEntity::GetCarWheelLib(itemID), itemType, itemID);
    default: return 0;
  }
}

void SaleUISystem::SaleClosed() { HideUISystem(); }

// The reply's content is not read; its arrival alone closes the dialog, for a single sale and a
// batch alike.
void SaleUISystem::OnSaleItemData(const engine::Values&) {
  if (GameManager* gm = GMR()) gm->HideUISystem<SaleUISystem>();
}
