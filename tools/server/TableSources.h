#pragma once
// What the server takes from the client's table sources (plain TSV, four header lines:
// names, types, descriptions, a free line; then TAB-separated rows): the starting kit and
// the mount holes of each body.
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

struct StartingKit {
  int level = 1;
  std::vector<int> bodies;
  int firstCarBody = 0;
  std::vector<int> weapons, assists, wheels;
  std::vector<InstalledPart> installedWeapons, installedAssists, installedWheels;
  int gold = 0;
  int firstGuideEvent = 0;
};

struct BodyHoles {
  std::vector<int> weapon, assist, wheel;
};

class TableSources {
 public:
  /// Reads the tables of dir; missing tables are logged and give an empty kit.
  explicit TableSources(const std::string& dir);
  const StartingKit& Kit() const { return kit; }
  /// The weapon, assist-weapon and wheel holes of a body, by its component id: the hole signs
  /// of the hole table by their holeType (2 weapon, 3 assist weapon, 4 wheel), limited to the
  /// pools that the body's row names when the hole table has any of them.
  BodyHoles HolesOf(int bodyComponentId) const;

 private:
  StartingKit kit;
  std::optional<TsvTable> bodies;
  std::optional<TsvTable> holes;
};

}  // namespace server
