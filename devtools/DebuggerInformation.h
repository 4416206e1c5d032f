/*
 * Declares the windows behind the information tabs. DebuggerRowsWindow holds the one drawing
 * routine for a box of rows, and its subclasses supply the heading and a list of label and value
 * pairs. DebuggerSensorWindow adds an on/off flag and the buttons at the top of the box. The
 * quality and operations windows derive from ScrollableDebugger directly and draw themselves. The
 * static Get... helpers take the value to describe as an argument, so they can be called without a
 * window.
 */
#pragma once
// The overlay's information tabs (device, application, screen, graphics, input
// and sensors, scene, folders, clock, quality, profiler) and "Operations". Each
// reads its values afresh in every pass and draws them as labelled rows; a
// value this platform does not have shows empty, 0 or False.
#include <string>
#include <vector>

#include "devtools/Debugger.h"
#include "engine/input/Input.h"

/// A labelled value.
using DebuggerRow = std::pair<std::string, std::string>;

/// A window of one headed box of rows.
class DebuggerRowsWindow : public ScrollableDebugger {
 public:
  // The subclasses declared here leave this override alone, so a change to how a box is laid out
  // reaches all of them at once.
  void OnDrawScrollableWindow() override;
  // The returned text carries its own bold tags, so a new window has to include them to look like
  // the others.
  virtual std::string Heading() const = 0;
  // Const and returned by value: a window builds a new list for the caller and cannot store
  // anything in itself while doing so.
  virtual std::vector<DebuggerRow> Rows() const = 0;
  /// Drawn at the top of the box (the sensor windows' Enable and Disable).
  virtual void DrawBoxTop() {}
};

/// A window whose sensor the Enable and Disable buttons switch.
class DebuggerSensorWindow : public DebuggerRowsWindow {
 public:
  // Fills the hook that DebuggerRowsWindow leaves empty; windows that are not sensor windows keep
  // the empty one and show no buttons.
  void DrawBoxTop() override;
  bool SensorEnabled() const { return enabled_; }

 private:
  // Private, so Rows() in the sensor subclasses can read the state through SensorEnabled() but
  // cannot switch it. It belongs to one window object and starts off.
  bool enabled_ = false;
};

class DebuggerSystemInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>System Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
  static std::string GetBatteryLevelString(float batteryLevel);
};

class DebuggerEnvironment : public DebuggerRowsWindow {
 public:
  // The empty body replaces the inherited Initialize, so values handed to this window are ignored
  // and the base version does not run for it.
  void Initialize(const engine::Values&) override {}
  std::string Heading() const override { return "<b>Environment Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

/// A screen resolution.
struct DebuggerResolution {
  // A resolution that nobody fills in reads as 0 x 0 at 0, not as garbage.
  int width = 0, height = 0, refreshRate = 0;
};

class DebuggerScreen : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Screen Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
  static std::string GetResolutionString(const DebuggerResolution& resolution);
  static std::string GetResolutionsString(const std::vector<DebuggerResolution>& resolutions);
  static std::string GetSleepTimeoutDescription(int sleepTimeout);
};

class DebuggerGraphics : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Graphics Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
  static std::string GetShaderLevelString(int shaderLevel);
};

class DebuggerSummary : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Input Summary Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerTouchInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Input Touch Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
  static std::string GetTouchString(const engine::Touch& touch);
  static std::string GetTouchesString(const std::vector<engine::Touch>& touches);
};

class DebuggerLocationInfo : public DebuggerSensorWindow {
 public:
  std::string Heading() const override { return "<b>Input Location Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

/// One accelerometer reading.
struct DebuggerAccelerationEvent {
  engine::Vector3 acceleration;
  float deltaTime = 0;
};

// Derives from the plain rows window, unlike location, gyroscope and compass: it has no Enable and
// Disable buttons and no SensorEnabled().
class DebuggerAccelerationInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Input Acceleration Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
  static std::string GetAccelerationEventString(const DebuggerAccelerationEvent& accelerationEvent);
  static std::string GetAccelerationEventsString(const std::vector<DebuggerAccelerationEvent>& accelerationEvents);
};

class DebuggerGyroscopeInfo : public DebuggerSensorWindow {
 public:
  std::string Heading() const override { return "<b>Input Gyroscope Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerCompassInfo : public DebuggerSensorWindow {
 public:
  std::string Heading() const override { return "<b>Input Compass Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerSceneInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Scene Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerPathInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Path Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerTimeInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Time Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
  static std::string GetTimeScaleDescription(float timeScale);
};

// Has no Heading() or Rows(), because it is not a rows window; its box, heading and controls come
// from its own draw routine.
class DebuggerQualityInfo : public ScrollableDebugger {
 public:
  void OnDrawScrollableWindow() override;
  /// The platform's quality levels and the current one (headless: kept here).
  static const std::vector<std::string>& QualityNames();
  // Static, like QualityNames(), so the level is read without a window, while
  // m_ApplyExpensiveChanges below belongs to one window object.
  static int QualityLevel();

 private:
  bool m_ApplyExpensiveChanges = false;
};

class DebuggerWebPlayerInfo : public DebuggerRowsWindow {
 public:
  std::string Heading() const override { return "<b>Web Player Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerProfilerInfo : public DebuggerRowsWindow {
 public:
  // 1024 * 1024 bytes. It is an integer, so dividing a long by it drops the fraction: 1572864 /
  // MBSize is 1, and 1.5 needs a floating-point division.
  static constexpr long MBSize = 1048576;
  std::string Heading() const override { return "<b>Profiler Information</b>"; }
  std::vector<DebuggerRow> Rows() const override;
};

class DebuggerOperations : public ScrollableDebugger {
 public:
  void OnDrawScrollableWindow() override;
};
