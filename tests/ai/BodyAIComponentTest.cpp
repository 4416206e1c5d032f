// The body AI in the arena: steering toward the enemy, the state decisions of
// the body's AI group, contact counts, and the duel of two AI-driven cars.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AITestSupport.h"
#include "ai/BodyAIComponent.h"
#include "engine/physics/Collision.h"
#include "engine/render/Render.h"
#include "tables/ai/AITables.h"

namespace {

using namespace ai_test;

class BodyAIComponentTest : public ArenaTest {
 protected:
  static BodyAIComponent& AI(const RoomVehicleEntity& car) { return *car.m_BodyComponent->_bodyAi; }
  // The player's car's AI in a started fight against the enemy 20 m ahead.
  BodyAIComponent& FightingAI() {
    auto me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
    Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
    StartFight();
    return AI(*me);
  }
  // A contact with a new object of that name and layer.
  static engine::Collision With(const char* name, int layer = 0) {
    engine::GameObject* other = engine::GameObject::Create(name);
    other->SetLayer(layer);
    engine::Collision c;
    c.gameObject = other;
    return c;
  }
};

TEST_F(BodyAIComponentTest, TheSharedSteeringValueMovesOncePerSteeringWheel) {
  auto me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
  auto enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
  // The enemy far to the right of the player's car.
  enemy->m_BodyComponent->Installed().m_ComponentGo->transform().SetPosition({14, 1, -10});
  StartFight();
  BodyAIComponent& ai = AI(*me);
  ai.SetSteer();
  const auto& steering = me->m_BodyComponent->steeringWheels;
  ASSERT_EQ(steering.size(), 2u);
  EXPECT_FLOAT_EQ(ai._dstSteer, 1.0f);
  EXPECT_FLOAT_EQ(ai._curSteer, 0.2f);
  // The first wheel got 0.1, the second 0.2, each times 35 degrees, truncated.
  EXPECT_EQ(steering[0]->wheelCollider->SteerAngle(), 3.0f);
  EXPECT_EQ(steering[1]->wheelCollider->SteerAngle(), 7.0f);
}

TEST_F(BodyAIComponentTest, ProbesMeasureTheEnemyAndTheStateClockStartsAtTheAI) {
  auto me = Place(RoomVehicleEntity::CampType::Me, 0, -10);
  auto enemy = Place(RoomVehicleEntity::CampType::Enemy, 0, 10, 78);
  Steps(20);  // the game has run before the fight starts
  StartFight();
  BodyAIComponent& ai = AI(*me);
  using C = BaseAIComponent::ConditionType;
  EXPECT_TRUE(ai.CheckZAxis());
  EXPECT_TRUE(ai.CheckDistance(C::Less, 20.5f));
  EXPECT_FALSE(ai.CheckDistance(C::Less, 19.5f));
  EXPECT_TRUE(ai.CheckDirectFace(1));
  EXPECT_FALSE(ai.CheckHoldState(0));  // timed from the AI's start, not from step 0
  EXPECT_FALSE(ai.CheckHoldCrash(0));  // no contact yet
  // A target straight above: the flat direction is zero, the angle 90 degrees.
  const engine::Vector3 above = me->m_BodyComponent->Installed().m_ComponentGo->transform().Position() + engine::Vector3{0, 5, 0};
  EXPECT_FALSE(ai.CheckPositionForceCentroid(above, 90));
  EXPECT_TRUE(ai.CheckPositionForceCentroid(above, 90.01f));
  Steps(5);
  EXPECT_TRUE(ai.CheckHoldState(0.09f));
  EXPECT_FALSE(ai.CheckHoldState(0.1f));
  // A stamp of 0 means "not started", even for a stamp taken on step 0.
  me->startNoHurtTick = 0;
  me->startCrashTick = 0;
  EXPECT_FALSE(ai.CheckHoldNoHurt(0));
  EXPECT_FALSE(ai.CheckHoldCrash(0));
  me->startNoHurtTick = 1;
  EXPECT_TRUE(ai.CheckHoldNoHurt(0));
}

TEST_F(BodyAIComponentTest, ContactCountsNeverGoBelowZeroAndSkipTheShieldLayerBothWays) {
  BodyAIComponent& ai = FightingAI();
  const engine::Collision withWall = With("Wall");
  const engine::Collision withShield = With("Wall", 12);
  ai.OnBodyExit(withWall, nullptr);  // began before the AI existed
  EXPECT_EQ(ai._crashWallCount, 0);
  ai.OnBodyEnter(withWall, nullptr);
  EXPECT_TRUE(ai.CheckCrashWall());
  ai.OnBodyEnter(withShield, nullptr);
  ai.OnBodyExit(withShield, nullptr);
  EXPECT_EQ(ai._crashWallCount, 1);
  ai.OnBodyExit(withWall, nullptr);
  EXPECT_FALSE(ai.CheckCrashWall());
}

TEST_F(BodyAIComponentTest, AHardCrashShowsTheBodysCrashEffectWhichPlaysOutAndGoes) {
  BodyAIComponent& ai = FightingAI();
  engine::Collision crash = With("Wall");
  crash.relativeVelocity = {0, 0, 8};
  engine::ContactPoint contact;
  contact.point = {0, 0.5f, -8};
  crash.contacts.push_back(contact);
  ai.OnBodyEnter(crash, nullptr);
  ASSERT_EQ(ai.effectList.size(), 1u);
  engine::GameObject* effect = ai.effectList.front().Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().Position(), contact.point);
  auto* particles = effect->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->IsPlaying());
  Steps(50);  // longer than its emission and its particles' life
  EXPECT_EQ(ai.effectList.front().Get(), nullptr);
}

// One line per state change of either car: step, car, new state.
struct DuelRecord {
  std::vector<std::string> log;
  float closest = 1e9f;
  bool wallContact = false;
  std::vector<std::pair<int, int>> transitions;  // (from, to)
};

class DuelDriveTest : public BodyAIComponentTest {
 protected:
  DuelRecord Duel() {
    auto me = Place(RoomVehicleEntity::CampType::Me, -2, -15);
    auto enemy = Place(RoomVehicleEntity::CampType::Enemy, 2, 15, 78);
    StartFight();
    DuelRecord r;
    std::map<int, BaseAIComponent::ActionType> last;
    for (const auto& car : {me, enemy}) last[car->udid] = AI(*car)._curActionType;
    for (int step = 0; step < 1000; ++step) {  // 20 s of fight time
      Steps(1);
      for (const auto& car : {me, enemy}) {
        BodyAIComponent& ai = AI(*car);
        r.wallContact = r.wallContact || ai._crashWallCount > 0;
        if (ai._curActionType != last[car->udid]) {
          r.transitions.push_back({static_cast<int>(last[car->udid]), static_cast<int>(ai._curActionType)});
          std::ostringstream line;
          const engine::Vector3 p = car->m_BodyComponent->Installed().m_ComponentGo->transform().Position();
          line << step << " car " << car->udid << " state " << static_cast<int>(ai._curActionType) << " at " << p.x
               << "," << p.y << "," << p.z;
          r.log.push_back(line.str());
          last[car->udid] = ai._curActionType;
        }
      }
      r.closest = std::min(r.closest,
                           engine::Vector3::Distance(me->m_BodyComponent->Installed().m_ComponentGo->transform().Position(),
                                                     enemy->m_BodyComponent->Installed().m_ComponentGo->transform().Position()));
    }
    return r;
  }
};

TEST_F(DuelDriveTest, TwoAICarsCloseInTouchTheWallsFollowTheirRowsAndRepeatExactly) {
  const DuelRecord first = Duel();
  EXPECT_LT(first.closest, 3.0f);
  EXPECT_TRUE(first.wallContact);
  ASSERT_FALSE(first.transitions.empty());
  // Every change is one the row of the state left allows.
  std::map<int, const AI_CarBodyStateMachine*> rows;
  for (const AI_CarBodyStateMachine* row : AI_CarBodyStateMachineManager::Instance().getAI_CarBodyStateMachineList(
           1, AI_CarBodyStateMachineManager::AI_CarBodyStateMachineType::groupID)) {
    const char* names[] = {"Chase", "Decelerate", "Flick", "Reverse"};
    for (int i = 0; i < 4; ++i)
      if (row->logicStringEnum == names[i]) rows[i] = row;
  }
  for (const auto& [from, to] : first.transitions) {
    ASSERT_TRUE(rows.count(from)) << from;
    const AI_CarBodyStateMachine& row = *rows[from];
    const int column[] = {row.chase, row.decelerate, row.flick, row.reverse};
    EXPECT_NE(column[to], -1) << "from " << from << " to " << to;
  }
  TearDown();
  battle.reset();
  SetUp();
  const DuelRecord second = Duel();
  EXPECT_EQ(first.log, second.log);
}

}  // namespace
