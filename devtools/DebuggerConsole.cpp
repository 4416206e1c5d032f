/*
 * Captures platform log lines through a subscription and draws them as a filterable list above a
 * detail pane. Initialize subscribes and Shutdown unsubscribes; in between, a notification appends
 * a node and trims the oldest ones beyond the limit. A draw pass recounts the levels, draws the
 * list, then shows the selected node. The selection is a list iterator, so code that removes nodes
 * must also keep it from pointing at a removed one.
 */
#include "devtools/DebuggerConsole.h"

#include <cfloat>
#include <cstdio>
#include <ctime>

#include "engine/imgui/Gui.h"
#include "engine/platform/Platform.h"

using engine::Gui;
using engine::LogType;

// Eight digits and the terminator fill the nine bytes; the warning colour 255, 235, 4, 255 becomes
// "ffeb04ff".
std::string HexColor(const Color32& c) {
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return text;
}

LogNode::LogNode(engine::LogType logType, std::string logMessage, std::string stackTrack)
    : m_LogTime(engine::Device::UtcNowMilliseconds()),
      m_LogType(logType),
      m_LogMessage(std::move(logMessage)),
      m_StackTrack(std::move(stackTrack)) {}

// The subscribed callback holds this, so it must not outlive the object, even if Shutdown was not
// called.
DebuggerConsole::~DebuggerConsole() {
  if (subscription_) engine::LogNotification::Unsubscribe(subscription_);
}

void DebuggerConsole::Initialize(const engine::Values&) {
  // A non-zero id means already subscribed; a second subscription would store lines twice.
  if (subscription_) return;
  subscription_ = engine::LogNotification::Subscribe(
      [this](const std::string& message, const std::string& stack, LogType type) {
        OnLogMessageReceived(message, stack, type);
      });
}

void DebuggerConsole::Shutdown() {
  if (subscription_) engine::LogNotification::Unsubscribe(subscription_);
  subscription_ = 0;
  Clear();
}

void DebuggerConsole::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                           LogType logType) {
  // Asserts are stored as errors, so they are counted, coloured and filtered as errors.
  if (logType == LogType::Assert) logType = LogType::Error;
  m_Logs.emplace_back(logType, logMessage, stackTrace);
  while (static_cast<int>(m_Logs.size()) > m_MaxLine && !m_Logs.empty()) {
    // With the default limit of 300, the 301st line drops the oldest. A selection on that line
    // moves to end() first, since pop_front would leave it dangling; removing other list nodes
    // does not disturb it.
    if (m_SelectedNode == m_Logs.begin()) m_SelectedNode = m_Logs.end();
    m_Logs.pop_front();
  }
}

void DebuggerConsole::Clear() {
  m_Logs.clear();
  m_SelectedNode = m_Logs.end();
}

void DebuggerConsole::RefreshCount() {
  // Recounted from zero in each draw, hidden lines included, so trimming and clearing need no
  // bookkeeping.
  m_InfoCount = m_WarningCount = m_ErrorCount = m_FatalCount = 0;
  for (const auto& node : m_Logs) {
    switch (node.LogType()) {
      case LogType::Error: ++m_ErrorCount; break;
      case LogType::Warning: ++m_WarningCount; break;
      case LogType::Log: ++m_InfoCount; break;
      case LogType::Exception: ++m_FatalCount; break;
      case LogType::Assert: break;
    }
  }
}

Color32 DebuggerConsole::GetLogStringColor(LogType logType) const {
  switch (logType) {
    case LogType::Error: return m_ErrorColor;
    case LogType::Warning: return m_WarningColor;
    case LogType::Log: return m_InfoColor;
    case LogType::Exception: return m_FatalColor;
    case LogType::Assert: break;
  }
  return {};
}

std::string DebuggerConsole::GetLogString(const LogNode& logNode) const {
  return "<color=#" + HexColor(GetLogStringColor(logNode.LogType())) + ">" +
         FormatLocalTime(logNode.LogTime(), m_DateTimeFormat) + logNode.LogMessage() + "</color>";
}

bool DebuggerConsole::Shown(LogType type) const {
  switch (type) {
    case LogType::Log: return m_InfoFilter;
    case LogType::Warning: return m_WarningFilter;
    case LogType::Error: return m_ErrorFilter;
    case LogType::Exception: return m_FatalFilter;
    case LogType::Assert: break;
  }
  return true;
}

void DebuggerConsole::OnDraw() {
  RefreshCount();
  Gui::BeginHorizontal();
  // The counts were taken above, so the labels still show the old numbers in the pass that clears.
  if (Gui::Button("Clear All", 100)) Clear();
  Gui::FlexibleSpace();
  m_InfoFilter = Gui::Toggle(m_InfoFilter, "Info (" + std::to_string(m_InfoCount) + ")", 90);
  m_WarningFilter = Gui::Toggle(m_WarningFilter, "Warning (" + std::to_string(m_WarningCount) + ")", 90);
  m_ErrorFilter = Gui::Toggle(m_ErrorFilter, "Error (" + std::to_string(m_ErrorCount) + ")", 90);
  m_FatalFilter = Gui::Toggle(m_FatalFilter, "Fatal (" + std::to_string(m_FatalCount) + ")", 90);
  m_LockScroll = Gui::Toggle(m_LockScroll, "Lock Scroll", 90);
  Gui::EndHorizontal();

  Gui::BeginVertical("box");
  if (m_LockScroll) m_LogScrollPosition.y = FLT_MAX;
  m_LogScrollPosition = Gui::BeginScrollView(m_LogScrollPosition);
  // Stays false when the selected row is switched off or hidden by its filter; the selection is
  // then dropped after the loop.
  bool selected = false;
  for (auto it = m_Logs.begin(); it != m_Logs.end(); ++it) {
    if (!Shown(it->LogType())) continue;
    if (Gui::Toggle(it == m_SelectedNode, GetLogString(*it))) {
      selected = true;
      if (it != m_SelectedNode) {
        m_SelectedNode = it;
        m_StackScrollPosition = {0, 0};
      }
    }
  }
  Gui::EndScrollView();
  if (!selected) m_SelectedNode = m_Logs.end();
  Gui::EndVertical();

  Gui::BeginVertical("box");
  m_StackScrollPosition = Gui::BeginScrollView(m_StackScrollPosition, 100);
  if (m_SelectedNode != m_Logs.end()) {
    const LogNode& node = *m_SelectedNode;
    Gui::BeginHorizontal();
    Gui::Label("<color=#" + HexColor(GetLogStringColor(node.LogType())) + "><b>" + node.LogMessage() + "</b></color>");
    if (Gui::Button("COPY", 60, 30)) engine::Clipboard::SetText(node.LogMessage() + "\n\n" + node.StackTrack());
    Gui::EndHorizontal();
    Gui::Label(node.StackTrack());
  }
  Gui::EndScrollView();
  Gui::EndVertical();
}
