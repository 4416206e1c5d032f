#pragma once
// A core system of shared helpers: the one time span used to format
// countdowns, the pointer-over-UI test, and parsers of table cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "framework/core/BaseSystem.h"

class TimeEntity;

class UtilsSystem : public BaseSystem {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// The shared time span: made on first access and added as an entity of this system.
  std::shared_ptr<::TimeEntity> TimeEntity();
  /// Sets the shared span to seconds and returns it.
  std::shared_ptr<::TimeEntity> SetTimeFromSeconds(int seconds);
  /// Sets the shared span to milliseconds and returns it.
  std::shared_ptr<::TimeEntity> SetTimeFromMilliseconds(std::int64_t milliseconds);

  /// True when a UI ray cast at the pointer's current position hits at least one element
  /// (defined beside the UI hit test in framework/ui).
  bool ClickIsOverUi() const;

  /// Appends the vectors of groups "x,y,z" separated by "|"; false at the first bad group
  /// (the vectors before it stay).
  static bool GetPosFromStr(const std::string& text, std::vector<engine::Vector3>& list);
  /// Exactly three numbers separated by ",".
  static bool GetPosFromStr(const std::string& text, engine::Vector3& out);
  /// Appends the integers of a text split at separator; false for an empty text or at the
  /// first part that is no integer (the integers before it stay).
  static bool ParseStr2IntList(const std::string& text, std::vector<int>& list, char separator);

 private:
  std::shared_ptr<::TimeEntity> _timeEntity;
};
