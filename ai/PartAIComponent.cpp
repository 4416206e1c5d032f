/*
 * Starts the AI of a weapon, an assist weapon and a wheel in the same way. Each Init casts the
 * parent component to its part type, keeps it, and hands the state rows of the part's AI group and
 * its refreshFrame to SetUp, which fills the state map and registers the repeated decision.
 */
#include "ai/AssistAIComponent.h"
#include "ai/WeaponAIComponent.h"
#include "ai/WheelAIComponent.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {
// The group asked for when a part has no table row.
constexpr int kNoGroup = 0;
}

void WeaponAIComponent::Init() {
  auto weapon = std::dynamic_pointer_cast<WeaponComponent>(parentComponent.lock());
  _weaponComponent = weapon;
  // A parent of another type and a weapon without a table row end alike: group kNoGroup and a
  // refreshFrame of 1.
  const Component_WeaponLib* lib = weapon ? weapon->m_WeaponLib : nullptr;
  SetUp(
      AI_WeaponStateMachineManager::Instance().getAI_WeaponStateMachineList(
          lib ? lib->aIGroupID : kNoGroup, AI_WeaponStateMachineManager::AI_WeaponStateMachineType::groupID),
      lib ? lib->refreshFrame : 1);
}

void AssistAIComponent::Init() {
  auto assist = std::dynamic_pointer_cast<AssistComponent>(parentComponent.lock());
  _assistComponent = assist;
  const Component_AssitWeaponLib* lib = assist ? assist->m_AssitLib : nullptr;
  SetUp(
      AI_AssisWeaponStateMachineManager::Instance().getAI_AssisWeaponStateMachineList(
          lib ? lib->aIGroupID : kNoGroup,
          AI_AssisWeaponStateMachineManager::AI_AssisWeaponStateMachineType::groupID),
      lib ? lib->refreshFrame : 1);
}

void WheelAIComponent::Init() {
  auto wheel = std::dynamic_pointer_cast<WheelComponent>(parentComponent.lock());
  _wheelComponent = wheel;
  const Component_WheelLib* lib = wheel ? wheel->wheelLib : nullptr;
  SetUp(
      AI_WheelStateMachineManager::Instance().getAI_WheelStateMachineList(
          lib ? lib->aIGroupID : kNoGroup, AI_WheelStateMachineManager::AI_WheelStateMachineType::groupID),
      lib ? lib->refreshFrame : 1);
}
