#pragma once
// The driving AI of a battle car: every physics step it steers toward the
// enemy car and applies its state's drive, brake, handbrake or reverse to the
// wheels; every refreshFrame steps it re-decides the state (Chase,
// Decelerate, Flick, Reverse) from the body's AI group. Its contact handlers
// count wall and enemy contacts, spawn crash effects and play the shield's
// hit effect; a dead car plays the death effect once.
#include <map>
#include <memory>
#include <vector>

#include "ai/BaseAIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/Render.h"
#include "tables/ai/AITables.h"

class BodyView;
class BodyComponent;
class BattleSystem;

class BodyAIComponent : public BaseAIComponent {
 public:
  void Init() override;
  void Update() override {}
  /// Alive: steering, then the state's action; dead: the death effect once.
  void FixedUpdate() override;

  bool CheckHoldState(float duration) override;
  bool CheckZAxis() override;
  bool CheckHurt(float duration, ConditionType condition, float value) override;
  bool CheckSpeed(ConditionType condition, float value) override;
  bool CheckDistance(ConditionType condition, float value) override;
  bool CheckPositionForceCentroid(const engine::Vector3& point, float value) override;
  bool CheckDirectFace(float maxAngle) override;
  bool CheckCrashWall() override;
  bool CheckHoldCrash(float duration) override;
  bool CheckHoldNoHurt(float duration) override;

  /// The state decision: the current state's row, columns chase, decelerate, flick, reverse.
  void UpdateAI();
  /// Swaps the sideways friction on entering or leaving Flick, restarts the state clock.
  void SetCurActionType(ActionType type);
  /// Moves the shared steering value toward the enemy and writes the steering wheels' angles.
  void SetSteer();
  void ChaseAction();
  void DecelerateAction();
  void FlickAction();
  void ReverseAction();
  /// Contact relay of the body object.
  void OnBodyEnter(const engine::Collision& collision, engine::GameObject* go);
  void OnBodyExit(const engine::Collision& collision, engine::GameObject* go);
  /// Pushes the first wheel collider's body down by downforce x its speed (no caller).
  void AddDownForce(float downforce);

  /// The death effect is still to be played.
  bool _isPlayDieEffect = true;
  /// Contacts begun minus contacts ended with walls and with the enemy car (never below 0).
  int _crashWallCount = 0;
  int _crashCarCount = 0;
  /// Compared by CheckHurt; nothing raises it.
  int _hurtAmount = 0;
  /// Fixed step at which the current state was entered (the AI's start until the first decision).
  int _startStateTick = 0;
  int _startHurtTick = 0;
  float _durationHurtTime = 0;
  /// Steering target and current value, -1 to 1.
  float _dstSteer = 0;
  float _curSteer = 0;
  /// The transform of the enemy car's body view, fixed at Init.
  engine::Handle<engine::GameObject> _target;
  /// The shield effect's control, looked up at contact begin until found.
  engine::Handle<engine::ShieldControl> shieldControl;
  engine::Handle<BodyView> _bodyView;
  std::weak_ptr<BodyComponent> _bodyComponent;
  std::weak_ptr<BattleSystem> _battleSystem;
  /// The group's row of each state.
  std::map<ActionType, const AI_CarBodyStateMachine*> _aiDic;
  /// Crash effects spawned and not yet destroyed.
  std::vector<engine::Handle<engine::GameObject>> effectList;

 private:
  bool HasTarget() const;
  /// Flat angle (degrees) between the body's forward axis and the direction to p.
  float FlatAngleTo(const engine::Vector3& p) const;
  static bool IsShieldLayer(const engine::GameObject* go);
};
