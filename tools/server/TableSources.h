#pragma once
// What the server takes from the client's table sources (plain TSV, four header lines:
// names, types, descriptions, a free line; then TAB-separated rows): the starting kit, the
// mount holes and turning ranges of the holes, the parts' sale prices, the chest and crown
// templates and the drops a chest is drawn from. Where a table names a key twice, the later
// row counts, as in the client.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

// A part installed on the first car: its hole (-1: the next free hole of its kind) and its
// component id.
struct InstalledPart {
  int hole = -1;
  int componentId = 0;
};

class TsvTable {
 public:
  /// The table at path, or none (logged) when it cannot be read.
  static std::optional<TsvTable> Load(const std::string& path);
  std::size_t RowCount() const { return rows.size(); }
  /// The cell of the named column, empty when the column or cell is missing.
  std::string Cell(std::size_t row, const std::string& column) const;
  /// The cell as an integer, or fallback when it is not one.
  int Int(std::size_t row, const std::string& column, int fallback = 0) const;
  /// The cell as a list of integers separated by ",", ";" or "|"; "-1" and non-numbers are skipped.
  std::vector<int> Ints(std::size_t row, const std::string& column) const;
  /// The cell as a list of "hole:component" pairs or plain component ids, separated as above.
  std::vector<InstalledPart> Parts(std::size_t row, const std::string& column) const;

 private:
  std::map<std::string, std::size_t> columns;
  std::vector<std::vector<std::string>> rows;
};

// Our starting rule beside the kit's table row: three chests (slot 1 locked, slot 2
// unlocking from the moment the role is made, slot 3 unlocked) of the first chest templates
// in table order, and two crowns of the first crown templates, the first of them placed on
// the chest of slot 3. The diamonds let a new player try a paid opening.
struct StartingKit {
  int level = 1;
  std::vector<int> bodies;
  int firstCarBody = 0;
  std::vector<int> weapons, assists, wheels;
  std::vector<InstalledPart> installedWeapons, installedAssists, installedWheels;
  int gold = 0;
  int diamonds = 0;
  int firstGuideEvent = 0;
  std::vector<int> chestTemplates;  // slots 1, 2, 3
  std::vector<int> crownTemplates;  // the first is placed on the chest of slot 3
};

struct BodyHoles {
  std::vector<int> weapon, assist, wheel;
};

// A part by its component id in a hole of a body: kind 2-4, the hole sign, the angle.
struct MountedPart {
  int kind = 0, holeId = 0, componentId = 0, angle = 0;
};

// A turning range in whole degrees, low <= high.
struct AngleRange {
  int low = 0, high = 0;
};

struct ChestTemplate {
  int chestType = 0;
  int unlockSeconds = 0;
  int minDraws = 0, maxDraws = 0;  // how many drop entries an opening draws
  int dropId = 0;                  // the DropLib row drawn from
};

// One thing a drop can give: an item type (1-4 a part, 101 gold), a template id, a count
// and a weight among the entries of its drop.
struct DropEntry {
  int itemType = 0, id = 0, count = 0, weight = 1;
};

// A tournament degree (a Champion_Degree row): how long its rooms last, the badges members
// start with, the rank list's layout (teamEdge a, b, n: places 1..a are echelon 1, ..b
// echelon 2, the rest echelon 3), the DropLib ids given to each echelon when a room ends and
// the degree an echelon-1 place leads to (0: none), the tag-match wins in a row that promote
// at once (0: never), the defences a room counts (0: no limit) and the DropLib id each
// defence gives (0: none).
struct DegreeRow {
  int degree = 0;
  int matchSeconds = 0;
  int badgeInit = 0;
  int echelon1 = 0, echelon2 = 0, places = 0;
  std::vector<std::vector<int>> rewardDrops;
  int nextDegree = 0;
  int directWins = 0;
  int defenceLimit = 0;
  int defenceDrop = 0;
  /// Whether rooms can be made at the degree: a layout and a match time.
  bool HoldsRooms() const { return places > 0 && matchSeconds > 0; }
};

class TableSources {
 public:
  /// Reads the tables of dir; missing tables are logged and give an empty kit.
  explicit TableSources(const std::string& dir);
  const StartingKit& Kit() const { return kit; }
  /// Where the kit's installed parts sit on the first car's body: a part without a hole sign
  /// takes the next free hole of its kind; a part whose hole is missing or taken is left out
  /// (logged once at load).
  const std::vector<MountedPart>& FirstCarParts() const { return firstCarParts; }
  /// Gold for one change of quick-match opponent (the constant "match_change_gold"; 0,
  /// logged, when missing).
  int MatchChangeGold() const { return matchChangeGold; }
  /// The car names of ConstantCarName in table order.
  const std::vector<std::string>& CarNames() const { return carNames; }
  /// The weapon, assist-weapon and wheel holes of a body, by its component id: the hole signs
  /// of the hole table by their holeType (2 weapon, 3 assist weapon, 4 wheel), limited to the
  /// pools that the body's row names when the hole table has any of them.
  const BodyHoles& HolesOf(int bodyComponentId) const;
  /// Whether the part table of the type (1-4) has the component.
  bool HasPart(int itemType, int componentId) const;
  /// Gold for selling one piece: the part row's sale column; 0 for other types or no row.
  int SalePrice(int itemType, int componentId) const;
  /// The angles a weapon (kind 2) or assist weapon (kind 3) of the component may take in the
  /// hole, as the client reads the hole's rotationLimit: weapons its first group, assist
  /// weapons the group of their rotateType (0 to 0 for rotateType -1). None for wheels, for
  /// a hole without a row or a range ("-1"), and for a missing or broken group.
  std::optional<AngleRange> TurningRange(int holeId, int kind, int componentId) const;
  const ChestTemplate* Chest(int chestType) const;
  /// The crown row's amount: how many extra drop entries the crown adds to its chest. None
  /// when the crown template has no row.
  std::optional<int> CrownAmount(int crownTemplateId) const;
  /// What a drop gives: its dropContent entries ("type,id,count[,weight]" joined by "|"), or
  /// its preview entries (weight 1) when dropContent is "-1" or empty. Entries that are not
  /// whole numbers, name a missing part, or have no positive count or weight are left out
  /// (logged once at load).
  const std::vector<DropEntry>& Drop(int dropId) const;
  /// What a drop shows and a tournament echelon gives: its preview entries (weight 1), with
  /// the same checks.
  const std::vector<DropEntry>& DropPreview(int dropId) const;
  /// The tournament degree of that number (the later row where two name it); none without.
  const DegreeRow* Degree(int degree) const;
  /// The degree of the first Champion_Degree row, where every role starts; 0 without rows.
  int FirstDegree() const { return degreeOrder.empty() ? 0 : degreeOrder.front(); }
  /// The degrees in table order, each once.
  const std::vector<int>& DegreeOrder() const { return degreeOrder; }
  /// The degree before degree in table order, where a demotion leads; 0 for the first.
  int DegreeBelow(int degree) const;
  /// Diamonds per started minute of remaining unlock time (the constant "minute_gold"; 0,
  /// logged, when missing).
  int MinuteGold() const { return minuteGold; }

 private:
  struct PartRow {
    int sale = 0;
    int rotateType = -1;
  };
  struct HoleRow {
    std::string rotationLimit;
  };
  void LoadParts(const std::string& dir, const std::optional<TsvTable>& bodies);
  void LoadChests(const std::string& dir);
  void LoadDrops(const std::string& dir);
  void LoadDegrees(const std::string& dir);
  void PlaceFirstCarParts();

  StartingKit kit;
  std::map<int, BodyHoles> bodyHoles;  // by body component id
  BodyHoles unpooledHoles;             // of a body the body table does not list
  std::map<std::pair<int, int>, PartRow> parts;  // (item type, component id)
  std::map<int, HoleRow> holeRows;               // by holeSign
  std::map<int, ChestTemplate> chests;           // by chestType
  std::map<int, int> crownAmounts;               // by crownID
  std::map<int, std::vector<DropEntry>> drops;   // by id
  std::map<int, std::vector<DropEntry>> previews;  // by id
  std::map<int, DegreeRow> degrees;              // by degree
  std::vector<int> degreeOrder;
  int minuteGold = 0;
  int matchChangeGold = 0;
  std::vector<MountedPart> firstCarParts;
  std::vector<std::string> carNames;
};

}  // namespace server
