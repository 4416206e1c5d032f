#pragma once
// Behaviours that developers place in test scenes: frame-gap callbacks, a car
// that chases a target and can record its path, and loads for memory checks.
#include <any>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/ObjectRef.h"
#include "framework/core/ZmBehaviour.h"

namespace engine {
class Rigidbody;
class TemplateAsset;
class Transform;
class WheelCollider;
}  // namespace engine

/// Logs "TickPer10" every 10 frames and "TickPer30" every 30, for 2 s.
class TestTick : public ZmBehaviour {
 public:
  void ZmStart() override;
  void TickPer10();
  void TickPer30();
  void UnRegisterTick10();
  void UnRegisterTick30();
};

/// A car that drives after target; with isRecord it writes its first frameCount positions to
/// "pointLog.txt" in the persistent folder.
class TestPhysics : public ZmBehaviour {
 public:
  void ZmStart() override;
  void OnFixedStep() override;
  void SetSteer();
  /// Replaces "pointLog.txt" with one line per point (UTF-8 with a byte-order mark).
  void SavePointData();

  bool isRecord = false;
  engine::Ref<engine::GameObject> target;
  /// The first two steer.
  std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
  int frameCount = 200;
  std::vector<engine::Vector3> points;
  engine::Handle<engine::Rigidbody> rigid;
  float wheelTorque = 2500;
  float maximumSteerAngle = 35;
  float steerSensitivity = 0.05f;
  float _dstSteer = 0;
  float _curSteer = 0;
};

/// An immediate-mode button "xxxxxxxxxxxx" whose click logs "xxxxxx", 45 and -45.
class Test : public engine::Behaviour {
 public:
  ~Test() override;
  void OnWake() override;
  void OnDestroyed() override;
  void OnGUI();

 private:
  int passId_ = 0;
};

/// Logs one line of every level every 30 frames: material for the console.
class TestDebugger : public ZmBehaviour {
 public:
  void ZmStart() override;
  void LogAll();
};

/// Three delayed calls, 1 s after the start, with and without a value.
class TestInvoke : public ZmBehaviour {
 public:
  void ZmStart() override;
  void TestNoParam();
  void TestWithParam(const std::any& value);
  void TestWithParams(const std::any& values);
};

/// Work on a thread, the pool and four asynchronous calls; each logs from its worker.
class TestAsync : public ZmBehaviour {
 public:
  ~TestAsync() override;
  void ZmStart() override;
  void ZmUpdate() override;

 private:
  std::thread thread_;
};

/// Turns its object to face away from the main camera, smoothly.
class TestLookAtCamera : public engine::Behaviour {
 public:
  void OnFrame() override;
};

/// Loads for memory checks, called by a developer: a million vectors, or 100 copies of a hit
/// effect made one way or the other.
class TestGC : public ZmBehaviour {
 public:
  static constexpr const char* kEffect = "Effects/Prefabs/FX_Car_Weapon_003_Hit";

  /// 1 s later builds 1,000,000 vectors.
  void TestVector3();
  /// Loads the effect now and copies it 100 times into goList 1 s later.
  void TestOneLoad();
  /// 1 s later loads 100 copies into goList; 2 s later forgets them (they stay in the scene)
  /// and unloads the assets that nothing uses.
  void TestDynamicLoad();

  std::vector<engine::Handle<engine::GameObject>> goList;

 private:
  void BuildVectors();
  void CopyLoaded();
  void LoadCopies();
  void ForgetCopies();
  std::shared_ptr<engine::TemplateAsset> loaded_;
};

/// Puts a copy of the wheel model "Prefabs/Car/Wheels/Car_Wheel_03" under its own object.
class MaterialChange : public engine::Behaviour {
 public:
  static constexpr const char* kWheel = "Prefabs/Car/Wheels/Car_Wheel_03";
  void OnStart() override;
};

/// Registers the test behaviours' kinds with the template loader.
void RegisterTestBehaviourKinds();
