// The sale dialog opened from the item bag after a real sign-in: one part with its price,
// the batch choice by quality and stars with its total and exclusions, and the server's
// refusal, every tap injected at the object's screen point.
#include <csignal>

#include "engine/log/Log.h"

#include "screens/ItemBagFixture.h"
#include "screens/SaleUISystem.h"
#include "screens/SaleUIView.h"

namespace {

constexpr const char* kSale = "Bag_Panel/SaleUI/";
constexpr const char* kBatch = "Bag_Panel/SaleUI/Sale03/";

class SaleUISystemTest : public ItemBagFixture {
 protected:
  // Selects the loose part of the template on the parts page and opens the dialog on it.
  void OpenSaleOn(ItemType type, int templateId) {
    if (view->CurrentSelectBagType() != BagType::Component) TapTab("button_Assembly");
    const int guid = GuidOf(type, templateId);
    ASSERT_GT(guid, 0);
    TapCell(view->FindUIGridObject(type, guid));
    Tap(std::string(kDetail) + "button03");
    Frames(0.6f);
    sale = gm->GetSystem<SaleUISystem>();
    ASSERT_NE(sale, nullptr);
  }
  void TapToggle(const std::string& path) {
    Tap(std::string(kBatch) + "Choose/" + path);
    Frames(0.1f);
  }
  std::string Total() const { return TextAt(std::string(kBatch) + "Acquisition/Image_RewardBG/Reward/Reward01/Text_Num"); }

  std::shared_ptr<SaleUISystem> sale;
};

TEST_F(SaleUISystemTest, OnePartShowsWithItsPrice) {
  OpenSaleOn(ItemType::Weapon, 2003);
  EXPECT_TRUE(Shown(std::string(kSale) + "Sale01"));
  EXPECT_FALSE(Shown(std::string(kSale) + "Sale02"));
  EXPECT_FALSE(Shown(std::string(kSale) + "Sale03"));
  EXPECT_EQ(TextAt(std::string(kSale) + "Sale01/Item/Text_ItemName"), "激光");
  EXPECT_EQ(TextAt(std::string(kSale) + "Sale01/Acquisition/Sure/Text_Sure/SureReward/Reward01/Reward_Num"), "260");
  // Two stars.
  EXPECT_TRUE(Shown(std::string(kSale) + "Sale01/Item/Image_star/Image_star02"));
  EXPECT_FALSE(Shown(std::string(kSale) + "Sale01/Item/Image_star/Image_star03"));
  EXPECT_EQ(sale->CurrentSelectUIBagType, BagType::Component);
  // Cancel closes without a request, and clears what was chosen.
  Tap(std::string(kSale) + "Sale01/Button/Button_Cancel");
  Frames(0.1f);
  EXPECT_FALSE(sale->View()->gameObject()->ActiveSelf());
  EXPECT_EQ(sale->CurrentSelectItemID, -1);
  EXPECT_EQ(SentCount(1305), 0);
}

TEST_F(SaleUISystemTest, ABatchSellsLooseSpareParts) {
  // A part with random attributes is never sold in a batch (they are the client's own record).
  const int wheel = GuidOf(ItemType::Wheel, 4002);
  cache->GetItemData(ItemType::Wheel, wheel)->componentData->randomAttrIDs = {1};
  const int gold = cache->User.gold;
  OpenSaleOn(ItemType::Weapon, 2002);
  Tap(std::string(kSale) + "Sale01/Button/Button_BatchSale");
  Frames(0.6f);
  EXPECT_FALSE(Shown(std::string(kSale) + "Sale01"));
  EXPECT_TRUE(Shown(std::string(kSale) + "Sale03"));
  EXPECT_EQ(Total(), "0");

  // Quality C (2) with one star: weapon 2002 (150) and assist 3002 (180); the body of that kind
  // sits on the car and the wheel has random attributes.
  TapToggle("ChooseStar/Star02");
  EXPECT_EQ(Total(), "0");
  TapToggle("ChooseLv/Lv1");
  EXPECT_EQ(Total(), "330");
  // Quality B (3) and two stars add body 1002 (400) and weapon 2003 (260); one star off takes C's out.
  TapToggle("ChooseStar/Star03");
  TapToggle("ChooseLv/Lv2");
  EXPECT_EQ(Total(), "990");
  TapToggle("ChooseLv/Lv1");
  EXPECT_EQ(Total(), "660");
  ASSERT_EQ(sale->View()->SaleBatchList().size(), 2u);

  Tap(std::string(kBatch) + "Button/Button_Ensure");
  EXPECT_EQ(SentCount(1305), 1);
  ASSERT_TRUE(Pump([&] { return cache->GetItemData(ItemType::Body, GuidOf(ItemType::Body, 1002)) == nullptr &&
                                cache->User.gold == gold + 660; }));
  EXPECT_EQ(GuidOf(ItemType::Weapon, 2003), -1);
  EXPECT_GT(GuidOf(ItemType::Weapon, 2002), 0);
  EXPECT_GT(GuidOf(ItemType::Wheel, 4002), 0);
  EXPECT_GT(GuidOf(ItemType::Body, 1001, true), 0);
  EXPECT_FALSE(sale->View()->gameObject()->ActiveSelf());
  CloseRewards();
}

TEST_F(SaleUISystemTest, ABatchStopsAtFiftyPartsInListOrder) {
  OpenSaleOn(ItemType::Weapon, 2003);
  // Many more loose one-star C weapons than one batch takes (client records only: nothing is
  // sold), added once the part's cell has been tapped: the batch reads the bag when it opens.
  ItemDataList* weapons = cache->GetItemList(ItemType::Weapon);
  const ItemData* model = cache->GetItemData(ItemType::Weapon, GuidOf(ItemType::Weapon, 2002));
  ASSERT_NE(model, nullptr);
  for (int i = 0; i < 60; ++i) {
    auto copy = std::make_shared<ItemData>(*model);
    copy->guid = 900000 + i;
    weapons->push_back(copy);
  }
  Tap(std::string(kSale) + "Sale01/Button/Button_BatchSale");
  Frames(0.6f);
  TapToggle("ChooseStar/Star02");
  TapToggle("ChooseLv/Lv1");
  const ItemDataList& chosen = sale->View()->SaleBatchList();
  ASSERT_EQ(chosen.size(), static_cast<std::size_t>(SaleUIView::kMaxBatch));
  EXPECT_EQ(Total(), std::to_string(150 * SaleUIView::kMaxBatch));
  // Weapons come before the assist and the wheel of the same kind, which the cap leaves out.
  for (const auto& item : chosen) EXPECT_EQ(item->itemType, ItemType::Weapon);
}

TEST_F(SaleUISystemTest, AnEmptyBatchOnlyTips) {
  OpenSaleOn(ItemType::Weapon, 2002);
  Tap(std::string(kSale) + "Sale01/Button/Button_BatchSale");
  Frames(0.6f);
  // Quality S exists in no part.
  TapToggle("ChooseStar/Star05");
  TapToggle("ChooseLv/Lv0");
  EXPECT_EQ(Total(), "0");
  Tap(std::string(kBatch) + "Button/Button_Ensure");
  Frames(0.1f);
  EXPECT_EQ(testing_support::ShownTip(), SaleUIView::kEmptyBatchTip);
  EXPECT_EQ(SentCount(1305), 0);
  EXPECT_TRUE(sale->View()->gameObject()->ActiveSelf());
  // Opening the batch again starts with every toggle off.
  Frames(0.6f);
  Tap(std::string(kBatch) + "Button/Button_Cancel");
  Frames(0.6f);
  Tap(std::string(kDetail) + "button03");
  Frames(0.6f);
  Tap(std::string(kSale) + "Sale01/Button/Button_BatchSale");
  Frames(0.6f);
  EXPECT_EQ(Total(), "0");
  EXPECT_FALSE(At(std::string(kBatch) + "Choose/ChooseStar/Star05")->GetComponent<engine::Toggle>()->IsOn());
  EXPECT_FALSE(At(std::string(kBatch) + "Choose/ChooseLv/Lv0")->GetComponent<engine::Toggle>()->IsOn());
}

TEST_F(SaleUISystemTest, ASecondSaleOfTheSamePartGetsTheServersTip) {
  const int assist = GuidOf(ItemType::Assist, 3002);
  OpenSaleOn(ItemType::Assist, 3002);
  // Both requests leave before the first reply.
  ASSERT_EQ(kill(server->pid, SIGSTOP), 0);
  Tap(std::string(kSale) + "Sale01/Button/Button_Ensure");
  Frames(0.6f);
  Tap(std::string(kSale) + "Sale01/Button/Button_Ensure");
  EXPECT_EQ(SentCount(1305), 2);
  ASSERT_EQ(kill(server->pid, SIGCONT), 0);
  EXPECT_TRUE(Pump([&] { return testing_support::ShownTip() == "物品不存在"; }));
  EXPECT_EQ(cache->GetItemData(ItemType::Assist, assist), nullptr);
  EXPECT_FALSE(sale->View()->gameObject()->ActiveSelf());
}

TEST_F(SaleUISystemTest, APartIsPricedByItsLibraryRow) {
  struct Case {
    ItemType type;
    int templateId;
    int price;
    bool logged;
  };
  for (const Case& c : {Case{ItemType::Body, 1002, 400, false}, Case{ItemType::Weapon, 2003, 260, false},
                        Case{ItemType::Assist, 3002, 180, false}, Case{ItemType::Wheel, 4001, 50, false},
                        Case{ItemType::Gold, 0, 0, false}, Case{ItemType::Weapon, 2999, 0, true},
                        Case{ItemType::Wheel, -1, 0, true}}) {
    engine::LogCapture log;
    EXPECT_EQ(SaleUISystem::GetCosts(c.type, c.templateId), c.price) << c.templateId;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.logged ? 1u : 0u) << c.templateId;
  }
}

TEST_F(SaleUISystemTest, TooFewOpeningValuesKeepTheLastOnes) {
  OpenSaleOn(ItemType::Weapon, 2003);
  const int guid = sale->CurrentSelectItemID;
  engine::LogCapture log;
  sale->PreProcess({view->gameObject(), BagType::Component});
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "打开出售面板错误，PreProcess 传递参数个数不足"), 1u);
  EXPECT_EQ(sale->CurrentSelectItemID, guid);
  EXPECT_EQ(sale->CurrentSelectUIItemType, ItemType::Weapon);
}

TEST_F(SaleUISystemTest, GoodsOfOtherBagsOnlyClose) {
  gm->ShowUISystem<SaleUISystem>({view->gameObject(), BagType::Gems, ItemType::Gold, 1});
  Frames(0.1f);
  sale = gm->GetSystem<SaleUISystem>();
  EXPECT_TRUE(Shown(std::string(kSale) + "Sale02"));
  EXPECT_FALSE(Shown(std::string(kSale) + "Sale01"));
  EXPECT_FALSE(Shown(std::string(kSale) + "Sale03"));
  Tap(std::string(kSale) + "Image_BG/Button_Close");
  Frames(0.1f);
  EXPECT_FALSE(sale->View()->gameObject()->ActiveSelf());
}

}  // namespace
