#pragma once
// Behaviours that developers place in test scenes: frame-gap callbacks and a
// car that chases a target and can record its path.
#include <any>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "framework/core/ZmBehaviour.h"

namespace engine {
class Rigidbody;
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
  engine::Handle<engine::GameObject> target;
  /// The first two steer.
  std::vector<engine::Handle<engine::WheelCollider>> wheelColliders;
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
class Test : public ZmBehaviour {
 public:
  ~Test() override;
  void ZmInit() override;
  void ZmOnDestroy() override;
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
class TestLookAtCamera : public ZmBehaviour {
 public:
  void ZmUpdate() override;
};

/// Registers the test behaviours' kinds with the template loader.
void RegisterTestBehaviourKinds();
