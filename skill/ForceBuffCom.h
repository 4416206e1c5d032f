#pragma once
// The force buff: each run pushes the carrier or the attacking car with a
// fixed force or one that grows as k·t², by direction and point codes, scaled
// by a ratio per carrier body kind; it also shows an effect on the attacking
// part, plays its hit sound and hides its used-up item.
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "skill/BuffBase.h"

class BattleSystem;

class ForceBuffCom : public BuffBase {
 public:
  void HandleBuff(bool bodyRig, engine::GameObject* go, std::optional<engine::Vector3> point) override;
  void AnalyzeData(const Skill_Buff& buff) override;
  void ExcuteBuff() override;

  bool _isFixForce = false;
  int _effectPos = 0;
  int _effectDirect = 0;
  float _forceValue = 0;
  float _forcePrama = 0;
  float _carRatio = 1;
  engine::Vector3 _forcePos{};
  std::optional<engine::Vector3> _forcePoint;
  engine::Handle<engine::GameObject> _myGo;
  std::weak_ptr<BattleSystem> _battleSystem;

  /// The force of the latest run (zero when nothing was pushed) and the world point it acted at
  /// (none for the centre of mass).
  engine::Vector3 lastForce{};
  std::optional<engine::Vector3> lastPoint;

 private:
  engine::Vector3 Direction() const;
};
