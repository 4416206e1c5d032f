// Drawing one frame at the design size, 1136 x 640: the login screen as the
// client starts it (goal: at most 10 ms); a frame of a fight in the battle scene
// (goal: at most 15 ms): its arena, the sample cars of both camps, the zone's
// ring, shells and effects, under the battle screen's UI; beside them a busy
// screen that does not wait for the screens to be built (40 boxes through the
// main camera, 160 images, 60 texts of which a third Chinese and wrapping, under
// masks), and a snapshot of the login screen written as a PNG file. Times are
// medians of interleaved repetitions, each after a warm-up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "bench/GoalReporter.h"
#include "bench/SampleCar.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/UiKinds.h"
#include "framework/core/Base.h"
#include "framework/core/GameManager.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/LogicSystem.h"

namespace {

// The process id keeps runs at the same time out of each other's files; main deletes the folder at
// the end.
const std::filesystem::path kFolder =
    std::filesystem::temp_directory_path() / ("velmoran-bench-draw-" + std::to_string(::getpid()));

// A fresh engine on the application package at the design size, with the game's kinds.
void StartOnPackage() {
  // The benchmarks share one process and are interleaved, so whatever the previous one left in the
  // engine and the resource cache has to go first.
  engine::Engine::Reset();
  engine::Resources::ClearCache();
  engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
  engine::Persistent::SetFolder(kFolder / "persistent");
  engine::Preferences::Reload();
  engine::Device::SetScreenSize(1136, 640);
  RegisterGameKinds();
}

void StartLogin() {
  StartOnPackage();
  // A failed load only prints a line: the benchmark still runs and then times whatever is there,
  // so check stderr before believing a very low time.
  if (!engine::SceneManager::LoadScene("Login")) std::fprintf(stderr, "draw_frame: the Login scene did not load\n");
  engine::Engine::Frames(2, 1.0f / 30);
}

// Builds everything by hand and sets no package folder; only the engine's own UI and render kinds
// are registered, not the game's.
void StartBusyScreen() {
  engine::Engine::Reset();
  engine::Device::SetScreenSize(1136, 640);
  engine::RegisterUiKinds();
  engine::RegisterRenderKinds();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 4, -12});
  camera->transform().SetEulerAngles({15, 0, 0});
  camera->AddComponent<engine::Camera>();
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    // Eight columns 2 apart from x = -7 to 7, and five rows 3 apart in depth: box 10 is column 2,
    // row 1, so it stands at x = -3, z = 3.
    box->transform().SetPosition({static_cast<float>(i % 8) * 2 - 7, 0.5f, static_cast<float>(i / 8) * 3});
    box->transform().SetEulerAngles({0, static_cast<float>(i) * 17, 0});
    box->transform().SetLocalScale({1.5f, 1, 2.5f});
    // Red climbs from 0.2 to 0.98 at box 39, so no two boxes share a colour and the value stays
    // below 1.
    box->AddComponent<engine::Renderer>()->GetMaterial()->color = {0.2f + 0.02f * static_cast<float>(i), 0.4f, 0.6f, 1};
  }
  nlohmann::json cells = nlohmann::json::array();
  for (int i = 0; i < 40; ++i) {
    // Cells 0, 3, 6 up to 39 get the Chinese label, 14 of the 40; cell 3 shows the amount 300.
    const std::string label = i % 3 == 0 ? "金币 " + std::to_string(i * 100) + " 枚，点击领取奖励" : "Item " + std::to_string(i);
    // The same 8 by 5 grid in canvas units, 136 across and 100 down, with integer division
    // choosing the row: cell 10 sits at (-208, 100). Each cell carries four images (background,
    // icon, bar and badge), which makes the 160, and the two filled ones exercise a horizontal and
    // a radial fill.
    cells.push_back({{"name", "Cell"},
                     {"components",
                      {{{"kind", "RectTransform"},
                        {"anchoredPosition", {-480 + (i % 8) * 136, 200 - (i / 8) * 100}},
                        {"sizeDelta", {120, 90}}},
                       {{"kind", "Image"}, {"color", {0.9, 0.9, 0.8, 1}}}}},
                     {"children",
                      {{{"name", "Icon"},
                        {"components",
                         {{{"kind", "RectTransform"}, {"anchoredPosition", {0, 15}}, {"sizeDelta", {50, 50}}},
                          {{"kind", "Image"}, {"color", {0.3, 0.6, 0.9, 1}}}}}},
                       {{"name", "Bar"},
                        {"components",
                         {{{"kind", "RectTransform"}, {"anchoredPosition", {0, -30}}, {"sizeDelta", {100, 8}}},
                          {{"kind", "Image"}, {"color", {0.2, 0.8, 0.3, 1}}, {"type", "Filled"},
                           {"fillMethod", "Horizontal"}, {"fillAmount", 0.6}}}}},
                       {{"name", "Badge"},
                        {"components",
                         {{{"kind", "RectTransform"}, {"anchoredPosition", {45, 35}}, {"sizeDelta", {20, 20}}},
                          {{"kind", "Image"}, {"color", {0.9, 0.2, 0.2, 1}}, {"type", "Filled"},
                           {"fillMethod", "Radial360"}, {"fillAmount", 0.7}}}}},
                       {{"name", "Label"},
                        {"components",
                         {{{"kind", "RectTransform"}, {"anchoredPosition", {0, -15}}, {"sizeDelta", {110, 40}}},
                          {{"kind", "Text"}, {"text", label}, {"fontSize", 14}, {"alignment", "MiddleCenter"},
                           {"color", {0, 0, 0, 1}}}}}}}}});
  }
  nlohmann::json panels = nlohmann::json::array();
  // Four views of ten consecutive cells, each with a mask of its own. All four stretch over the
  // same area, 40 units smaller than the canvas both ways, and the cells keep their grid
  // positions, so the views together show the one grid.
  for (int m = 0; m < 4; ++m) {
    nlohmann::json part = nlohmann::json::array();
    for (int i = m * 10; i < m * 10 + 10; ++i) part.push_back(cells[static_cast<std::size_t>(i)]);
    panels.push_back({{"name", "View"},
                      {"components",
                       {{{"kind", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-40, -40}}},
                        {{"kind", "RectMask2D"}}}},
                      {"children", part}});
  }
  panels.push_back({{"name", "Title"},
                    {"components",
                     {{{"kind", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                       {"sizeDelta", {0, 50}}},
                      {{"kind", "Text"}, {"text", "<b>Garage</b> <color=yellow>车库</color>"}, {"fontSize", 30}}}}});
  engine::Resources::BuildObject(
      {{"name", "Canvas"},
       {"components",
        {{{"kind", "Canvas"}}, {{"kind", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"}}}},
       {"children", panels}},
      nullptr, "bench");
  engine::Engine::Frames(1, 1.0f / 30);
}

// The battle scene with a car of each camp facing the other, a second into the fight, with the
// zone's ring, the zone's warning, two shells in flight and a launch effect, under the battle
// screen's UI.
void StartBattle() {
  StartOnPackage();
  // The fixed step equals the frame time used below, so each frame carries one physics step.
  engine::Engine::SetFixedDeltaTime(0.02f);
  GameManager* gm = GameManager::Instance();
  engine::Engine::Frame(0);
  if (!engine::SceneManager::LoadScene("BattleScene")) std::fprintf(stderr, "draw_frame: the BattleScene did not load\n");
  engine::Engine::Frame(0.02f);
  auto battle = gm->AddSystem<BattleSystem>();
  // Car 0 stands at z = -6 with yaw 0 and car 1 at z = 6 with yaw 180, offset 2 to either side of
  // the middle. The guid and the car instance id use the same number, 77 or 78.
  for (int i = 0; i < 2; ++i) {
    auto car = std::make_shared<RoomVehicleEntity>();
    car->camp = i == 0 ? RoomVehicleEntity::CampType::Me : RoomVehicleEntity::CampType::Enemy;
    car->udid = i;
    car->guid = 77 + i;
    car->carData = Atom::LogicSystem()->CreateServerCar(BenchSampleCar(77 + i));
    // The loops further down go through this list, while AddEntity hands the car to the battle
    // system. The placing that follows relies on the body being installed once AddEntity has
    // returned.
    battle->_roomVehicleEntities.push_back(car);
    battle->AddEntity(car);
    engine::Transform& t = car->m_BodyComponent->Installed().m_ComponentGo->transform();
    t.SetPosition({i == 0 ? -2.0f : 2.0f, car->AutoGetCarPosY(car->m_BodyComponent.get()), i == 0 ? -6.0f : 6.0f});
    t.SetEulerAngles({0, i == 0 ? 0.0f : 180.0f, 0});
  }
  // Both cars are prepared before the status turns to InGame, and the status is set before either
  // car starts; one loop doing both would start the first car while the second is still
  // unprepared.
  for (const auto& car : battle->_roomVehicleEntities) car->PreBattleStart();
  battle->status = BattleSystem::Status::InGame;
  for (const auto& car : battle->_roomVehicleEntities) car->BattleStart();
  Base::DynamicLoadObject("Prefabs/UI/Battle_Panel");
  // A missing effect is reported but does not stop the run; the frame is then drawn with less in
  // it.
  for (const char* effect : {"Prefabs/Effects/Effect_Zone_Warning_01", "Prefabs/Effects/Effect_Launch_01"})
    if (!Base::DynamicLoadObject(effect)) std::fprintf(stderr, "draw_frame: no %s\n", effect);
  // The zone part of the way in: its ring inside the walls.
  if (engine::GameObject* zone = Base::DynamicLoadObject("Prefabs/Places/PoisonCircle"))
    zone->transform().SetLocalScale({0.4f, 1, 0.4f});
  for (float x : {-1.0f, 1.5f})
    if (engine::GameObject* shell = Base::DynamicLoadObject("Prefabs/Bullets/Shell_Rocket_01")) {
      shell->transform().SetPosition({x, 1, 0});
      shell->transform().SetLocalScale({0.2f, 0.2f, 0.5f});
    }
  // 50 frames of 0.02 s bring the fight one second on.
  engine::Engine::Frames(50, 0.02f);
}

// Draws frame after frame of the screen that start builds.
void DrawFrames(benchmark::State& state, void (*start)()) {
  // The library may call this several times, for the warm-up and for each repetition, and the
  // screen is built anew each time. Building stays outside the timed loop, which calls no
  // Engine::Frame: it measures drawing, not simulation.
  start();
  for (auto _ : state) {
    engine::Picture p = engine::DrawFrame();
    // Keeps the compiler from dropping the picture as unused. The picture is also created and
    // released within the iteration, so that cost is part of the time.
    benchmark::DoNotOptimize(p.Data());
  }
  engine::Engine::Reset();
}
void BM_DrawLoginScreen(benchmark::State& state) { DrawFrames(state, StartLogin); }
void BM_DrawBusyScreen(benchmark::State& state) { DrawFrames(state, StartBusyScreen); }
void BM_DrawBattleFrame(benchmark::State& state) { DrawFrames(state, StartBattle); }

void BM_WriteLoginSnapshot(benchmark::State& state) {
  StartLogin();
  // Drawing, encoding and writing the file all count toward this time.
  for (auto _ : state) benchmark::DoNotOptimize(engine::WriteSnapshot(kFolder / "shots"));
  engine::Engine::Reset();
}

// The unit matters to Summary: reported times come in the benchmark's own unit, and the goals of
// 10 and 15 are compared with them as milliseconds. Changing it here would make the goals
// meaningless.
BENCHMARK(BM_DrawLoginScreen)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(BM_DrawBusyScreen)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(BM_WriteLoginSnapshot)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

// The keys are the names of the benchmark functions, so a renamed function must be renamed here
// too, or its line silently disappears. The same lookup lets a filtered run print just the lines
// it has times for. For the two goals, false means "at most": 9.8 ms holds against 10, 10.2 ms
// fails.
void Summary(const BenchTimes& times) {
  if (auto it = times.find("BM_DrawLoginScreen"); it != times.end())
    PrintGoal("one frame of the login screen at 1136 x 640", it->second, false, 10, " ms");
  if (auto it = times.find("BM_DrawBattleFrame"); it != times.end())
    PrintGoal("one frame of a fight (two cars, the arena, effects) at 1136 x 640", it->second, false, 15, " ms");
  if (auto it = times.find("BM_DrawBusyScreen"); it != times.end())
    std::printf("one frame of a busy screen at 1136 x 640: %.2f ms\n", it->second);
  if (auto it = times.find("BM_WriteLoginSnapshot"); it != times.end())
    std::printf("a snapshot of the login screen, drawn and written as PNG: %.2f ms\n", it->second);
}

}  // namespace

int main(int argc, char** argv) {
  // Of seven repetitions the median is the fourth in order, so a few disturbed ones do not move
  // it, and interleaving spreads a slow spell of the machine over the benchmarks. A missed goal is
  // only printed; it does not change the status.
  const int status = RunBenchmarksWithGoals(
      argc, argv, Summary, {"--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true"});
  // Comes after the run because the persistent data and the snapshots live there. With the error
  // code the removal does not throw on a file system error, and a failure leaves the exit status
  // as it was.
  std::error_code ec;
  std::filesystem::remove_all(kFolder, ec);
  return status;
}
