// The developer test behaviours on the manual clock: the position recorder, frame-gap
// callbacks and the chase car.
#include "devtools/TestBehaviours.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <sstream>

#include "devtools/DeveloperTools.h"
#include "devtools/TestPrintPos.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "support/TempDir.h"

namespace {

// Attaches the developer test behaviours to fresh objects and steps the engine by hand, so that
// timing follows from frame counts. Results are read from the captured log, from files in a
// temporary persistent folder and from the behaviours' own fields. The clock, the fixed step and
// the folder belong to the whole engine, so SetUp establishes them after a reset and TearDown
// drops the clock again. The asynchronous test is the exception in timing: it waits in real time
// for its workers.
class TestBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::SetFixedDeltaTime(0.02f);
    // Sends the files written by the behaviours to a folder owned by the test, so runs do not see
    // each other's output.
    engine::Persistent::SetFolder(temp.Path());
  }
  void TearDown() override {
    // An empty function removes the fixed clock, which would otherwise stay in force for later
    // tests.
    engine::Device::SetUtcClock({});
    engine::Engine::Reset();
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

  testing_support::TempDir temp{"velmoran-devtools"};
  engine::LogCapture log;
};

TEST_F(TestBehavioursTest, PositionRecorderAppendsEachLineOnce) {
  // A fixed time makes the file name predictable. The expected name goes through the same local
  // time formatting, so it fits any time zone.
  engine::Device::SetUtcClock([] { return std::int64_t{1700000000000}; });
  engine::GameObject* car = engine::GameObject::Create("Car");
  auto* recorder = car->AddComponent<TestPrintPos>();
  car->transform().SetPosition({1.5f, 2, -0.25f});
  // One position is recorded per frame, so two frames without movement give two equal lines.
  engine::Engine::Frame(0.02f);
  engine::Engine::Frame(0.02f);
  const std::string name = "Car" + FormatLocalTime(1700000000000, "HH.mm.ss") + ".txt";
  EXPECT_EQ(recorder->fileName, FormatLocalTime(1700000000000, "HH.mm.ss") + ".txt");
  recorder->CreateOrOPenFile();
  EXPECT_EQ(Read(temp.Path() / name), "x 1.5,y 2,z -0.25\nx 1.5,y 2,z -0.25\n");
  EXPECT_TRUE(log.Contains("Application.persistentDataPath : " + temp.Path().string()));
  car->transform().SetPosition({3, 0, 0});
  engine::Engine::Frame(0.02f);
  // The second call must append just the line gathered since the first. If the earlier lines were
  // kept for writing, they would appear twice in the file.
  recorder->CreateOrOPenFile();
  EXPECT_EQ(Read(temp.Path() / name), "x 1.5,y 2,z -0.25\nx 1.5,y 2,z -0.25\nx 3,y 0,z 0\n");
}

TEST_F(TestBehavioursTest, TickCallbacksStopAfterTwoSeconds) {
  engine::GameObject::Create("Ticker")->AddComponent<TestTick>();
  // In 30 frames the callback for every 10 frames runs at 10, 20 and 30, the other once at 30.
  engine::Engine::Frames(30, 1.0f / 30);
  EXPECT_EQ(log.Count("TickPer10"), 3u);
  EXPECT_EQ(log.Count("TickPer30"), 1u);
  // Now at frame 70, about 2.33 s. The calls at frames 10 to 60 make at least six; the 90 frames
  // after this must add none.
  engine::Engine::Frames(40, 1.0f / 30);  // past 2 s
  const std::size_t per10 = log.Count("TickPer10"), per30 = log.Count("TickPer30");
  EXPECT_GE(per10, 6u);
  engine::Engine::Frames(90, 1.0f / 30);
  EXPECT_EQ(log.Count("TickPer10"), per10);
  EXPECT_EQ(log.Count("TickPer30"), per30);
}

TEST_F(TestBehavioursTest, ChaseCarRecordsTwoHundredPointsToThePersistentFolder) {
  // The file needs both recording and a target. With a target but no recording the points are
  // still gathered, and without a target there are none.
  const std::pair<bool, bool> cases[] = {{true, true}, {false, true}, {true, false}};  // record, target
  for (const auto& [record, withTarget] : cases) {
    // A file left by the previous case would make the check for its existence meaningless.
    std::filesystem::remove(temp.Path() / "pointLog.txt");
    engine::GameObject* car = engine::GameObject::Create("Chaser");
    auto* chase = car->AddComponent<TestPhysics>();
    chase->isRecord = record;
    if (withTarget) chase->target = engine::GameObject::Create("Prey");
    engine::Engine::Frames(210, 0.02f);
    const auto file = temp.Path() / "pointLog.txt";
    if (!withTarget) {
      EXPECT_TRUE(chase->points.empty());
    } else {
      // The list ends with 201 points while the file has 200 lines, and further frames up to 210
      // add no more.
      EXPECT_EQ(chase->points.size(), 201u);
    }
    ASSERT_EQ(std::filesystem::exists(file), record && withTarget) << record << withTarget;
    if (std::filesystem::exists(file)) {
      const std::string text = Read(file);
      // The file starts with the three bytes of the UTF-8 byte order mark, so the first line is
      // read from offset 3.
      EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
      EXPECT_EQ(Lines(text), 200u);
      EXPECT_EQ(text.substr(3, text.find('\n') - 3), "x :0, y : 0, z : 0");
    }
    engine::World::Destroy(car);
    // A frame of zero length lets the destruction take place without moving time on.
    engine::Engine::Frame(0);
  }
}

TEST_F(TestBehavioursTest, SteeringMovesByATenthPerWheel) {
  engine::GameObject* car = engine::GameObject::Create("Chaser");
  car->AddComponent<engine::Rigidbody>();
  auto* chase = car->AddComponent<TestPhysics>();
  auto* left = engine::GameObject::Create("WheelL", car)->AddComponent<engine::WheelCollider>();
  auto* right = engine::GameObject::Create("WheelR", car)->AddComponent<engine::WheelCollider>();
  chase->wheelColliders = {left, right};
  engine::GameObject* prey = engine::GameObject::Create("Prey");
  prey->transform().SetPosition({10, 0, 0});  // 90 degrees to the right
  chase->target = prey;
  // Called directly and not through a frame, so the steering moves by exactly one call. Each of
  // the two wheels adds 0.1, which gives 0.2 towards the wanted 1. The wheels get different angles
  // because the value moves on between them.
  chase->SetSteer();
  EXPECT_FLOAT_EQ(chase->_dstSteer, 1);
  EXPECT_FLOAT_EQ(chase->_curSteer, 0.2f);
  EXPECT_EQ(left->SteerAngle(), 3);
  EXPECT_EQ(right->SteerAngle(), 7);
  prey->transform().SetPosition({0, 0, 10});  // straight ahead
  chase->SetSteer();
  EXPECT_FLOAT_EQ(chase->_dstSteer, 0);
  // Going back takes the same two steps, 0.2 to 0.1 to 0. Repeated subtraction of floats may leave
  // a tiny rest, hence the tolerance.
  EXPECT_NEAR(chase->_curSteer, 0, 1e-6f);
}

TEST_F(TestBehavioursTest, DelayedCallsAndTheConsoleMaterialLogWhatTheyCarry) {
  engine::GameObject::Create("Invoker")->AddComponent<TestInvoke>();
  engine::GameObject::Create("Noisy")->AddComponent<TestDebugger>();
  // After 45 frames, 0.9 s, no delayed call may have run; ten more frames bring the time to 1.1 s,
  // past the moment they are due.
  engine::Engine::Frames(45, 0.02f);
  EXPECT_EQ(log.Count("TestNoParam"), 0u);
  engine::Engine::Frames(10, 0.02f);
  const char* lines[] = {"TestNoParam", "TestWithParam : 你好", "TestWithParams : Alice", "TestWithParams : Bob",
                         "TestWithParams : Carol"};
  for (const char* line : lines) EXPECT_EQ(log.Count(line), 1u) << line;
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "ZmStart Log"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZmStart LogError"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ZmStart LogWarning"), 1u);
}

TEST_F(TestBehavioursTest, AsyncWorkLogsFromItsWorkers) {
  engine::GameObject::Create("Async")->AddComponent<TestAsync>();
  engine::Engine::Frame(0.02f);
  const char* lines[] = {"ThreadMethod", "ThreadPoolMethod : hello", "我是happy，今年30岁!", "我是Dana，今年45岁!",
                         "我是luck，今年20岁!", "Erin", "我是Finn，今年40岁!", "Gale", "Start"};
  // Each line comes from a worker of its own, in no set order: wait, bounded, for all of them.
  const auto allLogged = [&] {
    for (const char* line : lines)
      if (!log.Contains(line)) return false;
    return true;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The deadline uses the steady clock, so a change of the system time cannot shorten or stretch
  // it. Frames go on during the wait, so the behaviour's own update runs too.
  while (!allLogged() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine::Engine::Frame(0.02f);
  }
  // Counted after the wait, so a line logged twice fails as well as a missing one.
  for (const char* line : lines) EXPECT_EQ(log.Count(line), 1u) << line;
  EXPECT_GE(log.Count("TestAsync OnUpdate"), 1u);
}

TEST_F(TestBehavioursTest, TheImmediateModeButtonLogsItsClick) {
  engine::GameObject* host = engine::GameObject::Create("Host");
  host->AddComponent<::Test>();  // the behaviour, not the test base
  engine::Engine::Frame(0.02f);
  ASSERT_NE(engine::Gui::Find("xxxxxxxxxxxx"), nullptr);
  EXPECT_EQ(log.Count("xxxxxx"), 0u);
  engine::Gui::Press("xxxxxxxxxxxx");
  engine::Engine::Frame(0.02f);
  std::vector<std::string> logged;
  // The whole log is compared, which fixes the order of the three lines and shows that nothing
  // else was logged.
  for (const auto& e : log.Entries()) logged.push_back(e.text);
  EXPECT_EQ(logged, (std::vector<std::string>{"xxxxxx", "45", "-45"}));
  // Gone with its object: the next pass draws no button.
  engine::World::Destroy(host);
  engine::Engine::Frame(0.02f);
  EXPECT_EQ(engine::Gui::Find("xxxxxxxxxxxx"), nullptr);
}

TEST_F(TestBehavioursTest, TheCameraFacingTurnSlerpsByTenTimesTheFrameTime) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  // The camera is given the tag as well as the component before the board's behaviour first runs.
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({0, 0, -10});
  engine::GameObject* board = engine::GameObject::Create("Board");
  board->transform().SetPosition({10, 0, 0});
  board->AddComponent<TestLookAtCamera>();
  // Away from the camera: the direction from it to the board.
  const engine::Quaternion away = engine::Quaternion::LookRotation(engine::Vector3{10, 0, 10});
  const engine::Quaternion start = board->transform().Rotation();
  engine::Engine::Frame(0.02f);
  // 10 * 0.02 = 0.2, so the first frame covers a fifth of the turn. The angle between rotations is
  // compared, not the components, as a quaternion and its negative mean the same rotation.
  EXPECT_LT(engine::Quaternion::Angle(board->transform().Rotation(), engine::Quaternion::Slerp(start, away, 0.2f)), 0.01f);
  // Every frame leaves 0.8 of the remaining angle, so after 100 more practically nothing is left.
  engine::Engine::Frames(100, 0.02f);
  EXPECT_LT(engine::Quaternion::Angle(board->transform().Rotation(), away), 0.01f);
}

}  // namespace
