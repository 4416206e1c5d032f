#include "TableSources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "ServerLog.h"

namespace server {
namespace {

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
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lineNumber;
    if (lineNumber == 1) {
      const std::vector<std::string> names = SplitTabs(line);
      for (std::size_t i = 0; i < names.size(); ++i) table.columns.emplace(names[i], i);
      continue;
    }
    if (lineNumber <= 4 || line.empty()) continue;
    table.rows.push_back(SplitTabs(line));
  }
  return table;
}

std::string TsvTable::Cell(std::size_t row, const std::string& column) const {
  const auto it = columns.find(column);
  if (row >= rows.size() || it == columns.end() || it->second >= rows[row].size()) return {};
  return rows[row][it->second];
}

int TsvTable::Int(std::size_t row, const std::string& column, int fallback) const {
  return ParseInt(Cell(row, column)).value_or(fallback);
}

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
      if (!hole) component.reset();
      part.hole = hole.value_or(-1);
    }
    if (!component || *component == -1) continue;
    part.componentId = *component;
    parts.push_back(part);
  }
  return parts;
}

TableSources::TableSources(const std::string& dir) {
  bodies = TsvTable::Load(dir + "/Component_CarBodyLib.tsv");
  holes = TsvTable::Load(dir + "/Public_HolePool.tsv");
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
    return;
  }
  LogInfo("the starting kit has no row 1; new roles start with nothing");
}

BodyHoles TableSources::HolesOf(int bodyComponentId) const {
  BodyHoles result;
  if (!holes) return result;
  std::vector<int> pools;
  if (bodies) {
    for (std::size_t row = 0; row < bodies->RowCount(); ++row) {
      if (bodies->Int(row, "componentID") != bodyComponentId) continue;
      for (const char* column : {"weaponPoolID", "assistPoolID", "wheelHoleGroupID"}) {
        for (int pool : bodies->Ints(row, column)) pools.push_back(pool);
      }
    }
  }
  bool namedPoolExists = false;
  for (std::size_t h = 0; h < holes->RowCount(); ++h) {
    namedPoolExists |= std::find(pools.begin(), pools.end(), holes->Int(h, "poolID", -1)) != pools.end();
  }
  for (std::size_t h = 0; h < holes->RowCount(); ++h) {
    if (namedPoolExists && std::find(pools.begin(), pools.end(), holes->Int(h, "poolID", -1)) == pools.end()) continue;
    const int sign = holes->Int(h, "holeSign");
    switch (holes->Int(h, "holeType")) {
      case 2: result.weapon.push_back(sign); break;
      case 3: result.assist.push_back(sign); break;
      case 4: result.wheel.push_back(sign); break;
      default: break;
    }
  }
  return result;
}

}  // namespace server
