/*
 * Queues scene loads and carries them out at the end of a frame, replacing the world's objects
 * with those built from a JSON scene file. A request goes into the asked list; each run of the
 * end-of-frame hook takes the due list for loading and moves asked to due, so a request completes
 * on the second run after it was made. LoadScene skips the queue. Both ways end in LoadNow, and
 * the lists, active name and hook id sit in one static state that an engine reset clears.
 */
#include "engine/resources/Scenes.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct SceneState {
  std::string active;
  // Requests asked for in the current frame wait for the next one.
  std::vector<std::shared_ptr<SceneLoadRequest>> asked, due;
  // 0 means RunDue is not hooked in; a reset sets it back to 0, and the next request registers it
  // again.
  int hookId = 0;
  bool resetHooked = false;
};

SceneState& S() {
  static SceneState s;
  return s;
}

bool ReadScene(const std::string& name, nlohmann::json& out) {
  auto path = ConfinedPath(Package::Root() / "scenes", name + ".json");
  if (!path) return false;
  std::ifstream in(*path);
  if (!in) return false;
  // With exceptions off, malformed text parses to a discarded value, which is no object and so
  // counts as unreadable.
  out = nlohmann::json::parse(in, nullptr, false);
  return out.is_object();
}

bool LoadNow(const std::string& name) {
  nlohmann::json scene;
  // Reading comes before destroying, so a bad name leaves the current scene and its clock as they
  // were.
  if (!ReadScene(name, scene)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is missing from the package or unreadable");
    return false;
  }
  World::DestroyScene();
  Engine::RestartSceneClock();
  S().active = name;
  if (auto it = scene.find("objects"); it != scene.end() && it->is_array())
    for (const auto& o : *it) Resources::BuildObject(o, nullptr, "scene " + name);
  return true;
}

void RunDue() {
  // The lists are moved on before any load runs, so a callback that asks for another scene adds to
  // asked without disturbing this loop.
  auto due = std::move(S().due);
  S().due = std::move(S().asked);
  S().asked.clear();
  for (auto& r : due) {
    r->succeeded_ = LoadNow(r->name_);
    // Set before the callback, which therefore sees a finished request. A failed load is done as
    // well, but its callback is not run.
    r->done_ = true;
    if (r->succeeded_ && r->onLoaded_) Guarded("Scene load callback", r->onLoaded_);
  }
}

}  // namespace

std::shared_ptr<SceneLoadRequest> SceneManager::LoadSceneAsync(const std::string& name, std::function<void()> onLoaded) {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    Engine::AddResetHook([] {
      S().hookId = 0;
      S().asked.clear();
      S().due.clear();
      S().active.clear();
    });
  }
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(RunDue, FramePhase::EndOfFrame, 100);
  auto r = std::make_shared<SceneLoadRequest>();
  r->name_ = name;
  r->onLoaded_ = std::move(onLoaded);
  s.asked.push_back(r);
  return r;
}

std::shared_ptr<SceneLoadRequest> SceneManager::LoadSceneByIndexAsync(int buildIndex, std::function<void()> onLoaded) {
  const std::vector<std::string> build = BuildScenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build lists " +
               std::to_string(build.size()) + " scenes");
    return nullptr;
  }
  return LoadSceneAsync(build[static_cast<std::size_t>(buildIndex)], std::move(onLoaded));
}

std::vector<std::string> SceneManager::BuildScenes() {
  std::vector<std::string> names;
  nlohmann::json list;
  if (!ReadScene("build", list)) return names;
  // Entries that are not strings are left out and later names move up: ["A", 5, "B"] gives "B"
  // index 1.
  if (auto it = list.find("build"); it != list.end() && it->is_array())
    for (const auto& name : *it)
      if (name.is_string()) names.push_back(name.get<std::string>());
  return names;
}

bool SceneManager::LoadScene(const std::string& name) { return LoadNow(name); }

const std::string& SceneManager::ActiveSceneName() { return S().active; }

bool SceneManager::IsLoading() { return !S().asked.empty() || !S().due.empty(); }

}  // namespace engine
