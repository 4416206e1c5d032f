/*
 * Runs small experiments in test scenes: timed callbacks, threads, log output, memory loads, an
 * object turned by the camera and a car that steers at a target. The behaviours do not call one
 * another; the registration at the end ties their classes to the kind names that templates use.
 * Several start work with Invoke or RegisterTick, and the later callback reads what was left in
 * member fields. In the car, one physics step feeds the next through the smoothed steering value
 * and the list of points.
 */
#include "devtools/TestBehaviours.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "devtools/DeveloperTools.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/loop/LogNotification.h"
#include "engine/render/Render.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiJson.h"
#include "framework/data/ZmResources.h"

void TestTick::ZmStart() {
  RegisterTick(VoidDelegate(this, &TestTick::TickPer10), 10);
  RegisterTick(VoidDelegate(this, &TestTick::TickPer30), 30);
  // Both ticks end after 2 s: at 60 frames a second that is about 12 lines from TickPer10 and 4
  // from TickPer30.
  Invoke(VoidDelegate(this, &TestTick::UnRegisterTick10), 2);
  Invoke(VoidDelegate(this, &TestTick::UnRegisterTick30), 2);
}

void TestTick::TickPer10() { engine::Log::Info("TickPer10"); }
void TestTick::TickPer30() { engine::Log::Info("TickPer30"); }
// The delegate is built anew here, so removal relies on it being equal to the one ZmStart
// registered from the same object and method.
void TestTick::UnRegisterTick10() { UnRegisterTick(VoidDelegate(this, &TestTick::TickPer10)); }
void TestTick::UnRegisterTick30() { UnRegisterTick(VoidDelegate(this, &TestTick::TickPer30)); }

void TestPhysics::ZmStart() { rigid = gameObject()->GetComponent<engine::Rigidbody>(); }

void TestPhysics::OnFixedStep() {
  // The length of points is the run's clock, even without isRecord. With frameCount 200, step 200
  // saves the file if isRecord is set, step 201 stores one more point, and from then on this line
  // returns. Emptying points starts a new run.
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
  // The signed bearing of the target in degrees, 0 being straight ahead: local x 1, z 1 gives 45,
  // and x -1, z 1 gives -45.
  const float angle = std::atan2(local.x, local.z) * 57.29578f;
  float sign = 1;
  if (engine::Rigidbody* body = rigid.Get()) {
    const engine::Vector3 v = body->Velocity();
    // Moving more than 120 degrees off the nose counts as rolling backwards, where steering must
    // be mirrored. A car at rest has no direction of travel and keeps sign 1.
    if (v.SqrMagnitude() > 0 && engine::Vector3::Angle(transform().Forward(), v) > 120) sign = -1;
  }
  for (std::size_t i = 0; i < 2 && i < wheelColliders.size(); ++i) {
    // With sensitivity 0.05, full lock is reached at 20 degrees. A bearing of 10 gives 0.5, and
    // once _curSteer gets there the wheel is set to trunc(0.5 * 35) = 17.
    _dstSteer = sign * std::clamp(angle * steerSensitivity, -1.0f, 1.0f);
    // Approaches the wanted value by at most 0.1 and stops exactly on it, so it cannot overshoot.
    // This sits inside the wheel loop, so two steering wheels advance _curSteer twice per physics
    // step.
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
  // Closing before the test flushes the buffer, so a write that fails late is reported too.
  out.close();
  if (!out) engine::Log::Error("TestPhysics: cannot write " + path.string());
}

Test::~Test() {
  if (passId_) engine::Gui::RemovePass(passId_);
}

// The pass holds a raw this, so its id is kept to remove it before the object goes. OnDestroyed
// resets the id to 0, which stops the destructor from removing it again.
void Test::OnWake() { passId_ = engine::Gui::AddPass(this, [this] { OnGUI(); }); }

void Test::OnDestroyed() {
  if (passId_) engine::Gui::RemovePass(passId_);
  passId_ = 0;
}

void Test::OnGUI() {
  if (!engine::Gui::Button("xxxxxxxxxxxx")) return;
  engine::Log::Info("xxxxxx");
  engine::Log::Info("45");
  engine::Log::Info("-45");
}

void TestDebugger::ZmStart() { RegisterTick(VoidDelegate(this, &TestDebugger::LogAll), 30); }

void TestDebugger::LogAll() {
  engine::Log::Info("ZmStart Log");
  engine::Log::Error("ZmStart LogError");
  engine::Log::Warning("ZmStart LogWarning");
  engine::LogNotification::LogException(std::runtime_error("Exception of type 'System.Exception' was thrown.").what());
}

void TestInvoke::ZmStart() {
  Invoke(VoidDelegate(this, &TestInvoke::TestNoParam), 1);
  // any_cast needs the exact stored type: a bare literal would be held as const char*, and
  // TestWithParam would log nothing.
  Invoke(ObjectDelegate(this, &TestInvoke::TestWithParam), 1, std::any(std::string("你好")));
  Invoke(ObjectDelegate(this, &TestInvoke::TestWithParams), 1,
         std::any(std::vector<std::string>{"Alice", "Bob", "Carol"}));
}

void TestInvoke::TestNoParam() { engine::Log::Info("TestNoParam"); }

void TestInvoke::TestWithParam(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) engine::Log::Info("TestWithParam : " + *text);
}

void TestInvoke::TestWithParams(const std::any& values) {
  if (const auto* names = std::any_cast<std::vector<std::string>>(&values))
    for (const auto& name : *names) engine::Log::Info("TestWithParams : " + name);
}

namespace {

std::string Introduce(const std::string& name, int age) { return "我是" + name + "，今年" + std::to_string(age) + "岁!"; }

// End callback shared by the four calls in TestAsync. A call started without a state logs its
// result alone; one with a state logs that as a second line.
void LogAsyncResult(ZmAsyncResult& result) {
  if (const auto* text = result.Result<std::string>()) engine::Log::Info(*text);
  if (const auto* state = std::any_cast<std::string>(&result.AsyncState())) engine::Log::Info(*state);
}

}  // namespace

TestAsync::~TestAsync() {
  // Destroying a std::thread that is still joinable ends the program, so the destructor waits for
  // the worker.
  if (thread_.joinable()) thread_.join();
}

void TestAsync::ZmStart() {
  thread_ = AsyncThreadHandle(VoidDelegate::FromFunction([] { engine::Log::Info("ThreadMethod"); }),
                              engine::ThreadPriority::Normal);
  AsyncThreadPoolHandle(ObjectDelegate::FromFunction([](const std::any& v) {
                          if (const auto* text = std::any_cast<std::string>(&v))
                            engine::Log::Info("ThreadPoolMethod : " + *text);
                        }),
                        std::any(std::string("hello")));
  const IAsyncResultDelegate done = IAsyncResultDelegate::FromFunction(LogAsyncResult);
  auto fixed = [](std::string name, int age) {
    return VoidDelegateOf<std::string>::FromFunction([name, age] { return Introduce(name, age); });
  };
  // Reads its arguments by position when called, name first and age second; an entry that ValueAt
  // cannot supply becomes an empty name or age 0.
  auto withValues = ParamsDelegateOf<std::string>::FromFunction([](const engine::Values& v) {
    const auto* name = engine::ValueAt<std::string>(v, 0);
    const auto* age = engine::ValueAt<int>(v, 1);
    return Introduce(name ? *name : std::string(), age ? *age : 0);
  });
  AsyncIAsyncResultHandle<std::string>(fixed("happy", 30), done);
  AsyncIAsyncResultHandle<std::string>(withValues, done, engine::Values{std::string("Dana"), 45});
  AsyncIAsyncResultHandle<std::string, std::string>(fixed("luck", 20), done, std::string("Erin"));
  AsyncIAsyncResultHandle<std::string, std::string>(withValues, done, std::string("Gale"),
                                                    engine::Values{std::string("Finn"), 40});
  engine::Log::Info("Start");
}

void TestAsync::ZmUpdate() { engine::Log::Info("TestAsync OnUpdate"); }

void TestLookAtCamera::OnFrame() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const engine::Vector3 away = transform().Position() - camera->gameObject()->transform().Position();
  if (away.SqrMagnitude() <= 0) return;
  // Covers a share of the remaining turn per frame: a frame of 0.02 s gives a factor of 0.2, so
  // the motion slows near its goal.
  transform().SetRotation(engine::Quaternion::Slerp(transform().Rotation(), engine::Quaternion::LookRotation(away),
                                                    engine::Engine::DeltaTime() * 10));
}

void TestGC::TestVector3() { Invoke(VoidDelegate(this, &TestGC::BuildVectors), 1); }

void TestGC::BuildVectors() {
  std::vector<engine::Vector3> vectors;
  vectors.reserve(1000000);
  for (int i = 0; i < 1000000; ++i) vectors.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
}

void TestGC::TestOneLoad() {
  loaded_ = ZmResources::Load<engine::TemplateAsset>(kEffect);
  if (!loaded_) engine::Log::Error(std::string("TestGC: no template at ") + kEffect);
  Invoke(VoidDelegate(this, &TestGC::CopyLoaded), 1);
}

void TestGC::CopyLoaded() {
  if (!loaded_) return;
  for (int i = 0; i < 100; ++i) goList.emplace_back(engine::Resources::Instantiate(*loaded_));
}

void TestGC::TestDynamicLoad() {
  Invoke(VoidDelegate(this, &TestGC::LoadCopies), 1);
  Invoke(VoidDelegate(this, &TestGC::ForgetCopies), 2);
}

void TestGC::LoadCopies() {
  for (int i = 0; i < 100; ++i)
    if (engine::GameObject* go = DynamicLoadObject(kEffect, nullptr, std::nullopt, true)) goList.emplace_back(go);
}

void TestGC::ForgetCopies() {
  // Also drops the handles of copies made by CopyLoaded, since both load tests share goList.
  goList.clear();
  ZmResources::UnloadUnusedAssets();
}

void MaterialChange::OnStart() {
  auto wheel = engine::Resources::Load<engine::TemplateAsset>(kWheel);
  if (!wheel) {
    engine::Log::Error(std::string("MaterialChange: no template at ") + kWheel);
    return;
  }
  engine::Resources::Instantiate(*wheel, gameObject());
}

void RegisterTestBehaviourKinds() {
  using namespace engine::uijson;
  engine::ComponentRegistry::RegisterKind<TestTick>("TestTick");
  engine::ComponentRegistry::RegisterKind<TestPhysics>("TestPhysics", [](TestPhysics& car, const nlohmann::json& j) {
    Get(j, "isRecord", car.isRecord);
    GetRef(j, "target", *car.gameObject(), car.target);
    if (auto it = j.find("wheelColliders"); it != j.end() && it->is_array())
      for (const auto& path : *it) {
        if (!path.is_string()) continue;
        // The entry is added first so that SetPath works on the stored element. Skipped items
        // leave no gap: for a list of 5, "A", "B", the steering wheels are A and B.
        car.wheelColliders.emplace_back();
        car.wheelColliders.back().SetPath(car.gameObject(), path.get<std::string>());
      }
  });
  engine::ComponentRegistry::RegisterKind<TestGC>("TestGC");
  engine::ComponentRegistry::RegisterKind<MaterialChange>("MaterialChange");
  engine::ComponentRegistry::RegisterKind<Test>("Test");
  engine::ComponentRegistry::RegisterKind<TestDebugger>("TestDebugger");
  engine::ComponentRegistry::RegisterKind<TestInvoke>("TestInvoke");
  engine::ComponentRegistry::RegisterKind<TestAsync>("TestAsync");
  engine::ComponentRegistry::RegisterKind<TestLookAtCamera>("TestLookAtCamera");
}
