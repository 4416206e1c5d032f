#include "devtools/TestBehaviours.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "devtools/DeveloperTools.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

void TestTick::ZmStart() {
  RegisterTick(VoidDelegate(this, &TestTick::TickPer10), 10);
  RegisterTick(VoidDelegate(this, &TestTick::TickPer30), 30);
  Invoke(VoidDelegate(this, &TestTick::UnRegisterTick10), 2);
  Invoke(VoidDelegate(this, &TestTick::UnRegisterTick30), 2);
}

void TestTick::TickPer10() { engine::Log::Info("TickPer10"); }
void TestTick::TickPer30() { engine::Log::Info("TickPer30"); }
void TestTick::UnRegisterTick10() { UnRegisterTick(VoidDelegate(this, &TestTick::TickPer10)); }
void TestTick::UnRegisterTick30() { UnRegisterTick(VoidDelegate(this, &TestTick::TickPer30)); }

void TestPhysics::ZmStart() { rigid = gameObject()->GetComponent<engine::Rigidbody>(); }

void TestPhysics::OnFixedStep() {
  if (static_cast<int>(points.size()) > frameCount || !target.Get()) return;
  SetSteer();
  for (auto& wheel : wheelColliders)
    if (engine::WheelCollider* w = wheel.Get()) {
      w->SetBrakeTorque(0);
      w->SetMotorTorque(wheelTorque);
    }
  points.push_back(transform().LocalPosition());
  if (static_cast<int>(points.size()) == frameCount && isRecord) SavePointData();
}

void TestPhysics::SetSteer() {
  const engine::Vector3 local = transform().InverseTransformPoint(target.Get()->transform().Position());
  const float angle = std::atan2(local.x, local.z) * 57.29578f;
  float sign = 1;
  if (engine::Rigidbody* body = rigid.Get()) {
    const engine::Vector3 v = body->Velocity();
    if (v.SqrMagnitude() > 0 && engine::Vector3::Angle(transform().Forward(), v) > 120) sign = -1;
  }
  for (std::size_t i = 0; i < 2 && i < wheelColliders.size(); ++i) {
    _dstSteer = sign * std::clamp(angle * steerSensitivity, -1.0f, 1.0f);
    if (_curSteer < _dstSteer)
      _curSteer = std::min(_curSteer + 0.1f, _dstSteer);
    else
      _curSteer = std::max(_curSteer - 0.1f, _dstSteer);
    if (engine::WheelCollider* w = wheelColliders[i].Get())
      w->SetSteerAngle(std::trunc(_curSteer * maximumSteerAngle));
  }
}

void TestPhysics::SavePointData() {
  // The persistent folder, never a path worked out from the working directory.
  const auto path = engine::Persistent::Folder() / "pointLog.txt";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "\xEF\xBB\xBF";
  for (const auto& p : points)
    out << "x :" << ShortestText(p.x) << ", y : " << ShortestText(p.y) << ", z : " << ShortestText(p.z) << "\n";
  out.close();
  if (!out) engine::Log::Error("TestPhysics: cannot write " + path.string());
}

void RegisterTestBehaviourKinds() {
  engine::ComponentRegistry::RegisterKind<TestTick>("TestTick");
  engine::ComponentRegistry::RegisterKind<TestPhysics>("TestPhysics");
}
