// The item bag after a real sign-in: pages, folding, selection and the seen mark,
// every tap injected at the object's screen point against the local game server.
#include "engine/render/FrameDrawer.h"
#include "lobby/LobbySystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/ItemBagFixture.h"
#include "screens/MainUISystem.h"
#include "screens/SaleUISystem.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/PropertyUnit.h"
#include "support/PictureProbe.h"

namespace {

// Taps its way through the open bag and checks what the view shows against the cached item lists,
// the messages sent and, for icons and buttons, the drawn picture. The fixture leaves the bag open
// for a new account, with cache, bag and view set, so the tests start from the same page. Cells
// are found by name, which carries the item type and guid and ties a grid object to its cached
// item. Taps on tabs and cells need about 0.6 s of frames before the next one, or the click guard
// is still running. Changes that depend on the server's reply are awaited with Pump before they
// are checked.
constexpr const char* kBag = "Bag_Panel/Anchor/L/Bag_list/";

using ItemBagUISystemTest = ItemBagFixture;

// Walks one session through three pages: the new items, the parts, then the weapons alone. The
// folding steps at the end reuse the weapon cells collected in the middle, so the order of the
// taps matters.
TEST_F(ItemBagUISystemTest, TheBagListsTheNewAccountsItemsByPage) {
  // A new role has loose new parts: the bag opens on them.
  const int fresh = bag->GetBagItemListCount(BagType::Recently, ItemType::All);
  // Stops here on an empty page, because the row formula below holds only for one item or more:
  // with 0 the integer division would still give 1 row.
  ASSERT_GT(fresh, 0);
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Recently);
  EXPECT_EQ(FilledCells().size(), static_cast<std::size_t>(fresh));
  // Four cells to a row, rounded up: 4 items give 3 / 4 + 1 = 1 row, 5 items give 4 / 4 + 1 = 2
  // rows.
  EXPECT_EQ(view->Grid()->transform().ChildCount(), (fresh - 1) / 4 + 1);
  EXPECT_FALSE(Shown("Bag_Panel/Anchor/C/text_Empty"));
  EXPECT_EQ(TextAt("Bag_Panel/Anchor/T/Image_money_icon/Text_money_num"), std::to_string(cache->User.gold));

  // The parts tab with every part, then one type only.
  Tap(std::string(kBag) + "button_Assembly");
  // A short wait is enough to see the new page; the rest of the click guard's time is run further
  // down, before the next tab is tapped.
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
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test. The number after "item_" is the item type, 2 for a weapon.
  for (engine::GameObject* cell : weapons) EXPECT_EQ(cell->Name().rfind("item_2_", 0), 0u) << cell->Name();

  // Folding keeps the list and the tab's mark; unfolding brings the same sub-tab back without a rebuild.
  Frames(0.6f);
  Tap(std::string(kBag) + "button_Assembly");
  // Folded is told by the bag type alone, which turns to Invaild while the cells and the tab's
  // selected image stay as they were.
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Invaild);
  EXPECT_FALSE(Shown(std::string(kBag) + "Assembly_list/button_Weapons"));
  EXPECT_TRUE(Shown(std::string(kBag) + "button_Assembly/image_Selected"));
  Frames(0.6f);
  Tap(std::string(kBag) + "button_Assembly");
  Frames(0.1f);
  EXPECT_EQ(view->CurrentSelectItemType(), ItemType::Weapon);
  // The vectors hold pointers, so equality means the very same cell objects in the same order, not
  // just cells for the same items.
  EXPECT_EQ(FilledCells(), weapons);
}

// Covers the choice of the opening page: with no new item left the bag falls back to all parts.
// The items are marked through messages, so the cache has to catch up before the count reaches 0.
TEST_F(ItemBagUISystemTest, WithNothingNewTheBagOpensOnTheParts) {
  // Everything seen, through the server.
  for (const auto& item : cache->GetBagList(BagType::Recently)) cache->SendCheckComponentMsg(item->itemType, item->guid);
  ASSERT_TRUE(Pump([&] { return bag->GetBagItemListCount(BagType::Recently, ItemType::All) == 0; }));
  // The shown page keeps its seen items until it is rebuilt.
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Recently);
  EXPECT_FALSE(FilledCells().empty());
  for (engine::GameObject* cell : FilledCells()) EXPECT_FALSE(cell->Find("text_New")->ActiveSelf()) << cell->Name();
  // Only leaving the bag and opening it again makes that choice anew; the page on show does not
  // switch when its last new item is seen.
  Tap("Bag_Panel/Anchor/Button_Return_L");
  Frames(0.6f);
  Tap("Main_Panel/Anchor/BR/Tween/Button_Backpack");
  Frames(0.1f);
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Component);
  EXPECT_EQ(view->CurrentSelectItemType(), ItemType::All);
  EXPECT_EQ(FilledCells().size(), cache->GetBagList(BagType::Component).size());
  // The new items' tab from here lists nothing and says so.
  TapTab("button_Recently");
  EXPECT_TRUE(FilledCells().empty());
  EXPECT_TRUE(Shown("Bag_Panel/Anchor/C/text_Empty"));
}

// Needs a part that is still new, taken from the parts tab, and follows its mark from the tap to
// the server and back to the cell.
TEST_F(ItemBagUISystemTest, SelectingANewItemShowsItsDetailAndMarksItSeen) {
  Tap(std::string(kBag) + "button_Assembly");
  Frames(0.6f);
  engine::GameObject* chosen = nullptr;
  const ItemData* item = nullptr;
  for (engine::GameObject* cell : FilledCells()) {
    int type = 0, guid = 0;
    // The cell holds no item itself; its name is parsed into type and guid, and those two look the
    // item up in the cache.
    ASSERT_TRUE(ItemBagUIView::ParseCellName(cell->Name(), type, guid));
    const ItemData* data = cache->GetItemData(static_cast<ItemType>(type), guid);
    // Component data is asked for as well, since the star check below reads the part's star count
    // from it.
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
    // Stars light from the left: a part with 3 stars has images 1 to 3 active and 4 and 5 off.
    EXPECT_EQ(view->ItemDetailRoot()->Find("image_ItemStar/" + star)->ActiveSelf(), k <= item->componentData->star);
  }
  // The seen mark goes to the server; its goods update clears the cell's new marker.
  EXPECT_TRUE(Pump([&] { return SentCount(1303) == 1; }));
  // Each pass looks the item up again by type and guid, so the check does not depend on the update
  // keeping the object found earlier.
  EXPECT_TRUE(Pump([&] {
    const ItemData* now = cache->GetItemData(type, guid);
    return now && !now->isNew;
  }));
  Frames(0.1f);
  EXPECT_FALSE(view->FindUIGridObject(type, guid)->Find("text_New")->ActiveSelf());
  // The selected cell again: nothing is sent.
  TapCell(view->FindUIGridObject(type, guid));
  // TapCell has already run its 0.6 s of frames, so a second message sent shortly after the tap
  // would be counted here too.
  EXPECT_EQ(SentCount(1303), 1);
}

// Follows a sale through its stages: dialog, request, reply, shrinking cell, refilled page and
// reward. The checks are tied to the time run so far, so added frames can push one past the stage
// it looks at.
TEST_F(ItemBagUISystemTest, SellingThePartShrinksItsCellAndRefillsThePage) {
  TapTab("button_Assembly");
  TapTab("Assembly_list/button_Wheels");
  // Five wheels: four on the car and one loose, in two rows.
  ASSERT_EQ(FilledCells().size(), 5u);
  ASSERT_EQ(view->Grid()->transform().ChildCount(), 2);
  // The fifth wheel takes the first cell of this row; the three left over keep the placeholder
  // name and are inactive.
  engine::Transform* second = view->Grid()->transform().GetChild(1);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(second->GetChild(i)->gameObject()->Name(), "item_-1_-1");
    EXPECT_FALSE(second->GetChild(i)->gameObject()->ActiveSelf());
  }
  // GuidOf looks for a loose part unless told otherwise and gives -1 when there is none, which the
  // next line catches.
  const int loose = GuidOf(ItemType::Wheel, 4002);
  ASSERT_GT(loose, 0);
  // Read before the sale, as the amounts at the end are this value plus the 120 shown in the
  // dialog.
  const int gold = cache->User.gold;
  TapCell(view->FindUIGridObject(ItemType::Wheel, loose));
  EXPECT_EQ(TextAt(std::string(kDetail) + "text_ItemName"), "尖刺轮");
  Tap(std::string(kDetail) + "button03");
  Frames(0.1f);
  EXPECT_EQ(TextAt("Bag_Panel/SaleUI/Sale01/Acquisition/Sure/Text_Sure/SureReward/Reward01/Reward_Num"), "120");
  Tap("Bag_Panel/SaleUI/Sale01/Button/Button_Ensure");
  EXPECT_EQ(SentCount(1305), 1);

  // The reply: the selection goes, the cell shrinks, the dialog closes.
  ASSERT_TRUE(Pump([&] { return cache->GetItemData(ItemType::Wheel, loose) == nullptr; }));
  // The cache no longer knows the wheel, yet its cell can still be found, because the search goes
  // by the cell's name.
  engine::GameObject* cell = view->FindUIGridObject(ItemType::Wheel, loose);
  ASSERT_NE(cell, nullptr) << "the sold cell stays while it shrinks";
  EXPECT_EQ(view->CurrentSelectItemID(), -1);
  EXPECT_FALSE(view->ItemDetailRoot()->ActiveSelf());
  EXPECT_EQ(At("Bag_Panel/SaleUI"), nullptr);
  Frames(0.15f);
  // Any value strictly between 0 and 1 will do: it proves the shrink is under way without fixing
  // its exact pace.
  const float half = cell->transform().LocalScale().x;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  // 0.1 s after the shrink the page is refilled in place: the surplus row goes.
  Frames(0.3f);
  EXPECT_EQ(view->FindUIGridObject(ItemType::Wheel, loose), nullptr);
  EXPECT_EQ(view->Grid()->transform().ChildCount(), 1);
  ASSERT_EQ(FilledCells().size(), 4u);
  // A cell that was scaled down and then reused for another wheel would stay small unless its
  // scale is put back to 1.
  for (engine::GameObject* left : FilledCells()) EXPECT_EQ(left->transform().LocalScale().x, 1.0f) << left->Name();
  // The gold is compared only after the pop-up has been tapped away; CloseRewards itself waits for
  // it to open.
  CloseRewards();
  EXPECT_TRUE(Pump([&] { return cache->User.gold == gold + 120; }));
  Frames(0.1f);
  EXPECT_EQ(TextAt("Bag_Panel/Anchor/T/Image_money_icon/Text_money_num"), std::to_string(gold + 120));
}

// Compares the detail pane with the table texts and with the part's own property object, so the
// attribute numbers are not written into the test.
TEST_F(ItemBagUISystemTest, TheDetailShowsTheSelectedPart) {
  TapTab("button_Assembly");
  TapTab("Assembly_list/button_Weapons");
  const int guid = GuidOf(ItemType::Weapon, 2003);
  TapCell(view->FindUIGridObject(ItemType::Weapon, guid));
  EXPECT_EQ(TextAt(std::string(kDetail) + "text_ItemName"), "激光");
  EXPECT_EQ(TextAt(std::string(kDetail) + "text_ItemExplain"), "短时间内连续射出激光。");
  EXPECT_FALSE(Shown(std::string(kDetail) + "text_ItemLv"));
  EXPECT_FALSE(Shown(std::string(kDetail) + "button01"));
  EXPECT_FALSE(Shown(std::string(kDetail) + "button02"));
  // Each attribute row shows the part's own unit, or hides when it has none.
  const ComponentProperty* property = cache->GetItemData(ItemType::Weapon, guid)->componentData->property.get();
  ASSERT_NE(property, nullptr);
  const std::pair<EProperty_Type, std::string> rows[] = {{EProperty_Type::PT_HpMax, "Attribute_HP"},
                                                         {EProperty_Type::PT_Attack, "Attribute_Attack"},
                                                         {EProperty_Type::PT_Energy, "Attribute_Power"}};
  for (const auto& [kind, row] : rows) {
    const std::string path = std::string(kDetail) + "ItemAttribute/" + row;
    // Null means the part lacks this property. The row must then be hidden, and the loop moves on
    // before the unit's result is read.
    const PropertyUnit* unit = property->GetProperty(kind);
    EXPECT_EQ(Shown(path), unit != nullptr) << row;
    if (!unit) continue;
    EXPECT_EQ(TextAt(path + "/Text_Attribute_num"), std::to_string(unit->Result)) << row;
    EXPECT_FALSE(Shown(path + "/Text_Attribute_Add")) << row;
  }
}

// Judges icons by the colour found in the drawn frame, so a wrong or missing sprite shows up even
// when the objects themselves are active.
TEST_F(ItemBagUISystemTest, CellsAndTheDetailShowThePartsIconAndQualityBadge) {
  using picture_probe::IconColour;
  using picture_probe::SameColour;
  using picture_probe::SpriteColourOn;
  std::shared_ptr<LobbySystem> lobby = Lobby();
  ASSERT_NE(lobby, nullptr);
  TapTab("button_Assembly");
  TapTab("Assembly_list/button_Weapons");
  // The laser's row names its icon and quality 3, whose badge is "Quality_B".
  engine::GameObject* cell = view->FindUIGridObject(ItemType::Weapon, GuidOf(ItemType::Weapon, 2003));
  ASSERT_NE(cell, nullptr);
  engine::GameObject* icon = cell->Find("Image_Icon");
  // The expected colour is worked out from the atlas sprite for this icon object, then compared
  // with what the frame shows there.
  const engine::Color laser = SpriteColourOn(lobby->iconSpriteAtlas.get(), "Icon_Weapon_Laser_01", icon);
  EXPECT_TRUE(SameColour(IconColour(engine::DrawFrame(), icon), laser)) << IconColour(engine::DrawFrame(), icon).ToString();
  // The cells of the other weapons show icons of other colours.
  const engine::Picture page = engine::DrawFrame();
  for (engine::GameObject* other : FilledCells()) {
    // The guid is what follows the last underscore: "item_2_5031" gives 5031. FilledCells has
    // already dropped the placeholders, whose names would give -1.
    const ItemData* item = cache->GetItemData(ItemType::Weapon, std::stoi(other->Name().substr(other->Name().rfind('_') + 1)));
    ASSERT_NE(item, nullptr) << other->Name();
    // Other cells may hold the same laser, whose colour would rightly match, so the template id
    // decides which cells must differ.
    if (item->id != 2003) {
      EXPECT_FALSE(SameColour(IconColour(page, other->Find("Image_Icon")), laser)) << other->Name();
    }
  }

  TapCell(cell);
  engine::GameObject* detailIcon = At(std::string(kDetail) + "image_ItemIcon");
  engine::GameObject* badge = At(std::string(kDetail) + "image_SABCD");
  ASSERT_NE(detailIcon, nullptr);
  ASSERT_NE(badge, nullptr);
  const engine::Picture picture = engine::DrawFrame();
  EXPECT_TRUE(SameColour(IconColour(picture, detailIcon), laser)) << IconColour(picture, detailIcon).ToString();
  // The badge comes from the factory atlas, while the item icons come from the icon atlas.
  const engine::Color b = SpriteColourOn(lobby->factorySpriteAtlas.get(), "Quality_B", badge);
  EXPECT_TRUE(SameColour(IconColour(picture, badge), b)) << IconColour(picture, badge).ToString();
}

// Checks the lock on an installed part three ways: the button's flag, its drawn colour and a tap
// on it. A loose weapon afterwards shows that the same button comes back to life.
TEST_F(ItemBagUISystemTest, AnInstalledPartCanOnlyBeLookedAt) {
  TapTab("button_Assembly");
  TapTab("Assembly_list/button_Weapons");
  const int installed = GuidOf(ItemType::Weapon, 2001, true);
  ASSERT_GT(installed, 0);
  engine::GameObject* cell = view->FindUIGridObject(ItemType::Weapon, installed);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->Find("Image_occupying")->ActiveSelf());
  TapCell(cell);
  EXPECT_EQ(TextAt(std::string(kDetail) + "button04/text"), "查看");
  auto* sell = At(std::string(kDetail) + "button03")->GetComponent<engine::Button>();
  ASSERT_NE(sell, nullptr);
  EXPECT_FALSE(sell->interactable);
  // The sell button is drawn dimmed beside the look button in the same colour; a corner of
  // each, clear of its caption, shows it.
  const engine::Color face = sell->gameObject()->GetComponent<engine::Image>()->color;
  const auto corner = [](const engine::Picture& p, const engine::GameObject* button) {
    const engine::Rect r = engine::ScreenRectOf(button);
    return p.At({r.x + 4, r.y + 4});
  };
  engine::Picture picture = engine::DrawFrame();
  EXPECT_TRUE(picture_probe::SameColour(corner(picture, At(std::string(kDetail) + "button04")), face));
  const engine::Color dimmed = corner(picture, sell->gameObject());
  EXPECT_FALSE(picture_probe::SameColour(dimmed, face, 0.1f)) << "the sell button looks live: " << dimmed.ToString();
  // The tap is made although the button is not interactable; no sale dialog may open from it.
  Tap(std::string(kDetail) + "button03");
  Frames(0.1f);
  EXPECT_EQ(At("Bag_Panel/SaleUI"), nullptr);
  // A loose one is for sale and for use, and its sell button looks so.
  TapCell(view->FindUIGridObject(ItemType::Weapon, GuidOf(ItemType::Weapon, 2002)));
  EXPECT_TRUE(sell->interactable);
  EXPECT_EQ(TextAt(std::string(kDetail) + "button04/text"), "使用");
  // A new frame has to be drawn, since the earlier picture still holds the dimmed button.
  picture = engine::DrawFrame();
  EXPECT_TRUE(picture_probe::SameColour(corner(picture, sell->gameObject()), face))
      << corner(picture, sell->gameObject()).ToString();
}

// Checks that using a part hides the bag without losing its view, and that the bag can be shown
// again on a given page.
TEST_F(ItemBagUISystemTest, UseGoesIntoTheGarageWhichBringsThePageBack) {
  TapTab("button_Assembly");
  TapTab("Assembly_list/button_Weapons");
  TapCell(view->FindUIGridObject(ItemType::Weapon, GuidOf(ItemType::Weapon, 2002)));
  Tap(std::string(kDetail) + "button04");
  Frames(0.1f);
  EXPECT_TRUE(HasSystem("AssemblyUISystem"));
  EXPECT_FALSE(view->gameObject()->ActiveSelf());
  // The garage, closing, shows the bag on the page the use button was pressed on.
  gm->ShowUISystem<ItemBagUISystem>({BagType::Component, ItemType::Weapon});
  Frames(0.1f);
  EXPECT_TRUE(view->gameObject()->ActiveSelf());
  EXPECT_EQ(view->CurrentSelectBagType(), BagType::Component);
  EXPECT_EQ(view->CurrentSelectItemType(), ItemType::Weapon);
  EXPECT_TRUE(Shown(std::string(kBag) + "Assembly_list/button_Weapons/image_Selected"));
  EXPECT_EQ(FilledCells().size(), cache->GetItemList(ItemType::Weapon)->size());
  // The page comes back but the selection does not, so no detail is shown.
  EXPECT_FALSE(view->ItemDetailRoot()->ActiveSelf());
}

// The counterpart of the wheel sale: with the tab folded, the reply clears the selection but
// leaves the list alone.
TEST_F(ItemBagUISystemTest, ASaleWhileFoldedShrinksNothing) {
  TapTab("button_Assembly");
  const int loose = GuidOf(ItemType::Assist, 3002);
  TapCell(view->FindUIGridObject(ItemType::Assist, loose));
  TapTab("button_Assembly");  // folds; the list and the detail stay
  ASSERT_EQ(view->CurrentSelectBagType(), BagType::Invaild);
  EXPECT_TRUE(view->ItemDetailRoot()->ActiveSelf());
  // Counted after folding and before the sale, so that the same number afterwards proves no cell
  // was removed.
  const std::size_t cells = FilledCells().size();
  Tap(std::string(kDetail) + "button03");
  Frames(0.1f);
  Tap("Bag_Panel/SaleUI/Sale01/Button/Button_Ensure");
  ASSERT_TRUE(Pump([&] { return cache->GetItemData(ItemType::Assist, loose) == nullptr; }));
  EXPECT_EQ(view->CurrentSelectItemID(), -1);
  // Longer than the 0.45 s in which the unfolded sale has shrunk its cell and refilled its page,
  // so either effect would be visible by now.
  Frames(0.6f);
  EXPECT_EQ(FilledCells().size(), cells);
  // The sold part's cell is still found under its old name and at full size, though the cache has
  // dropped the item.
  EXPECT_EQ(view->FindUIGridObject(ItemType::Assist, loose)->transform().LocalScale().x, 1.0f);
  CloseRewards();
}

// A name counts only if both numbers are read to the end. The placeholder's name is well formed
// and parses to -1 and -1, so success alone does not mean that the cell holds an item.
TEST_F(ItemBagUISystemTest, CellNamesParseOnlyWhenWhole) {
  struct Case {
    const char* name;
    bool ok;
    int type, guid;
  };
  // The failing names cover a missing guid, a type that is no number, trailing text, another
  // object's name and a guid too large for a 32-bit int, whose maximum is 2147483647.
  for (const Case& c : {Case{"item_2_5031", true, 2, 5031}, Case{"item_-1_-1", true, -1, -1}, Case{"item_2", false, 0, 0},
                        Case{"item_x_5", false, 0, 0}, Case{"item_2_5x", false, 0, 0}, Case{"Reward", false, 0, 0},
                        Case{"item_2_99999999999", false, 0, 0}}) {
    int type = 0, guid = 0;
    EXPECT_EQ(ItemBagUIView::ParseCellName(c.name, type, guid), c.ok) << c.name;
    // After a failure both values must read 0, even for "item_2_5x", where the type alone would
    // have been readable.
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(guid, c.guid) << c.name;
  }
}

// Leaving the bag only deactivates its object, so the view can still be asked for its state
// afterwards.
TEST_F(ItemBagUISystemTest, BackGoesToTheMainScreen) {
  Tap("Bag_Panel/Anchor/Button_Return_L");
  Frames(0.1f);
  EXPECT_FALSE(view->gameObject()->ActiveSelf());
  EXPECT_TRUE(gm->GetSystem<MainUISystem>()->Panel()->ActiveSelf());
}

}  // namespace
