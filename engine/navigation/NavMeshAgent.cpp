/*
 * Walks an object in a straight line to a stored point: SetDestination arms the path, and OnFrame
 * turns and moves the transform by one frame's share until the rest fits in one step, which clears
 * the path.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsActiveAndEnabled()) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

float NavMeshAgent::RemainingDistance() const {
  return hasPath_ ? Vector3::Distance(transform().Position(), destination_) : 0.0f;
}

void NavMeshAgent::OnFrame() {
  if (!hasPath_ || isStopped) return;
  Transform& t = transform();
  const Vector3 position = t.Position();
  const Vector3 toTarget = destination_ - position;
  const float dt = Engine::DeltaTime();
  const Vector3 flat{toTarget.x, 0, toTarget.z};
  // The heading ignores height, so the object turns without tilting; with the target straight
  // above or below there is no direction to face and the rotation stays.
  if (flat.SqrMagnitude() > 1e-8f)
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
  const float stopAt = std::max(stoppingDistance, 0.0f);
  const float left = toTarget.Magnitude() - stopAt;
  // At speed 3.5 and dt 0.02 a step is 0.07, so 0.05 left ends the walk here. Inside the stopping
  // distance left is negative, hence the clamp.
  if (left <= speed * dt) {
    t.SetPosition(Vector3::MoveTowards(position, destination_, std::max(left, 0.0f)));
    hasPath_ = false;
    return;
  }
  t.SetPosition(Vector3::MoveTowards(position, destination_, speed * dt));
}

void RegisterNavigationKinds() {
  ComponentRegistry::RegisterKind<NavMeshAgent>("NavMeshAgent", [](NavMeshAgent& a, const nlohmann::json& j) {
    uijson::GetEnabled(j, a);
    uijson::Get(j, "speed", a.speed);
    uijson::Get(j, "angularSpeed", a.angularSpeed);
    uijson::Get(j, "stoppingDistance", a.stoppingDistance);
  });
}

}  // namespace engine
