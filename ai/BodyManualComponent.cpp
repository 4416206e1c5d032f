/*
 * Turns the arrow keys and the space bar into commands for the wheels of one car. Init finds the
 * car's body once and keeps it weakly; FixedUpdate then sends drive and brake commands to all
 * wheels, but turns only the steering wheels. steeringType carries the held direction from one
 * physics step to the next, because the angle grows in every step while the key edge comes once.
 */
#include "ai/BodyManualComponent.h"

#include <cmath>

#include "battle/RoomVehicleEntity.h"
#include "engine/input/Keyboard.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/WheelComponent.h"

void BodyManualComponent::Init() {
  auto car = std::dynamic_pointer_cast<RoomVehicleEntity>(entity.lock());
  // Both pointers stay empty when the entity is not a RoomVehicleEntity, and FixedUpdate then
  // returns at its first check.
  _vehicleEntity = car;
  if (car) _bodyComponent = car->m_BodyComponent;
}

void BodyManualComponent::FixedUpdate() {
  using engine::Keyboard;
  using engine::KeyCode;
  auto body = _bodyComponent.lock();
  if (!body) return;
  auto all = [&](auto command) {
    for (const auto& wheel : body->wheels) command(*wheel);
  };
  if (Keyboard::GetKeyDown(KeyCode::UpArrow)) all([](WheelComponent& w) { w.ApplyDrive(50); });
  else if (Keyboard::GetKeyUp(KeyCode::UpArrow)) all([](WheelComponent& w) { w.ApplyBrake(); });
  if (Keyboard::GetKeyDown(KeyCode::DownArrow)) all([](WheelComponent& w) { w.ApplyReverse(50); });
  else if (Keyboard::GetKeyUp(KeyCode::DownArrow)) all([](WheelComponent& w) { w.ApplyBrake(); });
  if (Keyboard::GetKeyDown(KeyCode::LeftArrow)) steeringType = SteeringType::Left;
  else if (Keyboard::GetKeyUp(KeyCode::LeftArrow)) steeringType = SteeringType::None;
  if (Keyboard::GetKeyDown(KeyCode::RightArrow)) steeringType = SteeringType::Right;
  else if (Keyboard::GetKeyUp(KeyCode::RightArrow)) steeringType = SteeringType::None;
  if (Keyboard::GetKeyDown(KeyCode::Space)) all([](WheelComponent& w) { w.ApplyBrake(); });
  for (const auto& wheel : body->steeringWheels) {
    engine::WheelCollider* collider = wheel->wheelCollider.Get();
    if (!collider) continue;
    // The table row's limit wins over the wheel's own maximumSteerAngle, which serves only wheels
    // without a row.
    const float limit = wheel->wheelLib ? wheel->wheelLib->mAXRotateAngle : wheel->maximumSteerAngle;
    const float angle = collider->SteerAngle();
    switch (steeringType) {
      case SteeringType::Left:
        // The angle grows by 1 per physics step and is tested before the step: from 0, a limit of
        // 30 stops it at 30, a limit of 30.5 at 31. A wheel with isReverse turns the opposite way.
        if (std::fabs(angle) < limit) collider->SetSteerAngle(angle + (wheel->isReverse ? 1.0f : -1.0f));
        break;
      case SteeringType::Right:
        if (std::fabs(angle) < limit) collider->SetSteerAngle(angle + (wheel->isReverse ? -1.0f : 1.0f));
        break;
      case SteeringType::None: collider->SetSteerAngle(0); break;
    }
  }
}
