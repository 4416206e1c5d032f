/*
 * Gathers one text line per physics step in memory and writes the batch to disk on request. The
 * file name is fixed at the start, so later requests extend the same file as long as the object
 * keeps its name.
 */
#include "devtools/TestPrintPos.h"

#include <charconv>
#include <fstream>

#include "devtools/DeveloperTools.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

void TestPrintPos::ZmStart() {
  fileName = FormatLocalTime(engine::Device::UtcNowMilliseconds(), "HH.mm.ss") + ".txt";
}

void TestPrintPos::OnFixedStep() {
  const engine::Vector3 p = transform().Position();
  contents.push_back("x " + ShortestText(p.x) + ",y " + ShortestText(p.y) + ",z " + ShortestText(p.z));
}

void TestPrintPos::CreateOrOPenFile() {
  const auto& folder = engine::Persistent::Folder();
  const auto path = engine::ConfinedPath(folder, gameObject()->Name() + fileName);
  engine::Log::Info("Application.persistentDataPath : " + folder.string());
  std::ofstream out;
  if (path) out.open(*path, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Error("TestPrintPos: cannot append to the file of \"" + gameObject()->Name() + "\"");
    return;
  }
  for (const auto& line : contents) out << line << "\n";
  // Closing flushes the buffer, so a late write error shows in the test below and contents is kept
  // for another try.
  out.close();
  // Written lines are dropped, so the next write appends only what came after.
  if (out) contents.clear();
}
