// Headless audio sources with their recording backend.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace {

// Builds a clip from an in-memory descriptor. The cast gives null if the descriptor did not yield
// an AudioClip.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
  return std::dynamic_pointer_cast<engine::AudioClip>(
      engine::Resources::FromDescriptor(name, {{"type", "audio"}, {"length", length}}));
}

TEST(AudioTest, SourcesRecordWhatTheyPlayAndFallSilentWhenSwitchedOff) {
  engine::Engine::Reset();
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = Clip("Music/theme", 2);
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(Clip("Ui/click", 0.1f), 0.5f);
  source->PlayOneShot(nullptr);  // nothing to play
  auto plays = engine::AudioBackend::Plays();
  // The null one-shot leaves no record, so only Play and the click are counted.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].kind, engine::AudioEvent::Kind::Play);
  EXPECT_EQ(plays[0].clip, "Music/theme");
  EXPECT_EQ(plays[0].sourceObject, "Speaker");
  // A one-shot's scale multiplies the source's own volume: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);

  EXPECT_TRUE(source->IsPlaying());
  engine::Engine::Frames(9, 0.25f);
  EXPECT_FALSE(source->IsPlaying());  // 2.25 s into a 2-second clip
  source->loop = true;
  source->Play();
  // Twenty frames of 0.25 s make 5 s, two and a half lengths of the clip, so only looping can keep
  // it playing.
  engine::Engine::Frames(20, 0.25f);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(engine::AudioBackend::Events().back().kind, engine::AudioEvent::Kind::Stop);
  source->Play();  // a disabled source plays nothing
  // The first Play, the click and the looped Play make three; the call on the disabled source adds
  // none.
  EXPECT_EQ(engine::AudioBackend::Plays().size(), 3u);
  engine::Engine::Reset();
  // Reset also empties the static record, so one test's events do not leak into the next.
  EXPECT_TRUE(engine::AudioBackend::Events().empty());
}

}  // namespace
