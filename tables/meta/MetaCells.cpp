/*
 * Turns the text cells of degree, drop and sound rows into typed values. Each cell is split and
 * its pieces parsed on their own, so one bad piece costs only itself. ReadDegreeRewards chains the
 * parsers: ParseTeamReward yields drop ids, DropLibManager the rows, ParseDropPreview the entries,
 * so the DropLib table has to be loaded before it runs. Nothing is cached, and a bad cell logs
 * again on each call.
 */
#include "tables/meta/MetaCells.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/data/ZmCells.h"

namespace {

// Builds one line such as: Champion_Degree id 3: teamEdge "1,3": not three integers. The views are
// copied into that line, so callers can pass a temporary string.
void LogCellFault(std::string_view table, int id, std::string_view column, std::string_view cell,
                  std::string_view what) {
  std::string line(table);
  line += " id " + std::to_string(id) + ": ";
  line += column;
  line += " \"";
  line += cell;
  line += "\": ";
  line += what;
  engine::Log::Error(line);
}

// The first three integers of a ","-list, or none.
std::optional<DropPreviewEntry> ParseTriple(std::string_view text) {
  const std::vector<std::string_view> parts = ZmSplit(text, ',');
  // Guards the indexing below: "2,5" stops here, while "2,5,1,9" goes on and its fourth item is
  // ignored.
  if (parts.size() < 3) return std::nullopt;
  DropPreviewEntry entry;
  if (!ZmParseInt(parts[0], entry.itemType) || !ZmParseInt(parts[1], entry.id) || !ZmParseInt(parts[2], entry.count))
    return std::nullopt;
  return entry;
}

// Counts the UTF-16 units of a UTF-8 text up to `units`, returning the byte
// position reached, or none when the text is shorter.
std::optional<std::size_t> SkipUnits(std::string_view text, std::size_t units) {
  std::size_t i = 0;
  while (units > 0) {
    if (i >= text.size()) return std::nullopt;
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xC3 means two bytes and one unit, 0xF0 means four
    // bytes and two units.
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::size_t weight = length == 4 ? 2 : 1;  // four-byte sequences are surrogate pairs
    // A surrogate pair cannot be split, so a four-byte sequence with one unit left gives none.
    // Without this check the unsigned subtraction would wrap round.
    if (weight > units) return std::nullopt;
    units -= weight;
    // The clamp covers a sequence cut off at the end of the text; a position past the end would
    // make the caller's substr throw.
    i = std::min(text.size(), i + length);
  }
  return i;
}

}  // namespace

std::optional<TeamEdge> ParseTeamEdge(const Champion_Degree& degree) {
  const std::optional<DropPreviewEntry> triple = ParseTriple(degree.teamEdge);
  if (!triple) {
    LogCellFault("Champion_Degree", degree.id, "teamEdge", degree.teamEdge, "not three integers");
    return std::nullopt;
  }
  // The triple is borrowed for its three numbers: itemType carries a, id carries b, count carries
  // n. With "1,3,8", slot 1 is in echelon 1, slots 2 and 3 in echelon 2, slots 4 to 8 in echelon
  // 3.
  return TeamEdge{triple->itemType, triple->id, triple->count};
}

std::vector<std::vector<int>> ParseTeamReward(const Champion_Degree& degree) {
  std::vector<std::vector<int>> groups;
  if (degree.teamReward.empty()) return groups;
  for (std::string_view group : ZmSplit(degree.teamReward, '|')) {
    // The group is added before its ids are read, so a group whose pieces all fail stays as an
    // empty list and later ones keep their echelon: "x|102" gives {} and {102}.
    std::vector<int>& ids = groups.emplace_back();
    for (std::string_view piece : ZmSplit(group, ',')) {
      int id = 0;
      if (ZmParseInt(piece, id)) {
        ids.push_back(id);
      } else {
        LogCellFault("Champion_Degree", degree.id, "teamReward", degree.teamReward,
                     "drop id \"" + std::string(piece) + "\" is not an integer, skipped");
      }
    }
  }
  return groups;
}

std::vector<DropPreviewEntry> ParseDropPreview(const DropLib& drop) {
  std::vector<DropPreviewEntry> entries;
  if (drop.preview.empty()) return entries;
  for (std::string_view piece : ZmSplit(drop.preview, '|')) {
    if (const std::optional<DropPreviewEntry> entry = ParseTriple(piece)) {
      entries.push_back(*entry);
    } else {
      LogCellFault("DropLib", drop.id, "preview", drop.preview,
                   "entry \"" + std::string(piece) + "\" is not three integers, skipped");
    }
  }
  return entries;
}

std::vector<std::vector<DropPreviewEntry>> ReadDegreeRewards(const Champion_Degree& degree) {
  std::vector<std::vector<DropPreviewEntry>> echelons;
  const DropLibManager& drops = DropLibManager::Instance();
  for (const std::vector<int>& group : ParseTeamReward(degree)) {
    // Added before the lookups for the same reason: index 0 stays echelon 1 even when its drops
    // are all skipped.
    std::vector<DropPreviewEntry>& entries = echelons.emplace_back();
    for (int dropId : group) {
      const DropLib* drop = drops.getDropLib(dropId, DropLibManager::DropLibType::id);
      if (!drop) {
        LogCellFault("Champion_Degree", degree.id, "teamReward", degree.teamReward,
                     "DropLib has no row " + std::to_string(dropId) + ", skipped");
        continue;
      }
      // Entries of all the group's drops are joined into one flat list; equal entries are not
      // merged.
      for (const DropPreviewEntry& entry : ParseDropPreview(*drop)) entries.push_back(entry);
    }
  }
  return echelons;
}

std::optional<std::string> SoundResourcePath(const Sound& sound) {
  // Counted in UTF-16 units, not bytes: a prefix holding one two-byte character is skipped as 19
  // bytes.
  constexpr std::size_t kPrefixUnits = 18;
  const std::optional<std::size_t> start = SkipUnits(sound.soundPath, kPrefixUnits);
  if (!start) {
    LogCellFault("Sound", sound.id, "soundPath", sound.soundPath, "shorter than its 18-character prefix, no clip");
    return std::nullopt;
  }
  // A cell of exactly 18 units puts start at the end of the text, which gives an empty path rather
  // than none.
  return sound.soundPath.substr(*start);
}
