#include "devtools/TestPrintPos.h"

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

void TestPrintPos::OnFixedStep() {
  const engine::Vector3 p = transform().Position();
  lines.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z));
}

void TestPrintPos::CreateOrOPenFile() {
  const auto& folder = engine::Persistent::Folder();
  const auto path = engine::ConfinedPath(folder, gameObject()->Name() + ".txt");
  if (!path) {
    engine::Log::Error("TestPrintPos: no file for the object \"" + gameObject()->Name() + "\"");
    return;
  }
  std::ofstream out(*path, std::ios::app);
  for (const auto& line : lines) out << line << "\n";
  lines.clear();
  engine::Log::Info("TestPrintPos: " + folder.string());
}
