/*
 * Sends log lines to one replaceable sink, or to standard error when none is set, and then to the
 * observers. One mutex guards the sink, the observer list and the id counter, which live in
 * function statics and so are ready on first use, even during static initialisation. A capture
 * swaps its own sink in while it lives and puts the former one back.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log/Check.h"

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

std::vector<std::pair<int, Log::Sink>>& Observers() {
  static std::vector<std::pair<int, Log::Sink>> observers;
  return observers;
}

int& NextObserverId() {
  static int id = 1;
  return id;
}

void WriteStderr(LogLevel level, std::string_view text) {
  // The precision bounds the text, as a string view need not end in a zero.
  std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// Copies the targets under the lock and calls them outside it, so a sink or observer may itself
// log or change the registration without deadlock. One removed meanwhile can still receive this
// line.
void Log::Write(LogLevel level, std::string_view text) {
  Sink sink;
  std::vector<std::pair<int, Sink>> observers;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
    observers = Observers();
  }
  if (sink) {
    sink(level, text);
  } else {
    WriteStderr(level, text);
  }
  for (const auto& [id, observer] : observers) observer(level, text);
}

int Log::AddObserver(Sink observer) {
  std::lock_guard lock(SinkMutex());
  const int id = NextObserverId()++;
  Observers().emplace_back(id, std::move(observer));
  return id;
}

void Log::RemoveObserver(int id) {
  std::lock_guard lock(SinkMutex());
  auto& list = Observers();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->first == id) {
      list.erase(it);
      return;
    }
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "?";
}

LogCapture::LogCapture(bool echo) : state_(std::make_shared<State>()) {
  state_->echo = echo;
  // The lambda owns a share of the state and does not refer to the capture object. Echo goes
  // straight to standard error, bypassing the sink that was replaced.
  previous_ = Log::SetSink([state = state_](LogLevel level, std::string_view text) {
    {
      std::lock_guard lock(state->mutex);
      state->entries.push_back({level, std::string(text)});
    }
    if (state->echo) WriteStderr(level, text);
  });
}

// Nested captures must end in reverse order, as each one puts back the sink it found.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries;
}

std::size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  std::size_t n = 0;
  for (const auto& e : state_->entries) n += (e.text == text);
  return n;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  std::size_t n = 0;
  for (const auto& e : state_->entries) n += (e.level == level && e.text == text);
  return n;
}

std::size_t LogCapture::CountLevel(LogLevel level) const {
  std::lock_guard lock(state_->mutex);
  std::size_t n = 0;
  for (const auto& e : state_->entries) n += (e.level == level);
  return n;
}

// An empty fragment matches any line, but the result is still false when nothing was captured.
bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& e : state_->entries)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->entries.clear();
}

void CheckFailed(std::string_view what, const char* expression, const char* file, int line) {
  const char* slash = std::strrchr(file, '/');
  Log::Error("Check failed: " + std::string(what) + " (" + expression + ", " + (slash ? slash + 1 : file) + ":" +
             std::to_string(line) + ")");
  // The message is logged before the abort. Where checks do not abort, control goes back to the
  // macro, which leaves the checked function.
  if constexpr (kChecksAbort) std::abort();
}

}  // namespace engine
