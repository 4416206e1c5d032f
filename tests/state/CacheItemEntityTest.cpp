// The item store behind the player state: goods records into typed lists, part
// data and attributes from the sample tables, bag lists, both sort orders, sale
// and delete replies, display texts, and the seen and sale requests as the
// server receives them.
#include <algorithm>
#include <random>

#include "StateTest.h"
#include "vehicle/ComponentProperty.h"

namespace state_test {
namespace {

using engine::LogLevel;

// Reduces a list to its guids in list order, so one vector comparison checks membership and order
// together. It dereferences each entry, so the list must hold no null pointers.
std::vector<int> Guids(const ItemDataList& list) {
  std::vector<int> guids;
  for (const auto& item : list) guids.push_back(item->guid);
  return guids;
}

// A signed 32-bit field ends at 2,147,483,647; cut to that width this time would read as
// -1,294,967,296, so the equality and order checks below would both notice a lost upper half.
constexpr std::int64_t kLate = 3'000'000'000;  // above 2^31

class CacheItemEntityTest : public StateTest {
 protected:
  // The sample owned goods: a body with its holes, an installed weapon, assist and wheel, a
  // loose new cannon and new gold.
  void GiveSampleGoods() {
    // Each record reads guid, type, template id, count, new flag, creation time, then car guid and
    // hole id. The cannon and the gold stop after the creation time, so they carry no install
    // data.
    GiveGoods({{11, ItemType::Body, 1001, 1, false, 10, 100, -1},
               {21, ItemType::Weapon, 2001, 1, false, 20, 100, 101},
               {31, ItemType::Assist, 3001, 1, false, 30, 100, 201},
               {41, ItemType::Wheel, 4001, 1, false, 40, 100, 301},
               {22, ItemType::Weapon, 2002, 1, true, kLate},
               {90, ItemType::Gold, 0, 500, true, 50}});
  }
};

TEST_F(CacheItemEntityTest, AGoodsListGivesTheBagListsAndPartDataFromThePartRows) {
  // The empty list goes in first, so that a store without any goods is shown to answer with an
  // empty bag list before the samples change it.
  Msg::SC_ROLE_GOODS_LIST_MSG_2300 empty;
  cache->HandleSyncItemRspMsg(empty);
  EXPECT_TRUE(cache->GetBagList(BagType::Component).empty());
  GiveSampleGoods();
  Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 bodyHoles;
  *bodyHoles.mutable_rolegoods() = GoodsInfo({11, ItemType::Body, 1001, 1, false, 10, 100, -1});
  // Hole lists travel in a sub-message of the body's record. Sending guid 11 again with them fills
  // the lists of the body already in the store.
  for (int h : {101, 102}) bodyHoles.mutable_rolegoods()->mutable_carbodyholeinfo()->add_weaponholes(h);
  bodyHoles.mutable_rolegoods()->mutable_carbodyholeinfo()->add_assitweaponholes(201);
  cache->HandleAddOrUpdateItemRspMsg(bodyHoles);

  // Parts by type in type order, each type in arrival order; new items of any type in the
  // order the types first came.
  EXPECT_EQ(Guids(cache->GetBagList(BagType::Component)), (std::vector<int>{11, 21, 22, 31, 41}));
  // This list goes by the new flag instead of the bag: 22 and 90 are the two records sent with it
  // set. The cannon therefore stands in both lists, and the gold shows up here although it is no
  // part.
  EXPECT_EQ(Guids(cache->GetBagList(BagType::Recently)), (std::vector<int>{22, 90}));
  // Bag types without items, and even a number cast into the enum, give an empty list, so a caller
  // can loop over the result without a check.
  for (BagType other : {BagType::Gems, BagType::Fashion, BagType::Invaild, static_cast<BagType>(9)})
    EXPECT_TRUE(cache->GetBagList(other).empty());
  ItemDataList fresh = cache->GetBagList(BagType::Component);
  fresh.clear();
  EXPECT_EQ(cache->GetBagList(BagType::Component).size(), 5u);  // every call gives a new list

  const ItemData* cannon = cache->GetItemData(ItemType::Weapon, 22);
  // ASSERT ends the test here, because the lines below dereference both the item and its optional
  // part data.
  ASSERT_TRUE(cannon && cannon->componentData);
  EXPECT_EQ(cannon->id, 2002);
  EXPECT_EQ(cannon->bagType, BagType::Component);
  EXPECT_EQ(cannon->createTime, kLate);
  EXPECT_EQ(cannon->image, "Icon_Weapon_Cannon_01");
  const ItemComponentData& part = *cannon->componentData;
  // The goods record carries none of these four values; they are looked up through template id
  // 2002.
  EXPECT_EQ(part.kind, 3);
  EXPECT_EQ(part.subType, 1);
  EXPECT_EQ(part.quality, 2);
  EXPECT_EQ(part.star, 1);
  EXPECT_EQ(part.installCarId, -1);  // no install record yet
  EXPECT_EQ(part.installHoleId, -1);
  ASSERT_NE(part.property, nullptr);
  EXPECT_EQ(part.property->ComponentType, EComponent_Type::CT_Weapon);

  const ItemData* body = cache->GetItemData(ItemType::Body, 11);
  ASSERT_TRUE(body && body->componentData && body->componentData->carBodyHoleData);
  EXPECT_EQ(body->componentData->rotationType, -1);
  EXPECT_EQ(body->componentData->carBodyHoleData->weaponHoleIDs, (std::vector<int>{101, 102}));
  EXPECT_EQ(body->componentData->carBodyHoleData->assistHoleIDs, (std::vector<int>{201}));
  // The hole comes from the last field of the record for guid 21. Unlike the loose cannon, this
  // weapon was sent with car 100 and hole 101.
  EXPECT_EQ(cache->GetItemData(ItemType::Weapon, 21)->componentData->installHoleId, 101);

  // Gold is kept with its count and flags but without part data or icon.
  const ItemData* gold = cache->GetItemData(ItemType::Gold, 90);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->count, 500);
  EXPECT_TRUE(gold->isNew);
  EXPECT_FALSE(gold->componentData.has_value());
  EXPECT_TRUE(gold->image.empty());

  // A lookup needs type and guid together, and a miss on either gives null, as does the list of a
  // type that was never received. Callers have to test the pointer.
  EXPECT_EQ(cache->GetItemData(ItemType::Weapon, 99), nullptr);
  EXPECT_EQ(cache->GetItemData(ItemType::All, 11), nullptr);  // a type never received
  EXPECT_EQ(cache->GetItemList(ItemType::All), nullptr);
}

TEST_F(CacheItemEntityTest, ALaterRecordKeepsWhatCreationWroteAndRefreshesTheRest) {
  GiveSampleGoods();
  Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 holes;
  *holes.mutable_rolegoods() = GoodsInfo({11, ItemType::Body, 1001});
  // One wheel hole is stored first, so that the later steps can tell a list that was kept from one
  // that was emptied.
  holes.mutable_rolegoods()->mutable_carbodyholeinfo()->add_wheelholes(301);
  cache->HandleAddOrUpdateItemRspMsg(holes);
  // This raw pointer is read again after each update. That works because an update writes into the
  // existing entry and does not replace it, which the pointer comparison below checks.
  const ItemData* cannon = cache->GetItemData(ItemType::Weapon, 22);
  // The shared pointer keeps the old attribute object alive. Were it freed, a new object could
  // land on the same address and the later inequality check would mean nothing.
  const std::shared_ptr<ComponentProperty> before = cannon->componentData->property;

  // Another template and creation time in the record change neither; count, flags, part data
  // and a fresh attribute object follow the record; install data only when it is carried.
  UpdateGoods({22, ItemType::Weapon, 2003, 3, false, 7});
  EXPECT_EQ(cannon, cache->GetItemData(ItemType::Weapon, 22));  // the same entry
  EXPECT_EQ(cannon->id, 2002);
  EXPECT_EQ(cannon->createTime, kLate);
  EXPECT_EQ(cannon->count, 3);
  EXPECT_FALSE(cannon->isNew);
  EXPECT_EQ(cannon->componentData->kind, 3);
  EXPECT_EQ(cannon->componentData->installHoleId, -1);
  EXPECT_NE(cannon->componentData->property, before);
  // Install data is checked in three steps: the update above carried none and left the hole at -1,
  // this one sets car 100 and hole 102, and the next carries none and must leave both as they are.
  UpdateGoods({22, ItemType::Weapon, 2002, 3, false, 7, 100, 102});
  EXPECT_EQ(cannon->componentData->installHoleId, 102);
  UpdateGoods({22, ItemType::Weapon, 2002, 3, false, 7});
  EXPECT_EQ(cannon->componentData->installCarId, 100);
  EXPECT_EQ(cannon->componentData->installHoleId, 102);

  // A body record without hole information keeps the lists; an empty one empties them.
  const ItemData* body = cache->GetItemData(ItemType::Body, 11);
  UpdateGoods({11, ItemType::Body, 1001});
  EXPECT_EQ(body->componentData->carBodyHoleData->wheelHoleIDs, (std::vector<int>{301}));
  Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 emptyHoles;
  *emptyHoles.mutable_rolegoods() = GoodsInfo({11, ItemType::Body, 1001});
  // Calling the mutable accessor makes the sub-message present even though nothing is added to it.
  // That presence is the one difference from the record sent above, which has to leave the lists
  // alone.
  emptyHoles.mutable_rolegoods()->mutable_carbodyholeinfo();
  cache->HandleAddOrUpdateItemRspMsg(emptyHoles);
  EXPECT_TRUE(body->componentData->carBodyHoleData->wheelHoleIDs.empty());

  // A goods list that omits an owned item keeps it.
  GiveGoods({{41, ItemType::Wheel, 4001, 2}});
  EXPECT_NE(cache->GetItemData(ItemType::Weapon, 21), nullptr);
  EXPECT_EQ(cache->GetItemData(ItemType::Wheel, 41)->count, 2);
}

TEST_F(CacheItemEntityTest, RowsMissingFromTheTablesAreLoggedAndTheItemIsKept) {
  engine::LogCapture cap;
  // Two different gaps are tested: type 7 has no type row at all, while weapon 2999 has a type row
  // but no part row.
  GiveGoods({{70, static_cast<ItemType>(7), 1}, {23, ItemType::Weapon, 2999, 1, true}});
  EXPECT_EQ(cap.Count(LogLevel::Error, "itemTypes表里没有 itemType：7 的数据"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "武器表里找不到id为2999的数据"), 1u);
  const ItemData* odd = cache->GetItemData(static_cast<ItemType>(7), 70);
  ASSERT_NE(odd, nullptr);
  // The bag comes from the type row, so without one the item lands in the Invaild bag. It can
  // still be found by type and guid.
  EXPECT_EQ(odd->bagType, BagType::Invaild);
  const ItemData* unknown = cache->GetItemData(ItemType::Weapon, 23);
  ASSERT_TRUE(unknown && unknown->componentData);
  // The part data object exists even without a part row, with a kind of 0. Code that reads it must
  // therefore cope with a kind that matches no row.
  EXPECT_EQ(unknown->componentData->kind, 0);
  EXPECT_TRUE(unknown->image.empty());
  // Guid 23 was sent as new and guid 70 was not. A missing part row does not keep an item out of
  // this list.
  EXPECT_EQ(Guids(cache->GetBagList(BagType::Recently)), (std::vector<int>{23}));
}

TEST_F(CacheItemEntityTest, SaleAndDeleteRepliesLowerCountsAndRemoveItems) {
  GiveSampleGoods();
  // Raising the cannon to three lets the same sale of one show both outcomes: 3 - 1 leaves 2 and
  // the entry stays, while the assist goes from 1 to 0 and is removed.
  UpdateGoods({22, ItemType::Weapon, 2002, 3});
  Msg::SC_SELL_GOODS_MSG_2305 sale;
  // Each call appends to the one reply, so all four entries are handled in a single pass, the two
  // that match no item included.
  auto sell = [&](int guid, ItemType type, int num) {
    Msg::SELL_GOOS_INFO* e = sale.add_sellsussgoodsinfos();
    e->set_goodsinstanceid(guid);
    e->set_goodstype(static_cast<int>(type));
    e->set_sellnum(num);
  };
  sell(22, ItemType::Weapon, 1);
  sell(31, ItemType::Assist, 1);
  sell(77, ItemType::Weapon, 1);  // not owned: skipped
  sell(31, ItemType::Wheel, 1);   // wrong type: skipped
  cache->HandleSaleItemRspMsg(sale);
  EXPECT_EQ(cache->GetItemData(ItemType::Weapon, 22)->count, 2);
  EXPECT_EQ(cache->GetItemData(ItemType::Assist, 31), nullptr);
  ASSERT_NE(cache->GetItemList(ItemType::Assist), nullptr);  // the type's list stays, empty
  EXPECT_TRUE(cache->GetItemList(ItemType::Assist)->empty());
  // The entry that named guid 31 as a wheel must not touch the wheel that is owned, so its count
  // is still 1.
  EXPECT_EQ(cache->GetItemData(ItemType::Wheel, 41)->count, 1);

  Msg::SC_DELETE_ROLE_GOODS_MSG_2301 del;
  del.set_goodstype(static_cast<int>(ItemType::Weapon));
  del.set_id(21);
  cache->HandleDeleteItemRspMsg(del);
  del.set_goodstype(static_cast<int>(ItemType::All));
  cache->HandleDeleteItemRspMsg(del);  // a type without a list: nothing
  EXPECT_EQ(Guids(*cache->GetItemList(ItemType::Weapon)), (std::vector<int>{22}));
}

// Two part items that differ in one key of the bag order.
struct SortCase {
  // Printed through SCOPED_TRACE, so that a failure names the case it belongs to.
  const char* name;
  // Receives two items that are alike except for guids 5 and 6, and changes them so that the first
  // must come out ahead. Some cases have to set both sides.
  std::function<void(ItemData& first, ItemData& second)> differ;
};

// Builds an item with fixed time, quality and stars, so that a test changes just the keys it is
// about. Fields not set here keep their defaults.
std::shared_ptr<ItemData> PartItem(int guid, ItemType type, int kind) {
  auto item = std::make_shared<ItemData>();
  item->guid = guid;
  item->itemType = type;
  item->createTime = 100;
  // The optional starts out empty, and writing through it before this call would be undefined
  // behaviour.
  item->componentData.emplace();
  item->componentData->kind = kind;
  item->componentData->quality = 2;
  item->componentData->star = 1;
  return item;
}

TEST_F(CacheItemEntityTest, TheBagOrderDecidesByTheFirstKeyThatDiffers) {
  const SortCase cases[] = {
      {"new first, also of a type of later priority",
       [](ItemData& a, ItemData& b) { a.itemType = ItemType::Wheel, a.isNew = true, b.itemType = ItemType::Body; }},
      {"type priority", [](ItemData& a, ItemData& b) { a.itemType = ItemType::Body, b.itemType = ItemType::Weapon; }},
      {"kind's place", [](ItemData& a, ItemData& b) { a.componentData->kind = 1, b.componentData->kind = 5; }},
      {"quality, higher first", [](ItemData& a, ItemData&) { a.componentData->quality = 5; }},
      {"stars, more first", [](ItemData& a, ItemData&) { a.componentData->star = 4; }},
      {"holes, more first", [](ItemData& a, ItemData&) { a.componentData->holeCount = 7; }},
      {"random attributes, more first", [](ItemData& a, ItemData&) { a.componentData->randomAttrIDs = {1, 2}; }},
      {"newer first in 64 bits", [](ItemData& a, ItemData& b) { a.createTime = kLate + 1, b.createTime = kLate; }},
      {"lower guid last of all", [](ItemData&, ItemData&) {}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto first = PartItem(5, ItemType::Weapon, 3);
    auto second = PartItem(6, ItemType::Weapon, 3);
    c.differ(*first, *second);
    // The list starts in reverse, so the first sort has to swap the pair. The second sort starts
    // from the finished order and must leave it unchanged.
    ItemDataList list{second, first};
    cache->SortItemList(&list);
    EXPECT_EQ(Guids(list), (std::vector<int>{5, 6}));
    cache->SortItemList(&list);
    EXPECT_EQ(Guids(list), (std::vector<int>{5, 6}));
  }
}

TEST_F(CacheItemEntityTest, ItemsWithMissingRowsSortLastInOneOrderWhateverTheStartingOrder) {
  ItemDataList items;
  // The remainders spread the keys. For i = 13 the item has guid 113, type 2, kind 2, quality 4
  // and time kLate - 6, and is not new. The divisors 4, 3, 5 and 7 share no factor, so no two of
  // the 40 items agree in every key.
  for (int i = 0; i < 40; ++i) {
    auto item = PartItem(100 + i, static_cast<ItemType>(1 + i % 4), 1 + i % 3);
    item->isNew = i % 5 == 0;
    item->componentData->quality = 1 + i % 5;
    item->createTime = kLate - i % 7;
    items.push_back(item);
  }
  auto noTypeRow = PartItem(1, static_cast<ItemType>(7), 1);
  auto noOrderRow = PartItem(2, ItemType::Weapon, 99);
  auto noPartData = PartItem(3, ItemType::Wheel, 1);
  // The helper always creates part data, so it is taken away again here. The sort then reports
  // this wheel with kind 0, as the third log check shows.
  noPartData->componentData.reset();
  items.insert(items.end(), {noTypeRow, noOrderRow, noPartData});

  engine::LogCapture cap;
  ItemDataList expected = items;
  cache->SortItemList(&expected);
  EXPECT_EQ(cap.Count(LogLevel::Error, "ItemTypes表找不到itemType:7 的数据"), 1u);  // once per sort, not per comparison
  EXPECT_EQ(cap.Count(LogLevel::Error, "PartsOrder表找不到big:2 small:99 的数据"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "PartsOrder表找不到big:4 small:0 的数据"), 1u);
  EXPECT_TRUE(expected.front()->isNew);
  // The fixed seed gives the same shuffles on each run with a given standard library, so a failing
  // round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    ItemDataList shuffled = items;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    cache->SortItemList(&shuffled);
    // Items with missing rows need a definite place in the order. If they merely counted as equal
    // to their neighbours, the result would depend on where they started, and one of the shuffles
    // could differ.
    ASSERT_EQ(Guids(shuffled), Guids(expected)) << "round " << round;
  }
  // An item without its type's row sorts after everything; one without part data after every
  // other item of its type (wheels, the last type).
  ASSERT_EQ(expected.size(), 43u);
  // 40 regular items and 3 odd ones make index 42 the last. The item with the unlisted kind 99 is
  // not at the end, because it still belongs among the weapons.
  EXPECT_EQ(expected[42]->guid, 1);
  EXPECT_EQ(expected[41]->guid, 3);
  // A single item, an empty list and a null list pointer must all be accepted without a crash.
  ItemDataList one{items[0]}, none;
  cache->SortItemList(&one);
  cache->SortItemList(&none);
  cache->SortItemList(nullptr);
  cache->SortItemListByTime(nullptr);
}

TEST_F(CacheItemEntityTest, TheTimeOrderPutsTheNewestFirst) {
  auto a = PartItem(1, ItemType::Weapon, 1), b = PartItem(2, ItemType::Weapon, 1), c = PartItem(3, ItemType::Body, 1);
  a->createTime = kLate;
  // Guid 3 is a body, which the bag order would put ahead of the weapons; here its time of 4 puts
  // it last. With times cut to signed 32 bits the other two would turn negative and fall behind
  // it.
  b->createTime = kLate + 5;
  c->createTime = 4;
  ItemDataList list{a, c, b};
  cache->SortItemListByTime(&list);
  EXPECT_EQ(Guids(list), (std::vector<int>{2, 1, 3}));
}

TEST_F(CacheItemEntityTest, NamesIconsAndRewardRecordsComeFromThePartAndTextRows) {
  engine::LogCapture cap;
  EXPECT_EQ(cache->GetItemName(ItemType::Weapon, 1), "电锯");
  EXPECT_EQ(cache->GetItemDes(ItemType::Weapon, 1), "贴身切割，持续造成伤害。");
  EXPECT_EQ(cache->GetItemName(ItemType::Gold, 0), std::nullopt);  // not a part tab: no log
  // This has to come before the lookups that are meant to fail, since those add entries to the
  // same capture.
  EXPECT_EQ(cap.Entries().size(), 0u);
  EXPECT_EQ(cache->GetItemName(static_cast<ItemType>(7), 1), std::nullopt);
  EXPECT_EQ(cap.Count(LogLevel::Error, "ItemTypes 表里没有 itemType:7 的数据"), 1u);
  EXPECT_EQ(cache->GetItemName(ItemType::Weapon, 9), std::nullopt);
  EXPECT_EQ(cap.Count(LogLevel::Error, "PartsOrder表里没有 big:2 small:9 的数据"), 1u);

  // Icons are looked up by template id, names by kind: the saw is 2001 for its icon but 1 for its
  // name.
  EXPECT_EQ(cache->GetItemIcon(ItemType::Body, 1001), "Icon_Body_Scout_01");
  EXPECT_EQ(cache->GetItemIcon(ItemType::Gold, 0), "Icon_Other_Coin");
  // An unknown type gives an empty string here, whereas the name lookup above gives no value.
  EXPECT_EQ(cache->GetItemIcon(static_cast<ItemType>(7), 1001), "");
  EXPECT_EQ(cache->GetItemIcon(ItemType::Wheel, 4999), "");
  EXPECT_EQ(cap.Count(LogLevel::Error, "轮子表里找不到id为4999的数据"), 1u);

  // The caller passes just the template id, yet the record also holds the texts that kind 1 gave
  // above, so the kind is found through the part row.
  const RewardData saw = cache->GetChampionRewardImg(ItemType::Weapon, 2001);
  EXPECT_EQ(saw.image, "Icon_Weapon_Saw_01");
  EXPECT_EQ(saw.name, "电锯");
  EXPECT_EQ(saw.des, "贴身切割，持续造成伤害。");
  EXPECT_EQ(saw.star, 0);
  EXPECT_EQ(saw.count, 0);
  EXPECT_FALSE(saw.isGold);
  EXPECT_EQ(cache->GetChampionRewardImg(ItemType::Body, 1002).star, 2);
  const RewardData gold = cache->GetChampionRewardImg(ItemType::Gold, 0);
  EXPECT_TRUE(gold.isGold);
  EXPECT_EQ(gold.image, "Icon_Other_Coin");
  EXPECT_TRUE(gold.name.empty());
  const RewardData other = cache->GetChampionRewardImg(ItemType::All, 1);
  EXPECT_TRUE(other.image.empty() && other.name.empty() && !other.isGold);
}

TEST_F(CacheItemEntityTest, SeenAndSaleRequestsReachTheServerAsTheseFrames) {
  GiveSampleGoods();
  RawPeer peer;
  Connect(peer);
  engine::LogCapture cap;
  cache->SendCheckComponentMsg(ItemType::Weapon, 22);
  cache->SendSaleItemMsg(BagType::Component, ItemType::Weapon, 77, 1);  // not owned: nothing sent
  cache->SendSaleItemMsg(BagType::Component, ItemType::Weapon, 22, 1);
  // The component list is 11, 21, 22, 31, 41, so indexes 1 and 3 pick the weapon 21 and the assist
  // 31.
  cache->SendSaleItemListMsg(BagType::Recently, {cache->GetBagList(BagType::Component)[1], cache->GetBagList(BagType::Component)[3]});
  cache->SendSaleItemListMsg(BagType::Component, {});
  // Of the five calls above, the sale of the item not owned sends nothing, which leaves four
  // frames. The exact count is asserted again below.
  ASSERT_TRUE(PumpUntil([&] { return peer.Frames(0).size() >= 4; }));

  const auto frames = peer.Frames(0);
  ASSERT_EQ(frames.size(), 4u);
  // The peer splits the stream at each frame's length header: id and body as written.
  EXPECT_EQ(frames[0].id, 1303);
  // In protobuf encoding 0x08 opens field 1 and 0x10 field 2, both as varints: guid 22, then type
  // 2 for a weapon.
  EXPECT_EQ(frames[0].body, (RawPeer::Bytes{0x08, 22, 0x10, 2}));
  EXPECT_EQ(frames[1].id, 1305);
  // Field 1 holds the sale type, 1 for the Component bag. 0x12 opens field 2 as a nested message
  // of 6 bytes: guid 22, type 2, number 1.
  EXPECT_EQ(frames[1].body, (RawPeer::Bytes{0x08, 1, 0x12, 6, 0x08, 22, 0x10, 2, 0x18, 1}));
  Msg::CS_SELL_GOODS_MSG_1305 batch;
  ASSERT_TRUE(batch.ParseFromArray(frames[2].body.data(), static_cast<int>(frames[2].body.size())));
  // The Recently bag is sent as sale type 0, where the Component bag was 1.
  EXPECT_EQ(batch.selltype(), 0);
  ASSERT_EQ(batch.sellgoodsinfos_size(), 2);
  EXPECT_EQ(batch.sellgoodsinfos(0).goodsinstanceid(), 21);
  EXPECT_EQ(batch.sellgoodsinfos(1).goodsinstanceid(), 31);
  EXPECT_EQ(batch.sellgoodsinfos(1).goodstype(), 3);
  EXPECT_EQ(batch.sellgoodsinfos(1).sellnum(), 1);
  EXPECT_EQ(frames[3].id, 1305);
  EXPECT_EQ(frames[3].body, (RawPeer::Bytes{0x08, 1}));  // a sale with no entries

  EXPECT_EQ(cap.Count(LogLevel::Error, "出售物品错误，背包里没有此物品"), 1u);
  // The two log texts place their line breaks differently: a single sale ends with one, while a
  // batch puts one before each entry.
  EXPECT_EQ(cap.Count(LogLevel::Info, "客户端请求出售部件: 类型:Weapon guid:22 数量:1\n"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Info, "客户端请求出售部件: \n类型:Weapon guid:21 数量:1\n类型:Assist guid:31 数量:1"), 1u);
  // Nothing changes locally until the replies come.
  EXPECT_TRUE(cache->GetItemData(ItemType::Weapon, 22)->isNew);
  EXPECT_EQ(cache->GetItemData(ItemType::Weapon, 22)->count, 1);
}

}  // namespace
}  // namespace state_test
