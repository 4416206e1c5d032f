/*
 * Turns calls on audio sources into recorded events instead of sound. Play, PlayOneShot and Stop
 * build an event through Make and append it to one static list, which the backend's other methods
 * read or empty. Whether a source is playing is kept in the source itself, so clearing the list
 * leaves IsPlaying unchanged.
 */
#include "engine/audio/Audio.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct AudioState {
  std::vector<AudioEvent> events;
  bool resetHooked = false;
};

AudioState& S() {
  static AudioState s;
  if (!s.resetHooked) {
    // Set before the hook is added and not cleared by it, so the hook, which calls S() itself, is
    // added once.
    s.resetHooked = true;
    Engine::AddResetHook([] { S().events.clear(); });
  }
  return s;
}

AudioEvent Make(AudioEvent::Kind kind, const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float volume) {
  return {kind, &s, s.gameObject() ? s.gameObject()->Name() : std::string(), clip ? clip->Path() : std::string(),
          volume, s.loop, Engine::UnscaledTime()};
}

}  // namespace

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  playing_ = true;
  startedAt_ = Engine::UnscaledTime();
  AudioBackend::Record(Make(AudioEvent::Kind::Play, *this, clip, volume));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
  if (!IsActiveAndEnabled() || !shot) return;
  AudioBackend::Record(Make(AudioEvent::Kind::PlayOneShot, *this, shot, volume * volumeScale));
}

void AudioSource::Stop() {
  // No enabled check here: OnDisabled calls this when the source already counts as disabled.
  playing_ = false;
  AudioBackend::Record(Make(AudioEvent::Kind::Stop, *this, clip, volume));
}

bool AudioSource::IsPlaying() const {
  if (!playing_ || !clip) return false;
  // Worked out on demand, with no timer: a 2 s clip started at 10 plays at 11.9 and no longer at
  // 12, though playing_ stays true.
  return loop || Engine::UnscaledTime() - startedAt_ < clip->Length();
}

void AudioSource::OnDisabled() {
  // A source switched off falls silent.
  Stop();
}

const std::vector<AudioEvent>& AudioBackend::Events() { return S().events; }

std::vector<AudioEvent> AudioBackend::Plays() {
  std::vector<AudioEvent> out;
  for (const auto& e : S().events)
    if (e.kind != AudioEvent::Kind::Stop) out.push_back(e);
  return out;
}

void AudioBackend::Clear() { S().events.clear(); }

void AudioBackend::Record(AudioEvent event) { S().events.push_back(std::move(event)); }

void RegisterAudioKinds() {
  ComponentRegistry::RegisterKind<AudioListener>("AudioListener");
  ComponentRegistry::RegisterKind<AudioSource>("AudioSource", [](AudioSource& s, const nlohmann::json& j) {
    if (j.contains("clip") && j["clip"].is_string()) s.clip = Resources::Load<AudioClip>(j["clip"].get<std::string>());
    s.loop = j.value("loop", s.loop);
    s.volume = j.value("volume", s.volume);
  });
}

}  // namespace engine
