#pragma once
// The log notification: listeners hear every line written to the engine log as
// (message, stack trace, type), always on the main thread. A line written on
// the main thread reaches them at once; one written on another thread waits in
// a queue until the start of the next frame.
#include <functional>
#include <string>

namespace engine {

/// The kinds a log notification reports, with their platform values.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class LogNotification {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  /// Subscribes a listener; the calling thread is taken as the main thread. Returns its id.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);
  /// Writes an exception's text to the log as an error line that listeners hear as an exception.
  static void LogException(const std::string& text);
  /// Hands the queued lines of other threads to the listeners (the engine does it each frame).
  static void Deliver();
};

}  // namespace engine
