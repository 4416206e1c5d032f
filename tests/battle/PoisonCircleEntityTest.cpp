// The shrinking zone over a real fight in the arena: the warning and the
// drawing on the 3D camera's holographic effect, the damage radius following
// the physics steps with one test per gap, a car without a body skipped, the
// end of the fight stopping the damage and freezing the zone object, and rows
// that do not hold what the zone needs.
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/AITestSupport.h"
#include "battle/HolographicEffect.h"
#include "battle/PoisonCircleEntity.h"
#include "engine/resources/Resources.h"
#include "framework/tween/ZmTweenScale.h"

namespace battle_test {
namespace {

using Status = BattleSystem::Status;

/// A NarrowDown row: shrink 10 s, gap 1 s, warning 2 s, damage radius 20, calculation 901, drawn
/// radius 30 to 0, shading 1 to 0.3, end scale 0.1.
Copy_Behavior ZoneRow() {
  Copy_Behavior row{};
  row.id = 17;
  row.fubenID = 1001;
  row.behaviorGroupID = 105;
  row.behaviorLogicID = 18;
  row.behaviorArg0 = "10";
  row.behaviorArg8 = "901";
  row.behaviorArg9 = "1";
  row.behaviorArg10 = "2";
  row.behaviorArg11 = "-1";
  row.behaviorArg12 = "Prefabs/Places/PoisonCircle";
  row.behaviorArg13 = "20";
  row.behaviorArg14 = "1";
  row.behaviorArg15 = "0.3";
  row.behaviorArg16 = "30";
  row.behaviorArg17 = "0";
  row.behaviorArg18 = "0.1";
  return row;
}

class PoisonCircleEntityTest : public ai_test::ArenaTest {
 protected:
  static constexpr int kStepsPerSecond = 50;

  void SetUp() override {
    ArenaTest::SetUp();
    // The player 13 m south of the centre, the enemy 5 m north.
    me = Place(RoomVehicleEntity::CampType::Me, 0, -13);
    enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 5, 78);
    nlohmann::json camera = {
        {"name", "Main Camera"},
        {"tag", "3DCamera"},
        {"components",
         {{{"kind", "Camera"}},
          {{"kind", "HolographicEffect"},
           {"worldRenderShader", "Shaders/Holographic/WorldRender"},
           {"effectShader", "Shaders/Holographic/Effect"}}}}};
    holo = engine::Resources::BuildObject(camera, nullptr, "test")->GetComponent<HolographicEffect>();
    ASSERT_TRUE(holo && holo->m_IsInitialized);
    Steps(10);  // the cars settle on their wheels
    battle->status = Status::InGame;
  }

  /// Runs the fight step by step for seconds; for each car, the whole seconds since the shrink
  /// began at which it lost hit points (the shrink's start found by the zone's phase).
  std::map<const RoomVehicleEntity*, std::vector<int>> HurtSeconds(float seconds) {
    std::map<const RoomVehicleEntity*, std::vector<int>> hurt;
    std::map<const RoomVehicleEntity*, std::int32_t> hp;
    for (const auto& car : battle->_roomVehicleEntities)
      if (car->m_EntityProperty) hp[car.get()] = car->m_EntityProperty->Hp();
    for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
      Steps(1);
      ++step;
      if (shrinkStep < 0 && zone() && zone()->_step >= 2) shrinkStep = step;
      for (auto& [car, last] : hp) {
        const std::int32_t now = car->m_EntityProperty->Hp();
        if (now < last) {
          EXPECT_EQ((step - shrinkStep) % kStepsPerSecond, 0) << "a test between two gaps at step " << step;
          hurt[car].push_back((step - shrinkStep) / kStepsPerSecond);
        }
        last = now;
      }
    }
    return hurt;
  }
  PoisonCircleEntity* zone() const { return battle->_poisonCircleEntity.get(); }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }

  std::shared_ptr<RoomVehicleEntity> me, enemy;
  HolographicEffect* holo = nullptr;
  int step = 0, shrinkStep = -1;
};

TEST_F(PoisonCircleEntityTest, TheDamageRadiusShrinksWithThePhysicsStepsAndHitsOutsideCarsAtEachGap) {
  auto bodyless = BattleCar(vehicle_test::ServerCar(0, {}, {}, {}, 79), RoomVehicleEntity::CampType::Enemy);
  ASSERT_FALSE(bodyless->bodyView.Get());
  battle->PoisonCircleComing(ZoneRow());
  ASSERT_TRUE(zone());
  EXPECT_EQ(zone()->_step, 1);
  EXPECT_TRUE(holo->m_IsScaning);

  // The warning: the shading fades from 1 toward 0.3 over 2 s of scaled time.
  HurtSeconds(1);
  EXPECT_NEAR(holo->m_ShadowAlpha, 0.65f, 0.01f);
  EXPECT_EQ(zone()->_step, 1);

  // r = 20 - 2 s: the player (13 m) is outside from the test at 4 s, the enemy (5 m) from 8 s;
  // after 10 s r is 0 and then negative, so both stay outside. None at the shrink's start.
  auto hurt = HurtSeconds(1 + 12.5f);
  EXPECT_EQ(hurt[me.get()], Range(4, 12));
  EXPECT_EQ(hurt[enemy.get()], Range(8, 12));
  EXPECT_EQ(zone()->_step, 3);
  EXPECT_TRUE(vehicle_test::Named("PoisonCircle").empty());  // the finished tween removed it
}

TEST_F(PoisonCircleEntityTest, DamageKeepsItsOwnClockWhateverTheDrawnRadiusShows) {
  Copy_Behavior row = ZoneRow();
  row.behaviorArg8 = "9999,901";  // a calculation without a row is logged and does nothing
  engine::LogCapture log;
  battle->PoisonCircleComing(row);
  auto hurt = HurtSeconds(2 + 5);
  EXPECT_EQ(hurt[me.get()], Range(4, 5));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "PoisonCircleEntity: no Skill_Calculate row with dcID 9999; cars outside the zone take nothing "
                      "from it"),
            1u);
  EXPECT_NEAR(zone()->DamageRadius(), 10.0f, 1e-3f);
  EXPECT_NEAR(holo->radius, 15.0f, 0.2f);
  engine::GameObject* circle = vehicle_test::Named("PoisonCircle").at(0);
  EXPECT_NEAR(circle->transform().LocalScale().x, 0.55f, 0.01f);
  EXPECT_NEAR(circle->transform().LocalScale().y, 1.0f, 1e-5f);
}

TEST_F(PoisonCircleEntityTest, TheFightsEndStopsTheDamageAndFreezesTheZoneObject) {
  battle->PoisonCircleComing(ZoneRow());
  auto hurt = HurtSeconds(2 + 5.5f);
  EXPECT_EQ(hurt[me.get()], Range(4, 5));
  battle->status = Status::End;
  Steps(1);
  engine::GameObject* circle = vehicle_test::Named("PoisonCircle").at(0);
  const float frozen = circle->transform().LocalScale().x;
  const float drawn = holo->radius;
  hurt = HurtSeconds(8);
  EXPECT_TRUE(hurt.empty());
  EXPECT_EQ(zone()->ActiveFixedTimerCount(), 0u);
  EXPECT_EQ(vehicle_test::Named("PoisonCircle").size(), 1u);
  EXPECT_EQ(circle->transform().LocalScale().x, frozen);
  EXPECT_EQ(holo->radius, drawn);
}

TEST_F(PoisonCircleEntityTest, ARowThatDoesNotHoldWhatTheZoneNeedsStartsNothing) {
  struct Case {
    ZmText Copy_Behavior::*column;
    const char* text;
    const char* suffix;
  };
  const Case cases[] = {{&Copy_Behavior::behaviorArg0, "ten", " [BehaviorArg0] ERROR！"},
                        {&Copy_Behavior::behaviorArg0, "0", " [BehaviorArg0] ERROR！"},
                        {&Copy_Behavior::behaviorArg10, "-2", " [BehaviorArg10] ERROR！"},
                        {&Copy_Behavior::behaviorArg8, "901,x", " [BehaviorArg8] ERROR！"},
                        {&Copy_Behavior::behaviorArg13, "", " [BehaviorArg13] ERROR！"},
                        {&Copy_Behavior::behaviorArg18, "0.1.2", " [BehaviorArg18] ERROR！"}};
  for (const Case& c : cases) {
    Copy_Behavior row = ZoneRow();
    row.*c.column = c.text;
    engine::LogCapture log;
    battle->PoisonCircleComing(row);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("行为配置错误！behaviorGroup105 behaviorId18") + c.suffix), 1u)
        << c.text;
    EXPECT_EQ(zone()->_step, 0) << c.text;
    EXPECT_EQ(zone()->ActiveFixedTimerCount(), 0u) << c.text;
  }
  EXPECT_FALSE(holo->m_IsScaning);

  // Outside the running fight nothing starts, not even the zone.
  battle->_poisonCircleEntity.reset();
  battle->status = Status::Ready;
  battle->PoisonCircleComing(ZoneRow());
  EXPECT_FALSE(zone());
}

}  // namespace
}  // namespace battle_test
