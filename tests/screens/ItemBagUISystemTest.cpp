// The item bag after a real sign-in: pages, folding, selection and the seen mark,
// every tap injected at the object's screen point against the local game server.
#include "lobby/LobbyFixture.h"
#include "screens/ItemBagUISystem.h"
#include "screens/ItemBagUIView.h"
#include "screens/MainUISystem.h"
#include "state/CacheRecords.h"

namespace {

constexpr const char* kBag = "Bag_Panel/Anchor/L/Bag_list/";

class ItemBagUISystemTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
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
  void TapCell(engine::GameObject* cell) {
    TapAt(engine::ScreenCenterOf(cell));
    Frames(0.6f);
  }

  std::shared_ptr<CacheSystem> cache;
  std::shared_ptr<ItemBagUISystem> bag;
  ItemBagUIView* view = nullptr;
};

TEST_F(ItemBagUISystemTest, TheBagListsTheNewAccountsItemsByPage) {
  // A new role has loose new parts: the bag opens on them.
  const int fresh = bag->GetBagItemListCount(BagType::Recently, ItemType::All);
  ASSERT_GT(fresh, 0);
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Recently);
  EXPECT_EQ(FilledCells().size(), static_cast<std::size_t>(fresh));
  EXPECT_EQ(view->Grid()->transform().ChildCount(), (fresh - 1) / 4 + 1);
  EXPECT_FALSE(Shown("Bag_Panel/Anchor/C/text_Empty"));
  EXPECT_EQ(TextAt("Bag_Panel/Anchor/T/Image_money_icon/Text_money_num"), std::to_string(cache->User.gold));

  // The parts tab with every part, then one type only.
  Tap(std::string(kBag) + "button_Assembly");
  Frames(0.1f);
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Component);
  EXPECT_TRUE(Shown(std::string(kBag) + "Assembly_list/button_All/image_Selected"));
  EXPECT_EQ(FilledCells().size(), cache->GetBagList(BagType::Component).size());
  Frames(0.6f);
  Tap(std::string(kBag) + "Assembly_list/button_Weapons");
  Frames(0.1f);
  EXPECT_EQ(view->CurrentSelectItemType(), ItemType::Weapon);
  const std::vector<engine::GameObject*> weapons = FilledCells();
  ASSERT_EQ(weapons.size(), cache->GetItemList(ItemType::Weapon)->size());
  for (engine::GameObject* cell : weapons) EXPECT_EQ(cell->Name().rfind("item_2_", 0), 0u) << cell->Name();

  // Folding keeps the list and the tab's mark; unfolding brings the same sub-tab back without a rebuild.
  Frames(0.6f);
  Tap(std::string(kBag) + "button_Assembly");
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Invaild);
  EXPECT_FALSE(Shown(std::string(kBag) + "Assembly_list/button_Weapons"));
  EXPECT_TRUE(Shown(std::string(kBag) + "button_Assembly/image_Selected"));
  Frames(0.6f);
  Tap(std::string(kBag) + "button_Assembly");
  Frames(0.1f);
  EXPECT_EQ(view->CurrentSelectItemType(), ItemType::Weapon);
  EXPECT_EQ(FilledCells(), weapons);
}

TEST_F(ItemBagUISystemTest, SelectingANewItemShowsItsDetailAndMarksItSeen) {
  Tap(std::string(kBag) + "button_Assembly");
  Frames(0.6f);
  engine::GameObject* chosen = nullptr;
  const ItemData* item = nullptr;
  for (engine::GameObject* cell : FilledCells()) {
    int type = 0, guid = 0;
    ASSERT_TRUE(ItemBagUIView::ParseCellName(cell->Name(), type, guid));
    const ItemData* data = cache->GetItemData(static_cast<ItemType>(type), guid);
    if (data && data->isNew && data->componentData) {
      chosen = cell;
      item = data;
      break;
    }
  }
  ASSERT_NE(chosen, nullptr) << "the starting kit holds no new part";
  const int guid = item->guid;
  const ItemType type = item->itemType;
  EXPECT_TRUE(chosen->Find("text_New")->ActiveSelf());
  TapCell(chosen);
  EXPECT_EQ(view->CurrentSelectItemID(), guid);
  EXPECT_TRUE(view->ItemDetailRoot()->ActiveSelf());
  EXPECT_TRUE(chosen->Find("Image_Selected")->ActiveSelf());
  EXPECT_EQ(TextAt("Bag_Panel/Anchor/C/ItemMassage/button03/text"), "出售");
  EXPECT_EQ(TextAt("Bag_Panel/Anchor/C/ItemMassage/button04/text"), "使用");
  for (int k = 1; k <= 5; ++k) {
    const std::string star = "Image_star0" + std::to_string(k);
    EXPECT_EQ(view->ItemDetailRoot()->Find("image_ItemStar/" + star)->ActiveSelf(), k <= item->componentData->star);
  }
  // The seen mark goes to the server; its goods update clears the cell's new marker.
  EXPECT_TRUE(Pump([&] { return SentCount(1303) == 1; }));
  EXPECT_TRUE(Pump([&] {
    const ItemData* now = cache->GetItemData(type, guid);
    return now && !now->isNew;
  }));
  Frames(0.1f);
  EXPECT_FALSE(view->FindUIGridObject(type, guid)->Find("text_New")->ActiveSelf());
  // The selected cell again: nothing is sent.
  TapCell(view->FindUIGridObject(type, guid));
  EXPECT_EQ(SentCount(1303), 1);
}

TEST_F(ItemBagUISystemTest, CellNamesParseOnlyWhenWhole) {
  struct Case {
    const char* name;
    bool ok;
    int type, guid;
  };
  for (const Case& c : {Case{"item_2_5031", true, 2, 5031}, Case{"item_-1_-1", true, -1, -1}, Case{"item_2", false, 0, 0},
                        Case{"item_x_5", false, 0, 0}, Case{"item_2_5x", false, 0, 0}, Case{"Reward", false, 0, 0},
                        Case{"item_2_99999999999", false, 0, 0}}) {
    int type = 0, guid = 0;
    EXPECT_EQ(ItemBagUIView::ParseCellName(c.name, type, guid), c.ok) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(guid, c.guid) << c.name;
  }
}

TEST_F(ItemBagUISystemTest, BackGoesToTheMainScreen) {
  Tap("Bag_Panel/Anchor/Button_Return_L");
  Frames(0.1f);
  EXPECT_FALSE(view->gameObject()->ActiveSelf());
  EXPECT_TRUE(gm->GetSystem<MainUISystem>()->Panel()->ActiveSelf());
}

}  // namespace
