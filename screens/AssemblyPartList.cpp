/*
 * Keeps one grid entry per bag item of the current category and finds entries again by name, which
 * is the item's guid as text. Refill empties the grid and builds it from the cache's sorted list;
 * Add creates an entry and ShowEntry fills it in. Later changes, such as an installed mark, a read
 * item or a sale, look up the single entry through Entry instead of rebuilding the list. Sold
 * entries shrink first and are destroyed when the tween ends.
 */
#include "screens/AssemblyPartList.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/ui/PanelLookup.h"
#include "framework/ui/ZmGridLayoutGroup.h"
#include "lobby/LobbySystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/AssemblyUIView.h"
#include "screens/LobbyLink.h"
#include "state/CacheSystem.h"

namespace {

using panel_lookup::ChildAt;
using panel_lookup::SetActive;
using panel_lookup::SetText;

// Shared by all entries of one sale, which is why the end of the last tween can stand for the end
// of them all.
constexpr float kShrinkSeconds = 0.3f;

}  // namespace

void AssemblyPartList::Bind(engine::GameObject* bottomRoot) {
  scrollView_ = ChildAt(bottomRoot, "Chariots_list/Scrollview");
  grid_ = ChildAt(scrollView_, "grid");
}

void AssemblyPartList::Refill() {
  // Categories 1 to 4 have a list. With another value the grid keeps its present entries.
  const int number = static_cast<int>(view_.m_CurrentSelectUIType);
  if (number < 1 || number > 4) return;
  Clear();
  Fill();
}

void AssemblyPartList::Clear() {
  engine::GameObject* grid = grid_.Get();
  if (!grid) return;
  // A copy of the children, because SetParent(nullptr) below takes them out of the grid while the
  // loop runs.
  const std::vector<engine::Transform*> children = grid->transform().Children();
  for (engine::Transform* child : children) {
    // Out of the grid at once: the next list is built in this frame and looked up by name.
    child->SetParent(nullptr);
    engine::GameObject::Destroy(child->gameObject());
  }
}

void AssemblyPartList::Fill() {
  auto cache = AssemblyUIView::CacheSystem();
  ItemDataList* list = cache ? cache->GetItemList(AssemblyUIView::ItemTypeOf(view_.CurrentType())) : nullptr;
  if (!list) return;
  // Each body's hole count first: the bag order reads it.
  for (const auto& item : *list)
    if (item && item->componentData) item->componentData->holeCount = AssemblyUISystem::GetHoleCount(item.get());
  // Sorts the cache's list itself through the pointer, so the loop below and later readers of that
  // list see the new order.
  cache->SortItemList(list);
  for (const auto& item : *list) Add(item.get());
}

void AssemblyPartList::Add(const ItemData* itemData) {
  engine::GameObject* grid = grid_.Get();
  if (!itemData || !grid) return;
  engine::GameObject* entry =
      AssemblyUIView::DynamicLoadObject(AssemblyUIView::kEntryTemplate, &grid->transform(), std::nullopt, true);
  if (!entry) return;
  // ShowEntry writes the hole count back into the item, hence the cast; the item must not be a
  // truly constant object.
  ShowEntry(entry, const_cast<ItemData&>(*itemData));
  view_.AddUIClickListener(entry, AssemblyUIView::ClickDelegate(&view_, &AssemblyUIView::ButtonClicked_SelectComponent),
                           AssemblyUIView::kDefaultClickSound, AssemblyUIView::kClickCoolDown);
}

// Three cases: on no car both marks are off, on the shown car "checked" is on, on another car
// "occupying" is on with that car's number.
void AssemblyPartList::ShowInstalledMarks(engine::GameObject* entry, const ItemData& itemData) {
  auto system = view_.System();
  const ItemComponentData* part = itemData.componentData ? &*itemData.componentData : nullptr;
  const std::int32_t slot = system ? system->GetAssembledCarIndex(part) : -1;
  const int shown = view_.m_CurrentSelectCarIndex;
  SetActive(entry->Find("Image_checked"), slot != -1 && slot == shown);
  SetActive(entry->Find("Image_occupying"), slot != -1 && slot != shown);
  if (slot != -1 && slot != shown) {
    // Slots count from 0 and the text from 1: a part in slot 1, seen while slot 0 is shown, reads
    // "已装配在2车". The fallback builds the same wording when no text is found.
    const std::string text = AtomUI::GetUI_Text("已装配在{0}车", {slot + 1}).value_or("已装配在" + std::to_string(slot + 1) + "车");
    SetText(entry->Find("Image_occupying/Text_occupying"), text);
  }
}

void AssemblyPartList::ShowEntry(engine::GameObject* entry, ItemData& itemData) {
  const int stars = itemData.componentData ? itemData.componentData->star : 0;
  // The star images are numbered from 01, so a part with 3 stars lights 01 to 03 and hides 04 and
  // 05. An item without component data shows none.
  for (int i = 0; i < 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Image_star/Image_star%02d", i + 1);
    SetActive(entry->Find(name), i < stars);
  }
  lobby_link::ShowSprite(AssemblyUIView::GetSystem<LobbySystem>().get(), lobby_link::Atlas::Icon,
                         entry->Find("Image_chariotComponentIcon"), itemData.image);
  ShowInstalledMarks(entry, itemData);
  SetActive(entry->Find("Image_specialAtt"), false);
  SetActive(entry->Find("Image_new"), itemData.isNew);
  if (itemData.componentData) itemData.componentData->holeCount = AssemblyUISystem::GetHoleCount(&itemData);
  // Entry searches by this name, so an entry that is not yet through ShowEntry cannot be found by
  // its guid.
  entry->SetName(std::to_string(itemData.guid));
}

// Walks the grid's direct children and returns the first match; null means the item is not in the
// list now shown, or the grid is gone.
engine::GameObject* AssemblyPartList::Entry(std::int32_t guid) const {
  engine::GameObject* grid = grid_.Get();
  if (!grid) return nullptr;
  const std::string name = std::to_string(guid);
  for (engine::Transform* child : grid->transform().Children())
    if (child->gameObject()->Name() == name) return child->gameObject();
  return nullptr;
}

void AssemblyPartList::ClearNewMark(std::int32_t guid) {
  if (engine::GameObject* entry = Entry(guid)) SetActive(entry->Find("Image_new"), false);
}

void AssemblyPartList::UpdateInstalledMarks(std::int32_t guid, EComponent_Type type) {
  engine::GameObject* entry = Entry(guid);
  auto cache = AssemblyUIView::CacheSystem();
  ItemData* item = cache ? cache->GetItemData(AssemblyUIView::ItemTypeOf(type), guid) : nullptr;
  // Both are needed: the item may belong to a category that is not shown, or may have left the
  // bag.
  if (entry && item) ShowInstalledMarks(entry, *item);
}

void AssemblyPartList::CenterOn(engine::GameObject* entry) {
  engine::GameObject* view = scrollView_.Get();
  engine::GameObject* grid = grid_.Get();
  if (!entry || !view || !grid) return;
  const engine::Vector3 viewPos = view->transform().Position();
  const engine::Vector3 entryPos = entry->transform().Position();
  engine::Log::Info("Mask Center Pos: " + std::to_string(viewPos.x) + "," + std::to_string(viewPos.y));
  engine::Log::Info("Item Center Pos: " + std::to_string(entryPos.x) + "," + std::to_string(entryPos.y));
  // Shifts the whole grid by the gap between the two positions. With the view at x 0 and the entry
  // at x 300 the grid moves by -300, which brings the entry to 0; z is unchanged.
  grid->transform().SetPosition(grid->transform().Position() +
                                engine::Vector3{viewPos.x - entryPos.x, viewPos.y - entryPos.y, 0});
}

void AssemblyPartList::SetSelectedMark(engine::GameObject* entry, bool selected) {
  if (entry) SetActive(entry->Find("Image_chariotComponentSelected"), selected);
}

void AssemblyPartList::ClearSelectedMarks() {
  if (engine::GameObject* grid = grid_.Get()) {
    for (engine::Transform* child : grid->transform().Children()) SetSelectedMark(child->gameObject(), false);
  }
}

void AssemblyPartList::RemoveSold(const std::vector<SaleItem>& sold) {
  std::vector<engine::Handle<engine::GameObject>> shrinking;
  ZmTweenScale* last = nullptr;
  for (const SaleItem& s : sold) {
    // Item type and part type are compared as numbers, so this relies on the two enumerations
    // using the same values. Sold items of other categories have no entry here.
    if (static_cast<int>(s.itemType) != static_cast<int>(view_.CurrentType())) continue;
    engine::GameObject* entry = Entry(s.itemID);
    if (!entry) {
      engine::Log::Error("售出的物品在列表里没有条目 itemType:" + std::to_string(static_cast<int>(s.itemType)) +
                         " itemID:" + std::to_string(s.itemID));
      continue;
    }
    shrinking.emplace_back(entry);
    last = ZmTweenScale::Begin(entry, kShrinkSeconds, {0, 0, 0});
  }
  // Nothing is shrinking, so there is no tween to hang the clean-up on.
  if (!last) return;
  engine::Handle<AssemblyUIView> self(&view_);
  last->onFinished.push_back(ZmTweener::FinishEntry{
      ZmBehaviour::VoidDelegate::FromFunction([self, shrinking] {
        // The entries are held by handle, as a Refill during the tween may have destroyed them
        // already. They are removed before the view is looked up, so this happens even if the view
        // has gone.
        for (const auto& entry : shrinking)
          if (engine::GameObject* go = entry.Get()) {
            go->transform().SetParent(nullptr);
            engine::GameObject::Destroy(go);
          }
        AssemblyUIView* view = self.Get();
        engine::GameObject* grid = view ? view->ComponentGrid() : nullptr;
        auto* layout = grid ? grid->GetComponent<ZmGridLayoutGroup>() : nullptr;
        if (!layout) return;
        // The flag is off while the grid closes the gaps and comes back through a call with zero
        // delay. The layout is held by handle until then.
        layout->isCheckTween = false;
        engine::Handle<ZmGridLayoutGroup> kept(layout);
        view->Invoke(ZmBehaviour::VoidDelegate::FromFunction([kept] {
                       if (ZmGridLayoutGroup* l = kept.Get()) l->isCheckTween = true;
                     }),
                     0);
      }),
      true});
}
