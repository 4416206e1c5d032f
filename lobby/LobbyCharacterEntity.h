#pragma once
// The character who walks about the lobby: the entity loads her under the
// character parent; her view walks her between four points, a new one drawn
// every 1 to 6 seconds, with the walk animation on while she goes.
#include <random>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "framework/core/BaseEntity.h"
#include "framework/ui/BaseUIView.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class LobbyCharacterEntity : public BaseEntity {
 public:
  /// Loads "Prefabs/Role/Role_Girl" under parentTrans with its local pose reset.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}

  /// The character parent; given before the entity is added.
  engine::Handle<engine::GameObject> parentTrans;
  engine::Handle<engine::GameObject> _characterGo;
};

class LobbyCharacterView : public BaseView {
 public:
  static constexpr const char* kWalk = "walk";
  /// Distance (m) below which the current target counts as reached.
  static constexpr float kReachedDistance = 0.1f;
  /// Seconds between two state tests.
  static constexpr float kStateCheckInterval = 0.3f;

  /// Takes the agent and the animator, then starts both loops.
  void ZmInit() override;
  /// Draws a target point, walks there, and draws again 1 to 6 whole seconds later.
  void Move2Next();
  /// Only while the character is active in the scene: walks to pos and switches the walk on.
  void MoveToPos(const engine::Vector3& pos);
  /// Switches the walk off once the current target is within 0.1; tests again 0.3 s later.
  void CheckActorState();
  bool IsWalk() const;
  void SetIsWalk(bool walk);

  /// The target points, in world coordinates.
  static constexpr engine::Vector3 _posArr[4] = {{6, 0, 6}, {-0.84f, 0, 5.4f}, {6, 0, -6}, {2.88f, 0, -3.9f}};
  int Index() const { return _index; }
  /// Seeds the draws (tests).
  void Seed(unsigned seed) { random_.seed(seed); }

 private:
  engine::Handle<engine::NavMeshAgent> _agent;
  engine::Handle<engine::Animator> _animator;
  int _index = 0;
  std::mt19937 random_{std::random_device{}()};
};
