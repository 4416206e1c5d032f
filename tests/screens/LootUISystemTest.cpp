// The loot screen against the local game server, with the starting chests (slot 1 locked,
// slot 2 unlocking, slot 3 unlocked under a crown) and a second crown not yet in use. Taps and
// drags go through the input injection at the objects' screen positions.
#include <cmath>
#include <fstream>

#include "engine/core/World.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Render.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "vehicle/BodyComponent.h"
#include "net/Messages.h"
#include "state/TimeEntity.h"
#include "screens/LootUISystem.h"
#include "screens/LootUIView.h"
#include "support/CommonPanel.h"
#include "support/PictureProbe.h"
#include "screens/InProcessScreensOnServer.h"

namespace {

std::string Slot(int index) { return "Loot_Panel/Anchor/B/BParentTrans/B0" + std::to_string(index); }
constexpr const char* kMachine = "Loot/lootParentTrans/Canvas/";
constexpr const char* kYes = "Common_Panel/Common_ConfirmUI/Btns/YesBtn";
constexpr const char* kNo = "Common_Panel/Common_ConfirmUI/Btns/NoBtn";

class LootUISystemTest : public InProcessScreensOnServer {
 protected:
  /// The server's tables.
  virtual std::filesystem::path Tables() { return SourceTables(); }

  void SetUp() override {
    InProcessScreensOnServer::SetUp();
    StartServer(Tables());
    SignInToLobby("looter");
    // A new player holds a crown not in use and chests without one: the lobby opens this screen.
    loot = gm->GetSystem<LootUISystem>();
    ASSERT_NE(loot, nullptr);
    ASSERT_TRUE(loot->Panel()->ActiveSelf());
    ASSERT_NE(engine::World::FindByName("Loot"), nullptr);
    Run(0.5f);  // the camera reaches the chest machine
    engine::Engine::Frame(kStep);
  }

  // A drag with the pointer held down over a few frames, as a finger does it; the finger stays
  // down at the end unless it is lifted.
  void DragScreen(engine::Vector2 from, engine::Vector2 to, bool lift = true) {
    engine::Input::MouseDown(from);
    engine::Engine::Frame(kStep);
    for (int i = 1; i <= 6; ++i) {
      engine::Input::MouseMove(from + (to - from) * (i / 6.0f));
      engine::Engine::Frame(kStep);
    }
    if (!lift) return;
    engine::Input::MouseUp(to);
    engine::Engine::Frame(kStep);
  }
  void Drag(const std::string& from, const std::string& to) {
    ASSERT_NE(At(from), nullptr) << from;
    ASSERT_NE(At(to), nullptr) << to;
    DragScreen(FingerOn(At(from)), FingerOn(At(to), At(from)));
  }
  engine::Vector2 CoinSlotOnScreen() {
    const engine::Vector3 p = cache->Camera3D()->WorldToScreenPoint(loot->View()->ChestDropPoint());
    return FingerLift({p.x, p.y});
  }
  bool Confirming(const std::string& text) {
    return testing_support::CommonPanelText("Common_ConfirmUI/Info") == text && At(kYes) != nullptr;
  }
  // Drags the waiting crown onto slot 1 and confirms; the slots are then drawn afresh.
  void PlaceCrownOnFirstSlot() {
    Drag(std::string(kMachine) + "UseCrownContainer/CrownButton", Slot(0));
    Tap(kYes);
    ASSERT_TRUE(Pump([&] { return cache->GetMyCrownWithNotUse() == nullptr; }));
    loot->InitSelectChestStatue();
  }
  ChestStatus StatusAt(int position) {
    auto chest = cache->GetMyChestByPosition(position);
    return chest ? chest->Status : static_cast<ChestStatus>(0);
  }
  // The server's accepted unlock of the chest, naming the position.
  Msg::SC_RETURN_UNLOCK_MSG_2502 UnlockReply(const MyChest& unlocked, int position) {
    Msg::SC_RETURN_UNLOCK_MSG_2502 reply;
    reply.set_issucess(true);
    Msg::ROLE_CHEST_INFO& chest = *reply.mutable_chest();
    chest.set_chestprimaryid(unlocked.ChestPrimaryId);
    chest.set_chesttemplateid(unlocked.ChestTemplateId);
    chest.set_pisiton(position);
    chest.set_state(static_cast<int>(ChestStatus::Unlocking));
    chest.set_openingmills(cache->OffsetTime + TimeEntity::NowTimeStamp() + 3600000);
    chest.set_crownprimaryid(-1);
    return reply;
  }

  std::shared_ptr<LootUISystem> loot;
};

TEST_F(LootUISystemTest, ACrownFirstThenAFreeOpeningThroughTheCoinSlotAndAnUnlock) {
  ASSERT_NE(cache->GetMyCrownWithNotUse(), nullptr);
  EXPECT_EQ(loot->nowSelectedIndex, -1);  // nothing chosen while a crown waits
  EXPECT_NE(At(std::string(kMachine) + "UseCrownContainer"), nullptr);
  EXPECT_EQ(TextAt("Loot_Panel/Anchor/T/Title/Image_TreasureMessage_money/Text_money_num"), std::to_string(cache->User.gold));
  for (int i = 0; i < 3; ++i) EXPECT_NE(loot->View()->ChestModel(i), nullptr) << i;
  EXPECT_EQ(loot->View()->ChestModel(3), nullptr);

  // Every chest action answers only with the crown question.
  Tap(Slot(2));
  EXPECT_TRUE(Confirming(LootUIView::kCrownFirstConfirm));
  Tap(kNo);
  DragScreen(FingerOn(At(Slot(2))), CoinSlotOnScreen());
  EXPECT_EQ(SentCount(1502), 0);
  Tap(kNo);

  // The crown dragged onto slot 1, confirmed: the server puts it there.
  Drag(std::string(kMachine) + "UseCrownContainer/CrownButton", Slot(0));
  ASSERT_TRUE(Confirming(LootUIView::kUseCrownConfirm));
  Tap(kYes);
  EXPECT_EQ(SentCount(1503), 1);
  ASSERT_TRUE(Pump([&] { return cache->GetMyCrownWithNotUse() == nullptr; }));
  EXPECT_NE(cache->GetMyChestByPosition(1)->CrownPrimaryId, -1);
  EXPECT_EQ(loot->View()->DragCrown(), nullptr);
  // The most advanced chest is chosen now: the unlocked one.
  Run(0.1f);
  loot->InitSelectChestStatue();
  EXPECT_EQ(loot->nowSelectedIndex, 2);
  EXPECT_NE(At(std::string(kMachine) + "UnlockContainer"), nullptr);

  // A drop beside the slot puts the coin back; a drop on the slot opens it for free.
  const engine::Vector2 slot = CoinSlotOnScreen();
  ASSERT_GT(slot.x, 0);
  ASSERT_LT(slot.x, 1136);
  ASSERT_GT(slot.y, 0);
  ASSERT_LT(slot.y, 640);
  DragScreen(FingerOn(At(Slot(2))), slot + engine::Vector2{120, 0});
  EXPECT_EQ(SentCount(1502), 0);
  EXPECT_EQ(loot->View()->DragChest(), nullptr);
  EXPECT_TRUE(loot->View()->ChestModel(2)->ActiveSelf());
  const int gold = cache->User.gold;
  DragScreen(FingerOn(At(Slot(2))), slot);
  EXPECT_EQ(SentCount(1502), 1);
  ASSERT_TRUE(Pump([&] { return At("Common_Panel/Common_GetRewardUI") != nullptr; }));
  EXPECT_EQ(cache->GetMyChestByPosition(3), nullptr);
  while (At("Common_Panel/Common_GetRewardUI/ShowOneReward/SkipBtn")) Tap("Common_Panel/Common_GetRewardUI/ShowOneReward/SkipBtn");
  Run(4.0f);  // past the opening's click block
  Tap("Common_Panel/Common_GetRewardUI/ShowAllReward/OkBtn");
  EXPECT_EQ(At("Common_Panel/Common_GetRewardUI"), nullptr);
  EXPECT_GE(cache->User.gold, gold);
  EXPECT_EQ(loot->View()->ChestModel(2), nullptr);
  EXPECT_NE(loot->nowSelectedIndex, 2);

  // Unlocking the locked chest of slot 1 while slot 2 still unlocks: the server says no, and
  // nothing changes.
  Run(0.6f);
  if (loot->nowSelectedIndex != 0) Tap(Slot(0));
  ASSERT_EQ(loot->nowSelectedIndex, 0);
  EXPECT_NE(At(std::string(kMachine) + "LockContainer"), nullptr);
  engine::LogCapture cap;
  Tap(std::string(kMachine) + "LockContainer/OpenButton");
  EXPECT_EQ(SentCount(1500), 1);
  ASSERT_TRUE(Pump([&] { return cap.Contains("HandleSC_RETURN_UNLOCK_MSG_2502"); }));
  EXPECT_EQ(StatusAt(1), ChestStatus::Locked);

  // Leaving with no crown waiting: back to the main screen.
  Tap("Loot_Panel/Anchor/T/Title/Button_Return_L");
  EXPECT_FALSE(loot->Panel()->ActiveSelf());
}

TEST_F(LootUISystemTest, LeavingGivesUpTheWaitingCrownAfterAskingAndAReplyIsStoredAtItsOwnSlot) {
  Tap("Loot_Panel/Anchor/T/Title/Button_Return_L");
  ASSERT_TRUE(Confirming(LootUIView::kAbandonConfirm));
  Tap(kYes);
  EXPECT_EQ(SentCount(1504), 1);
  ASSERT_TRUE(Pump([&] { return cache->GetMyCrownWithNotUse() == nullptr; }));
  // No crown waits any more: the screen closes (to the main screen).
  EXPECT_FALSE(loot->Panel()->ActiveSelf());

  // Shown again: the unlock of slot 1 is asked for and slot 3 chosen before the reply, which
  // lands in the slot it names.
  gm->ShowUISystem<LootUISystem>(engine::Values{LootUISystem::EnterType::FromLobby});
  Run(0.6f);
  if (loot->nowSelectedIndex != 0) Tap(Slot(0));
  ASSERT_EQ(loot->nowSelectedIndex, 0);
  const auto locked = cache->GetMyChestByPosition(1);
  Run(0.6f);
  Tap(Slot(2));
  EXPECT_EQ(loot->nowSelectedIndex, 2);
  Receive(UnlockReply(*locked, 1));
  engine::Engine::Frame(kStep);
  EXPECT_EQ(StatusAt(1), ChestStatus::Unlocking);
  EXPECT_EQ(StatusAt(3), ChestStatus::Unlocked);
  EXPECT_EQ(loot->nowSelectedChest, cache->GetMyChestByPosition(3));
}

TEST_F(LootUISystemTest, ASecondOpeningWaitsForTheFirstReply) {
  PlaceCrownOnFirstSlot();
  ASSERT_TRUE(server->Pause());
  DragScreen(FingerOn(At(Slot(2))), CoinSlotOnScreen());
  ASSERT_EQ(SentCount(1502), 1);
  EXPECT_TRUE(loot->IsOpening());
  // The unlocking chest for diamonds: refused while the first reply is out.
  Run(0.6f);
  Tap(Slot(1));
  ASSERT_EQ(loot->nowSelectedIndex, 1);
  Tap(std::string(kMachine) + "UnlockingContainer/UnlockByDiamondButton");
  EXPECT_EQ(SentCount(1502), 1);
  ASSERT_TRUE(server->Resume());
  ASSERT_TRUE(Pump([&] { return !loot->IsOpening(); }));
  // Only the chest asked for is gone.
  EXPECT_EQ(cache->GetMyChestByPosition(3), nullptr);
  EXPECT_NE(cache->GetMyChestByPosition(2), nullptr);
}

// Return while the opening's reply is out stays on the screen, as the other chest actions do;
// the opening then plays here, and the main screen reached afterwards looks at its car.
TEST_F(LootUISystemTest, ReturnWaitsForTheOpeningAndTheMainScreenThenShowsItsCar) {
  PlaceCrownOnFirstSlot();
  ASSERT_TRUE(server->Pause());
  DragScreen(FingerOn(At(Slot(2))), CoinSlotOnScreen());
  ASSERT_EQ(SentCount(1502), 1);
  engine::LogCapture cap;
  Tap("Loot_Panel/Anchor/T/Title/Button_Return_L");
  ASSERT_TRUE(loot->Panel()->ActiveSelf()) << "left while the opening waited";
  EXPECT_TRUE(cap.Contains("OnReturnBtnClick: an opening is waiting for its reply; the screen stays"));
  EXPECT_TRUE(testing_support::ABlockerIsShown());
  ASSERT_TRUE(server->Resume());

  ASSERT_TRUE(Pump([&] { return At("Common_Panel/Common_GetRewardUI") != nullptr; }));
  EXPECT_EQ(cache->GetMyChestByPosition(3), nullptr);
  while (At("Common_Panel/Common_GetRewardUI/ShowOneReward/SkipBtn")) Tap("Common_Panel/Common_GetRewardUI/ShowOneReward/SkipBtn");
  Run(4.0f);  // past the opening's click block
  Tap("Common_Panel/Common_GetRewardUI/ShowAllReward/OkBtn");
  ASSERT_EQ(At("Common_Panel/Common_GetRewardUI"), nullptr);
  Run(0.6f);
  Tap("Loot_Panel/Anchor/T/Title/Button_Return_L");
  ASSERT_FALSE(loot->Panel()->ActiveSelf());
  ASSERT_NE(At("Main_Panel"), nullptr);

  engine::Camera* camera = cache->Camera3D();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(Pump([&] {
    return (camera->gameObject()->transform().Position() - ClientConstData::MainCameraPos).Magnitude() < 0.05f;
  })) << "the camera stands at " << camera->gameObject()->transform().Position().ToString();
  auto car = gm->GetSystem<LobbySystem>()->GetCurrentShowCar();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->m_BodyComponent);
  EXPECT_TRUE(Pump([&] {
    return picture_probe::DrawnWhereSeen(engine::DrawFrame(), *camera,
                                         car->m_BodyComponent->Installed().m_ComponentMeshRoot.Get());
  })) << "the main screen's car is not drawn";
}

TEST_F(LootUISystemTest, TheSelectedUnlockingChestTurnsUnlockedWithinASecondOfItsEnd) {
  PlaceCrownOnFirstSlot();
  Run(0.6f);
  Tap(Slot(1));
  ASSERT_EQ(loot->nowSelectedIndex, 1);
  EXPECT_NE(At(std::string(kMachine) + "UnlockingContainer"), nullptr);
  const std::string cost = TextAt(std::string(kMachine) + "UnlockingContainer/UnlockByDiamondButton/Text");
  EXPECT_EQ(cost, std::to_string(cache->GetMyChestByPosition(2)->OpenCost()));
  // The countdown is near its end (in server time): the screen sees it end on its own.
  auto chest = cache->GetMyChestByPosition(2);
  chest->UnlockingTimestamp(TimeEntity::NowTimeStamp() - cache->OffsetTime + 300);
  ASSERT_TRUE(Pump([&] { return StatusAt(2) == ChestStatus::Unlocked; }));
  EXPECT_EQ(StatusAt(2), ChestStatus::Unlocked);
  EXPECT_NE(At(std::string(kMachine) + "UnlockContainer"), nullptr);
  EXPECT_EQ(At(std::string(kMachine) + "UnlockingContainer"), nullptr);
  EXPECT_NE(At(Slot(1) + "/BSocket/BPos/unlocked"), nullptr);
}

TEST_F(LootUISystemTest, AfterAQuickMatchLeavingAsksForTheNextMatchAndClosesWhenItIsFound) {
  gm->HideUISystem<LootUISystem>();
  gm->ShowUISystem<LootUISystem>(engine::Values{LootUISystem::EnterType::FromQuickMatch});
  Tap("Loot_Panel/Anchor/T/Title/Button_Return_L");
  ASSERT_TRUE(Confirming(LootUIView::kAbandonConfirm));
  // The panel's state is taken as the request leaves: the reply may come back within that same frame.
  bool shownAtRequest = false;
  NetSystem::SetSendObserver([&](std::uint16_t id, const google::protobuf::MessageLite& msg) {
    sent.push_back({id, msg.GetTypeName()});
    if (id == 1400) shownAtRequest = loot->Panel()->ActiveSelf();
  });
  Tap(kYes);
  ASSERT_TRUE(Pump([&] { return SentCount(1400) == 1; }));
  EXPECT_TRUE(shownAtRequest);  // up until the match is found
  ASSERT_TRUE(Pump([&] { return !loot->Panel()->ActiveSelf(); }));
  EXPECT_EQ(cache->GetMyCrownWithNotUse(), nullptr);
}

TEST_F(LootUISystemTest, TheDraggedCrownIsACopyOfItsIconDrawnUnderTheFinger) {
  const std::string button = std::string(kMachine) + "UseCrownContainer/CrownButton";
  engine::GameObject* icon = At(button + "/CrownIcon");
  ASSERT_NE(icon, nullptr);
  const engine::Image* picture = nullptr;
  for (engine::Transform* child : icon->transform().Children())
    if (child->gameObject()->ActiveSelf()) picture = child->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(picture, nullptr) << "the waiting crown shows no picture";
  auto drawnAs = [](engine::Color seen, engine::Color wanted) {
    return std::abs(seen.r - wanted.r) < 0.05f && std::abs(seen.g - wanted.g) < 0.05f &&
           std::abs(seen.b - wanted.b) < 0.05f;
  };
  const engine::Vector2 from = FingerOn(At(button));
  const engine::Vector2 to = from + engine::Vector2{-200, -60};
  ASSERT_FALSE(drawnAs(engine::DrawFrame().At(to), picture->color));

  DragScreen(from, to, /*lift=*/false);
  engine::GameObject* copy = loot->View()->DragCrown();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_TRUE(drawnAs(engine::DrawFrame().At(to), picture->color)) << "nothing of the crown is drawn under the finger";

  // Let go beside every chest: the copy goes and the icon is back on its button.
  engine::Input::MouseUp(to);
  engine::Engine::Frame(kStep);
  EXPECT_EQ(loot->View()->DragCrown(), nullptr);
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_EQ(SentCount(1503), 0);
}

TEST_F(LootUISystemTest, AnUnlockReplyFoundByItsChestIdRefreshesTheSelectedChest) {
  PlaceCrownOnFirstSlot();
  Run(0.6f);
  if (loot->nowSelectedIndex != 0) Tap(Slot(0));
  ASSERT_EQ(loot->nowSelectedIndex, 0);
  ASSERT_NE(At(std::string(kMachine) + "LockContainer"), nullptr);
  // A reply naming no slot is stored at the slot that holds its chest.
  Receive(UnlockReply(*cache->GetMyChestByPosition(1), 9));
  engine::Engine::Frame(kStep);
  ASSERT_EQ(StatusAt(1), ChestStatus::Unlocking);
  EXPECT_EQ(loot->nowSelectedChest, cache->GetMyChestByPosition(1));
  EXPECT_NE(At(std::string(kMachine) + "UnlockingContainer"), nullptr);
  EXPECT_EQ(At(std::string(kMachine) + "LockContainer"), nullptr);
}

// The server's tables with the silver chest, the one a new player has unlocking in slot 2,
// unlocking in Seconds.
template <int Seconds>
class LootWithSilverChestOf : public LootUISystemTest {
 protected:
  std::filesystem::path Tables() override {
    const std::filesystem::path dir = CopyTables();
    std::ifstream in(dir / "ChestGet.tsv");
    std::string text, line;
    while (std::getline(in, line)) {
      if (line.rfind("2\t2\t", 0) == 0) {
        const std::size_t at = line.find("\t10800\t");
        if (at != std::string::npos) line.replace(at, 7, "\t" + std::to_string(Seconds) + "\t");
      }
      text += line + "\n";
    }
    in.close();
    std::ofstream(dir / "ChestGet.tsv") << text;
    return dir;
  }
};

// Five minutes left: 50 of the new player's 100 diamonds.
using LootPaidOpeningTest = LootWithSilverChestOf<300>;

TEST_F(LootPaidOpeningTest, TheMachinesDiamondButtonOpensTheUnlockingChest) {
  PlaceCrownOnFirstSlot();
  Run(0.6f);
  Tap(Slot(1));
  ASSERT_EQ(loot->nowSelectedIndex, 1);
  const int cost = cache->GetMyChestByPosition(2)->OpenCost();
  EXPECT_EQ(TextAt(std::string(kMachine) + "UnlockingContainer/UnlockByDiamondButton/Text"), std::to_string(cost));
  const int diamonds = cache->User.diamond;
  ASSERT_GT(cost, 0);
  ASSERT_LE(cost, diamonds);
  // The skip button is in reach as well; it only answers the crown question, which is settled.
  Tap(std::string(kMachine) + "UnlockingContainer/SkipButton");
  EXPECT_EQ(At(kYes), nullptr);
  Run(0.6f);

  Tap(std::string(kMachine) + "UnlockingContainer/UnlockByDiamondButton");
  EXPECT_EQ(SentCount(1502), 1);
  ASSERT_TRUE(Pump([&] { return At("Common_Panel/Common_GetRewardUI") != nullptr; }));
  EXPECT_EQ(cache->GetMyChestByPosition(2), nullptr);
  EXPECT_NE(cache->GetMyChestByPosition(3), nullptr);
  // The coin went into the machine from the chosen slot.
  EXPECT_EQ(loot->View()->ChestModel(1), nullptr);
  EXPECT_NE(loot->View()->ChestModel(2), nullptr);
  EXPECT_TRUE(Pump([&] { return cache->User.diamond == diamonds - cost; })) << cache->User.diamond;
}

// Unlocked two seconds after the role is made.
using LootTwoUnlockedTest = LootWithSilverChestOf<2>;

TEST_F(LootTwoUnlockedTest, WhileAnOpeningWaitsTheOtherChestsStayAndTheOpeningKeepsToItsSlot) {
  PlaceCrownOnFirstSlot();
  Run(0.6f);
  Tap(Slot(1));  // its countdown runs out on the screen
  ASSERT_TRUE(Pump([&] { return StatusAt(2) == ChestStatus::Unlocked && loot->View()->ChestModel(1); }));
  Run(0.6f);

  ASSERT_TRUE(server->Pause());
  DragScreen(FingerOn(At(Slot(2))), CoinSlotOnScreen());
  ASSERT_EQ(SentCount(1502), 1);
  engine::GameObject* waiting = loot->View()->DragChest();
  ASSERT_NE(waiting, nullptr);

  // The other unlocked chest dragged to the slot: it stays, and the waiting coin stays too.
  DragScreen(FingerOn(At(Slot(1))), CoinSlotOnScreen());
  EXPECT_EQ(SentCount(1502), 1);
  EXPECT_EQ(loot->View()->DragChest(), waiting);
  ASSERT_NE(loot->View()->ChestModel(1), nullptr);
  EXPECT_TRUE(loot->View()->ChestModel(1)->ActiveSelf());
  // No unlock either.
  Run(1.1f);  // past the short block of the refusal
  Tap(Slot(0));
  ASSERT_EQ(loot->nowSelectedIndex, 0);
  Tap(std::string(kMachine) + "LockContainer/OpenButton");
  EXPECT_EQ(SentCount(1500), 0);

  ASSERT_TRUE(server->Resume());
  ASSERT_TRUE(Pump([&] { return loot->View()->ChestModel(2) == nullptr; })) << "slot 3's coin never went in";
  EXPECT_NE(loot->View()->ChestModel(1), nullptr);
  EXPECT_EQ(cache->GetMyChestByPosition(3), nullptr);
  EXPECT_NE(cache->GetMyChestByPosition(2), nullptr);
}

}  // namespace
