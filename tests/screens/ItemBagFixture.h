#pragma once
// The item bag as a player reaches it: a new account signs in against the local game
// server, the main screen's bag button opens the bag, and every further tap is injected
// at the object's screen point.
#include "support/Finger.h"
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "screens/ItemBagUISystem.h"
#include "screens/ItemBagUIView.h"
#include "state/CacheRecords.h"
#include "support/CommonPanel.h"

class ItemBagFixture : public LobbyFixture {
 protected:
  static constexpr const char* kTabs = "Bag_Panel/Anchor/L/Bag_list/";
  static constexpr const char* kDetail = "Bag_Panel/Anchor/C/ItemMassage/";

  void SetUp() override {
    LobbyFixture::SetUp();
    pumpInRealTime = true;
    StartServer(TablesWithoutCrowns());
    ASSERT_TRUE(SignIn("bagger"));
    cache = gm->CacheSystem();
    Frames(0.6f);
    Tap("Main_Panel/Anchor/BR/Tween/Button_Backpack");
    Frames(0.1f);
    bag = gm->GetSystem<ItemBagUISystem>();
    ASSERT_NE(bag, nullptr);
    view = bag->View();
    ASSERT_NE(view, nullptr);
  }
  static bool Shown(const std::string& path) {
    engine::GameObject* go = engine::World::FindByName("Bag_Panel");
    engine::GameObject* child = go ? go->Find(path.substr(std::string("Bag_Panel/").size())) : nullptr;
    return child && child->ActiveInHierarchy();
  }
  // The cells with an item, in page order.
  std::vector<engine::GameObject*> FilledCells() const {
    std::vector<engine::GameObject*> cells;
    for (engine::Transform* row : view->Grid()->transform().Children())
      for (engine::Transform* cell : row->Children())
        if (cell->gameObject()->Name() != "item_-1_-1" && !cell->gameObject()->Name().empty())
          cells.push_back(cell->gameObject());
    return cells;
  }
  // A tab or sub-tab, with the click guard's time let pass.
  void TapTab(const std::string& path) {
    Tap(std::string(kTabs) + path);
    Frames(0.6f);
  }
  void TapCell(engine::GameObject* cell) {
    ASSERT_NE(cell, nullptr);
    TapAt(FingerOn(cell));
    Frames(0.6f);
  }
  // The guid of the first owned part of the template, installed or loose as asked.
  int GuidOf(ItemType type, int templateId, bool installed = false) const {
    if (const ItemDataList* list = cache->GetItemList(type))
      for (const auto& item : *list)
        if (item->id == templateId && item->componentData && (item->componentData->installCarId >= 1) == installed)
          return item->guid;
    return -1;
  }
  // Taps through the reward pop-up a sale opens.
  void CloseRewards() {
    ASSERT_TRUE(Pump([&] { return At("Common_Panel/Common_GetRewardUI") != nullptr; }));
    while (At("Common_Panel/Common_GetRewardUI/ShowOneReward/SkipBtn"))
      Tap("Common_Panel/Common_GetRewardUI/ShowOneReward/SkipBtn");
    Tap("Common_Panel/Common_GetRewardUI/ShowAllReward/OkBtn");
    Frames(0.6f);
  }

  std::shared_ptr<CacheSystem> cache;
  std::shared_ptr<ItemBagUISystem> bag;
  ItemBagUIView* view = nullptr;
};
