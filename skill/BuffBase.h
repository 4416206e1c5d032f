#pragma once
// The base of the buff kinds: a timed effect that a part's skill puts on a
// battle car, its carrier. It lives as a sub-component of the skill that made
// it and in the carrier's buff list. Time is counted in physics steps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "vehicle/BaseComponent.h"

struct Skill_Buff;
class SkillComponent;
class RoomVehicleEntity;
class BaseVehicleComponent;
class BaseSubView;

class BuffBase : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  /// Stops the buff once its duration is exceeded; otherwise runs it again every buffGap.
  void FixedUpdate() override;
  /// Leaves the carrier's list: a buff whose skill has ended is over.
  void OnDestroy() override;

  /// Applies (or re-applies) the buff.
  virtual void HandleBuff(bool bodyRig, engine::GameObject* go, std::optional<engine::Vector3> point) = 0;
  /// Takes the row and reads the kind's arguments.
  virtual void AnalyzeData(const Skill_Buff& buff) = 0;
  /// Runs the calculation ids on the carrier and stamps the gap clock.
  virtual void ExcuteBuff();

  /// The row's calcID pieces; a piece that is no whole number is skipped.
  void AnalyzeIDs();
  /// The whole numbers of a ","-list cell; a piece that is none is skipped.
  static std::vector<std::int32_t> IntPieces(const std::string& cell);
  /// Marks the buff working, restarts its clock by the row's stackTime and counts the layer.
  void SetBuffInfo(bool bodyRig);

  /// The buff is active.
  bool isWorking = false;
  /// Stack layer.
  std::int32_t buffLayer = 0;
  std::weak_ptr<SkillComponent> skillCom;
  /// The carrier car (not owned).
  std::weak_ptr<RoomVehicleEntity> attackedEntity;
  std::weak_ptr<BaseVehicleComponent> attackerCom;
  engine::Handle<BaseSubView> attackerSubView;
  /// The buff's table row.
  const Skill_Buff* skillBuff = nullptr;
  /// Seconds the buff works after the start of its current duration.
  float duration = 0;
  /// Steps of the start of the current duration (-1 before the first application) and of the last calculation run.
  std::int32_t _startTick = -1;
  std::int32_t _startGapTick = 0;
  bool _bodyRig = false;
  std::vector<std::int32_t> resultIDs;

 protected:
  /// Seconds since the step stamp.
  static float Since(std::int32_t tick);
};
