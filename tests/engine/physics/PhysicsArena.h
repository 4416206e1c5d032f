#pragma once
// Scenes shared by the physics tests and the physics benchmark: a car on four
// wheel colliders with numbers like a wheel table row, a walled arena and loose bodies.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace physics_arena {

using namespace engine;

// Numbers like those of a wheel row: mass, radius, damping, travel, spring, damper, target
// and the five numbers of each friction curve.
struct WheelRow {
  float mass = 20, radius = 0.35f, dampingRate = 1, travel = 0.2f;
  float spring = 30000, damper = 3000, target = 0.5f;
  WheelFrictionCurve forward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
};

struct Car {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
  void Motor(float t) {
    for (auto* w : wheels) w->SetMotorTorque(t);
  }
  void Brake(float t) {
    for (auto* w : wheels) w->SetBrakeTorque(t);
  }
  void Steer(float degrees) {
    wheels[0]->SetSteerAngle(degrees);
    wheels[1]->SetSteerAngle(degrees);
  }
  float Speed() const { return body->Velocity().Magnitude(); }
};

// A 1200 kg car: its box on "BodyColliders", each wheel's hard point 0.2 m down inside that box,
// and under each wheel a hit collider of the car's own that the suspension ray must ignore.
inline Car MakeCar(const Vector3& pos, bool kinematic = false, const WheelRow& row = {},
                   const std::string& name = "MyCar") {
  Car car;
  car.root = GameObject::Create(name);
  car.root->transform().SetPosition(pos);
  car.body = car.root->AddComponent<Rigidbody>();
  car.body->SetMass(1200);
  car.body->SetKinematic(kinematic);
  car.body->SetCollisionDetection(CollisionDetectionMode::ContinuousDynamic);
  GameObject* colliders = GameObject::Create("BodyColliders", car.root);
  colliders->AddComponent<BoxCollider>()->SetSize({2, 0.6f, 4});
  const Vector3 corners[] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
  for (const Vector3& c : corners) {
    GameObject* wheelRoot = GameObject::Create("Wheel", car.root);
    wheelRoot->transform().SetLocalPosition(c);
    GameObject* node = GameObject::Create("WheelCollider", wheelRoot);
    auto* w = node->AddComponent<WheelCollider>();
    w->SetMass(row.mass);
    w->SetRadius(row.radius);
    w->SetWheelDampingRate(row.dampingRate);
    w->SetSuspensionDistance(row.travel);
    w->SetSuspensionSpring({row.spring, row.damper, row.target});
    w->SetForwardFriction(row.forward);
    w->SetSidewaysFriction(row.sideways);
    GameObject* own = GameObject::Create("Colliders", wheelRoot);
    own->transform().SetLocalPosition({0, -0.25f, 0});
    own->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    car.wheels.push_back(w);
  }
  return car;
}

/// A 2 half x 2 half ground with four walls named "Wall".
inline void MakeArena(float half = 25) {
  auto box = [](const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    g->AddComponent<BoxCollider>()->SetSize(size);
  };
  box("Plane", {0, -0.5f, 0}, {2 * half, 1, 2 * half});
  box("Wall", {half, 1, 0}, {1, 3, 2 * half});
  box("Wall", {-half, 1, 0}, {1, 3, 2 * half});
  box("Wall", {0, 1, half}, {2 * half, 3, 1});
  box("Wall", {0, 1, -half}, {2 * half, 3, 1});
}

/// Loose crates and balls dropped in a grid, some spinning.
inline void MakeLooseBodies(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* g = GameObject::Create("Loose");
    g->transform().SetPosition({-12.0f + 3.0f * static_cast<float>(i % 9), 1.0f + static_cast<float>(i / 9),
                                8.0f + static_cast<float>(i % 4)});
    g->transform().SetEulerAngles({static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 360), 0});
    if (i % 3 == 0) g->AddComponent<SphereCollider>()->SetRadius(0.4f);
    else g->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 1.0f});
    auto* body = g->AddComponent<Rigidbody>();
    body->SetMass(10.0f + static_cast<float>(i % 5) * 20);
    body->SetAngularVelocity({0, static_cast<float>(i % 7) - 3, 0});
  }
}

/// A hash of every body's position and rotation, bit for bit.
inline std::uint64_t PoseHash() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xFF)) * 1099511628211ull;
  };
  for (const auto& g : World::Objects()) {
    if (!g->GetComponent<Rigidbody>()) continue;
    const Vector3 p = g->transform().Position();
    const Quaternion q = g->transform().Rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
  }
  return h;
}

}  // namespace physics_arena
