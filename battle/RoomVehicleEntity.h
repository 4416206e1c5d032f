#pragma once
// A car in a fight: its camp, its body view, what last hit it, and the steps
// of its fight start and end.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "vehicle/VehicleEntity.h"

class BodyView;
class BuffBase;
class BaseVehicleComponent;
struct Skill_Buff;

class RoomVehicleEntity : public VehicleEntity {
 public:
  enum class CampType : int { Me = 1, Enemy = 2 };

  RoomVehicleEntity() { m_VehicleType = Vehicle_Type::VT_Room; }

  /// Builds the car, names its body object "MyCar" (camp Me) or "Enemy", sets it kinematic as
  /// asked, places it at bornPos raised by its ground clearance and turns it to face the centre.
  void Init() override;
  /// True when the car has fewer than 1 hit point.
  bool Die() const;
  /// The other camp.
  CampType GetEnemyCamp() const { return camp == CampType::Me ? CampType::Enemy : CampType::Me; }
  /// True when a working buff on the car has that buffID (buffType is not used).
  bool HasWorkingBuff(int buffID, int buffType) const;
  // The admission of buffs (defined with the buffs, in skill/).
  /// Whether the new buff may enter: immunities, displacement by class and priority, stacking;
  /// a refresh re-applies the working buff of that id instead. Stopped and displaced buffs go.
  bool HandleBuffLogic(const Skill_Buff& newBuff, const BaseVehicleComponent* casterCom, bool useBodyRig,
                       engine::GameObject* go);
  /// Takes each buff of _clearBuffs out of its skill and out of _buffList.
  void ClearBuff();
  void AddNewBuff(const std::shared_ptr<BuffBase>& buff);
  /// Tags the transform's object "MyCamp" for the player's camp, else "EnemyCamp".
  void SetCampTag(engine::Transform* transform) const;
  /// Makes the body dynamic and, the first time in a fight, adds the AIs of every weapon, assist
  /// weapon and wheel (the slingshot and the script's start both call it).
  void PreBattleStart();
  /// Adds the body AI, or the keyboard drive for a hand-driven car of the player's camp.
  void BattleStart();
  /// Stops the sounds, removes the AIs of body, weapons and assist weapons (wheel AIs stay),
  /// stops the skid trails and sets the body's mass to 5000; a dead car turns black and throws
  /// off its parts.
  void BattleEnd();

  CampType camp = CampType::Me;
  /// The body's view (set by the body's fight set-up).
  engine::Handle<BodyView> bodyView;
  /// The object that last hit the car.
  engine::Handle<engine::GameObject> attackerGo;
  /// Physics step on which the car last dealt collision damage.
  std::int32_t startNoHurtTick = 0;
  /// Physics step at which the present contact with the enemy car began (0: none).
  std::int32_t startCrashTick = 0;
  /// Driven by hand (nothing sets it).
  bool isManual = false;
  /// Spawn position (raised by the ground clearance in Init).
  engine::Vector3 bornPos;
  /// The body starts kinematic (held in place).
  bool isKinematic = false;
  /// The object whose transform parents the body (none in an ordinary fight).
  engine::Handle<engine::GameObject> m_createParentTrans;
  /// The point the car faces when placed.
  engine::Vector3 m_battlefieldCenterPos;
  /// True once PreBattleStart has armed the parts.
  bool partsArmed = false;
  /// The buffs on the car and the scratch lists of their admission.
  std::vector<std::shared_ptr<BuffBase>> _buffList;
  std::vector<std::shared_ptr<BuffBase>> _clearBuffs;
  std::vector<std::shared_ptr<BuffBase>> _differentIDBuffs;
  std::vector<std::shared_ptr<BuffBase>> _sameIDBuffs;

 private:
  /// "_NoiseBlend" 1 on every active renderer below the part's mesh root; a part (not the body)
  /// is then thrown off its parent.
  static void EndBattleChangeToBlack(BaseComponent& part, bool throwOff);
  static void EndBattleFlyEveryWhere(BaseComponent& part);
};
