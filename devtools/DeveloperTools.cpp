/*
 * Turns times, floats and vectors into text, and hooks the developer tools into the game. The text
 * helpers are built in both configurations. VELMORAN_DEVELOPER selects either the real
 * registration and start-up functions or empty ones, so callers need no condition of their own.
 */
#include "devtools/DeveloperTools.h"

#include <velmoran/BuildSettings.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "devtools/GMUISystem.h"

std::string FormatLocalTime(std::int64_t epochMilliseconds, const std::string& pattern) {
  const std::time_t seconds = static_cast<std::time_t>(epochMilliseconds / 1000);
  std::tm t{};
  // Fills the local tm, unlike localtime, whose shared buffer another thread could overwrite.
  localtime_r(&seconds, &t);
  const int millis = static_cast<int>(epochMilliseconds % 1000);
  std::string out;
  char field[16];
  for (std::size_t i = 0; i < pattern.size();) {
    // Tries one token at the current position; on a match it appends the number and moves i past
    // the token. The calls are joined by ||, so the first match ends the round. Matching is
    // case-sensitive: "MM" is the month, "mm" the minute. In "HH:mm" at five past nine the colon
    // matches nothing and is copied, giving "09:05".
    auto put = [&](const char* token, int value, const char* format) {
      const std::size_t n = std::char_traits<char>::length(token);
      if (pattern.compare(i, n, token) != 0) return false;
      std::snprintf(field, sizeof field, format, value);
      out += field;
      i += n;
      return true;
    };
    if (put("yyyy", t.tm_year + 1900, "%04d") || put("MM", t.tm_mon + 1, "%02d") || put("dd", t.tm_mday, "%02d") ||
        put("HH", t.tm_hour, "%02d") || put("mm", t.tm_min, "%02d") || put("ss", t.tm_sec, "%02d") ||
        put("fff", millis, "%03d"))
      continue;
    out += pattern[i++];
  }
  return out;
}

std::string ShortestText(float value) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(text, r.ptr);
}

namespace {

std::string OneDecimal(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}

}  // namespace

std::string VectorText(const engine::Vector2& v) { return "(" + OneDecimal(v.x) + ", " + OneDecimal(v.y) + ")"; }

std::string VectorText(const engine::Vector3& v) {
  return "(" + OneDecimal(v.x) + ", " + OneDecimal(v.y) + ", " + OneDecimal(v.z) + ")";
}

#if VELMORAN_DEVELOPER
#include "devtools/Debugger.h"
#include "devtools/CameraTest.h"
#include "devtools/TestBehaviours.h"
#include "devtools/TestPrintPos.h"
#include "devtools/TestShowcases.h"
#include "devtools/TestUIBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"

void RegisterDevtoolsKinds() {
  engine::ComponentRegistry::RegisterKind<TestPrintPos>("TestPrintPos");
  RegisterDebuggerKinds();
  RegisterGMKinds();
  RegisterTestBehaviourKinds();
  RegisterCameraTestKind();
  RegisterTestUIKinds();
  RegisterTestShowcaseKinds();
}

void AddDeveloperTools(GameManager* gm) {
  if (!gm) return;
  // Both additions look for an existing one first, so a second call adds neither a second overlay
  // nor a second system.
  if (!engine::World::FindByName("Debugger")) engine::GameObject::Create("Debugger")->AddComponent<Debugger>();
  const auto names = gm->SystemNames();
  if (std::find(names.begin(), names.end(), "GMUISystem") == names.end()) gm->AddSystem<GMUISystem>();
}

#else

void RegisterDevtoolsKinds() {}
void AddDeveloperTools(GameManager*) {}
// A plain build still needs this definition for code that asks about the switch; there it is fixed
// to off.
bool GMUISystem::IsOutPutBattleHpChange() { return false; }

#endif
