#pragma once
// A navigation agent: walks its object to a destination. The walkable area is
// the floor the object stands on, without obstacles, so the agent goes
// straight to the point at its own speed, turning towards it as it goes.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

class NavMeshAgent : public Behaviour {
 public:
  /// Walking speed, in metres per second of game time.
  float speed = 3.5f;
  /// Turning speed, in degrees per second of game time.
  float angularSpeed = 120.0f;
  /// The agent stops this far from its destination (metres).
  float stoppingDistance = 0.0f;
  /// While set, the agent keeps its destination and stands still.
  bool isStopped = false;

  /// Sets the point to walk to; the walk starts at once. False while the agent is not active.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const { return destination_; }
  /// True from SetDestination until the destination is reached.
  bool HasPath() const { return hasPath_; }
  /// Distance left to the destination (0 without a path).
  float RemainingDistance() const;

 protected:
  void OnFrame() override;

 private:
  Vector3 destination_;
  bool hasPath_ = false;
};

/// Registers "NavMeshAgent" ("speed", "angularSpeed", "stoppingDistance") with the template loader.
void RegisterNavigationKinds();

}  // namespace engine
