/*
 * Builds the label and value rows of the overlay's information tabs and draws them as scrolling
 * content. The row windows share one drawing method, which calls the subclass's Rows() anew for
 * each draw, so live values need no caching; the quality and operations windows draw their content
 * themselves. Small formatters turn numbers, vectors, touches and flags into text. Many rows hold
 * constants rather than queries, so a row being there does not mean its value is measured. The
 * chosen quality level is the one piece of mutable state shared across the file.
 */
#include "devtools/DebuggerInformation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devtools/DebuggerMemoryInfo.h"
#include "devtools/DeveloperTools.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Scenes.h"

using engine::Gui;
using engine::Vector2;
using engine::Vector3;

namespace {

std::string Bool(bool b) { return b ? "True" : "False"; }

// Keeps six significant digits and drops trailing zeros: 0.02 gives "0.02", 12345.678 gives
// "12345.7", and 1234567 switches to "1.23457e+06".
std::string Num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Keeps exactly the given number of decimals, trailing zeros included: 2.5 with 2 gives "2.50".
// Text longer than the buffer is cut, not written past its end.
std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}


// The separator goes before each item but the first, so one item has none and an empty list gives
// an empty string. The formatter must return a std::string, because the separator is a plain
// character pointer that needs a string on the other side of the plus.
template <class T, class F>
std::string Join(const std::vector<T>& items, F&& format) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "; " : "") + format(items[i]);
  return out;
}

// The cast comes before the division, so fractions of a megabyte survive into the three decimals;
// zero gives "0.000 MB".
std::string Megabytes(long long bytes) { return Fixed(static_cast<double>(bytes) / DebuggerProfilerInfo::MBSize, 3) + " MB"; }

// A value outside the listed phases gives empty text rather than a null pointer, so callers can
// append the result directly.
const char* PhaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began: return "Began";
    case engine::TouchPhase::Moved: return "Moved";
    case engine::TouchPhase::Stationary: return "Stationary";
    case engine::TouchPhase::Ended: return "Ended";
    case engine::TouchPhase::Canceled: return "Canceled";
  }
  return "";
}

// Index into QualityNames(), starting at "Very Low". It belongs to the process, not to a window,
// so it survives the window and starts again at 0 with the next run.
int qualityLevel = 0;

}  // namespace

// The heading stands outside the box. DrawBoxTop runs before Rows() is called, so a state changed
// by a button there already shows in the rows of the same pass.
void DebuggerRowsWindow::OnDrawScrollableWindow() {
  Gui::Label(Heading());
  Gui::BeginVertical("box");
  DrawBoxTop();
  for (const auto& [label, value] : Rows()) DrawItem(label, value);
  Gui::EndVertical();
}

// The buttons only set the flag that Rows() reads through SensorEnabled(); no device is started or
// stopped here.
void DebuggerSensorWindow::DrawBoxTop() {
  Gui::BeginHorizontal();
  if (Gui::Button("Enable", 0, 30)) enabled_ = true;
  if (Gui::Button("Disable", 0, 30)) enabled_ = false;
  Gui::EndHorizontal();
}

// ---- text functions ---------------------------------------------------------------------

std::string DebuggerSystemInfo::GetBatteryLevelString(float batteryLevel) {
  // The level is a fraction from 0 to 1, and a negative one means unknown. 0.85 gives "85",
  // without a percent sign.
  if (batteryLevel < 0) return "Unavailable";
  return Fixed(batteryLevel * 100, 0);
}

// For example, 1920, 1080 and 60 give "1920 x 1080 @ 60Hz".
std::string DebuggerScreen::GetResolutionString(const DebuggerResolution& r) {
  return std::to_string(r.width) + " x " + std::to_string(r.height) + " @ " + std::to_string(r.refreshRate) + "Hz";
}

std::string DebuggerScreen::GetResolutionsString(const std::vector<DebuggerResolution>& resolutions) {
  return Join(resolutions, GetResolutionString);
}

std::string DebuggerScreen::GetSleepTimeoutDescription(int sleepTimeout) {
  // Only -1 and -2 have a special meaning; other numbers, zero included, are shown as they are.
  if (sleepTimeout == -1) return "Never Sleep";
  if (sleepTimeout == -2) return "System Setting";
  return std::to_string(sleepTimeout);
}

std::string DebuggerGraphics::GetShaderLevelString(int shaderLevel) {
  // The tens digit is the major version and the last digit the minor one: 45 gives "Shader Model
  // 4.5", and 0 gives "Shader Model 0.0".
  return "Shader Model " + std::to_string(shaderLevel / 10) + "." + std::to_string(shaderLevel % 10);
}

// Zero and negative scales both count as paused, so "Slower" covers only what lies strictly
// between 0 and 1. Exactly 1 falls through to "Normal".
std::string DebuggerTimeInfo::GetTimeScaleDescription(float timeScale) {
  if (timeScale <= 0) return "Pause";
  if (timeScale < 1) return "Slower";
  if (timeScale > 1) return "Faster";
  return "Normal";
}

// The order is position, movement, raw position, pressure, phase. The fields carry no labels, so
// this order is the only key to reading the row.
std::string DebuggerTouchInfo::GetTouchString(const engine::Touch& t) {
  return VectorText(t.position) + ", " + VectorText(t.deltaPosition) + ", " + VectorText(t.rawPosition) + ", " + Num(t.pressure) + ", " +
         PhaseName(t.phase);
}

std::string DebuggerTouchInfo::GetTouchesString(const std::vector<engine::Touch>& touches) {
  return Join(touches, GetTouchString);
}

// The acceleration vector comes first, then the time step, separated like the fields of a touch.
std::string DebuggerAccelerationInfo::GetAccelerationEventString(const DebuggerAccelerationEvent& e) {
  return VectorText(e.acceleration) + ", " + Num(e.deltaTime);
}

std::string DebuggerAccelerationInfo::GetAccelerationEventsString(const std::vector<DebuggerAccelerationEvent>& events) {
  return Join(events, GetAccelerationEventString);
}

// ---- rows ---------------------------------------------------------------------------------

std::vector<DebuggerRow> DebuggerSystemInfo::Rows() const {
  // The core count may be 0 when the library cannot determine it, and the row then shows "0".
  // Besides it, only the model is queried; the battery level is passed as -1 to get "Unavailable".
  const unsigned cores = std::thread::hardware_concurrency();
  return {{"Device Unique ID:", ""},
          {"Device Name:", ""},
          {"Device Type:", "Desktop"},
          {"Device Model:", engine::Device::Model()},
          {"Processor Type:", ""},
          {"Processor Count:", std::to_string(cores)},
          {"Processor Frequency:", "0 MHz"},
          {"Memory Size:", "0 MB"},
          {"Operating System Family:", "Linux"},
          {"Operating System:", "Linux"},
          {"Battery Status:", "Unknown"},
          {"Battery Level:", GetBatteryLevelString(-1)},
          {"Supports Audio:", Bool(true)},
          {"Supports Location Service:", Bool(false)},
          {"Supports Accelerometer:", Bool(false)},
          {"Supports Gyroscope:", Bool(false)},
          {"Supports Vibration:", Bool(false)}};
}

// Only the target frame rate is read from the engine; the other rows are constants, so they do not
// follow changes at run time.
std::vector<DebuggerRow> DebuggerEnvironment::Rows() const {
  return {{"Product Name:", ""},
          {"Company Name:", ""},
          {"Game Identifier:", ""},
          {"Application Version:", ""},
          {"Engine Version:", ""},
          {"Platform:", "LinuxPlayer"},
          {"System Language:", "Unknown"},
          {"Cloud Project Id:", ""},
          {"Build Guid:", ""},
          {"Target Frame Rate:", std::to_string(engine::Engine::TargetFrameRate())},
          {"Internet Reachability:", "NotReachable"},
          {"Background Loading Priority:", "Normal"},
          {"Is Playing:", Bool(true)},
          {"Splash Screen Is Finished:", Bool(true)},
          {"Run In Background:", Bool(true)},
          {"Install Name:", ""},
          {"Install Mode:", "Unknown"},
          {"Sandbox Type:", "Unknown"},
          {"Is Mobile Platform:", Bool(false)},
          {"Is Console Platform:", Bool(false)},
          {"Is Editor:", Bool(false)},
          {"Is Focused:", Bool(true)}};
}

std::vector<DebuggerRow> DebuggerScreen::Rows() const {
  const int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
  // Gives one length in three units, with inches and centimetres at two decimals. Both conversions
  // start from the pixel count, so rounding the inches does not affect the centimetres.
  auto size = [](int pixels) {
    return std::to_string(pixels) + " px / " + Fixed(Converter::GetInchesFromPixels(static_cast<float>(pixels)), 2) +
           " in / " + Fixed(Converter::GetCentimetersFromPixels(static_cast<float>(pixels)), 2) + " cm";
  };
  // Width and height are live, but the refresh rate is a fixed 60. The same value is also the only
  // entry in the list of supported resolutions, so the two rows agree.
  const DebuggerResolution current{w, h, 60};
  return {{"Current Resolution", GetResolutionString(current)},
          {"Screen Width", size(w)},
          {"Screen Height", size(h)},
          {"Screen DPI", Fixed(engine::Device::ScreenDpi(), 2)},
          {"Screen Orientation", "Landscape"},
          {"Is Full Screen", Bool(true)},
          {"Sleep Timeout", GetSleepTimeoutDescription(engine::Device::SleepTimeoutNever() ? -1 : -2)},
          {"Cursor Visible", Bool(true)},
          {"Cursor Lock State", "None"},
          {"Auto Landscape Left", Bool(true)},
          {"Auto Landscape Right", Bool(true)},
          {"Auto Portrait", Bool(false)},
          {"Auto Portrait Upside Down", Bool(false)},
          {"Support Resolutions", GetResolutionsString({current})}};
}

std::vector<DebuggerRow> DebuggerGraphics::Rows() const {
  std::vector<DebuggerRow> rows = {{"Device ID:", "0"},
                                   {"Device Name:", "software"},
                                   {"Device Vendor ID:", "0"},
                                   {"Device Vendor:", ""},
                                   {"Device Type:", "Null"},
                                   {"Device Version:", ""},
                                   {"Memory Size:", "0 MB"},
                                   {"Multi Threaded:", Bool(false)},
                                   {"Shader Level:", GetShaderLevelString(0)},
                                   {"NPOT Support:", "Full"},
                                   {"Max Texture Size:", "0"},
                                   {"Max Cubemap Size:", "0"},
                                   {"Copy Texture Support:", "None"},
                                   {"Supported Render Target Count:", "1"}};
  // These capabilities are all reported as False, so a new one needs only its label here. They are
  // appended after the rows above, and the order of the labels is the order on screen.
  for (const char* label :
       {"Supports Sparse Textures:", "Supports 3D Textures:", "Supports 3D Render Textures:",
        "Supports 2D Array Textures:", "Supports Shadows:", "Supports Raw Shadow Depth Sampling:",
        "Supports Render To Cubemap:", "Supports Compute Shader:", "Supports Instancing:", "Supports Image Effects:",
        "Supports Cubemap Array Textures:", "Supports Motion Vectors:", "Graphics UV Starts At Top:",
        "Uses Reversed ZBuffer:"})
    rows.emplace_back(label, Bool(false));
  return rows;
}

std::vector<DebuggerRow> DebuggerSummary::Rows() const {
  // Mouse and typed text are read at draw time. The key, orientation, sensor and composition rows
  // are constants, so "Any Key" stays False even while a key is held.
  const Vector3 mouse = engine::Input::MousePosition();
  return {{"Back Button Leaves App:", Bool(false)},
          {"Device Orientation:", "Unknown"},
          {"Mouse Present:", Bool(engine::Input::MousePresent())},
          {"Mouse Position:", VectorText(mouse)},
          {"Mouse Scroll Delta:", VectorText(engine::Input::MouseScrollDelta())},
          {"Any Key:", Bool(false)},
          {"Any Key Down:", Bool(false)},
          {"Input String:", engine::Input::InputString()},
          {"IME Is Selected:", Bool(false)},
          {"IME Composition Mode:", "Auto"},
          {"Compensate Sensors:", Bool(true)},
          {"Composition Cursor Position:", VectorText(Vector2{})},
          {"Composition String:", ""}};
}

std::vector<DebuggerRow> DebuggerTouchInfo::Rows() const {
  // The count and the list come from the same collection, so they match within a pass. Without
  // touches the count is "0" and the list row is empty.
  const auto& touches = engine::Input::Touches();
  return {{"Touch Supported:", Bool(engine::Input::TouchSupported())},
          {"Touch Pressure Supported:", Bool(false)},
          {"Stylus Touch Supported:", Bool(false)},
          {"Simulate Mouse With Touches:", Bool(false)},
          {"Multi Touch Enabled:", Bool(true)},
          {"Touch Count:", std::to_string(touches.size())},
          {"Touches:", GetTouchesString(touches)}};
}

std::vector<DebuggerRow> DebuggerLocationInfo::Rows() const {
  // Enabling changes only the status, from "Stopped" to "Failed"; the coordinates and accuracies
  // stay at zero either way.
  return {{"Is Enabled By User:", Bool(false)},
          {"Status:", SensorEnabled() ? "Failed" : "Stopped"},
          {"Horizontal Accuracy:", "0"},
          {"Vertical Accuracy:", "0"},
          {"Longitude:", "0"},
          {"Latitude:", "0"},
          {"Altitude:", "0"},
          {"Timestamp:", "0"}};
}

// Reports a zero vector and no events, whatever the state of the window.
std::vector<DebuggerRow> DebuggerAccelerationInfo::Rows() const {
  return {{"Acceleration:", VectorText(Vector3{})}, {"Acceleration Event Count:", "0"}, {"Acceleration Events:", ""}};
}

// Only the first row follows the Enable and Disable buttons; the readings are constant zero
// vectors.
std::vector<DebuggerRow> DebuggerGyroscopeInfo::Rows() const {
  return {{"Enabled:", Bool(SensorEnabled())},
          {"Update Interval:", "0"},
          {"Attitude:", VectorText(Vector3{})},
          {"Gravity:", VectorText(Vector3{})},
          {"Rotation Rate:", VectorText(Vector3{})},
          {"Rotation Rate Unbiased:", VectorText(Vector3{})},
          {"User Acceleration:", VectorText(Vector3{})}};
}

// As with the gyroscope, the flag is live while the headings and the raw vector stay zero.
std::vector<DebuggerRow> DebuggerCompassInfo::Rows() const {
  return {{"Enabled:", Bool(SensorEnabled())},
          {"Heading Accuracy:", "0"},
          {"Magnetic Heading:", "0"},
          {"Raw Vector:", VectorText(Vector3{})},
          {"Timestamp:", "0"},
          {"True Heading:", "0"}};
}

std::vector<DebuggerRow> DebuggerSceneInfo::Rows() const {
  const std::string& name = engine::SceneManager::ActiveSceneName();
  const std::vector<std::string> build = engine::SceneManager::BuildScenes();
  const auto at = std::find(build.begin(), build.end(), name);
  // The position in the build list, counted from 0, or -1 for a scene that is not in it. With
  // scenes "A" and "B" listed and "B" active, the index is 1 and the path row reads
  // "scenes/B.json".
  const long index = at == build.end() ? -1 : static_cast<long>(at - build.begin());
  // An empty name stands for no active scene: the count becomes 0, the path is empty, and the
  // loaded and valid rows turn False together.
  return {{"Scene Count:", name.empty() ? "0" : "1"},
          {"Scene Count In Build Settings:", std::to_string(build.size())},
          {"Active Scene Name:", name},
          {"Active Scene Path:", name.empty() ? "" : "scenes/" + name + ".json"},
          {"Active Scene Build Index:", std::to_string(index)},
          {"Active Scene Is Dirty:", Bool(false)},
          {"Active Scene Is Loaded:", Bool(!name.empty())},
          {"Active Scene Is Valid:", Bool(!name.empty())},
          {"Active Scene Root Count:", std::to_string(engine::World::Roots().size())}};
}

std::vector<DebuggerRow> DebuggerPathInfo::Rows() const {
  // Data and streaming assets share the package root. The temporary folder is asked from the
  // system, so it can follow environment settings such as TMPDIR.
  return {{"Data Path:", engine::Package::Root().string()},
          {"Persistent Data Path:", engine::Persistent::Folder().string()},
          {"Streaming Assets Path:", engine::Package::Root().string()},
          {"Temporary Cache Path:", std::filesystem::temp_directory_path().string()}};
}

std::vector<DebuggerRow> DebuggerTimeInfo::Rows() const {
  using engine::Engine;
  // Scale and fixed step are read once, so the rows derived from them agree with each other within
  // a pass.
  const float scale = Engine::TimeScale();
  const float fixed = Engine::FixedDeltaTime();
  // Several rows are derived rather than queried. Fixed time is steps times step length, so 100
  // steps of 0.02 show 2, and the unscaled fixed rows repeat the scaled ones. The maximum delta is
  // 50 steps, 1 second at 0.02. The smooth delta is the plain delta, and rendered frames equal the
  // frame count.
  return {{"Time Scale", Num(scale) + " [" + GetTimeScaleDescription(scale) + "]"},
          {"Realtime Since Startup", Num(Engine::RealtimeSinceStartup())},
          {"Time Since Level Load", Num(Engine::TimeSinceSceneLoad())},
          {"Time", Num(Engine::Time())},
          {"Fixed Time", Num(Engine::FixedStepCount() * static_cast<double>(fixed))},
          {"Unscaled Time", Num(Engine::UnscaledTime())},
          {"Fixed Unscaled Time", Num(Engine::FixedStepCount() * static_cast<double>(fixed))},
          {"Delta Time", Num(Engine::DeltaTime())},
          {"Fixed Delta Time", Num(fixed)},
          {"Unscaled Delta Time", Num(Engine::UnscaledDeltaTime())},
          {"Fixed Unscaled Delta Time", Num(fixed)},
          {"Smooth Delta Time", Num(Engine::DeltaTime())},
          {"Maximum Delta Time", Num(fixed * 50)},
          {"Maximum Particle Delta Time", Num(0.03)},
          {"Frame Count", std::to_string(Engine::FrameCount())},
          {"Rendered Frame Count", std::to_string(Engine::FrameCount())},
          {"Capture Framerate", "0"},
          {"In Fixed Time Step", Bool(Engine::InFixedStep())}};
}

// The position in this list is the quality level, 0 to 5, so reordering the names changes what a
// level means. The list is built on the first call and lives until exit, which keeps the returned
// reference valid.
const std::vector<std::string>& DebuggerQualityInfo::QualityNames() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

int DebuggerQualityInfo::QualityLevel() { return qualityLevel; }

void DebuggerQualityInfo::OnDrawScrollableWindow() {
  Gui::Label("<b>Quality Level</b>");
  Gui::BeginVertical("box");
  // Drawn before the grid, so a level picked in this pass appears in this row only from the next
  // one.
  DrawItem("Current Quality Level:", QualityNames()[qualityLevel]);
  // The flag is only remembered between passes; applying a level below does not consult it.
  m_ApplyExpensiveChanges = Gui::Toggle(m_ApplyExpensiveChanges, "Apply expensive changes on quality level change.");
  // Six names in three columns make two rows. A negative result is ignored below, which keeps the
  // level a valid index for the name lookup above.
  const int chosen = Gui::SelectionGrid(qualityLevel, QualityNames(), 3, "toggle");
  // Headless there is nothing expensive to apply; the level is all that changes.
  if (chosen != qualityLevel && chosen >= 0) qualityLevel = chosen;
  Gui::EndVertical();
  // Repeats the layout of the row windows, heading first and then a box, because this window needs
  // three boxes where the shared method draws one.
  auto box = [](const std::string& heading, const std::vector<DebuggerRow>& rows) {
    Gui::Label(heading);
    Gui::BeginVertical("box");
    for (const auto& [label, value] : rows) DrawItem(label, value);
    Gui::EndVertical();
  };
  // The values in this box and the two after it are constants; choosing another quality level does
  // not change them.
  box("<b>Rendering Information</b>", {{"Active Color Space:", "Gamma"},
                                        {"Desired Color Space:", "Gamma"},
                                        {"Max Queued Frames:", "2"},
                                        {"Pixel Light Count:", "0"},
                                        {"Master Texture Limit:", "0"},
                                        {"Anisotropic Filtering:", "Disable"},
                                        {"Anti Aliasing:", "0"},
                                        {"Realtime Reflection Probes:", Bool(false)},
                                        {"Billboards Face Camera Position:", Bool(false)},
                                        {"Resolution Scaling Fixed DPI Factor:", "1"}});
  box("<b>Shadows Information</b>", {{"Shadow Resolution:", "Low"},
                                      {"Shadow Quality:", "Disable"},
                                      {"Shadow Projection:", "StableFit"},
                                      {"Shadow Distance:", "0"},
                                      {"Shadowmask Mode:", "Shadowmask"},
                                      {"Shadow Near Plane Offset:", "0"},
                                      {"Shadow Cascades:", "0"},
                                      {"Shadow Cascade 2 Split:", "0"},
                                      {"Shadow Cascade 4 Split:", VectorText(Vector3{})}});
  box("<b>Other Information</b>", {{"Blend Weights:", "OneBone"},
                                    {"VSync Count:", "0"},
                                    {"LOD Bias:", "1"},
                                    {"Maximum LOD Level:", "0"},
                                    {"Particle Raycast Budget:", "0"},
                                    {"Async Upload Time Slice:", "0 ms"},
                                    {"Async Upload Buffer Size:", "0 MB"},
                                    {"Soft Particles:", Bool(false)},
                                    {"Soft Vegetation:", Bool(false)}});
}

// Both rows are constants; the address is left empty and no bytes are counted.
std::vector<DebuggerRow> DebuggerWebPlayerInfo::Rows() const {
  return {{"Absolute URL:", ""}, {"Streamed Bytes:", "0"}};
}

// The profiler is reported as unsupported, so the sizes are zeros passed through Megabytes, which
// keeps their format, "0.000 MB", the same as for real sizes.
std::vector<DebuggerRow> DebuggerProfilerInfo::Rows() const {
  return {{"Supported:", Bool(false)},
          {"Enabled:", Bool(false)},
          {"Enable Binary Log:", "False"},
          {"Script Used Heap Size:", Megabytes(0)},
          {"Script Heap Size:", Megabytes(0)},
          {"Used Heap Size:", Megabytes(0)},
          {"Total Allocated Memory:", Megabytes(0)},
          {"Total Reserved Memory:", Megabytes(0)},
          {"Total Unused Reserved Memory:", Megabytes(0)},
          {"Temp Allocator Size:", Megabytes(0)}};
}

void DebuggerOperations::OnDrawScrollableWindow() {
  Gui::Label("<b>Operations</b>");
  Gui::BeginVertical("box");
  // Quits at once, without asking for confirmation. The call sits inside the open box, so if it
  // returns, the pass still goes on to close the layout group.
  if (Gui::Button("Shutdown (Quit)", 0, 30)) engine::Engine::Quit();
  Gui::EndVertical();
}
