// Music and sounds by sound id through the recording audio backend, and the tap gate.
// The sound table comes from a package of the test's own (a table loads once per process,
// and every test here writes the same one).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmDataReader.h"
#include "tables/meta/MetaTables.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<testing_support::TempDir>("velmoran-audio");
    package = temp_->Path();
    const std::string table =
        "id\tsoundtName\tsoundPath\tvolueme\tchannelPriority\tisLoop\tdelay\tcurMaxPlayingCount\tpriority\n"
        "int\tstring\tstring\tfloat\tint\tint\tint\tint\tint\n"
        "id\tname\tpath\tvolume\t-\t-\t-\t-\t-\n"
        "\n"
        "10000\tbutton\tAssets/AudioClips/Audio/UI/ui_button\t0.5\t0\t0\t0\t1\t0\n"
        "30000\tmain\tAssets/AudioClips/Audio/Music/bgm_main\t0.6\t0\t1\t0\t1\t0\n"
        "30010\tgarage\tAssets/AudioClips/Audio/Music/bgm_assembly\t0.7\t0\t1\t0\t1\t0\n"
        "777\tshort\tAudio/x\t1\t0\t0\t0\t1\t0\n"
        "778\tnoclip\tAssets/AudioClips/Audio/UI/none\t1\t0\t0\t0\t1\t0\n";
    Write(package / "Pulsek" / SoundManager::FileName, ZmDataReader::Scramble(table, ZmDataReader::EncryptKey));
    for (const char* clip : {"Audio/UI/ui_button", "Audio/Music/bgm_main", "Audio/Music/bgm_assembly"})
      Write(package / "resources" / (std::string(clip) + ".json"), R"({"type": "audio", "length": 1})");
    engine::Engine::Reset();
    engine::Resources::ClearCache();
    engine::Package::SetRoot(package);
    engine::AudioBackend::Clear();
    gm = GameManager::Instance();
  }
  void TearDown() override {
    engine::Engine::Reset();
    std::error_code ec;
    fs::remove_all(package, ec);
  }
  std::unique_ptr<testing_support::TempDir> temp_;
  fs::path package;
  GameManager* gm = nullptr;
};

TEST_F(AudioTest, MusicLoopsOnOneSourceAndANewTrackReplacesTheOld) {
  gm->PlayMusic(Sound::SoundRowType::Sound_background_main);
  gm->PlayMusic(30010);
  auto plays = engine::AudioBackend::Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "Audio/Music/bgm_main");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(plays[1].clip, "Audio/Music/bgm_assembly");
  EXPECT_EQ(plays[1].source, plays[0].source);
  EXPECT_EQ(gm->MusicSource()->clip->Path(), "Audio/Music/bgm_assembly");
  EXPECT_TRUE(gm->MusicSource()->IsPlaying());
  EXPECT_NE(gm->gameObject()->GetComponent<engine::AudioListener>(), nullptr);

  gm->StopMusic();
  EXPECT_FALSE(gm->MusicSource()->Enabled());
  EXPECT_FALSE(gm->MusicSource()->IsPlaying());
  gm->PlayMusic(30000);  // switched on again
  EXPECT_TRUE(gm->MusicSource()->IsPlaying());
}

TEST_F(AudioTest, SoundsPlayOnceEachAndOverlap) {
  gm->PlaySound(0);  // nothing, not even a listener
  EXPECT_EQ(gm->gameObject()->GetComponent<engine::AudioListener>(), nullptr);
  EXPECT_EQ(gm->SoundSource(), nullptr);
  for (int i = 0; i < 3; ++i) gm->PlaySound(10000);
  auto plays = engine::AudioBackend::Plays();
  ASSERT_EQ(plays.size(), 3u);
  for (const auto& p : plays) {
    EXPECT_EQ(p.kind, engine::AudioEvent::Kind::PlayOneShot);
    EXPECT_EQ(p.clip, "Audio/UI/ui_button");
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
  }
  EXPECT_NE(gm->SoundSource(), gm->MusicSource());
  gm->StopSound();
  gm->PlaySound(10000);
  EXPECT_EQ(engine::AudioBackend::Plays().size(), 4u);
}

TEST_F(AudioTest, AMissingRowOrAShortPathPlaysNothingAndLogs) {
  gm->PlayMusic(30000);
  engine::AudioBackend::Clear();
  engine::LogCapture cap;
  gm->PlaySound(12345);
  gm->PlayMusic(12345);  // the music goes on as it was
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Sound 表里没有ID为12345的数据"), 2u);
  EXPECT_TRUE(engine::AudioBackend::Events().empty());
  EXPECT_EQ(gm->MusicSource()->clip->Path(), "Audio/Music/bgm_main");

  gm->PlaySound(777);  // "Audio/x" is shorter than the 18-character prefix
  EXPECT_TRUE(cap.Contains("Sound 表里ID为777的soundPath不足18个字符"));
  EXPECT_TRUE(engine::AudioBackend::Plays().empty());

  cap.Clear();
  gm->PlaySound(778);  // a clip that is not there: nothing, and no retry later
  gm->PlaySound(778);
  EXPECT_TRUE(engine::AudioBackend::Plays().empty());
  EXPECT_TRUE(cap.Entries().empty());
  gm->PlayMusic(778);  // the music source plays silence
  ASSERT_EQ(engine::AudioBackend::Plays().size(), 1u);
  EXPECT_EQ(engine::AudioBackend::Plays()[0].clip, "");
}

// Each id's clip is loaded once per cache: music and sounds keep caches of their own.
TEST_F(AudioTest, ClipsAreLoadedOncePerIdInEachCache) {
  gm->PlayMusic(30000);
  fs::remove(package / "resources" / "Audio/Music/bgm_main.json");
  engine::Resources::ClearCache();
  gm->PlayMusic(30000);  // from the music cache: the file is not read again
  gm->PlaySound(30000);  // the sound cache has no entry: loaded now, and missing
  auto plays = engine::AudioBackend::Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "Audio/Music/bgm_main");
  EXPECT_TRUE(plays[1].loop);
}

TEST_F(AudioTest, TheTapGateOpensItsHoldAfterTheLastCallInGameTime) {
  GameManager::SetWaitingToTap(-1);
  engine::Engine::Frames(2, 0.05f);
  GameManager::SetWaitingToTap(-1);  // at 0.1: now open at 0.3
  engine::Engine::Frames(3, 0.05f);
  EXPECT_TRUE(GameManager::WaitingToTap);  // 0.25
  engine::Engine::Frame(0.05f);
  EXPECT_FALSE(GameManager::WaitingToTap);  // 0.3

  GameManager::SetWaitingToTap(1);
  engine::Engine::SetTimeScale(0);
  engine::Engine::Frames(40, 0.05f);
  EXPECT_TRUE(GameManager::WaitingToTap);  // paused: the hold does not run out
  engine::Engine::SetTimeScale(1);
  engine::Engine::Frames(20, 0.05f);
  EXPECT_FALSE(GameManager::WaitingToTap);
}

}  // namespace
