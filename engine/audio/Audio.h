#pragma once
// Headless audio: a listener, sources that play clips looped or once, and a
// recording backend that keeps every play and stop so tests can read them
// (source, clip, volume, loop, time). Nothing is heard.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/resources/Assets.h"

namespace engine {

/// The ear of the scene (one per game; headless: a marker).
class AudioListener : public Behaviour {};

/// A source on a scene object: one clip that loops or not, and one-shot clips mixed over it.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  /// Volume, 0 to 1.
  float volume = 1.0f;

  /// Plays clip from its start, replacing what the source plays; nothing when disabled.
  void Play();
  /// Plays a clip once at volume x volumeScale over whatever plays; nothing when disabled or no clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// True while the main clip plays (looped, or within its length since Play, in unscaled seconds).
  bool IsPlaying() const;

  void OnDisabled() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

/// One recorded event of a source.
struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Stop };
  Kind kind;
  const AudioSource* source;  // identity only; may be gone by the time a test reads it
  std::string sourceObject;   // the source's object name
  std::string clip;           // the clip's resource path ("" for none)
  float volume;               // effective volume (a one-shot: source volume x scale)
  bool loop;
  double time;                // unscaled seconds since start-up
};

/// The recording backend.
class AudioBackend {
 public:
  /// Every event since start-up or the last Clear, oldest first.
  static const std::vector<AudioEvent>& Events();
  /// The Play and PlayOneShot events only.
  static std::vector<AudioEvent> Plays();
  static void Clear();
  /// Records an event (the sources call this).
  static void Record(AudioEvent event);
};

/// Registers "AudioSource" (settings: "clip" path, "loop", "volume") and "AudioListener".
void RegisterAudioKinds();

}  // namespace engine
