#pragma once
// The cut-scene player: plays a timeline asset on the scene clock (scaled frame
// time, so it stands still while the game is paused) and binds the asset's
// outputs to scene components. Nothing is animated headless; the player keeps
// its time, state and bindings for the game and tests to read.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/resources/Assets.h"

namespace engine {

/// What the player does at the end of its timeline.
enum class TimelineWrapMode {
  Hold,  // stays on the last frame, still playing
  Loop,  // starts over
  None,  // stops and goes back to the start
};

enum class TimelineState { Paused, Playing };

class TimelinePlayer : public Behaviour {
 public:
  /// Plays the asset when the object wakes.
  bool playOnAwake = true;
  TimelineWrapMode wrapMode = TimelineWrapMode::Hold;
  /// Called once each time the timeline reaches its end (Hold and None; not Loop).
  DelegateList<void(TimelinePlayer*)> onFinished;

  /// The timeline played (nullptr: none).
  const std::shared_ptr<TimelineAsset>& GetAsset() const { return asset_; }
  /// Sets the timeline: time back to 0, paused, the bindings made by SetBinding dropped.
  void SetAsset(std::shared_ptr<TimelineAsset> asset);
  /// Plays from the current time (from 0 after Stop); does nothing without an asset.
  void Play();
  /// Stands still at the current time.
  void Pause();
  /// Stops: paused, time back to 0.
  void Stop();
  TimelineState State() const { return state_; }
  /// Seconds from the start of the timeline.
  double Time() const { return time_; }
  /// Jumps to a time in seconds (clamped to [0, duration]).
  void SetTime(double seconds);
  /// The asset's length in seconds (0 without an asset).
  double Duration() const;

  /// Binds an output of the asset to a component (an Animator for an animation stream);
  /// nullptr unbinds it, so the player's own binding for that stream name applies again.
  void SetBinding(const TimelineOutput& output, Component* target);
  /// The component an output drives: the one SetBinding gave, else the player's own
  /// binding for its stream name (set in the template), else nullptr.
  Component* GetBinding(const TimelineOutput& output) const;
  /// The player's own binding of a stream name (what the template sets).
  void SetDefaultBinding(const std::string& streamName, Component* target);
  /// Sets the player's own binding of a stream name to the Animator of the object at a path
  /// from the player's object (resolved when first read).
  void SetDefaultBindingPath(const std::string& streamName, std::string path);

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  void Finish();
  std::shared_ptr<TimelineAsset> asset_;
  TimelineState state_ = TimelineState::Paused;
  double time_ = 0.0;
  bool finished_ = false;
  std::map<int, Handle<Component>> bindings_;
  struct DefaultBinding {
    Handle<Component> target;
    std::string path;
  };
  mutable std::map<std::string, DefaultBinding> defaults_;
};

/// Registers the timeline kind (called by RegisterRenderKinds).
void RegisterTimelineKinds();

}  // namespace engine
