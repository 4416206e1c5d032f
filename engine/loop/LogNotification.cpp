/*
 * Passes engine log lines to subscribed listeners. Once the first Subscribe has registered Observe
 * with the log, a line written on the main thread goes straight to Notify. A line from another
 * thread waits in the queue until Deliver, hooked to the start of the frame, drains it. One mutex
 * guards the listeners, the queue and the main thread's id, and it is released before listeners
 * are called.
 */
#include "engine/loop/LogNotification.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

struct Line {
  std::string message;
  LogType type;
};

struct State {
  std::mutex mutex;
  std::vector<std::pair<int, LogNotification::Listener>> listeners;
  std::vector<Line> queue;
  std::thread::id mainThread;
  int observerId = 0;
  int hookId = 0;
  bool resetHooked = false;
  int nextId = 1;
};

State& S() {
  static State s;
  return s;
}

// Per thread, so a line another thread writes while LogException runs here keeps its own type.
thread_local bool writingException = false;

LogType TypeOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return LogType::Log;
    case LogLevel::Warning: return LogType::Warning;
    case LogLevel::Error: return LogType::Error;
  }
  return LogType::Log;
}

void Notify(const Line& line) {
  // Calling from a copy lets a listener subscribe or unsubscribe without locking the mutex twice
  // or upsetting the loop. One removed during the round still hears this line.
  std::vector<std::pair<int, LogNotification::Listener>> listeners;
  {
    std::lock_guard lock(S().mutex);
    listeners = S().listeners;
  }
  for (const auto& [id, listener] : listeners) listener(line.message, std::string(), line.type);
}

void Observe(LogLevel level, std::string_view text) {
  // Settled on the writing thread, because the flag is out of reach by the time Deliver runs.
  const LogType type = writingException ? LogType::Exception : TypeOf(level);
  auto& s = S();
  {
    // Every log line passes here: with no listener it costs no copy.
    std::lock_guard lock(s.mutex);
    if (s.listeners.empty()) return;
    if (std::this_thread::get_id() != s.mainThread) {
      s.queue.push_back({std::string(text), type});
      return;
    }
  }
  Notify({std::string(text), type});
}

void EnsureHooks() {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    // Engine::Reset forgets frame hooks; the zeroed id makes the next Subscribe add Deliver again.
    Engine::AddResetHook([] { S().hookId = 0; });
  }
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(LogNotification::Deliver, FramePhase::BeforeSteps, -100);
}

}  // namespace

int LogNotification::Subscribe(Listener listener) {
  EnsureHooks();
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.mainThread = std::this_thread::get_id();
  if (s.observerId == 0) s.observerId = Log::AddObserver(Observe);
  const int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void LogNotification::Unsubscribe(int id) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it)
    if (it->first == id) {
      s.listeners.erase(it);
      break;
    }
  // Lines queued for listeners now gone are dropped, so a later subscriber does not hear them.
  if (s.listeners.empty()) s.queue.clear();
}

void LogNotification::LogException(const std::string& text) {
  writingException = true;
  Log::Error(text);
  writingException = false;
}

void LogNotification::Deliver() {
  std::vector<Line> lines;
  {
    // Runs every frame; most frames have nothing queued and allocate nothing.
    std::lock_guard lock(S().mutex);
    if (S().queue.empty()) return;
    // Lines logged from other threads during delivery land in the emptied queue and wait for the
    // next call.
    lines.swap(S().queue);
  }
  for (const auto& line : lines) Notify(line);
}

}  // namespace engine
