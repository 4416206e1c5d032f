// A whole fight of the sample quick-match level against the local server: the
// player signs in through the login screen, the level loads the battle scene,
// the slingshot is dragged through the input injection, both cars fight on
// their AI in real physics until one camp is out, the result goes to the server
// through the network system and its reply leads back to the lobby. The same
// fight run twice ends on the same step with the same result and the same hash
// of the cars' final poses and hit points.
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "../vehicle/VehicleTestSupport.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "LocalServerFight.h"
#include "SlingshotPull.h"
#include "battle/RoomVehicleEntity.h"
#include "vehicle/BodyView.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "framework/core/ClientSettings.h"
#include "lobby/LobbySystem.h"
#include "support/NetSystemTest.h"
#include "support/ServerProcess.h"
#include "screens/LoginUISystem.h"
#include "tables/family/ZmTableFamily.h"

namespace battle_test {
namespace {

class OfflineFightTest : public LocalServerFight {
 protected:
  void SetUp() override {
    LocalServerFight::SetUp();
    NetSystem::SetSendObserver([this](std::uint16_t id, const google::protobuf::MessageLite& msg) {
      if (id == 1402) results.push_back(static_cast<const Msg::CS_BATTLE_RESULT_MSG_1402&>(msg));
    });
  }

  // FNV-1a over the bytes of each car's body pose and its hit points: any drift shows.
  static std::uint64_t StateHash(const BattleSystem& battle) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (const auto& car : battle.RoomVehicleEntities()) {
      const float hp = static_cast<float>(car->m_EntityProperty->Hp());
      mix(&hp, sizeof hp);
      if (!car->bodyView) continue;
      const engine::Vector3 p = car->bodyView->transform().Position();
      const engine::Quaternion q = car->bodyView->transform().Rotation();
      const float pose[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
      mix(pose, sizeof pose);
    }
    return hash;
  }

  // One fight of level 1001 from the runner's start to the server's reply and back to the lobby;
  // its end state as text (steps to the end, result, each car's hit points and the state hash).
  std::string Fight() {
    BattleSystem::bornSeed = 5;
    const std::size_t resultsBefore = results.size();
    auto myCar = gm->CacheSystem()->GetBattleCar();
    auto enemyCar = gm->LogicSystem()->CreateServerCar(vehicle_test::SampleServerCar(78));
    EXPECT_TRUE(myCar && myCar->bodyData);
    auto runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{1001, myCar, enemyCar});
    // The scene loads; the server numbers the fight before the intro runs.
    EXPECT_TRUE(AwaitServer([&] { return runner->battleSystem && runner->battleSystem->serverBattleId > 0; }));
    std::shared_ptr<BattleSystem> battle = runner->battleSystem;
    if (!battle) return "no fight";
    EXPECT_TRUE(StepUntil([&] { return battle->status == BattleSystem::Status::Ready; }, 500));

    // The launch: a pull straight down from the knob, released.
    PullStraightDown(kStep);
    EXPECT_TRUE(StepUntil([&] { return battle->status == BattleSystem::Status::InGame; }, 500));
    EXPECT_TRUE(runner->isSlingShotFinish);

    int steps = 0;
    EXPECT_TRUE(StepUntil(
        [&] {
          ++steps;
          return results.size() > resultsBefore;
        },
        60 * 50 * 4));
    std::ostringstream state;
    state << "steps " << steps << " win " << battle->_isWin;
    for (const auto& car : battle->RoomVehicleEntities()) state << " | hp " << car->m_EntityProperty->Hp();
    state << " | hash " << std::hex << StateHash(*battle);
    if (results.size() > resultsBefore) {
      EXPECT_EQ(results.back().battleid(), battle->serverBattleId);
      EXPECT_EQ(results.back().battletype(), 1);
      EXPECT_EQ(results.back().winstate(), battle->_isWin ? 1 : 0);
    }
    // The reply accepts the result; the confirm of the result panel leads to the lobby.
    EXPECT_TRUE(AwaitServer([&] { return battle->gameResult != nullptr; }));
    if (battle->gameResult) {
      EXPECT_EQ(battle->gameResult->checkstate(), 1);
    }
    battle->EndBattle();
    EXPECT_TRUE(AwaitServer([&] { return Has("LobbySystem") && !Has("BattleSystem"); }));
    EXPECT_FALSE(Has("BattlefieldControlSystem"));
    return state.str();
  }

  std::vector<Msg::CS_BATTLE_RESULT_MSG_1402> results;
};

TEST_F(OfflineFightTest, TheSampleLevelIsFoughtToAResultTheServerAcceptsTheSameWayTwice) {
  SignIn("pilot");
  const std::string first = Fight();
  ASSERT_EQ(results.size(), 1u);
  const std::string second = Fight();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(results[0].winstate(), results[1].winstate());
}

}  // namespace
}  // namespace battle_test
