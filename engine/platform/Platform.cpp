/*
 * Holds the package root, the persistent folder and the device settings in one process-wide state
 * that the static methods read and write. Package reads go through a path check that keeps them
 * under the root, then load the whole file with POSIX calls. Failures come back as an empty
 * optional, not as an exception or a log line. The setters take no lock.
 */
#include "engine/platform/Platform.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct PlatformState {
  fs::path packageRoot = ".";
  fs::path persistent;
  int screenWidth = 1136;
  int screenHeight = 640;
  std::string model = "headless";
  float screenDpi = 0;
  std::function<std::int64_t()> utcClock;
  bool sleepNever = false;
  std::string lastUrl;
};

// Built on the first call, so static initialisers in other sources can use it whatever their
// order.
PlatformState& State() {
  static PlatformState s;
  return s;
}

}  // namespace

// Works on the text of the path alone. Normalising folds inner steps first, so "a/../b" becomes
// "b" and passes, while "a/../../b" becomes "../b" and is refused. An empty path is refused too,
// so the root itself is not a result.
std::optional<fs::path> ConfinedPath(const fs::path& root, std::string_view relative) {
  fs::path rel(relative);
  if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& part : rel.lexically_normal()) {
    if (part == "..") return std::nullopt;
  }
  return root / rel.lexically_normal();
}

void Package::SetRoot(const fs::path& root) { State().packageRoot = root; }
const fs::path& Package::Root() { return State().packageRoot; }

std::optional<fs::path> Package::Resolve(std::string_view relative) { return ConfinedPath(Root(), relative); }

std::optional<std::string> Package::ReadFile(std::string_view relative) {
  auto path = Resolve(relative);
  if (!path) return std::nullopt;
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Opening a directory for reading succeeds on POSIX, so the file type is checked before its size
  // is used.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // One read of the size the file has now, into a buffer of that size that is
  // not filled first (the read writes every byte of it; tables run to megabytes).
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  std::string bytes;
  bool failed = false;
  auto readInto = [&](char* buffer, std::size_t room) {
    std::size_t got = 0;
    while (got < room) {
      const ssize_t r = ::read(fd, buffer + got, room - got);
      // A signal can interrupt a read before any byte arrives; the same range is then asked for
      // again.
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) failed = true;
      if (r <= 0) break;  // a file cut short meanwhile ends early
      got += static_cast<std::size_t>(r);
    }
    return got;
  };
#if defined(__cpp_lib_string_resize_and_overwrite)
  // The count returned by the lambda becomes the string's length, so a short read leaves no
  // unwritten bytes at the end.
  bytes.resize_and_overwrite(size, readInto);
#else
  bytes.resize(size);
  bytes.resize(readInto(bytes.data(), size));
#endif
  ::close(fd);
  // An error after some bytes were read drops them all; callers never get part of a file because
  // of a read error.
  if (failed) return std::nullopt;
  return bytes;
}

void Persistent::SetFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  State().persistent = folder;
}

const fs::path& Persistent::Folder() {
  auto& s = State();
  if (s.persistent.empty()) {
    // The process id keeps processes that run at the same time apart. The path is stored, so later
    // calls return the same folder.
    s.persistent = fs::temp_directory_path() / ("velmoran-persistent-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(s.persistent, ec);
  }
  return s.persistent;
}

int Device::ScreenWidth() { return State().screenWidth; }
int Device::ScreenHeight() { return State().screenHeight; }
void Device::SetScreenSize(int width, int height) {
  State().screenWidth = width;
  State().screenHeight = height;
}
float Device::ScreenDpi() { return State().screenDpi; }
void Device::SetScreenDpi(float dpi) { State().screenDpi = dpi; }
const std::string& Device::Model() { return State().model; }
void Device::SetModel(std::string model) { State().model = std::move(model); }

std::int64_t Device::UtcNowMilliseconds() {
  if (State().utcClock) return State().utcClock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
void Device::SetUtcClock(std::function<std::int64_t()> clock) { State().utcClock = std::move(clock); }
void Device::SetSleepTimeoutNever(bool never) { State().sleepNever = never; }
bool Device::SleepTimeoutNever() { return State().sleepNever; }
void Device::OpenUrl(const std::string& url) { State().lastUrl = url; }
const std::string& Device::LastOpenedUrl() { return State().lastUrl; }

}  // namespace engine
