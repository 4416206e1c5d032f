#pragma once
// The overlay's "Console" tab: the most recent lines of the platform log (300
// by default) with their arrival time, coloured by level, with per-level counts
// and filters, a selected line's stack trace and a copy button.
#include <cstdint>
#include <list>
#include <string>

#include "devtools/Debugger.h"
#include "devtools/DeveloperTools.h"
#include "engine/loop/LogNotification.h"

/// RGBA bytes.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

/// "{r}{g}{b}{a}", two lower-case hexadecimal digits each.
std::string HexColor(const Color32& c);

/// One captured log line; stamped with the local time when made.
class LogNode {
 public:
  LogNode(engine::LogType logType, std::string logMessage, std::string stackTrack);
  /// Local time of arrival, milliseconds since the Unix epoch.
  std::int64_t LogTime() const { return m_LogTime; }
  engine::LogType LogType() const { return m_LogType; }
  const std::string& LogMessage() const { return m_LogMessage; }
  const std::string& StackTrack() const { return m_StackTrack; }

 private:
  std::int64_t m_LogTime;
  engine::LogType m_LogType;
  std::string m_LogMessage;
  std::string m_StackTrack;
};

class DebuggerConsole : public DebuggerBase {
 public:
  ~DebuggerConsole() override;

  void Initialize(const engine::Values& args) override;
  void Shutdown() override;
  void OnDraw() override;
  void OnEnter() override {}
  void OnLeave() override {}
  void OnUpdate(float, float) override {}

  void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace, engine::LogType logType);
  void Clear();
  void RefreshCount();
  std::string GetLogString(const LogNode& logNode) const;
  Color32 GetLogStringColor(engine::LogType logType) const;

  const std::list<LogNode>& Logs() const { return m_Logs; }
  const LogNode* SelectedNode() const { return m_SelectedNode == m_Logs.end() ? nullptr : &*m_SelectedNode; }
  bool LockScroll() const { return m_LockScroll; }
  void SetLockScroll(bool v) { m_LockScroll = v; }
  int MaxLine() const { return m_MaxLine; }
  void SetMaxLine(int v) { m_MaxLine = v; }
  const std::string& DateTimeFormat() const { return m_DateTimeFormat; }
  void SetDateTimeFormat(const std::string& v) { m_DateTimeFormat = v; }
  bool InfoFilter() const { return m_InfoFilter; }
  bool WarningFilter() const { return m_WarningFilter; }
  bool ErrorFilter() const { return m_ErrorFilter; }
  bool FatalFilter() const { return m_FatalFilter; }
  int InfoCount() const { return m_InfoCount; }
  int WarningCount() const { return m_WarningCount; }
  int ErrorCount() const { return m_ErrorCount; }
  int FatalCount() const { return m_FatalCount; }
  engine::Vector2 LogScrollPosition() const { return m_LogScrollPosition; }

 private:
  bool Shown(engine::LogType type) const;

  std::list<LogNode> m_Logs;
  engine::Vector2 m_LogScrollPosition;
  engine::Vector2 m_StackScrollPosition;
  int m_InfoCount = 0, m_WarningCount = 0, m_ErrorCount = 0, m_FatalCount = 0;
  std::list<LogNode>::iterator m_SelectedNode = m_Logs.end();
  bool m_LockScroll = true;
  int m_MaxLine = 300;
  std::string m_DateTimeFormat = "[HH:mm:ss.fff] ";
  bool m_InfoFilter = true, m_WarningFilter = true, m_ErrorFilter = true, m_FatalFilter = true;
  Color32 m_InfoColor{255, 255, 255, 255};
  Color32 m_WarningColor{255, 235, 4, 255};
  Color32 m_ErrorColor{255, 0, 0, 255};
  Color32 m_FatalColor{178, 51, 51, 255};
  int subscription_ = 0;
};
