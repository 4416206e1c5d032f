#pragma once
// The garage's part list: one entry per bag item of the shown category, in the bag's order,
// named by the item's guid, with its stars, icon, "new" mark and where it is installed.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "vehicle/VehicleTypes.h"

class AssemblyUIView;
struct ItemData;
struct SaleItem;

class AssemblyPartList {
 public:
  explicit AssemblyPartList(AssemblyUIView& view) : view_(view) {}
  AssemblyPartList(const AssemblyPartList&) = delete;
  AssemblyPartList& operator=(const AssemblyPartList&) = delete;

  /// Finds the list's scroll view and grid under the assembly page's bottom root.
  void Bind(engine::GameObject* bottomRoot);
  engine::GameObject* ScrollView() const { return scrollView_.Get(); }
  engine::GameObject* Grid() const { return grid_.Get(); }

  /// Builds the list of the shown category again.
  void Refill();
  void Clear();
  void Fill();
  void Add(const ItemData* itemData);
  void ShowEntry(engine::GameObject* entry, ItemData& itemData);
  /// The entry of the item with that guid, or none.
  engine::GameObject* Entry(std::int32_t guid) const;
  void ClearNewMark(std::int32_t guid);
  /// Shows again where the item of that type and guid is installed.
  void UpdateInstalledMarks(std::int32_t guid, EComponent_Type type);
  /// Moves the grid so that the entry stands in the middle of the scroll view.
  void CenterOn(engine::GameObject* entry);
  void SetSelectedMark(engine::GameObject* entry, bool selected);
  void ClearSelectedMarks();
  /// Shrinks the sold items' entries of the shown category away, then destroys them.
  void RemoveSold(const std::vector<SaleItem>& sold);

 private:
  void ShowInstalledMarks(engine::GameObject* entry, const ItemData& itemData);

  AssemblyUIView& view_;
  engine::Handle<engine::GameObject> scrollView_;
  engine::Handle<engine::GameObject> grid_;
};
