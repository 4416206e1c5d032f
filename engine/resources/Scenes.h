#pragma once
// Scenes are JSON files "<package>/scenes/<Name>.json" ({"objects": [...]},
// each object as in a template). A load replaces the current scene on a later
// frame: objects not marked persistent are destroyed, the scene clock
// restarts, the new objects wake, then the completion callback runs; their
// start entry points run on the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneLoadRequest {
 public:
  bool IsDone() const { return done_; }
  /// True when the scene was found and loaded.
  bool Succeeded() const { return succeeded_; }
  const std::string& SceneName() const { return name_; }

  // Filled by the scene manager.
  std::string name_;
  std::function<void()> onLoaded_;
  bool done_ = false;
  bool succeeded_ = false;
};

class SceneManager {
 public:
  /// Starts loading a scene; onLoaded runs on the main thread once it has loaded.
  static std::shared_ptr<SceneLoadRequest> LoadSceneAsync(const std::string& name, std::function<void()> onLoaded = {});
  /// Starts loading the scene at buildIndex of the build list (BuildScenes); none, with a log
  /// line, when the list has no such index.
  static std::shared_ptr<SceneLoadRequest> LoadSceneByIndexAsync(int buildIndex, std::function<void()> onLoaded = {});
  /// The scenes of the build in order, from the package's "scenes/build.json" ({"build": [names]});
  /// index 0 is the scene the game starts with. Empty when the file is missing or unreadable.
  static std::vector<std::string> BuildScenes();
  /// Loads a scene now (start-up and tests); false when it is missing or unreadable.
  static bool LoadScene(const std::string& name);
  /// The name of the scene loaded last ("" before any).
  static const std::string& ActiveSceneName();
  /// True when a load has been asked for and has not finished.
  static bool IsLoading();
};

}  // namespace engine
