#pragma once
// Parsers of the structured cells of the meta tables. A piece that does not
// parse is logged with its table, row and cell and left out; nothing throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/meta/MetaTables.h"

// A room's rank-list layout (`teamEdge` "a,b,n"): n slots; slot k (from 1) is
// in echelon 1 when k <= a, in echelon 2 when a < k <= b, else in echelon 3.
struct TeamEdge {
  int a = 0;
  int b = 0;
  int n = 0;
  // The echelon (1 to 3) of slot k.
  int EchelonOfSlot(int k) const { return k <= a ? 1 : (k <= b ? 2 : 3); }
};

// One reward of a drop preview: an ItemType value, the item's id (a part's
// componentID; anything for gold) and the amount.
struct DropPreviewEntry {
  int itemType = 0;
  int id = 0;
  int count = 0;
  bool operator==(const DropPreviewEntry&) const = default;
};

// `teamEdge` of a degree row: the first three integers separated by ","
// (further items are ignored); none, with an error log, when there are fewer.
std::optional<TeamEdge> ParseTeamEdge(const Champion_Degree& degree);

// `teamReward` of a degree row: one group per echelon ("|"), each a list of
// DropLib ids (","). A piece that is not an integer is logged and skipped; an
// empty cell gives no groups.
std::vector<std::vector<int>> ParseTeamReward(const Champion_Degree& degree);

// `preview` of a drop row: entries separated by "|", each "item type,id,count"
// (further items ignored). An entry that is not three integers is logged and skipped.
std::vector<DropPreviewEntry> ParseDropPreview(const DropLib& drop);

// The reward entries of every echelon of a degree: for each `teamReward` group,
// the preview entries of its drops in order. A drop id without a DropLib row
// is logged and skipped.
std::vector<std::vector<DropPreviewEntry>> ReadDegreeRewards(const Champion_Degree& degree);

// The resource path of a sound row: `soundPath` without its fixed prefix of 18
// characters. A shorter cell names no clip: logged, none.
std::optional<std::string> SoundResourcePath(const Sound& sound);
