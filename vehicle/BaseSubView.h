#pragma once
// The scene behaviour on a part's object: the link back to its part and sound
// playback by sound id, with clips kept per id.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "framework/ui/BaseUIView.h"

class BaseVehicleComponent;

class BaseSubView : public BaseView {
 public:
  /// Sets the part this view shows.
  void InitComponent(const std::shared_ptr<BaseVehicleComponent>& part) { component = part; }
  /// Plays the Sound row of that id once (looped when the row says so) on the view's own source.
  void PlaySound(int soundId);
  /// The same by a Sound::SoundRowType member name or a decimal number; other texts play nothing.
  void PlaySound(const std::string& name);
  /// Disables the view's audio source when it has one.
  void StopSound();

  /// The part this view shows (not owned).
  std::weak_ptr<BaseVehicleComponent> component;
  /// Added on the first sound that plays.
  engine::Handle<engine::AudioSource> audioSource;
  /// Clips by sound id, failed loads included (never loaded again).
  std::unordered_map<int, std::shared_ptr<engine::AudioClip>> audioClipDic;
};
