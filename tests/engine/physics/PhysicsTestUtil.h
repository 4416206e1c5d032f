#pragma once
// Shared scaffolding of the physics tests: a fresh engine on a 0.02 s step,
// scene builders and a behaviour that writes down every contact callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace physics_test {

using namespace engine;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::SetFixedDeltaTime(0.02f);
  }
  void TearDown() override { Engine::Reset(); }
  /// Runs n frames of one fixed step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(0.02f);
  }
};

/// A box collider object (static unless mass > 0 gives it a dynamic body).
inline GameObject* MakeBox(const std::string& name, const Vector3& pos, const Vector3& size, float mass = 0,
                           GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetPosition(pos);
  g->AddComponent<BoxCollider>()->SetSize(size);
  if (mass > 0) g->AddComponent<Rigidbody>()->SetMass(mass);
  return g;
}

/// The ground: a 100 x 1 x 100 static box whose top is at y = 0.
inline GameObject* MakeGround(const std::string& name = "Plane") {
  return MakeBox(name, {0, -0.5f, 0}, {100, 1, 100});
}

/// Writes "<object>:<callback>:<other's object name>/<other's tag>" for every contact callback.
struct ContactLog : Behaviour {
  std::vector<std::string>* out = nullptr;
  std::vector<Collision> collisions;  // the enter payloads
  void Put(const char* what, Collider* other) {
    if (out) out->push_back(gameObject()->Name() + ":" + what + ":" + other->gameObject()->Name() + "/" + other->gameObject()->Tag());
  }
  void OnTriggerEnter(Collider* other) override { Put("TriggerEnter", other); }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* other) override { Put("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    if (out) out->push_back(gameObject()->Name() + ":CollisionEnter:" + c.gameObject->Name());
  }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override {
    if (out) out->push_back(gameObject()->Name() + ":CollisionExit:" + c.gameObject->Name());
  }
  int stays = 0;
};

inline ContactLog* Listen(GameObject* g, std::vector<std::string>& out) {
  auto* log = g->AddComponent<ContactLog>();
  log->out = &out;
  return log;
}

}  // namespace physics_test
