// The chest screen as a new player first sees it, probed in the drawn picture: the chest
// machine stands clear of the four chest slots, the money and diamond counters carry their
// icons, and the diamond price of an unlocking chest shows the diamond beside it.
#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Render.h"
#include "engine/ui/UiScreen.h"
#include "lobby/LobbySystem.h"
#include "screens/LootUISystem.h"
#include "screens/InProcessScreensOnServer.h"
#include "support/Finger.h"
#include "support/PictureProbe.h"

namespace {

using picture_probe::Overlap;
using picture_probe::Show;

std::string Slot(int index) { return "Loot_Panel/Anchor/B/BParentTrans/B0" + std::to_string(index); }
constexpr const char* kMachine = "lootParentTrans/parentPos/E_Lobby_02_Building_09";
constexpr const char* kCanvas = "Loot/lootParentTrans/Canvas/";

class ChestMachinePictureTest : public InProcessScreensOnServer {
 protected:
  void SetUp() override {
    InProcessScreensOnServer::SetUp();
    StartServer(SourceTables());
    SignInToLobby("onlooker");
    // A new player holds a crown not in use: the lobby opens the chest screen.
    ASSERT_TRUE(Pump([&] {
      auto loot = gm->GetSystem<LootUISystem>();
      return loot && loot->Panel()->ActiveSelf();
    }));
    Run(0.8f);  // the camera reaches the chest machine
  }

  // The screen rectangle (pixels from the bottom-left) of a box renderer's unit cube.
  static engine::Rect ProjectedBox(const engine::GameObject* box, const engine::Camera& camera) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const engine::Vector3 s = camera.WorldToScreenPoint(box->transform().TransformPoint({x, y, z}));
          x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  const engine::SpriteAtlas* Atlas() const { return gm->GetSystem<LobbySystem>()->iconSpriteAtlas.get(); }
};

TEST_F(ChestMachinePictureTest, TheMachineStandsClearOfTheChestSlotsAndIsDrawnWhereItStands) {
  engine::GameObject* stage = engine::World::FindByName("Loot");
  ASSERT_NE(stage, nullptr);
  engine::GameObject* machine = stage->Find(kMachine);
  ASSERT_NE(machine, nullptr);
  engine::Camera* camera = cache->Camera3D();
  ASSERT_NE(camera, nullptr);
  const engine::Rect box = ProjectedBox(machine, *camera);
  const engine::Rect screen{0, 0, static_cast<float>(engine::Device::ScreenWidth()),
                            static_cast<float>(engine::Device::ScreenHeight())};
  EXPECT_TRUE(screen.Contains({box.x, box.y}) && screen.Contains({box.xMax() - 1, box.y + box.height - 1}))
      << "the machine " << Show(box) << " leaves the screen";
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(At(Slot(i)), nullptr) << Slot(i);
    const engine::Rect slot = engine::ScreenRectOf(At(Slot(i)));
    EXPECT_FALSE(Overlap(box, slot)) << "the machine " << Show(box) << " lies over " << Slot(i) << " " << Show(slot);
  }
  // Its colour shows at its middle, where no panel lies over it.
  const engine::Picture picture = engine::DrawFrame();
  const engine::Vector2 middle{box.x + box.width * 0.5f, static_cast<float>(picture.Height()) - (box.y + box.height * 0.5f)};
  EXPECT_TRUE(picture_probe::FoundAround(picture, middle, 10, picture_probe::ColourOf(machine)))
      << "no machine colour around " << middle.ToString();
}

TEST_F(ChestMachinePictureTest, CountersAndTheDiamondPriceCarryTheirIcons) {
  const struct {
    std::string icon;
    const char* sprite;
  } counters[] = {{"Loot_Panel/Anchor/T/Title/Image_TreasureMessage_money/Icon", "Icon_Other_Coin"},
                  {"Loot_Panel/Anchor/T/Title/Image_TreasureMessage_diamond/Icon", "Icon_Other_Diamond"}};
  engine::Picture picture = engine::DrawFrame();
  for (const auto& c : counters) {
    ASSERT_NE(At(c.icon), nullptr) << c.icon;
    picture_probe::ExpectIcon(picture, Atlas(), c.sprite, At(c.icon));
  }

  // A finger drags the crown onto the first chest; then the unlocking chest of slot 2 shows its price.
  const std::string crown = std::string(kCanvas) + "UseCrownContainer/CrownButton";
  ASSERT_NE(At(crown), nullptr);
  const engine::Vector2 from = FingerOn(At(crown)), to = FingerOn(At(Slot(0)), At(crown));
  engine::Input::MouseDown(from);
  engine::Engine::Frame(kStep);
  for (int i = 1; i <= 6; ++i) {
    engine::Input::MouseMove(from + (to - from) * (i / 6.0f));
    engine::Engine::Frame(kStep);
  }
  engine::Input::MouseUp(to);
  engine::Engine::Frame(kStep);
  const std::string yes = "Common_Panel/Common_ConfirmUI/Btns/YesBtn";
  ASSERT_TRUE(Pump([&] { return At(yes) != nullptr; }));
  Tap(yes);
  ASSERT_TRUE(Pump([&] { return cache->GetMyCrownWithNotUse() == nullptr; }));
  Run(0.5f);
  Tap(Slot(1));
  const std::string price = std::string(kCanvas) + "UnlockingContainer/UnlockByDiamondButton/";
  ASSERT_TRUE(Pump([&] { return At(price + "Icon") != nullptr && !TextAt(price + "Text").empty(); }));
  Run(0.5f);
  picture = engine::DrawFrame();
  picture_probe::ExpectIcon(picture, Atlas(), "Icon_Other_Diamond", At(price + "Icon"), At(price + "Text"));
}

}  // namespace
