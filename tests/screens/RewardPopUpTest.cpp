// The reward pop-up of the lobby against the local game server, as the screens open it:
// two chest openings under way at once each show their own rewards and answer their own OK.
#include <string>
#include <vector>

#include "screens/ScreenRoad.h"
#include "state/RewardItem.h"

namespace {

constexpr const char* kOk = "Common_Panel/Common_GetRewardUI/ShowAllReward/OkBtn";
constexpr const char* kCount = "Common_Panel/Common_GetRewardUI/ShowAllReward/Grid/Reward/Num";

class RewardPopUpTest : public ScreenRoad {
 protected:
  CacheCommonUiEntity::OnUiBtnClick Answer(const std::string& name) {
    return CacheCommonUiEntity::OnUiBtnClick::FromFunction([this, name](bool) { answered.push_back(name); });
  }
  std::vector<std::string> answered;
};

TEST_F(RewardPopUpTest, TwoOpeningsUnderWayShowTheirOwnRewardsInTurn) {
  StartServer();
  SignInToLobby("rewarded");
  cache->ShowGetRewardPanel({{0, ItemType::Gold, 80, false}}, Answer("first"), true);
  Run(1.0f);
  cache->ShowGetRewardPanel({{0, ItemType::Gold, 5, false}}, Answer("second"), true);

  ASSERT_TRUE(Pump([&] { return At(kOk) != nullptr; }));
  EXPECT_EQ(TextAt(kCount), "80");
  Tap(kOk);
  EXPECT_EQ(answered, (std::vector<std::string>{"first"}));

  ASSERT_TRUE(Pump([&] { return At(kOk) != nullptr; }));
  EXPECT_EQ(TextAt(kCount), "5");
  Tap(kOk);
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(At("Common_Panel/Common_GetRewardUI"), nullptr);
}

}  // namespace
