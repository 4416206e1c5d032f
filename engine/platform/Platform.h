#pragma once
// The device as the game sees it: the application package, the persistent
// folder, screen and device queries and the UTC clock. Every value is a setting
// so tests and the executable can choose it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Package {
 public:
  /// Sets the folder that stands for the application package.
  static void SetRoot(const std::filesystem::path& root);
  /// The package folder.
  static const std::filesystem::path& Root();
  /// Bytes of a file inside the package ("Pulsek/<name>"); none when it is
  /// missing, unreadable or outside the package. Logs nothing.
  static std::optional<std::string> ReadFile(std::string_view relative);
  /// The absolute path of a file inside the package, or none when the relative
  /// path would leave the package folder.
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);
};

/// Joins a relative path under root; none when it is absolute or climbs out with "..".
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& root, std::string_view relative);

class Persistent {
 public:
  /// Sets the writable folder of the application (created when missing).
  static void SetFolder(const std::filesystem::path& folder);
  /// The writable folder; a temporary one until set.
  static const std::filesystem::path& Folder();
};

class Device {
 public:
  /// Screen size in pixels.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);
  /// Screen dots per inch (0 when the platform does not know).
  static float ScreenDpi();
  static void SetScreenDpi(float dpi);
  /// The device model name.
  static const std::string& Model();
  static void SetModel(std::string model);
  /// Milliseconds since the Unix epoch, UTC, from the device clock (or the injected one).
  static std::int64_t UtcNowMilliseconds();
  /// Replaces the device clock (tests); an empty function restores the real clock.
  static void SetUtcClock(std::function<std::int64_t()> clock);
  /// Screen sleep (headless: a stored setting).
  static void SetSleepTimeoutNever(bool never);
  static bool SleepTimeoutNever();
  /// Opens a web page in the external browser (headless: recorded, see LastOpenedUrl).
  static void OpenUrl(const std::string& url);
  static const std::string& LastOpenedUrl();
};

}  // namespace engine
