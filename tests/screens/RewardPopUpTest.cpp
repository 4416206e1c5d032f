// The reward pop-up of the lobby against the local game server, as the screens open it:
// two chest openings under way at once each show their own rewards and answer their own OK;
// each card shows its reward's icon from the lobby's atlas.
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/FrameDrawer.h"
#include "engine/resources/Resources.h"
#include "lobby/LobbySystem.h"
#include "screens/InProcessScreensOnServer.h"
#include "state/RewardItem.h"
#include "support/PictureProbe.h"

namespace {

// Opens the reward pop-up through the client's cache and follows it from the single cards to the
// overview with its OK button. The callbacks made by Answer write their names into answered, which
// shows which opening was confirmed and in what order. Icons are checked by drawing frames and
// comparing colours with those of the lobby's sprite atlas, which one test swaps for a reduced
// copy and then puts back.
constexpr const char* kOk = "Common_Panel/Common_GetRewardUI/ShowAllReward/OkBtn";
constexpr const char* kCount = "Common_Panel/Common_GetRewardUI/ShowAllReward/Grid/Reward/Num";
constexpr const char* kOneIcon = "Common_Panel/Common_GetRewardUI/ShowOneReward/Reward/Icon";
constexpr const char* kNext = "Common_Panel/Common_GetRewardUI/ShowOneReward/NextBtn";
constexpr const char* kGrid = "Common_Panel/Common_GetRewardUI/ShowAllReward/Grid/";

class RewardPopUpTest : public InProcessScreensOnServer {
 protected:
  CacheCommonUiEntity::OnUiBtnClick Answer(const std::string& name) {
    // The name is captured by value because the callback runs long after Answer has returned. The
    // callback also holds the fixture, whose list it appends to.
    return CacheCommonUiEntity::OnUiBtnClick::FromFunction([this, name](bool) { answered.push_back(name); });
  }
  std::vector<std::string> answered;
};

TEST_F(RewardPopUpTest, TwoOpeningsUnderWayShowTheirOwnRewardsInTurn) {
  StartServer();
  SignInToLobby("rewarded");
  cache->ShowGetRewardPanel({{0, ItemType::Gold, 80, false}}, Answer("first"), true);
  Run(1.0f);
  // Asked for before the first pop-up was confirmed, so it has to wait its turn: the 80 must still
  // come up first, and the 5 only after the first OK.
  cache->ShowGetRewardPanel({{0, ItemType::Gold, 5, false}}, Answer("second"), true);

  ASSERT_TRUE(Pump([&] { return At(kOk) != nullptr; }));
  EXPECT_EQ(TextAt(kCount), "80");
  Tap(kOk);
  // Comparing the whole list also proves that the second callback has not run yet and that the
  // first ran just once.
  EXPECT_EQ(answered, (std::vector<std::string>{"first"}));

  ASSERT_TRUE(Pump([&] { return At(kOk) != nullptr; }));
  EXPECT_EQ(TextAt(kCount), "5");
  Tap(kOk);
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(At("Common_Panel/Common_GetRewardUI"), nullptr);
}

TEST_F(RewardPopUpTest, EachCardShowsItsRewardsIconAndASpriteTheAtlasLacksLeavesTheTemplatesPicture) {
  using picture_probe::IconColour;
  using picture_probe::SameColour;
  StartServer();
  SignInToLobby("iconic");
  std::shared_ptr<LobbySystem> lobby = Lobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->iconSpriteAtlas, nullptr);
  // Held for two uses: to put the full atlas back later and to supply the expected colours.
  const std::shared_ptr<engine::SpriteAtlas> shipped = lobby->iconSpriteAtlas;

  // A package whose icon atlas lacks the gold icon: said in the log, the card keeps its picture.
  nlohmann::json lacking = shipped->Data();
  lacking["sprites"].erase("Icon_Other_Coin");
  // The cast gives null if the descriptor yields another kind of resource, hence the check that
  // follows.
  lobby->iconSpriteAtlas = std::dynamic_pointer_cast<engine::SpriteAtlas>(
      engine::Resources::FromDescriptor(LobbySystem::kIconAtlas, lacking));
  ASSERT_NE(lobby->iconSpriteAtlas, nullptr);
  engine::LogCapture log;
  cache->ShowGetRewardPanel({{0, ItemType::Gold, 80, false}}, Answer("lacking"), false);
  ASSERT_TRUE(Pump([&] { return At(kOk) != nullptr; }));
  EXPECT_TRUE(log.Contains("Icon_Atlas has no sprite \"Icon_Other_Coin\"; Icon keeps its picture"));
  // The colour the picture has without a sprite, used again below to tell a set icon from an
  // untouched one.
  const engine::Color plain = At(std::string(kGrid) + "Reward/Icon")->GetComponent<engine::Image>()->color;
  EXPECT_TRUE(Pump([&] { return SameColour(IconColour(engine::DrawFrame(), At(std::string(kGrid) + "Reward/Icon")), plain); }));
  Tap(kOk);
  // Must be back before the next opening, which expects both sprites to be found.
  lobby->iconSpriteAtlas = shipped;

  // Gold and a laser: one card at a time, then both together, each in its icon's colour.
  cache->ShowGetRewardPanel({{0, ItemType::Gold, 80, false}, {2003, ItemType::Weapon, 1, false}}, Answer("both"), false);
  const struct {
    const char* sprite;
    // The first reward uses the grid's own Reward object and the second its copy, Reward(Clone),
    // so this table keeps the order of the rewards passed in.
    std::string all;  // its card in the overview
  } cards[] = {{"Icon_Other_Coin", std::string(kGrid) + "Reward/Icon"}, {"Icon_Weapon_Laser_01", std::string(kGrid) + "Reward(Clone)/Icon"}};
  for (const auto& card : cards) {
    ASSERT_TRUE(Pump([&] { return At(kOneIcon) != nullptr; }));
    const engine::Color wanted = picture_probe::SpriteColourOn(shipped.get(), card.sprite, At(kOneIcon));
    // If the sprite's colour equalled the plain one, the next check would pass even with the icon
    // never set.
    EXPECT_FALSE(SameColour(wanted, plain)) << card.sprite;
    // Frames are drawn until the colour fits, because the icon object found above may still show
    // the previous card.
    EXPECT_TRUE(Pump([&] { return SameColour(IconColour(engine::DrawFrame(), At(kOneIcon)), wanted); }))
        << card.sprite << ": " << IconColour(engine::DrawFrame(), At(kOneIcon)).ToString();
    // After the last card this leads on to the overview.
    Tap(kNext);
  }
  ASSERT_TRUE(Pump([&] { return At(kOk) != nullptr; }));
  for (const auto& card : cards) {
    ASSERT_NE(At(card.all), nullptr) << card.all;
    const engine::Color wanted = picture_probe::SpriteColourOn(shipped.get(), card.sprite, At(card.all));
    EXPECT_TRUE(Pump([&] { return SameColour(IconColour(engine::DrawFrame(), At(card.all)), wanted); }))
        << card.sprite << ": " << IconColour(engine::DrawFrame(), At(card.all)).ToString();
  }
  Tap(kOk);
  // Each opening answered exactly once; paging through the single cards called nothing.
  EXPECT_EQ(answered, (std::vector<std::string>{"lacking", "both"}));
}

}  // namespace
