// A fight's physics: cars on four wheel colliders each driving and turning in a
// walled arena among 36 loose bodies, on the fixed 0.02 s step, with 2, 10 and
// 50 cars. The reference is raw Bullet running the same bodies (one shape each,
// the cars' five boxes as a compound, resting bodies sleeping as the engine's do) with
// btRaycastVehicle cars. Each repetition builds the scene, lets it settle for
// 50 steps and times the next 1000 steps one by one; its time is the median
// step. Goals, from the medians of the repetitions (run interleaved): at 2 and
// 10 cars at least 0.8 of raw Bullet's speed, and at 10 cars at least 100
// simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "bench/GoalReporter.h"
#include "engine/loop/Engine.h"
#include "tests/engine/physics/PhysicsArena.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 50, kTimedSteps = 1000;
constexpr int kCarCounts[] = {2, 10, 50};

// Where each car starts and how it drives: the first two as in a 1v1, the rest
// on a grid clear of them and of the loose bodies, every other one facing back.
struct CarSpot {
  engine::Vector3 pos;
  bool facingBack = false;
  float motor = 0, steer = 0;  // N m per wheel, degrees
};

std::vector<CarSpot> Spots(int cars) {
  std::vector<CarSpot> spots = {{{-5, 0.8f, -10}, false, 600, 15}, {{5, 0.8f, 10}, true, 500, -10}};
  for (float z : {-21.0f, -15.0f, -3.0f, 3.0f, 19.0f})
    for (float x = -20; x <= 20; x += 4) {
      const bool back = spots.size() % 2 == 1;
      spots.push_back({{x, 0.8f, z}, back, back ? 500.0f : 600.0f, back ? -10.0f : 15.0f});
    }
  spots.resize(static_cast<size_t>(cars));
  return spots;
}

// ---- ours ---------------------------------------------------------------------------

void BuildOurs(int cars) {
  engine::Engine::Reset();
  engine::Engine::SetFixedDeltaTime(kStep);
  physics_arena::MakeArena();
  physics_arena::MakeLooseBodies(36);
  for (const CarSpot& spot : Spots(cars)) {
    auto car = physics_arena::MakeCar(spot.pos, false, {}, spot.facingBack ? "Enemy" : "MyCar");
    if (spot.facingBack) car.root->transform().SetEulerAngles({0, 180, 0});
    car.Motor(spot.motor);
    car.Steer(spot.steer);
  }
}

// ---- raw Bullet -----------------------------------------------------------------------

// The wheel rays skip the car's own boxes (its wheel boxes sit right under the hard points).
struct ChassisRaycaster : btVehicleRaycaster {
  ChassisRaycaster(btDynamicsWorld* world, const btCollisionObject* self) : world(world), self(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
      NotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
          : ClosestRayResultCallback(from, to), self(self) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject* self;
    } ray(from, to, self);
    world->rayTest(from, to, ray);
    const btRigidBody* body = ray.hasHit() ? btRigidBody::upcast(ray.m_collisionObject) : nullptr;
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }
  btDynamicsWorld* world;
  const btCollisionObject* self;
};

class RawScene {
 public:
  explicit RawScene(int cars) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // The arena of physics_arena::MakeArena.
    const float half = 25;
    AddBody(Box({2 * half, 1, 2 * half}), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    AddBody(Box({1, 3, 2 * half}), 0, btTransform(btQuaternion::getIdentity(), btVector3(half, 1, 0)));
    AddBody(Box({1, 3, 2 * half}), 0, btTransform(btQuaternion::getIdentity(), btVector3(-half, 1, 0)));
    AddBody(Box({2 * half, 3, 1}), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, 1, half)));
    AddBody(Box({2 * half, 3, 1}), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, 1, -half)));
    // The loose bodies of physics_arena::MakeLooseBodies(36), placed from the same transforms.
    for (int i = 0; i < 36; ++i) {
      const engine::Vector3 pos{-12.0f + 3.0f * static_cast<float>(i % 9), 1.0f + static_cast<float>(i / 9),
                                8.0f + static_cast<float>(i % 4)};
      const engine::Quaternion rot =
          engine::Quaternion::Euler(static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 360), 0);
      btCollisionShape* shape = i % 3 == 0 ? Keep(std::make_unique<btSphereShape>(0.4f)) : Box({0.8f, 0.6f, 1.0f});
      btRigidBody* body = AddBody(shape, 10.0f + static_cast<float>(i % 5) * 20, ToBt(pos, rot));
      body->setAngularVelocity(btVector3(0, static_cast<float>(i % 7) - 3, 0));
    }
    for (const CarSpot& spot : Spots(cars)) AddCar(spot);
  }
  ~RawScene() {
    for (auto& car : cars_) world_.removeAction(car.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }
  void Step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  static btTransform ToBt(const engine::Vector3& p, const engine::Quaternion& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  }
  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
  }
  btCollisionShape* Box(const btVector3& size) { return Keep(std::make_unique<btBoxShape>(size * 0.5f)); }
  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0.6f;
    info.m_angularDamping = 0.05f;
    info.m_linearSleepingThreshold = engine::Rigidbody::SleepSpeed;  // the engine's bodies sleep alike
    info.m_angularSleepingThreshold = engine::Rigidbody::SleepSpin;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }
  // The car of physics_arena::MakeCar: a 1200 kg compound of its body box and four wheel
  // boxes, with a wheel at each hard point tuned from the same wheel row.
  void AddCar(const CarSpot& spot) {
    const physics_arena::WheelRow row;
    const btVector3 corners[] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform::getIdentity(), Box({2, 0.6f, 4}));
    for (const btVector3& c : corners)
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), c + btVector3(0, -0.25f, 0)), Box({0.2f, 0.2f, 0.2f}));
    btCollisionShape* shape = Keep(std::move(compound));
    const btQuaternion yaw = spot.facingBack ? btQuaternion(0, 1, 0, 0) : btQuaternion::getIdentity();
    btRigidBody* chassis = AddBody(shape, 1200, btTransform(yaw, btVector3(spot.pos.x, spot.pos.y, spot.pos.z)));
    chassis->setActivationState(DISABLE_DEACTIVATION);  // a driven car never sleeps
    rays_.push_back(std::make_unique<ChassisRaycaster>(&world_, chassis));
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = row.spring / 1200;  // per kg of the car
    tuning.m_suspensionCompression = row.damper / 1200;
    tuning.m_suspensionDamping = row.damper / 1200;
    tuning.m_maxSuspensionTravelCm = row.travel * 100;
    tuning.m_frictionSlip = row.forward.extremumValue;
    auto car = std::make_unique<btRaycastVehicle>(tuning, chassis, rays_.back().get());
    car->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
      car->addWheel(corners[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), row.travel, row.radius, tuning, i < 2);
      car->applyEngineForce(spot.motor / row.radius, i);
    }
    car->setSteeringValue(spot.steer * SIMD_RADS_PER_DEG, 0);
    car->setSteeringValue(spot.steer * SIMD_RADS_PER_DEG, 1);
    world_.addAction(car.get());
    cars_.push_back(std::move(car));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<ChassisRaycaster>> rays_;
  std::vector<std::unique_ptr<btRaycastVehicle>> cars_;
};

// ---- timing ---------------------------------------------------------------------------

// The median of kTimedSteps steps, in seconds.
template <class StepFn>
double MedianStep(StepFn&& step) {
  for (int i = 0; i < kSettleSteps; ++i) step();
  std::vector<double> times(kTimedSteps);
  for (double& t : times) {
    const auto start = std::chrono::steady_clock::now();
    step();
    t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::nth_element(times.begin(), times.begin() + kTimedSteps / 2, times.end());
  return times[kTimedSteps / 2];
}

double OursMedianStep(int cars) {
  BuildOurs(cars);
  const double median = MedianStep([] { engine::Engine::Frame(kStep); });
  engine::Engine::Reset();
  return median;
}

double RawMedianStep(int cars) {
  RawScene scene(cars);
  return MedianStep([&] { scene.Step(); });
}

std::string Name(const char* side, int cars) { return std::string(side) + "/cars:" + std::to_string(cars); }

void Register() {
  for (int cars : kCarCounts)
    for (auto [side, medianStep] : {std::pair{"BM_ArenaOurs", &OursMedianStep}, std::pair{"BM_ArenaRawBullet", &RawMedianStep}})
      benchmark::RegisterBenchmark(Name(side, cars).c_str(),
                                   [cars, medianStep = medianStep](benchmark::State& state) {
                                     for (auto _ : state) {
                                       const double median = medianStep(cars);
                                       state.SetIterationTime(median);
                                       state.counters["sim_s_per_wall_s"] = kStep / median;
                                     }
                                   })
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  // A warm-up of every scene, so what runs first is not paying for a cold process.
  for (int cars : kCarCounts) {
    OursMedianStep(cars);
    RawMedianStep(cars);
  }
  Register();
  // Interleaved repetitions unless told otherwise (the command line's flags win).
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    auto at = [&](const char* side, int cars) {
      auto it = times.find(Name(side, cars));
      return it == times.end() ? 0.0 : it->second;
    };
    for (int cars : kCarCounts) {
      const double ours = at("BM_ArenaOurs", cars), raw = at("BM_ArenaRawBullet", cars);
      if (!(ours > 0) || !(raw > 0)) continue;
      const double ratio = raw / ours, realTime = kStep / (ours * 1e-6);
      std::printf("physics, %d cars: median step %.1f us, raw Bullet's %.1f us: %.2f of its speed", cars, ours, raw, ratio);
      if (cars <= 10) std::printf(" (goal: at least 0.80) %s", ratio >= 0.8 ? "holds" : "fails");
      std::printf("\nphysics, %d cars: %.0f simulated seconds per wall second", cars, realTime);
      if (cars == 10) std::printf(" (goal: at least 100) %s", realTime >= 100 ? "holds" : "fails");
      std::printf("\n");
    }
  }, {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=7"});
}
