// The structured cells of the meta tables and the sound-row names.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "engine/log/Log.h"
#include "tables/meta/MetaCells.h"

namespace {

// Builds table rows in memory, hands them to the cell parsers and compares both the parsed value
// and the Error lines that bad cells log. A LogCapture is set up before the calls that should log,
// so its counts cover what those calls reported. Degree rows carry just an id and the two cells
// under test. The degree rewards test also sets the package root, because there the drop ids are
// followed into DropLib.
Champion_Degree Degree(std::string teamEdge, std::string teamReward) {
  Champion_Degree degree;
  // The expected log lines name this id, so changing it breaks their exact texts.
  degree.id = 4;
  degree.teamEdge = std::move(teamEdge);
  degree.teamReward = std::move(teamReward);
  return degree;
}

TEST(MetaCells, TeamEdgePlacesSlotsIntoEchelons) {
  // The numbers are the last slots of the echelons: 3, 6 and 10 give slots 1-3, 4-6 and 7-10. The
  // fourth number, 99, is ignored and n is the third.
  const std::optional<TeamEdge> edge = ParseTeamEdge(Degree("3,6,10,99", ""));
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->n, 10);
  std::vector<int> echelons;
  for (int k = 1; k <= edge->n; ++k) echelons.push_back(edge->EchelonOfSlot(k));
  EXPECT_EQ(echelons, std::vector<int>({1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));

  engine::LogCapture capture;
  EXPECT_FALSE(ParseTeamEdge(Degree("3,6", "")));
  EXPECT_FALSE(ParseTeamEdge(Degree("3,x,10", "")));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Champion_Degree id 4: teamEdge \"3,6\": not three integers"), 1u);
  // One error for each bad cell: too few numbers, and a piece that is no integer.
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 2u);
}

TEST(MetaCells, TeamRewardGroupsDropIdsAndSkipsBadPieces) {
  EXPECT_EQ(ParseTeamReward(Degree("", "1,2|3|4")), std::vector<std::vector<int>>({{1, 2}, {3}, {4}}));
  EXPECT_TRUE(ParseTeamReward(Degree("", "")).empty());
  engine::LogCapture capture;
  EXPECT_EQ(ParseTeamReward(Degree("", "1,x|,3")), std::vector<std::vector<int>>({{1}, {3}}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Champion_Degree id 4: teamReward \"1,x|,3\": drop id \"x\" is not an integer, skipped"),
            1u);
  // The second error is for the empty piece before ",3". Bad pieces go, but both groups stay.
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 2u);
}

TEST(MetaCells, DropPreviewGivesTypeIdAndCountEntries) {
  DropLib drop;
  drop.id = 9;
  drop.preview = "2,1001,1|101,0,500";
  EXPECT_EQ(ParseDropPreview(drop), std::vector<DropPreviewEntry>({{2, 1001, 1}, {101, 0, 500}}));
  engine::LogCapture capture;
  drop.preview = "2,1001|1,1002,1,7|4,x,1|";
  // Just the second entry survives, with its fourth number, 7, ignored.
  EXPECT_EQ(ParseDropPreview(drop), std::vector<DropPreviewEntry>({{1, 1002, 1}}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "DropLib id 9: preview \"2,1001|1,1002,1,7|4,x,1|\": entry \"2,1001\" is not three integers, skipped"),
            1u);
  // The third error comes from the empty entry after the last "|".
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 3u);
}

TEST(MetaCells, DegreeRewardsFollowTheDropRowsAndSkipMissingDrops) {
  engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
  engine::LogCapture capture;
  const auto rewards = ReadDegreeRewards(Degree("3,6,10", "1,2|77|4"));
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0], std::vector<DropPreviewEntry>({{101, 0, 500}, {2, 2001, 1}, {101, 0, 800}, {4, 4002, 1}}));
  // The echelon whose only drop is missing stays as an empty list, so later echelons keep their
  // index.
  EXPECT_TRUE(rewards[1].empty());
  EXPECT_EQ(rewards[2], std::vector<DropPreviewEntry>({{101, 0, 300}}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Champion_Degree id 4: teamReward \"1,2|77|4\": DropLib has no row 77, skipped"),
            1u);
}

TEST(MetaCells, SoundPathDropsItsEighteenCharacterPrefix) {
  Sound sound;
  sound.id = 10000;
  sound.soundPath = "Assets/AudioClips/Audio/UI/ui_button";
  EXPECT_EQ(SoundResourcePath(sound), std::optional<std::string>("Audio/UI/ui_button"));
  // The prefix counts characters, not bytes.
  sound.soundPath = "\xE5\xA3\xB0\xE9\x9F\xB3" "0123456789abcdefAudio/x";
  // Two three-byte characters and sixteen ASCII ones are 18 characters but 22 bytes; a cut at 18
  // bytes would leave "cdefAudio/x".
  EXPECT_EQ(SoundResourcePath(sound), std::optional<std::string>("Audio/x"));
  sound.soundPath = "Assets/AudioClips/";
  // A path that is exactly the prefix gives an empty string, not an empty optional.
  EXPECT_EQ(SoundResourcePath(sound), std::optional<std::string>(""));
  engine::LogCapture capture;
  sound.soundPath = "Audio/short";
  EXPECT_FALSE(SoundResourcePath(sound));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Sound id 10000: soundPath \"Audio/short\": shorter than its 18-character prefix, no clip"),
            1u);
}

TEST(MetaCells, SoundRowsAreNamedByMemberOrNumber) {
  EXPECT_EQ(SoundRowTypeFromName("Sound_Weapon_01_Hit"), Sound::SoundRowType::Sound_Weapon_01_Hit);
  EXPECT_EQ(SoundRowTypeFromName("21011"), Sound::SoundRowType::Sound_Weapon_01_Hit);
  EXPECT_EQ(SoundRowTypeFromName("12345"), static_cast<Sound::SoundRowType>(12345));
  // Member names are matched by case.
  EXPECT_FALSE(SoundRowTypeFromName("sound_weapon_01_hit"));
  EXPECT_FALSE(SoundRowTypeFromName(""));
  EXPECT_EQ(SoundRowTypeName(Sound::SoundRowType::Sound_background_battle), std::optional<std::string_view>("Sound_background_battle"));
  EXPECT_FALSE(SoundRowTypeName(static_cast<Sound::SoundRowType>(5)));
  EXPECT_EQ(static_cast<int>(UI_Text::UI_TextRowType::champion_016), 93);
  EXPECT_EQ(static_cast<int>(UI_Text::UI_TextRowType::error_pack_5), 189);
}

}  // namespace
