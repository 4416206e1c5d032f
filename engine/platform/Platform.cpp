#include "engine/platform/Platform.h"

#include <chrono>
#include <fstream>
#include <mutex>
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

PlatformState& State() {
  static PlatformState s;
  return s;
}

}  // namespace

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
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One read of the size the file has now, into a buffer of that size.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), size);
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // a file cut short meanwhile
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
