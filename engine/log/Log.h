#pragma once
// The engine log: three levels, one process-wide sink that tests can capture.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Writes an information line.
  static void Info(std::string_view text);
  /// Writes a warning line.
  static void Warning(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);
  /// Writes a line at the given level; safe from any thread.
  static void Write(LogLevel level, std::string_view text);
  /// Replaces the sink; returns the previous one. An empty sink restores standard error.
  static Sink SetSink(Sink sink);
  /// Adds an observer that sees every line after the sink, on the writing thread; returns its id.
  static int AddObserver(Sink observer);
  static void RemoveObserver(int id);
  /// Prints the level name used on standard error ("INFO", "WARN", "ERROR").
  static const char* LevelName(LogLevel level);
};

/// Captures every log line while it lives (restores the previous sink on destruction).
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// A copy of the captured lines, oldest first.
  std::vector<LogEntry> Entries() const;
  /// Number of captured lines equal to text (at the level, when given).
  std::size_t Count(std::string_view text) const;
  std::size_t Count(LogLevel level, std::string_view text) const;
  /// Number of captured lines at the level.
  std::size_t CountLevel(LogLevel level) const;
  /// True when some captured line contains the fragment.
  bool Contains(std::string_view fragment) const;
  /// Forgets the captured lines.
  void Clear();

 private:
  // Shared with the installed sink: a thread that took the sink just before this capture ended
  // may still write to it.
  struct State {
    std::mutex mutex;
    std::vector<LogEntry> entries;
    bool echo = false;
  };
  std::shared_ptr<State> state_;
  Log::Sink previous_;
};

}  // namespace engine
