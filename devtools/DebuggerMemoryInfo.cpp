/*
 * Takes a snapshot of loaded objects on request and draws it as a table. TakeSample asks source_
 * for the list, adds up the sizes, sorts, and marks neighbours that are equal; the draw routine
 * then works from the stored samples and totals alone, so it shows the state at sampling time
 * until the next press. Samples hold their own copies of name and type and outlive the objects
 * they describe. Converter, in the second half, shares one cached DPI value between its unit
 * conversions.
 */
#include "devtools/DebuggerMemoryInfo.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "devtools/DebuggerConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/platform/Platform.h"

using engine::Gui;

namespace {

std::string Yellow(const std::string& text) { return "<color=yellow>" + text + "</color>"; }

}  // namespace

DebuggerMemoryInfo::DebuggerMemoryInfo(std::string kindName, Source source)
    : kindName_(std::move(kindName)), source_(std::move(source)) {
  // Reads kindName_ because the parameter has already been moved from. The lambda keeps its own
  // copy of the kind instead of this, so it does not depend on the window's address.
  if (!source_) source_ = [kind = kindName_] { return EngineObjects(kind); };
}

std::string DebuggerMemoryInfo::KindOfPath(const std::string& path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the kind.
  // "Profiler/Memory/All" gives "All" and so "Object"; "Profiler/Memory/Component" gives
  // "Component".
  const std::string last = path.substr(path.rfind('/') + 1);
  return last == "All" ? "Object" : last;
}

std::vector<LoadedObject> DebuggerMemoryInfo::EngineObjects(const std::string& kindName) {
  // The engine keeps no per-object byte count; the size of the object's own record (a
  // component's concrete class) stands for it.
  const bool all = kindName == "Object";
  // A kind other than Object, GameObject or Component matches neither branch below and yields an
  // empty list. For Object both branches run, so a scene object is followed by its components.
  std::vector<LoadedObject> out;
  for (const auto& object : engine::World::Objects()) {
    if (!object || object->IsReleased()) continue;
    if (all || kindName == "GameObject")
      out.push_back({object->Name(), "GameObject", static_cast<std::int64_t>(sizeof(engine::GameObject))});
    if (all || kindName == "Component")
      for (const auto& c : object->Components())
        if (c && !c->IsReleased()) {
          // typeid of the dereferenced pointer gives the run-time class, not the component base. A
          // component is listed under the name of the object that owns it.
          const auto& type = typeid(*c);
          out.push_back({object->Name(), engine::PlainTypeName(type), static_cast<std::int64_t>(c->RecordSize())});
        }
  }
  return out;
}

// Negative means a comes first: larger sizes first, then type and name in ascending order. A
// 200-byte sample against a 100-byte one gives -1. Zero is returned only when all three fields
// match, which puts identical samples side by side, as the duplicate pass in TakeSample needs.
int DebuggerMemoryInfo::SampleComparer(const Sample& a, const Sample& b) {
  if (a.Size() != b.Size()) return a.Size() > b.Size() ? -1 : 1;
  if (const int t = a.Type().compare(b.Type())) return t < 0 ? -1 : 1;
  if (const int n = a.Name().compare(b.Name())) return n < 0 ? -1 : 1;
  return 0;
}

void DebuggerMemoryInfo::TakeSample() {
  // Setting the time is what marks the window as sampled, so a sample that finds no objects still
  // shows its summary with a count of 0.
  m_SampleTime = engine::Device::UtcNowMilliseconds();
  m_SampleSize = 0;
  m_DuplicateSampleSize = 0;
  m_DuplicateSimpleCount = 0;
  m_Samples.clear();
  for (const auto& object : source_()) {
    m_SampleSize += object.size;
    m_Samples.emplace_back(object.name, object.type, object.size);
  }
  std::stable_sort(m_Samples.begin(), m_Samples.end(),
                   [](const Sample& a, const Sample& b) { return SampleComparer(a, b) < 0; });
  // Depends on the sort above, since a sample is compared only with the one before it. The first
  // of a run is not marked: three equal samples of 100 bytes count as 2 duplicates and 200 bytes.
  for (std::size_t i = 1; i < m_Samples.size(); ++i) {
    const Sample& before = m_Samples[i - 1];
    Sample& s = m_Samples[i];
    if (s.Name() == before.Name() && s.Type() == before.Type() && s.Size() == before.Size()) {
      s.SetHighlight(true);
      m_DuplicateSampleSize += s.Size();
      ++m_DuplicateSimpleCount;
    }
  }
}

// Picks the largest unit that the size reaches and prints two decimals: 1023 gives "1023 Bytes",
// 1536 gives "1.50 KB" and 1048576 gives "1.00 MB". From 1024^4 upwards the unit stays TB.
std::string DebuggerMemoryInfo::GetSizeString(std::int64_t size) {
  constexpr std::int64_t K = 1024;
  if (size < K) return std::to_string(size) + " Bytes";
  const char* unit = "TB";
  double divisor = static_cast<double>(K * K * K * K);
  if (size < K * K) {
    unit = "KB";
    divisor = K;
  } else if (size < K * K * K) {
    unit = "MB";
    divisor = static_cast<double>(K * K);
  } else if (size < K * K * K * K) {
    unit = "GB";
    divisor = static_cast<double>(K * K * K);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(static_cast<float>(size / divisor)), unit);
  return text;
}

void DebuggerMemoryInfo::OnDrawScrollableWindow() {
  const std::string& n = kindName_;
  Gui::Label("<b>" + n + " Runtime Memory Information</b>");
  Gui::BeginVertical("box");
  // The button comes before the check for a first sample, so the pass that handles the press
  // already draws the result.
  if (Gui::Button("Take Sample for " + n, 0, 30)) TakeSample();
  if (m_SampleTime == INT64_MIN) {
    Gui::Label("<b>Please take sample for " + n + " first.</b>");
    // The early return has to close the box itself; begin and end calls must pair up on both ways
    // out.
    Gui::EndVertical();
    return;
  }
  // The bold tag opened here is closed after the optional duplicate clause, where the label is
  // drawn.
  std::string summary = "<b>" + std::to_string(m_Samples.size()) + " " + n + "s (" + GetSizeString(m_SampleSize) +
                        ") obtained at " + FormatLocalTime(m_SampleTime, "yyyy-MM-dd HH:mm:ss");
  if (m_DuplicateSimpleCount > 0)
    summary += ", while " + std::to_string(m_DuplicateSimpleCount) + " " + n + "s (" +
               GetSizeString(m_DuplicateSampleSize) + ") might be duplicated";
  Gui::Label(summary + ".</b>");
  if (!m_Samples.empty()) {
    Gui::BeginHorizontal();
    Gui::Label("<b>" + n + " Name</b>");
    Gui::Label("<b>Type</b>", 240);
    Gui::Label("<b>Size</b>", 80);
    Gui::EndHorizontal();
  }
  // Limits the rows only. With 1000 samples the 300 largest are listed, while the summary still
  // covers all 1000.
  const std::size_t rows = std::min<std::size_t>(m_Samples.size(), ShowSampleCount);
  for (std::size_t i = 0; i < rows; ++i) {
    const Sample& s = m_Samples[i];
    auto mark = [&s](const std::string& t) { return s.Highlight() ? Yellow(t) : t; };
    Gui::BeginHorizontal();
    Gui::Label(mark(s.Name()));
    Gui::Label(mark(s.Type()), 240);
    Gui::Label(mark(GetSizeString(s.Size())), 80);
    Gui::EndHorizontal();
  }
  Gui::EndVertical();
}

// ---- Converter ------------------------------------------------------------------------

namespace {
// Shared by the whole Converter class; zero or less means not known yet.
float dpi = 0;

void FetchDpi() {
  // A positive value set through SetScreenDpi is kept. Setting zero or less makes the next
  // conversion that calls this ask the device again.
  if (dpi <= 0) dpi = engine::Device::ScreenDpi();
}
}  // namespace

float Converter::ScreenDpi() { return dpi; }
void Converter::SetScreenDpi(float value) { dpi = value; }
bool Converter::IsLittleEndian() { return std::endian::native == std::endian::little; }

float Converter::GetCentimetersFromPixels(float pixels) {
  FetchDpi();
  // At 96 DPI, 96 pixels give 2.54 * 96 / 96 = 2.54 centimetres.
  return InchesToCentimeters * pixels / dpi;
}

float Converter::GetPixelsFromCentimeters(float centimeters) {
  FetchDpi();
  return CentimetersToInches * centimeters * dpi;
}

float Converter::GetInchesFromPixels(float pixels) {
  FetchDpi();
  return pixels / dpi;
}

float Converter::GetPixelsFromInches(float inches) {
  // Does not ask the device itself: it needs an earlier SetScreenDpi or one of the three
  // conversions above to have stored a DPI.
  if (dpi <= 0) throw std::logic_error("You must set screen DPI first.");
  return dpi * inches;
}

std::vector<std::uint8_t> Converter::GetBytes(const std::string& value) {
  return std::vector<std::uint8_t>(value.begin(), value.end());
}

std::string Converter::GetString(const std::vector<std::uint8_t>* value) {
  // A null pointer is an error, but an empty vector is valid and gives an empty string.
  if (!value) throw std::invalid_argument("Value is invalid.");
  return std::string(value->begin(), value->end());
}
