/*
 * Reads tab-separated game tables once, at construction, into records kept by id, and answers
 * lookups from them afterwards. TsvTable turns a file into named cells, the loaders turn rows into
 * records, and the const lookups at the end read what the loaders stored. The order of loading
 * matters: drops are checked against the parts, degrees against the drops, and the first car's
 * parts go into holes that must be known by then. A missing file or a bad cell does not stop the
 * load but leaves a gap, so a lookup of an unknown id has its own answer: none, zero, a null
 * pointer, an empty list or the unpooled holes.
 */
#include "TableSources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "ServerLog.h"

namespace server {
namespace {

// Three chests and two crowns in the starting rule; see StartingKit.
constexpr std::size_t kStartingChests = 3;
// An upper bound, like the one for chests: a table with fewer distinct templates gives a smaller
// kit.
constexpr std::size_t kStartingCrowns = 2;
constexpr int kStartingDiamonds = 100;
// The item type that LoadDrops accepts without a part row. The part types of LoadParts are 1 to 4,
// so the two cannot clash.
constexpr int kGold = 101;

// Keeps empty cells, also at the end of the line, since a cell is found by its position: "a", tab,
// tab, "b" gives three cells. This is why Split, which loses a trailing empty piece, does not
// serve here.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t from = 0;
  while (true) {
    const std::size_t tab = line.find('\t', from);
    cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return cells;
    from = tab + 1;
  }
}

// Takes the whole text or nothing: " 12 " gives 12, while "12x", "+5", a blank text and a number
// too large for int give none. Spaces are trimmed by hand because from_chars skips no leading
// blanks.
std::optional<int> ParseInt(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" ");
  std::size_t end = text.find_last_not_of(" ");
  if (begin == std::string::npos) return std::nullopt;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// An empty text gives no pieces and a trailing separator adds none ("1,2," gives two), but an
// empty piece in the middle is kept ("1,,2" gives three).
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, separator)) pieces.push_back(piece);
  return pieces;
}

// The whole numbers of a cell piece separated by ","; none when one of them is not a number.
std::optional<std::vector<int>> Numbers(const std::string& text) {
  // An empty text has no pieces to fail on, so it gives an empty list and not none; callers check
  // the size as well.
  std::vector<int> numbers;
  for (const std::string& piece : Split(text, ',')) {
    const std::optional<int> value = ParseInt(piece);
    if (!value) return std::nullopt;
    numbers.push_back(*value);
  }
  return numbers;
}

}  // namespace

std::optional<TsvTable> TsvTable::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogInfo("no table source " + path + "; going on without it");
    return std::nullopt;
  }
  TsvTable table;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so the carriage return of a Windows line end is still
    // there; left in, it would become part of the last column's name and of the last cell of each
    // row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lineNumber;
    if (lineNumber == 1) {
      const std::vector<std::string> names = SplitTabs(line);
      // emplace keeps the first of two columns with the same name.
      for (std::size_t i = 0; i < names.size(); ++i) table.columns.emplace(names[i], i);
      continue;
    }
    if (lineNumber <= 4 || line.empty()) continue;
    table.rows.push_back(SplitTabs(line));
  }
  return table;
}

// An unknown column, a row past the end and a row too short for the column all read as an empty
// cell, so a caller cannot tell them from a cell left blank.
std::string TsvTable::Cell(std::size_t row, const std::string& column) const {
  const auto it = columns.find(column);
  if (row >= rows.size() || it == columns.end() || it->second >= rows[row].size()) return {};
  return rows[row][it->second];
}

// The fallback stands in for text that is not a number as well as for a missing cell. Loaders that
// must tell a bad number from a real one call ParseInt on the cell themselves.
int TsvTable::Int(std::size_t row, const std::string& column, int fallback) const {
  return ParseInt(Cell(row, column)).value_or(fallback);
}

// Accepts ";", "|" and "," alike and drops -1, the tables' mark for no entry: "12;13|-1" gives 12
// and 13. Pieces that are not numbers are dropped without a log line.
std::vector<int> TsvTable::Ints(std::size_t row, const std::string& column) const {
  std::string text = Cell(row, column);
  for (char& c : text) {
    if (c == ';' || c == '|') c = ',';
  }
  std::vector<int> values;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    const std::optional<int> value = ParseInt(piece);
    if (value && *value != -1) values.push_back(*value);
  }
  return values;
}

// Reads pieces of the form "hole:component" or just "component". "3:1001|1002" gives part 1001 for
// hole 3 and part 1002 with no hole named, which PlaceFirstCarParts then chooses.
std::vector<InstalledPart> TsvTable::Parts(std::size_t row, const std::string& column) const {
  std::string text = Cell(row, column);
  for (char& c : text) {
    if (c == ';' || c == '|') c = ',';
  }
  std::vector<InstalledPart> parts;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    const std::size_t colon = piece.find(':');
    InstalledPart part;
    std::optional<int> component;
    if (colon == std::string::npos) {
      component = ParseInt(piece);
    } else {
      const std::optional<int> hole = ParseInt(piece.substr(0, colon));
      component = ParseInt(piece.substr(colon + 1));
      // A hole that cannot be read drops the whole piece, so "x:1001" does not turn into a part
      // that takes the next free hole.
      if (!hole) component.reset();
      part.hole = hole.value_or(-1);
    }
    if (!component || *component == -1) continue;
    part.componentId = *component;
    parts.push_back(part);
  }
  return parts;
}

namespace {

// The hole signs of the hole table by their holeType, of the named pools when the table has
// any of them, else of every row.
BodyHoles HolesInPools(const TsvTable& holes, const std::vector<int>& pools) {
  // The signs keep the order of the table rows, and PlaceFirstCarParts relies on it when it looks
  // for the next free hole.
  BodyHoles result;
  const auto inPools = [&](std::size_t h) {
    // A row without a poolID reads as -1 and so belongs to no pool: the pool lists come from Ints,
    // which drops -1.
    return std::find(pools.begin(), pools.end(), holes.Int(h, "poolID", -1)) != pools.end();
  };
  bool namedPoolExists = false;
  // Settled before any hole is collected, because one matching row anywhere in the table decides
  // whether the others are filtered out. An empty pool list matches nothing and so takes all rows.
  for (std::size_t h = 0; h < holes.RowCount() && !namedPoolExists; ++h) namedPoolExists = inPools(h);
  for (std::size_t h = 0; h < holes.RowCount(); ++h) {
    if (namedPoolExists && !inPools(h)) continue;
    const int sign = holes.Int(h, "holeSign");
    switch (holes.Int(h, "holeType")) {
      case 2: result.weapon.push_back(sign); break;
      case 3: result.assist.push_back(sign); break;
      case 4: result.wheel.push_back(sign); break;
      default: break;
    }
  }
  return result;
}

}  // namespace

TableSources::TableSources(const std::string& dir) {
  // Loaded once and used twice: here for the pools of each body and in LoadParts for the bodies'
  // prices.
  const std::optional<TsvTable> bodies = TsvTable::Load(dir + "/Component_CarBodyLib.tsv");
  if (const std::optional<TsvTable> holes = TsvTable::Load(dir + "/Public_HolePool.tsv")) {
    for (std::size_t h = 0; h < holes->RowCount(); ++h) {
      holeRows[holes->Int(h, "holeSign")] = {holes->Cell(h, "rotationLimit")};
    }
    // Each body's holes, from the pools its rows name; a body without a row takes every hole.
    std::map<int, std::vector<int>> pools;  // by body component id
    for (std::size_t row = 0; bodies && row < bodies->RowCount(); ++row) {
      // The entry is made even when the row names no pool, and several rows of one body add their
      // pools together.
      std::vector<int>& named = pools[bodies->Int(row, "componentID")];
      for (const char* column : {"weaponPoolID", "assistPoolID", "wheelHoleGroupID"}) {
        for (int pool : bodies->Ints(row, column)) named.push_back(pool);
      }
    }
    for (const auto& [body, named] : pools) bodyHoles[body] = HolesInPools(*holes, named);
    unpooledHoles = HolesInPools(*holes, {});
  }
  // Must come before LoadDrops, whose entries are checked with HasPart; LoadDrops in turn must
  // come before LoadDegrees, which keeps only the reward ids found in drops. In another order
  // valid entries would be left out.
  LoadParts(dir, bodies);
  LoadChests(dir);
  LoadDrops(dir);
  LoadDegrees(dir);
  if (const std::optional<TsvTable> names = TsvTable::Load(dir + "/ConstantCarName.tsv")) {
    for (std::size_t row = 0; row < names->RowCount(); ++row) {
      if (!names->Cell(row, "name").empty()) carNames.push_back(names->Cell(row, "name"));
    }
  }
  // Set before the start table is read, so it does not depend on that table or its row 1.
  kit.diamonds = kStartingDiamonds;
  const std::optional<TsvTable> start = TsvTable::Load(dir + "/Component_Start.tsv");
  if (!start) return;
  for (std::size_t row = 0; row < start->RowCount(); ++row) {
    if (start->Int(row, "id") != 1) continue;
    kit.level = start->Int(row, "level", 1);
    kit.bodies = start->Ints(row, "carBodyID");
    kit.firstCarBody = start->Int(row, "initCarBodyID");
    kit.weapons = start->Ints(row, "weaponID");
    kit.installedWeapons = start->Parts(row, "installedWeaponId");
    kit.assists = start->Ints(row, "assitWeaponID");
    kit.installedAssists = start->Parts(row, "installedAssitId");
    kit.wheels = start->Ints(row, "wheelID");
    kit.installedWheels = start->Parts(row, "installedWheelId");
    kit.gold = start->Int(row, "goldCoins");
    kit.firstGuideEvent = start->Int(row, "newbieFirstEvent");
    // Runs last, as it needs the body and the installed lists of this row and the holes gathered
    // above.
    PlaceFirstCarParts();
    return;
  }
  LogInfo("the starting kit has no row 1; new roles start with nothing");
}

void TableSources::LoadParts(const std::string& dir, const std::optional<TsvTable>& bodies) {
  const std::pair<int, const char*> tables[] = {{1, "Component_CarBodyLib"},
                                                {2, "Component_WeaponLib"},
                                                {3, "Component_AssitWeaponLib"},
                                                {4, "Component_WheelLib"}};
  for (const auto& [type, name] : tables) {
    const std::optional<TsvTable> table = type == 1 ? bodies : TsvTable::Load(dir + "/" + name + ".tsv");
    if (!table) continue;
    for (std::size_t row = 0; row < table->RowCount(); ++row) {
      // Bodies and wheels do not turn; a weapon always turns by its hole's first group.
      const int rotateType = type == 3 ? table->Int(row, "rotateType", -1) : type == 2 ? 0 : -1;
      // The key joins type and id, so the same componentID may appear in two part tables. The
      // rotateType is the index of a group in a hole's rotationLimit, with -1 for a part that does
      // not turn; see TurningRange.
      parts[{type, table->Int(row, "componentID")}] = {table->Int(row, "sale"), rotateType};
    }
  }
}

void TableSources::LoadChests(const std::string& dir) {
  if (const std::optional<TsvTable> constants = TsvTable::Load(dir + "/Constant.tsv")) {
    bool foundMinute = false, foundChange = false;
    for (std::size_t row = 0; row < constants->RowCount(); ++row) {
      const std::string name = constants->Cell(row, "name");
      if (name == "minute_gold") {
        // A negative price counts as 0, so a payment can never add gold.
        minuteGold = std::max(0, constants->Int(row, "intArgv"));
        foundMinute = true;
      } else if (name == "match_change_gold") {
        matchChangeGold = std::max(0, constants->Int(row, "intArgv"));
        foundChange = true;
      }
    }
    if (!foundMinute) LogError("Constant has no minute_gold; a paid chest opening costs nothing");
    if (!foundChange) LogError("Constant has no match_change_gold; a change of opponent costs nothing");
  }
  if (const std::optional<TsvTable> chestTable = TsvTable::Load(dir + "/ChestGet.tsv")) {
    for (std::size_t row = 0; row < chestTable->RowCount(); ++row) {
      ChestTemplate chest;
      chest.chestType = chestTable->Int(row, "chestType");
      chest.unlockSeconds = std::max(0, chestTable->Int(row, "time"));
      chest.minDraws = std::max(0, chestTable->Int(row, "min"));
      // Keeps the range in order: min 3 with max 1 gives 3 and 3.
      chest.maxDraws = std::max(chest.minDraws, chestTable->Int(row, "max"));
      chest.dropId = chestTable->Int(row, "start");
      // The first distinct chest types in table order make up the starting kit: rows of types 5,
      // 5, 6, 7, 8 give 5, 6 and 7. A repeated type still replaces the earlier template below.
      if (std::find(kit.chestTemplates.begin(), kit.chestTemplates.end(), chest.chestType) ==
              kit.chestTemplates.end() &&
          kit.chestTemplates.size() < kStartingChests) {
        kit.chestTemplates.push_back(chest.chestType);
      }
      chests[chest.chestType] = chest;
    }
  }
  if (const std::optional<TsvTable> crowns = TsvTable::Load(dir + "/Crown.tsv")) {
    for (std::size_t row = 0; row < crowns->RowCount(); ++row) {
      const int crown = crowns->Int(row, "crownID");
      // Has to look before the next line stores the crown; afterwards the crown would always count
      // as known and the kit would get none.
      if (!crownAmounts.count(crown) && kit.crownTemplates.size() < kStartingCrowns) kit.crownTemplates.push_back(crown);
      crownAmounts[crown] = std::max(0, crowns->Int(row, "amount"));
    }
  }
}

void TableSources::LoadDrops(const std::string& dir) {
  const std::optional<TsvTable> dropTable = TsvTable::Load(dir + "/DropLib.tsv");
  if (!dropTable) return;
  // "type,id,count[,weight]" entries joined by "|"; a preview has no weights.
  auto entries = [&](int id, const std::string& text, bool weighted) {
    std::vector<DropEntry> list;
    for (const std::string& piece : Split(text, '|')) {
      const std::optional<std::vector<int>> numbers = Numbers(piece);
      DropEntry entry;
      if (numbers && (numbers->size() == 3 || (weighted && numbers->size() == 4))) {
        // Three numbers get the weight 1, so "2,1001,5" is type 2, id 1001, count 5, weight 1. A
        // fourth number is accepted in the content but not in a preview.
        entry = {(*numbers)[0], (*numbers)[1], (*numbers)[2], numbers->size() == 4 ? (*numbers)[3] : 1};
      }
      // Gold passes with any id, while a part must have a row in its table, so that a drop cannot
      // give a part the server does not know.
      const bool known = entry.itemType == kGold || HasPart(entry.itemType, entry.id);
      if (!known || entry.count < 1 || entry.weight < 1) {
        LogError("DropLib id " + std::to_string(id) + ": entry \"" + piece +
                 "\" is not a known item with a count and weight; left out");
        continue;
      }
      list.push_back(entry);
    }
    return list;
  };
  for (std::size_t row = 0; row < dropTable->RowCount(); ++row) {
    const int id = dropTable->Int(row, "id");
    const std::string content = dropTable->Cell(row, "dropContent");
    const std::string preview = dropTable->Cell(row, "preview");
    const bool hasPreview = !preview.empty() && preview != "-1";
    // Read before the content because the content falls back on it. A row with neither still gets
    // an empty list, which makes its id known to LoadDegrees.
    previews[id] = hasPreview ? entries(id, preview, false) : std::vector<DropEntry>{};
    drops[id] = content.empty() || content == "-1" ? previews[id] : entries(id, content, true);
  }
}

void TableSources::LoadDegrees(const std::string& dir) {
  const std::optional<TsvTable> table = TsvTable::Load(dir + "/Champion_Degree.tsv");
  if (!table) return;
  constexpr int kMaxPlaces = 100;  // a room's members; far above any layout the screen can show
  for (std::size_t row = 0; row < table->RowCount(); ++row) {
    DegreeRow degree;
    // Parsed directly, not with Int, so that a missing number is seen and not taken for a degree.
    const std::optional<int> number = ParseInt(table->Cell(row, "degree"));
    if (!number) {
      LogError("Champion_Degree row " + table->Cell(row, "id") + " has no degree number; left out");
      continue;
    }
    degree.degree = *number;
    // Records the order of first appearance without repeats, which is what DegreeBelow steps
    // through. A later row of the same degree replaces the data but not the place in the order.
    if (std::find(degreeOrder.begin(), degreeOrder.end(), degree.degree) == degreeOrder.end()) {
      degreeOrder.push_back(degree.degree);
    }
    const std::string where = "Champion_Degree degree " + std::to_string(degree.degree);
    degree.matchSeconds = table->Int(row, "matchTime");
    degree.badgeInit = std::max(0, table->Int(row, "badgeInit"));
    degree.nextDegree = table->Int(row, "nextDegree");
    degree.directWins = std::max(0, table->Int(row, "promotionCurNeedWinCount"));
    degree.defenceLimit = std::max(0, table->Int(row, "defenseLimit"));
    // An empty cell or -1 means no reward and is passed over quietly; another value without a drop
    // row is logged.
    if (const std::optional<int> drop = ParseInt(table->Cell(row, "defenseReward")); drop && drops.count(*drop)) {
      degree.defenceDrop = *drop;
    } else if (!table->Cell(row, "defenseReward").empty() && table->Cell(row, "defenseReward") != "-1") {
      LogError(where + ": defenseReward names \"" + table->Cell(row, "defenseReward") + "\", no DropLib row; none given");
    }
    // a, b and n; further items are ignored.
    std::vector<int> edge;
    for (const std::string& piece : Split(table->Cell(row, "teamEdge"), ',')) {
      const std::optional<int> value = ParseInt(piece);
      // Stops at the first bad piece, so "2,x,10" leaves one number and fails the size check
      // below, while "2,5,10,99" keeps 2, 5 and 10.
      if (!value || edge.size() == 3) break;
      edge.push_back(*value);
    }
    // Equal bounds are allowed: "0,0,10" passes, "5,3,10" and "0,0,0" do not. A refused layout
    // leaves the three fields at their defaults, and the degree is stored all the same.
    if (edge.size() == 3 && 0 <= edge[0] && edge[0] <= edge[1] && edge[1] <= edge[2] && 1 <= edge[2] &&
        edge[2] <= kMaxPlaces) {
      degree.echelon1 = edge[0];
      degree.echelon2 = edge[1];
      degree.places = edge[2];
    } else {
      LogError(where + ": teamEdge \"" + table->Cell(row, "teamEdge") + "\" is no layout a <= b <= n of 1 to " +
               std::to_string(kMaxPlaces) + " places; no rooms are made at it");
    }
    if (degree.matchSeconds <= 0) LogError(where + ": no positive matchTime; no rooms are made at it");
    for (const std::string& group : Split(table->Cell(row, "teamReward"), '|')) {
      std::vector<int> ids;
      for (const std::string& piece : Split(group, ',')) {
        const std::optional<int> id = ParseInt(piece);
        if (id && drops.count(*id)) {
          ids.push_back(*id);
        } else if (piece != "-1") {
          LogError(where + ": teamReward names \"" + piece + "\", no DropLib row; left out");
        }
      }
      // Added even when empty, so that a group keeps its position: "11,12|-1|13" gives {11, 12},
      // {} and {13} when those drops exist.
      degree.rewardDrops.push_back(ids);
    }
    degrees[degree.degree] = degree;
  }
}

// Puts the installed parts into holes in list order, each kind on its own. With weapon holes 11
// and 12, "12:501|502|503" puts 501 into 12 and 502 into 11, and 503 stays in the bag. Order
// counts: in "502|11:501" the first part takes hole 11, so 501 finds it filled.
void TableSources::PlaceFirstCarParts() {
  if (kit.firstCarBody <= 0) return;
  // A copy that lives as long as the function; the list below holds pointers into it.
  const BodyHoles holes = HolesOf(kit.firstCarBody);
  const std::pair<int, std::pair<const std::vector<int>*, const std::vector<InstalledPart>*>> kinds[] = {
      {2, {&holes.weapon, &kit.installedWeapons}},
      {3, {&holes.assist, &kit.installedAssists}},
      {4, {&holes.wheel, &kit.installedWheels}}};
  for (const auto& [kind, lists] : kinds) {
    const std::vector<int>& holeIds = *lists.first;
    std::vector<int> filled;
    for (const InstalledPart& part : *lists.second) {
      int holeId = part.hole;
      if (holeId == -1) {  // the next free hole of the kind
        // When no hole is free holeId stays -1, which the check below then turns away as no hole
        // of this kind.
        for (int candidate : holeIds) {
          if (std::find(filled.begin(), filled.end(), candidate) == filled.end()) {
            holeId = candidate;
            break;
          }
        }
      }
      // Guards two rules at once: a part goes into a hole of its own kind on this body, and a hole
      // holds one part. A hole named in the table is checked the same way as a chosen one.
      if (std::find(holeIds.begin(), holeIds.end(), holeId) == holeIds.end() ||
          std::find(filled.begin(), filled.end(), holeId) != filled.end()) {
        LogInfo("the first car's body " + std::to_string(kit.firstCarBody) + " has no free hole " +
                std::to_string(holeId) + " of kind " + std::to_string(kind) + " for part " +
                std::to_string(part.componentId) + "; it stays in the bag");
        continue;
      }
      firstCarParts.push_back({kind, holeId, part.componentId, 0});
      filled.push_back(holeId);
    }
  }
}

const BodyHoles& TableSources::HolesOf(int bodyComponentId) const {
  const auto it = bodyHoles.find(bodyComponentId);
  return it == bodyHoles.end() ? unpooledHoles : it->second;
}

bool TableSources::HasPart(int itemType, int componentId) const { return parts.count({itemType, componentId}) > 0; }

int TableSources::SalePrice(int itemType, int componentId) const {
  const auto it = parts.find({itemType, componentId});
  // An unknown part and a negative sale value both give 0, so a price is never below zero.
  return it == parts.end() ? 0 : std::max(0, it->second.sale);
}

// None means that no range is known, while 0 to 0 means a part fixed in place. With the limit
// "-45,45|0,90" a weapon (group 0) gets -45 to 45, an assist of rotateType 1 gets 0 to 90, one of
// rotateType 2 gets none and one of rotateType -1 gets 0 to 0.
std::optional<AngleRange> TableSources::TurningRange(int holeId, int kind, int componentId) const {
  const auto part = parts.find({kind, componentId});
  const auto hole = holeRows.find(holeId);
  if ((kind != 2 && kind != 3) || part == parts.end() || hole == holeRows.end()) return std::nullopt;
  const std::string& limit = hole->second.rotationLimit;
  // Comes before the rotateType test, so a hole without a limit gives none even for a part that
  // does not turn.
  if (limit.empty() || limit == "-1") return std::nullopt;
  const int rotateType = part->second.rotateType;
  if (rotateType == -1) return AngleRange{0, 0};
  const std::vector<std::string> groups = Split(limit, '|');
  if (rotateType < 0 || static_cast<std::size_t>(rotateType) >= groups.size()) return std::nullopt;
  const std::optional<std::vector<int>> bounds = Numbers(groups[static_cast<std::size_t>(rotateType)]);
  if (!bounds || bounds->size() < 2) return std::nullopt;
  // The bounds may stand in either order in the table: "45,-45" gives the same range as "-45,45".
  return AngleRange{std::min((*bounds)[0], (*bounds)[1]), std::max((*bounds)[0], (*bounds)[1])};
}

// The pointer leads into this object's own map, so it must not outlive the object.
const ChestTemplate* TableSources::Chest(int chestType) const {
  const auto it = chests.find(chestType);
  return it == chests.end() ? nullptr : &it->second;
}

std::optional<int> TableSources::CrownAmount(int crownTemplateId) const {
  const auto it = crownAmounts.find(crownTemplateId);
  if (it == crownAmounts.end()) return std::nullopt;
  return it->second;
}

const std::vector<DropEntry>& TableSources::Drop(int dropId) const {
  // Static, because the function returns a reference that has to stay valid after the call. An
  // unknown id thus looks the same as a drop with no entries.
  static const std::vector<DropEntry> none;
  const auto it = drops.find(dropId);
  return it == drops.end() ? none : it->second;
}

const std::vector<DropEntry>& TableSources::DropPreview(int dropId) const {
  static const std::vector<DropEntry> none;
  const auto it = previews.find(dropId);
  return it == previews.end() ? none : it->second;
}

// Goes by the order of the table rows, not by the numbers: with rows 1, 2, 3 the degree below 3 is
// 2. The lowest degree and an unknown one both give 0.
int TableSources::DegreeBelow(int degree) const {
  const auto it = std::find(degreeOrder.begin(), degreeOrder.end(), degree);
  return it == degreeOrder.end() || it == degreeOrder.begin() ? 0 : *(it - 1);
}

// A degree whose layout or match time was reported as bad is still found here, so a non-null
// result does not mean that a room can be made.
const DegreeRow* TableSources::Degree(int degree) const {
  const auto it = degrees.find(degree);
  return it == degrees.end() ? nullptr : &it->second;
}

}  // namespace server
