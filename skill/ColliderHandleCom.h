#pragma once
// The hit handler of the skill pipeline: turns trigger and collision contacts
// and rays of an attacking object into hits of one skill. Only colliders
// tagged with a camp count; contacts are counted per target car, the target
// filter and the cold-weapon cooldown decide, and the skill receives the
// buff, calculation and trap ids once or, for Continue, again every gapTime
// while the car stays in contact. A handler that serves several short-lived
// objects at once (a trap's) counts per object and car instead, so that a
// car stays counted while it is in any of them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "skill/SkillComponent.h"
#include "vehicle/BaseComponent.h"

namespace engine {
class Collider;
class TemplateAsset;
}  // namespace engine
class BaseSubView;
class BattleSystem;
class RoomVehicleEntity;
struct Skill_TargetFilter;

class ShellImpactCom;

class ColliderHandleCom : public BaseComponent {
 public:
  using CrashType = SkillComponent::CrashType;

  /// Starts the cold-weapon clock, finds the fight.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Destroys the crash-effect object; contacts and repeats reaching it afterwards do nothing.
  void OnDestroy() override;

  // Registration on the objects that carry the attacking colliders; the enter forms clear the counts
  // (with countPerObject only those of objects that have gone).
  void AddTriggerEnter(engine::GameObject* go);
  void AddTriggerExit(engine::GameObject* go);
  void AddCollisionEnter(engine::GameObject* go);
  void AddCollisionExit(engine::GameObject* go);

  void OnWeaponTriggerEnter(engine::Collider* other, engine::GameObject* go);
  void OnWeaponTriggerExit(engine::Collider* other, engine::GameObject* go);
  void OnWeaponCollisionEnter(const engine::Collision& collision, engine::GameObject* go);
  void OnWeaponCollisionExit(const engine::Collision& collision, engine::GameObject* go);
  /// One ray from startPos along direct (first hit, or every hit for a through ray).
  void HandleRayHit();
  /// Hands the ids of a hit to the skill.
  void CalculateInfo(RoomVehicleEntity* car, engine::GameObject* go, std::optional<engine::Vector3> point);
  /// Counts the collider's car in or out (never below 0) of its contacts with go; false when the
  /// collider belongs to no car.
  bool CheckAttackCount(engine::Collider* collider, bool isAdd, std::shared_ptr<RoomVehicleEntity>& car,
                        engine::GameObject* go = nullptr);
  /// The filter row against the skill's car as attacker (the collider is not used).
  bool CheckFilter(const Skill_TargetFilter* filter, engine::Collider* collider, RoomVehicleEntity* car) const;
  /// Cold weapons: the first hit passes, later ones when more than coldWeaponCD has passed.
  bool CheckColdWeaponCD();
  void HandleTrigger(engine::Collider* other, engine::GameObject* go, const std::shared_ptr<RoomVehicleEntity>& car);
  /// One repeat of the car's chain.
  void CalculateContinue(const std::any& car);
  void SetRayCastEffect(engine::GameObject* go);
  void PlayHitEffect(const engine::Vector3& point);
  void PlayTriggerEnter();
  void PlayTriggerExit();

  bool isDestroyNow = false;
  bool useBodyRig = false;
  bool isRay = false;
  bool isThroughRay = false;
  bool isColdWeapon = false;
  bool isPlayHitEf = false;
  bool isShellEffect = false;
  bool isNeedRay = false;
  /// Contacts are counted per registered object and car: a car's first contact with each object acts,
  /// and the car stays counted while it touches any object still standing.
  bool countPerObject = false;
  int filterID = 0;
  std::optional<std::vector<std::int32_t>> buffIDs;
  std::optional<std::vector<std::int32_t>> trapIDs;
  std::optional<std::vector<std::int32_t>> resultIDs;
  /// Seconds between cold-weapon hits, between repeats; ray length in metres.
  float coldWeaponCD = 0;
  float gapTime = 0;
  float rayCastLength = 0;
  std::string hitSound;
  std::string tweenPath;
  std::string tweenInName;
  std::string tweenOutName;
  engine::Vector3 startPos{};
  engine::Vector3 endPos{};
  engine::Vector3 direct{};
  std::weak_ptr<SkillComponent> skillCom;
  /// A hook shell whose pull stops on a hit (not owned).
  std::weak_ptr<ShellImpactCom> hookShell;
  engine::Handle<BaseSubView> subView;
  std::shared_ptr<engine::TemplateAsset> hitEffectGo;
  engine::Handle<engine::GameObject> effectGo;
  CrashType crashType = CrashType::Invaild;
  /// Colliders of each target car (by udid) now in contact (with countPerObject: summed over the objects).
  std::map<int, int> attackCountDic;
  int _startTick = 0;
  bool _isColdWeaponFirst = false;
  bool _isContinue = false;
  std::weak_ptr<BattleSystem> _battleSystem;
  /// Removed from its part: it no longer acts on what its registrations still send.
  bool _isEnded = false;

 private:
  void StartChain(const std::shared_ptr<RoomVehicleEntity>& car);
  const Skill_TargetFilter* Filter() const;
  void ClearCounts();
  // The contacts that decide whether an entry is the car's first: with its object, or in all.
  int FirstContactCount(const engine::GameObject* go, int udid);
  struct ObjectContacts {
    engine::Handle<engine::GameObject> object;
    int count = 0;
  };
  // With countPerObject: per (object, car udid) the car's colliders in contact with that object.
  std::map<std::pair<const engine::GameObject*, int>, ObjectContacts> objectCounts_;
  // Cars (by udid) whose repeat chain runs: one chain per car.
  std::set<int> chains_;
};
