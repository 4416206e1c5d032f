/*
 * Draws an in-game debug console as nested tab bars, shrunk to a small frame-rate button until it
 * is opened. The constructor creates the windows, and ZmAwake registers them by slash-separated
 * path and adds the GUI pass. From then on ZmUpdate feeds the frame counter, while OnGUI draws
 * either the icon or the full window, walking down from the "Root" group to the selected window.
 * The windows belong to windows_; the tab groups hold plain pointers to them, with null marking a
 * tab that opens another group.
 */
#include "devtools/Debugger.h"

#include <cstdio>

#include "devtools/DebuggerConsole.h"
#include "devtools/DebuggerInformation.h"
#include "devtools/DebuggerMemoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

using engine::Gui;

// ---- ScrollableDebugger -------------------------------------------------------------

void ScrollableDebugger::OnDraw() {
  // The position is stored back on each draw, so the scroll offset carries over to the next one.
  m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition);
  OnDrawScrollableWindow();
  Gui::EndScrollView();
}

void ScrollableDebugger::DrawItem(const std::string& title, const std::string& content) {
  Gui::BeginHorizontal();
  Gui::Label(title, TitleWidth);
  Gui::Label(content);
  Gui::EndHorizontal();
}

// ---- DebuggerFps --------------------------------------------------------------------

DebuggerFps::DebuggerFps(float value) {
  // A rejected value is logged and not stored. With an interval of zero, Tick would refresh the
  // rate on every frame once the time left ran out.
  if (value <= 0) {
    engine::Log::Error("Update interval is invalid.");
    return;
  }
  updateInterval = value;
}

// Publishes the mean rate over an interval, not the rate of the last frame: 25 frames adding up to
// 0.5 s give 50. After Reset the time left is zero, so the first tick with a positive delta
// publishes at once.
void DebuggerFps::Tick(float realDeltaTime) {
  ++frameCount;
  accumulator += realDeltaTime;
  timeLeft -= realDeltaTime;
  if (timeLeft > 0) return;
  // The test avoids dividing by zero when no time has passed.
  curFps = accumulator > 0 ? static_cast<float>(frameCount) / accumulator : 0;
  frameCount = 0;
  accumulator = 0;
  // Adding, rather than assigning, carries the overshoot into the next interval: 0.01 s late with
  // an interval of 0.5 leaves 0.49, so the refreshes do not drift. After a long stall, several
  // ticks in a row may refresh until the value is positive again.
  timeLeft += updateInterval;
}

void DebuggerFps::Reset() {
  curFps = 0;
  frameCount = 0;
  accumulator = 0;
  timeLeft = 0;
}

// ---- Debugger -----------------------------------------------------------------------

namespace {

/// "<b>{0}</b>"
std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }

}  // namespace

Debugger::Debugger() {
  windows_.emplace_back("Console", std::make_unique<DebuggerConsole>());
  windows_.emplace_back("Information/System", std::make_unique<DebuggerSystemInfo>());
  windows_.emplace_back("Information/Environment", std::make_unique<DebuggerEnvironment>());
  windows_.emplace_back("Information/Screen", std::make_unique<DebuggerScreen>());
  windows_.emplace_back("Information/Graphics", std::make_unique<DebuggerGraphics>());
  windows_.emplace_back("Information/Input/Summary", std::make_unique<DebuggerSummary>());
  windows_.emplace_back("Information/Input/Touch", std::make_unique<DebuggerTouchInfo>());
  windows_.emplace_back("Information/Input/Location", std::make_unique<DebuggerLocationInfo>());
  windows_.emplace_back("Information/Input/Acceleration", std::make_unique<DebuggerAccelerationInfo>());
  windows_.emplace_back("Information/Input/Gyroscope", std::make_unique<DebuggerGyroscopeInfo>());
  windows_.emplace_back("Information/Input/Compass", std::make_unique<DebuggerCompassInfo>());
  windows_.emplace_back("Information/Other/Scene", std::make_unique<DebuggerSceneInfo>());
  windows_.emplace_back("Information/Other/Path", std::make_unique<DebuggerPathInfo>());
  windows_.emplace_back("Information/Other/Time", std::make_unique<DebuggerTimeInfo>());
  windows_.emplace_back("Information/Other/Quality", std::make_unique<DebuggerQualityInfo>());
  windows_.emplace_back("Information/Other/Web Player", std::make_unique<DebuggerWebPlayerInfo>());
  windows_.emplace_back("Profiler/Summary", std::make_unique<DebuggerProfilerInfo>());
  for (const char* kind :
       {"All", "Texture", "Mesh", "Material", "AnimationClip", "AudioClip", "Font", "GameObject", "Component"}) {
    const std::string path = std::string("Profiler/Memory/") + kind;
    // The windows share one class, and each learns its kind from its own path, so the path must be
    // built first.
    windows_.emplace_back(path, std::make_unique<DebuggerMemoryInfo>(DebuggerMemoryInfo::KindOfPath(path)));
  }
  windows_.emplace_back("Operations", std::make_unique<DebuggerOperations>());
}

Debugger::~Debugger() {
  if (passId_) Gui::RemovePass(passId_);
}

// Matches the full registered path only. "Information/Screen" is found, but a group such as
// "Information" gives null because it has no window of its own.
DebuggerBase* Debugger::Window(const std::string& path) {
  for (auto& [p, w] : windows_)
    if (p == path) return w.get();
  return nullptr;
}

void Debugger::ZmAwake() {
  // Registering also runs each window's Initialize, so all of them are set up before the GUI pass
  // can draw one.
  for (auto& [path, window] : windows_) RegisterDebuggerWindow(path, window.get(), {});
  gameObject()->MarkPersistent();
  passId_ = Gui::AddPass(this, [this] { OnGUI(); });
}

// Uses the unscaled delta, so slowing or pausing game time does not distort the measured rate.
void Debugger::ZmUpdate() { fps.Tick(engine::Engine::UnscaledDeltaTime()); }

void Debugger::ZmOnDestroy() {
  if (passId_) Gui::RemovePass(passId_);
  passId_ = 0;
  for (auto& [key, group] : dbManager.TabDic().Entries())
    for (auto& [name, window] : group.GroupTabDic().Entries())
      if (window) window->Shutdown();
}

// Splits the path and enters each segment under the one before it. "Information/Input/Touch" puts
// Information under Root, Input under Information and Touch under Input; only Touch gets the
// window, the other two get null.
void Debugger::RegisterDebuggerWindow(const std::string& path, DebuggerBase* debuggerWindow,
                                      const engine::Values& args) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // A parent is keyed by its own name, not its path: two parents of one name share a bar.
    const std::string parent = i == 0 ? "Root" : segments[i - 1];
    // Runs again for parents entered by earlier paths, Root among them, so the tree relies on Add
    // handing back the group already there.
    TabGroup& group = dbManager.TabDic().Add(parent, TabGroup());
    group.GroupTabDic().Add(segments[i], i + 1 == segments.size() ? debuggerWindow : nullptr);
  }
  if (debuggerWindow) debuggerWindow->Initialize(args);
}

void Debugger::OnGUI() {
  // Skin and matrix are saved here and put back at the end, so the console's scale does not leak
  // into other GUI passes.
  const engine::GuiSkin skin = Gui::Skin();
  const engine::GuiMatrix matrix = Gui::Matrix();
  engine::GuiMatrix scaled;
  // Read before the window is drawn, so a scale reset by a tab change shows from the next pass.
  scaled.scale = {windowScale, windowScale, 1};
  Gui::SetMatrix(scaled);
  rectsReset_ = false;
  // A tab change inside the window puts the rectangles back; the returned one must not undo it.
  if (showFullWindow) {
    const engine::Rect r = Gui::Window(0, windowRect, [this](int id) { DrawWindow(id); }, "<b>DEBUG CONSOLE</b>");
    if (!rectsReset_) windowRect = r;
  } else {
    const engine::Rect r = Gui::Window(0, iconRect, [this](int id) { DrawDebuggerWindowIcon(id); }, "<b>DEBUGGER</b>");
    if (!rectsReset_) iconRect = r;
  }
  Gui::SetMatrix(matrix);
  Gui::SetSkin(skin);
}

void Debugger::DrawDebuggerWindowIcon(int) {
  Gui::DragWindow(dragRect);
  Gui::Space(5);
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.2f", fps.CurFps());
  if (Gui::Button(std::string("<color=#ffffffff><b>FPS: ") + rate + "</b></color>", 100, 40)) showFullWindow = true;
}

void Debugger::DrawWindow(int) {
  Gui::DragWindow(dragRect);
  DrawDebuggerWindowGroup("Root");
}

void Debugger::DrawDebuggerWindowGroup(const std::string& key) {
  TabGroup* group = dbManager.TabDic().Find(key);
  if (!group) return;
  auto& tabs = group->GroupTabDic().Entries();
  std::vector<std::string> labels;
  for (const auto& [name, window] : tabs) labels.push_back(Bold(name));
  // Close comes after the real tabs, so its index equals tabs.size(): with four tabs, 0 to 3
  // select one and 4 closes.
  if (key == "Root") labels.push_back(Bold("Close"));
  const int chosen =
      Gui::Toolbar(group->SelectIndex(), labels, 30, static_cast<float>(engine::Device::ScreenWidth()));
  if (chosen >= static_cast<int>(tabs.size())) {
    // Returns before the index is stored, so the earlier tab is still selected when the console is
    // opened again.
    showFullWindow = false;
    return;
  }
  if (chosen != group->SelectIndex()) {
    const int previous = group->SelectIndex();
    // The old index may be negative, when nothing was selected, or may point at a group tab, which
    // has no window to notify.
    if (previous >= 0 && previous < static_cast<int>(tabs.size()) && tabs[previous].second)
      tabs[previous].second->OnLeave();
    group->SetSelectIndex(chosen);
    iconRect = DefaultIconRect;
    windowRect = DefaultWindowRect;
    windowScale = DefaultWindowScale;
    rectsReset_ = true;
  }
  // With no tab selected there is nothing to draw, and a negative index must not reach tabs[].
  if (chosen < 0) return;
  auto& [name, window] = tabs[chosen];
  // A null window means a nested group. Its key is the tab's bare name, as RegisterDebuggerWindow
  // stored it, so the call draws that group's own bar and goes on down.
  if (window)
    window->OnDraw();
  else
    DrawDebuggerWindowGroup(name);
}

void RegisterDebuggerKinds() { engine::ComponentRegistry::RegisterKind<Debugger>("Debugger"); }
