#pragma once
// A developer component for a car's body: it collects the object's position on
// every physics step as a text line, and appends them to a file on request.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class TestPrintPos : public engine::Behaviour {
 public:
  void OnFixedStep() override;
  /// Appends the collected lines to "<object name>.txt" in the persistent folder, logs the folder,
  /// and starts a new collection.
  void CreateOrOPenFile();

  /// The positions collected since the last write, "x,y,z" each.
  std::vector<std::string> lines;
};
