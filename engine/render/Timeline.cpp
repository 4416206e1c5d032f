/*
 * Advances a clock through a timeline asset frame by frame and looks up which component an output
 * of that asset drives. The registered kind fills in settings, default bindings and the asset from
 * JSON; OnWake may then start playback, and OnFrame adds frame time until the wrap mode decides
 * what happens at the end. Bindings sit in two tables: one keyed by output index and tied to the
 * current asset, one keyed by stream name that survives a change of asset.
 */
#include "engine/render/Timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/UiJson.h"

namespace engine {

void TimelinePlayer::SetAsset(std::shared_ptr<TimelineAsset> asset) {
  asset_ = std::move(asset);
  // An index from the old asset could match an unrelated output of the new one, so these go;
  // defaults_ is keyed by stream name and stays.
  bindings_.clear();
  state_ = TimelineState::Paused;
  time_ = 0.0;
  finished_ = false;
}

void TimelinePlayer::Play() {
  if (!asset_) return;
  if (state_ == TimelineState::Playing) return;
  state_ = TimelineState::Playing;
  // Played again after reaching its end (held): a new run from the start.
  if (finished_) {
    time_ = 0.0;
    finished_ = false;
  }
}

void TimelinePlayer::Pause() { state_ = TimelineState::Paused; }

void TimelinePlayer::Stop() {
  state_ = TimelineState::Paused;
  time_ = 0.0;
  finished_ = false;
}

void TimelinePlayer::SetTime(double seconds) {
  // NaN would pass through std::clamp and then spoil every later addition to time_.
  if (!std::isfinite(seconds)) return;
  time_ = std::clamp(seconds, 0.0, Duration());
  // A held player is still Playing, so clearing the flag lets OnFrame advance it again from the
  // new time.
  finished_ = false;
}

double TimelinePlayer::Duration() const { return asset_ ? static_cast<double>(asset_->Duration()) : 0.0; }

void TimelinePlayer::SetBinding(const TimelineOutput& output, Component* target) {
  if (target) bindings_[output.index] = Handle<Component>(target);
  else bindings_.erase(output.index);
}

Component* TimelinePlayer::GetBinding(const TimelineOutput& output) const {
  // A handle that yields null counts as unbound, and the lookup falls through to the stream name's
  // default.
  if (auto it = bindings_.find(output.index); it != bindings_.end())
    if (Component* c = it->second.Get()) return c;
  auto it = defaults_.find(output.streamName);
  if (it == defaults_.end()) return nullptr;
  DefaultBinding& d = it->second;
  if (Component* c = d.target.Get()) return c;
  if (d.path.empty()) return nullptr;
  GameObject* g = ResolveObjectPath(gameObject(), d.path);
  Component* c = g ? g->GetComponent<Animator>() : nullptr;
  // Only a successful lookup is cached, so a path that finds no Animator yet is tried again on the
  // next call.
  if (c) d.target = Handle<Component>(c);
  return c;
}

void TimelinePlayer::SetDefaultBinding(const std::string& streamName, Component* target) {
  defaults_[streamName] = {Handle<Component>(target), {}};
}

void TimelinePlayer::SetDefaultBindingPath(const std::string& streamName, std::string path) {
  defaults_[streamName] = {Handle<Component>(), std::move(path)};
}

void TimelinePlayer::OnWake() {
  if (playOnAwake) Play();
}

void TimelinePlayer::OnFrame() {
  if (state_ != TimelineState::Playing || finished_) return;
  const double duration = Duration();
  time_ += static_cast<double>(Engine::DeltaTime());
  if (time_ < duration) return;
  switch (wrapMode) {
    case TimelineWrapMode::Loop:
      // Keeps the overshoot so loops don't drift: 10.5 s into a 10 s timeline becomes 0.5 s. A
      // zero duration is handled apart because fmod by zero gives NaN.
      time_ = duration > 0.0 ? std::fmod(time_, duration) : 0.0;
      return;
    case TimelineWrapMode::Hold:
      time_ = duration;
      // The state stays Playing, so this flag is what stops later frames from invoking onFinished
      // again.
      finished_ = true;
      break;
    case TimelineWrapMode::None:
      Stop();
      break;
  }
  // Runs after the state is settled, so a handler that calls Play in None mode starts a new run
  // from 0.
  onFinished.Invoke(this);
}

void RegisterTimelineKinds() {
  using nlohmann::json;
  ComponentRegistry::RegisterKind<Animator>("Animator", [](Animator& a, const json& j) {
    uijson::GetEnabled(j, a);
    if (auto it = j.find("bools"); it != j.end() && it->is_object())
      for (const auto& [name, value] : it->items())
        if (value.is_boolean()) a.SetBool(name, value.get<bool>());
  });
  ComponentRegistry::RegisterKind<TimelinePlayer>("TimelinePlayer", [](TimelinePlayer& p, const json& j) {
    uijson::GetEnabled(j, p);
    uijson::Get(j, "playOnAwake", p.playOnAwake);
    uijson::GetEnum(j, "wrapMode", p.wrapMode,
                    {{"Hold", TimelineWrapMode::Hold}, {"Loop", TimelineWrapMode::Loop}, {"None", TimelineWrapMode::None}});
    if (auto it = j.find("bindings"); it != j.end() && it->is_object())
      for (const auto& [stream, path] : it->items())
        if (path.is_string()) p.SetDefaultBindingPath(stream, path.get<std::string>());
    if (auto it = j.find("asset"); it != j.end() && !it->is_null()) {
      const std::string path = it->get<std::string>();
      auto asset = Resources::Load<TimelineAsset>(path);
      if (!asset) throw std::runtime_error("no timeline at \"" + path + "\"");
      p.SetAsset(std::move(asset));
    }
  });
}

}  // namespace engine
