// The fight's positions that the battle camera frames.
#include <algorithm>

#include "battle/BattleSystem.h"
#include "vehicle/BodyView.h"

namespace {

// One car's camp and world position, copied out so that a query works on a fixed set of values.
struct CarPosition {
  RoomVehicleEntity::CampType camp;
  engine::Vector3 position;
};

// The cars that have a body, with their body positions.
std::vector<CarPosition> Positions(const std::vector<std::shared_ptr<RoomVehicleEntity>>& cars) {
  // Null entries and cars without a body are dropped, so the size tests below count bodies, not
  // list entries. Hit points are not looked at: a beaten car that still has its body counts.
  std::vector<CarPosition> out;
  for (const auto& car : cars)
    if (BodyView* body = car ? car->bodyView.Get() : nullptr) out.push_back({car->camp, body->transform().Position()});
  return out;
}

// Averages the positions keep accepts. When it accepts none, the zero vector comes back instead of
// a division by zero.
template <class Keep>
engine::Vector3 Mean(const std::vector<CarPosition>& cars, Keep keep) {
  engine::Vector3 sum;
  int n = 0;
  for (const CarPosition& c : cars)
    if (keep(c)) {
      sum += c.position;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : engine::Vector3{};
}

}  // namespace

engine::Vector3 BattleSystem::GetPlayersCenter() const {
  return Mean(Positions(_roomVehicleEntities), [](const CarPosition&) { return true; });
}

engine::Vector3 BattleSystem::GetCampCenter(RoomVehicleEntity::CampType camp) const {
  return Mean(Positions(_roomVehicleEntities), [camp](const CarPosition& c) { return c.camp == camp; });
}

engine::Vector3 BattleSystem::GetVector3FromAllCampCenter() const {
  const std::vector<CarPosition> cars = Positions(_roomVehicleEntities);
  const auto me = [](const CarPosition& c) { return c.camp == RoomVehicleEntity::CampType::Me; };
  // The result points from the others towards Me: Me at (1,0,0) and one enemy at (5,0,0) give
  // (-4,0,0).
  return Mean(cars, me) - Mean(cars, [&](const CarPosition& c) { return !me(c); });
}

float BattleSystem::GetFurthestPlayersDistance() const {
  const std::vector<CarPosition> cars = Positions(_roomVehicleEntities);
  float best = 0;
  // Starting j after i visits each pair once; with fewer than two cars no pair exists and best
  // stays 0.
  for (std::size_t i = 0; i < cars.size(); ++i)
    for (std::size_t j = i + 1; j < cars.size(); ++j)
      best = std::max(best, engine::Vector3::Distance(cars[i].position, cars[j].position));
  return best;
}

float BattleSystem::GetFurthestDistanceFromCamp(RoomVehicleEntity::CampType camp) const {
  const std::vector<CarPosition> cars = Positions(_roomVehicleEntities);
  if (cars.size() < 2) return 0;
  // If the camp has no car with a body, centre is the zero vector and the distances are measured
  // from the world origin.
  const engine::Vector3 centre = Mean(cars, [camp](const CarPosition& c) { return c.camp == camp; });
  float best = 0;
  for (const CarPosition& c : cars)
    if (c.camp != camp) best = std::max(best, engine::Vector3::Distance(centre, c.position));
  return best;
}

float BattleSystem::GetFurthestDistanceWithZero() const {
  const std::vector<CarPosition> cars = Positions(_roomVehicleEntities);
  if (cars.size() < 2) return 0;
  float best = 0;
  for (const CarPosition& c : cars) best = std::max(best, c.position.Magnitude());
  return best;
}
