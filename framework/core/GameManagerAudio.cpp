// Music and sounds by sound id, and the tap gate.
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmResources.h"
#include "tables/meta/MetaTables.h"

namespace {

// Every sound path starts with this many characters that are not part of the resource path.
constexpr std::size_t kSoundPathPrefix = 18;

// The text after the first n characters (code points), or none when it has fewer.
std::optional<std::string> AfterCharacters(const std::string& text, std::size_t n) {
  // i counts bytes and chars counts characters. The lead byte of a UTF-8 sequence tells its
  // length, so for "éab" and n = 1 the lead byte 0xC3 moves i to 2 and "ab" is returned. A text of
  // exactly n characters gives an empty string, not none.
  std::size_t i = 0;
  for (std::size_t chars = 0; chars < n; ++chars) {
    if (i >= text.size()) return std::nullopt;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  // A sequence cut off at the end can carry i past the size, where substr would throw.
  if (i > text.size()) return std::nullopt;
  return text.substr(i);
}

const Sound* SoundRow(int soundId) {
  const Sound* row = SoundManager::Instance().getSound(soundId, SoundManager::SoundType::id);
  if (!row) engine::Log::Error("Sound 表里没有ID为" + std::to_string(soundId) + "的数据");
  return row;
}

}  // namespace

void GameManager::EnsureListener() {
  if (!audioListener) audioListener = gameObject()->AddComponent<engine::AudioListener>();
}

// The two results tell the failures apart: a null row means the id is unknown, a set row with a
// null clip means the clip could not be had.
std::shared_ptr<engine::AudioClip> GameManager::CachedClip(
    std::unordered_map<int, std::shared_ptr<engine::AudioClip>>& cache, int soundId, const Sound*& row) {
  // Looked up before the cache, because callers need the row's volume on a cache hit too.
  row = SoundRow(soundId);
  if (!row) return nullptr;  // nothing is cached for an id without a row
  if (auto it = cache.find(soundId); it != cache.end()) return it->second;
  std::shared_ptr<engine::AudioClip> clip;
  if (auto path = AfterCharacters(row->soundPath, kSoundPathPrefix); !path) {
    engine::Log::Error("Sound 表里ID为" + std::to_string(soundId) + "的soundPath不足18个字符：" + row->soundPath);
  } else {
    clip = ZmResources::Load<engine::AudioClip>(*path);
  }
  cache.emplace(soundId, clip);  // a clip not found is remembered as missing
  return clip;
}

void GameManager::PlayMusic(int soundId) {
  EnsureListener();
  const Sound* row = nullptr;
  auto clip = CachedClip(bgclipDic, soundId, row);
  if (!row) return;
  if (!bgAudio) bgAudio = gameObject()->AddComponent<engine::AudioSource>();
  engine::AudioSource* source = bgAudio.Get();
  // A null clip is assigned as well, so the previous track does not stay on the source.
  source->clip = clip;
  source->loop = true;
  // StopMusic disables the source, so it has to be enabled again before Play.
  source->SetEnabled(true);
  source->volume = row->volueme;
  source->Play();
}

void GameManager::StopMusic() {
  // Disabling keeps the component and the cached clips for the next PlayMusic.
  if (bgAudio) bgAudio->SetEnabled(false);
}

void GameManager::PlaySound(int soundId) {
  if (soundId == 0) return;
  EnsureListener();
  const Sound* row = nullptr;
  auto clip = CachedClip(soundClipDic, soundId, row);
  if (!row) return;
  if (!soundSource) soundSource = gameObject()->AddComponent<engine::AudioSource>();
  if (!clip) return;
  engine::AudioSource* source = soundSource.Get();
  source->SetEnabled(true);
  // The volume goes with this one shot; the source's own volume is not set here.
  source->PlayOneShot(clip, row->volueme);
}

void GameManager::StopSound() {
  if (soundSource) soundSource->SetEnabled(false);
}

engine::AudioSource* GameManager::MusicSource() const { return bgAudio.Get(); }
engine::AudioSource* GameManager::SoundSource() const { return soundSource.Get(); }

void GameManager::SetWaitingToTap(float waitTime) {
  GameManager* gm = Instance();
  if (!gm) return;
  // The newest call decides when the gate opens. After a wait of 1.0 at time 0 and one of 0.5 at
  // time 0.8, it opens at 1.3; with the first timer left running it would open at 1.0.
  if (gm->IsInvokingByName("SetTapFalse")) gm->CancelInvokeByName("SetTapFalse");
  WaitingToTap = true;
  if (waitTime < 0) waitTime = gm->_waitingToTapTime;
  // The string must match the method's name. The wait stands still while the time scale is 0, so
  // the gate stays closed through a pause.
  gm->InvokeByName("SetTapFalse", waitTime, engine::TimeKind::Scaled);
}

void GameManager::SetTapFalse() { WaitingToTap = false; }
