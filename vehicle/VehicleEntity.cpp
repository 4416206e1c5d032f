/*
 * Builds a car from its data record and takes it apart again. InstallCar finds the record, makes
 * new attribute totals, then installs the body and, only if that gave one, the parts, with
 * LogicSystem doing each install. OnDestroy gives the merged attributes back first, then detaches
 * the body and empties the part lists.
 */
#include "vehicle/VehicleEntity.h"

#include <algorithm>

#include "state/CacheSystem.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicSystem.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

void VehicleEntity::Init() { InstallCar(); }

void VehicleEntity::InstallCar() {
  if (!carData) {
    if (auto cache = CacheSystem()) {
      for (const auto& car : cache->User.carsList) {
        if (car && car->guid == guid) {
          carData = car;
          break;
        }
      }
    }
    // Nothing has been made at this point, so a car without data has no totals; GiveBackParts
    // checks for that.
    if (!carData) return;
  }
  m_EntityProperty = std::make_shared<EntityProperty>();
  if (InstallBody()) InstallComponents();
}

bool VehicleEntity::InstallBody() {
  auto logic = LogicSystem();
  m_BodyComponent = logic ? logic->InstallBody(this, carData ? carData->bodyData : nullptr) : nullptr;
  return m_BodyComponent != nullptr;
}

bool VehicleEntity::InstallComponents() {
  auto logic = LogicSystem();
  if (!logic || !carData || !carData->componentsDataList) return true;
  for (EComponent_Type kind : {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist, EComponent_Type::CT_Wheel}) {
    // A listener of the install event may change the car's records: walk by position.
    for (std::size_t i = 0; carData->componentsDataList; ++i) {
      auto it = carData->componentsDataList->find(kind);
      if (it == carData->componentsDataList->end() || i >= it->second.size()) break;
      // A copy of the pointer, not a reference into the list, so the record stays alive if the
      // list changes during the install.
      const std::shared_ptr<VehicleComponentData> record = it->second[i];
      logic->InstallComponent(this, record, false);
    }
  }
  return true;
}

float VehicleEntity::AutoGetCarPosY(const BodyComponent* body) const {
  if (!body) return 0;
  auto positions = body->InstallPosDic.find(EComponent_Type::CT_Wheel);
  if (positions == body->InstallPosDic.end() || positions->second.Empty()) return 0;
  float y = 0;
  if (!body->holdAndWheels.empty()) {
    for (const auto& [hole, position] : positions->second.Entries()) {
      float v = 0;
      auto wheels = body->holdAndWheels.find(hole);
      if (wheels != body->holdAndWheels.end()) {
        for (const auto& wheel : wheels->second) {
          if (!wheel || !wheel->wheelLib) continue;
          // A wheel of radius 0.4 and hangDistance 0.2 in a hole at y -0.1 needs 0.4 + 0.1 + 0.2 +
          // 0.24 = 0.94. The largest need wins; a hole without wheels counts as 0.
          v = std::max(v, wheel->wheelLib->wheelRadius - position.y + wheel->wheelLib->hangDistance + 0.24f);
        }
      }
      y = std::max(y, v);
    }
  } else {
    // With no wheel installed the first hole stands for all: at y -0.1 the result is 0.36 + 0.1 +
    // 0.24 = 0.7.
    y = 0.36f - positions->second.Entries().front().second.y + 0.24f;
  }
  return y > 0 ? y : 0;
}

void VehicleEntity::GiveBackParts() {
  if (m_EntityProperty) m_EntityProperty->ReleaseComponentsProperty();
}

void VehicleEntity::OnDestroy() {
  // The part properties stay with the bag items: a car that goes with its parts on gives back
  // what it merged into them, so the next car built from them starts from their table values.
  GiveBackParts();
  // The local copy keeps the body alive after the member is reset, until it has been removed.
  if (std::shared_ptr<BodyComponent> body = m_BodyComponent) {
    m_BodyComponent.reset();
    if (std::find(components.begin(), components.end(), body) != components.end()) RemoveComponent(body);
  }
  m_WeaponComponentList.clear();
  m_AssistComponentList.clear();
  m_WheelComponentList.clear();
}
