#pragma once
// A developer component for a car's body: it records the object's world
// position on every physics step and appends the recorded lines to a file of
// the persistent folder when asked (the battle asks at the end of each fight).
#include <string>
#include <vector>

#include "framework/core/ZmBehaviour.h"

class TestPrintPos : public ZmBehaviour {
 public:
  void ZmStart() override;
  void OnFixedStep() override;
  /// Appends the lines recorded since the last write to "<object name><fileName>" in the
  /// persistent folder (created when absent), logs the folder, and forgets the written lines.
  void CreateOrOPenFile();

  /// The local start time "HH.mm.ss" followed by ".txt".
  std::string fileName;
  /// The positions recorded since the last write, "x X,y Y,z Z" each.
  std::vector<std::string> contents;
};
