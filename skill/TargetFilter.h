#pragma once
// The tests that read a target-filter row: which cars an impact, a contact or
// a trap may affect, and the walk from a collider to the view of its car.
#include <memory>
#include <utility>
#include <vector>

struct Skill_TargetFilter;
class RoomVehicleEntity;
class BaseSubView;
namespace engine {
class Collider;
}

struct TargetFilter {
  /// (condition, value) of an hP cell: "-1" gives (-1, -1); "code|thousandths" gives (code, thousandths / 1000).
  static std::pair<int, float> ReadHp(const Skill_TargetFilter& filter);
  /// The single-target test of a hit: camp 1 the attacker's enemy camp, 2 and 3 any car at once,
  /// 4 the attacker's camp, other codes no camp test; then the condition test.
  static bool CheckFilter(const Skill_TargetFilter* filter, const RoomVehicleEntity* attacker,
                          const RoomVehicleEntity* car);
  /// The list form: camp 1 every car of the attacker's enemy camp that passes the condition, in
  /// the fight's order; 4 the attacker when it passes; any other code none.
  static std::vector<std::shared_ptr<RoomVehicleEntity>> CheckFilter(const Skill_TargetFilter* filter,
                                                                     const std::shared_ptr<RoomVehicleEntity>& attacker);
  /// Hit-point ratio test, alive or dead test, and exclusion by a working buff of buffID; no car: true.
  static bool CheckCondition(int condition, float value, int death, int buffID, int buffType,
                             const RoomVehicleEntity* car);
  /// The sub view on the topmost ancestor of the collider's object, or none.
  static bool CheckViewExist(const engine::Collider* collider);
  static BaseSubView* GetBaseUIView(const engine::Collider* collider);
};
