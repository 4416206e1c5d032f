/*
 * Hands out one shared time entity and parses table texts into vectors and integers. The parsers
 * report bad input by returning false.
 */
#include "framework/core/UtilsSystem.h"

#include <string_view>

#include "state/TimeEntity.h"
#include "framework/data/ZmCells.h"
#include "tables/family/ZmTableFamily.h"

namespace {

// Needs exactly three numbers, as in "1,2.5,3"; out is written only once all three have parsed.
bool Vector(std::string_view text, engine::Vector3& out) {
  auto parts = ZmSplit(text, ',');
  if (parts.size() != 3) return false;
  float v[3];
  for (int i = 0; i < 3; ++i)
    if (!ZmParseFloat(parts[i], v[i])) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

}  // namespace

// Created and added to the system on first use. Both setters below change this same entity, so a
// later call also alters what earlier callers hold.
std::shared_ptr<::TimeEntity> UtilsSystem::TimeEntity() {
  if (!_timeEntity) {
    _timeEntity = std::make_shared<::TimeEntity>();
    AddEntity(_timeEntity);
  }
  return _timeEntity;
}

std::shared_ptr<::TimeEntity> UtilsSystem::SetTimeFromSeconds(int seconds) {
  auto t = TimeEntity();
  t->SetFromSeconds(seconds);
  return t;
}

std::shared_ptr<::TimeEntity> UtilsSystem::SetTimeFromMilliseconds(std::int64_t milliseconds) {
  auto t = TimeEntity();
  t->SetFromMilliseconds(milliseconds);
  return t;
}

bool UtilsSystem::GetPosFromStr(const std::string& text, std::vector<engine::Vector3>& list) {
  for (auto group : ZmSplit(text, '|')) {
    engine::Vector3 v;
    // Groups before a bad one stay in the list: "1,2,3|4,5" appends the first vector, then returns
    // false.
    if (!Vector(group, v)) return false;
    list.push_back(v);
  }
  return true;
}

bool UtilsSystem::GetPosFromStr(const std::string& text, engine::Vector3& out) { return Vector(text, out); }

// Appends without clearing the list, so on false it may hold the numbers read so far: "1,2,x"
// split at commas leaves 1 and 2.
bool UtilsSystem::ParseStr2IntList(const std::string& text, std::vector<int>& list, char separator) {
  if (text.empty()) return false;
  for (auto part : ZmSplit(text, separator)) {
    int v = 0;
    if (!ZmParseInt(part, v)) return false;
    list.push_back(v);
  }
  return true;
}
