// The client, headless: loads the "Login" scene and runs frames at the capped
// rate on the real clock, printing what happens; with --snapshot it draws what
// the screen shows into PNG files, every N frames and after the last one; with
// --input it plays a script of taps, typing and drags (input/InputScript.h)
// and ends when the script does.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameDrawer.h"
#include "engine/resources/Scenes.h"
#include "framework/core/ClientSettings.h"
#include "input/InputScript.h"

namespace {

constexpr const char* kUsage =
    "usage: velmoran [--server HOST] [--port N] [--serverlist HOST:PORT] [--package DIR]\n"
    "                [--persistent DIR] [--screen WxH] [--device-model NAME] [--key KEY]\n"
    "                [--frames N] [--seconds S] [--snapshot DIR [--snapshot-every N]]\n"
    "                [--input FILE] [--group-page URL] [--questionnaire-page URL]\n"
    "                [--inbound-limit BYTES]\n"
    "                [--web-reply-limit BYTES] [--web-timeout MS] [--developer-tools]\n";

// Shared by --port and --serverlist, so that both refuse a port with the same words.
constexpr const char* kPortRange = "a port is a whole number from 1 to 65535";

// Returns the exit status for main to pass on: 2 means a bad command line or script, 1 a run that
// failed.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "velmoran: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// The whole text as a number within [min, max], or none.
template <class T>
std::optional<T> Number(std::string_view text, T min, T max) {
  T value{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end pointer must be checked too:
  // "80a" parses as 80 but leaves the "a" and is refused. The range test is written as a negation
  // so that a NaN, which compares false with everything, is refused as well.
  if (ec != std::errc() || ptr != text.data() + text.size() || !(value >= min && value <= max)) return std::nullopt;
  return value;
}

// Draws the frame into the snapshot folder and names the file written.
bool Snapshot(const std::string& dir) {
  // An empty result means that nothing was written; the caller decides whether that fails the run.
  const auto path = engine::WriteSnapshot(dir);
  if (path) engine::Log::Info("velmoran: snapshot " + path->string());
  return path.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  // The options are written straight into the shared settings as they are read, so a repeated
  // option keeps its last value.
  ClientSettings& settings = ClientSettings::Current();
  int frames = 0;
  double seconds = 0;
  std::string snapshotDir;
  int snapshotEvery = 0;
  std::string inputFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // The one option without a value; it must be handled before the code below takes the next
    // argument.
    if (arg == "--developer-tools") {
      // The GM panel and the debug overlay; only a developer build carries them.
      if (!VELMORAN_DEVELOPER) return Refuse("this build carries no developer tools");
      settings.developerTools = true;
      continue;
    }
    // Each option that takes a value must stand here and have a branch below. The last branch has
    // no test of its own and reads --seconds, so an option listed here without a branch would be
    // read as seconds.
    static const char* const kOptions[] = {"--server", "--port",         "--serverlist", "--package", "--persistent",
                                           "--key",    "--device-model", "--screen",     "--frames",  "--seconds",
                                           "--snapshot", "--snapshot-every", "--input", "--group-page", "--questionnaire-page",
                                           "--web-reply-limit", "--web-timeout", "--inbound-limit"};
    // Checked before the value is taken, so a mistyped option at the end of the line is reported
    // as unknown and not as lacking a value.
    if (std::find(std::begin(kOptions), std::end(kOptions), arg) == std::end(kOptions)) {
      return Refuse("unknown option \"" + arg + "\"");
    }
    if (i + 1 >= argc) return Refuse(arg + " needs a value");
    // The next argument is the value whatever it looks like, even if it begins with dashes; the
    // increment keeps the loop from reading it as an option.
    const std::string value = argv[++i];
    auto bad = [&](const std::string& expected) {
      return Refuse("bad value \"" + value + "\" for " + arg + ": " + expected);
    };
    if (arg == "--server") {
      if (value.empty()) return bad("a host name or address");
      settings.serverHost = value;
    } else if (arg == "--port") {
      const std::optional<int> port = Number(value, 1, 65535);
      if (!port) return bad(kPortRange);
      settings.serverPort = *port;
    } else if (arg == "--serverlist") {
      // Splits at the last colon, so only what follows it must be a port. "list:8080" passes with
      // port 8080, ":8080" fails for its empty host. The setting keeps the whole text, port
      // included.
      const std::size_t colon = value.rfind(':');
      if (colon == std::string::npos || colon == 0) return bad("HOST:PORT");
      if (!Number(std::string_view(value).substr(colon + 1), 1, 65535)) return bad(std::string("HOST:PORT; ") + kPortRange);
      settings.serverListHost = value;
    } else if (arg == "--package") {
      settings.packageDir = value;
    } else if (arg == "--persistent") {
      settings.persistentDir = value;
    } else if (arg == "--key") {
      settings.encryptKey = value;
    } else if (arg == "--device-model") {
      settings.deviceModel = value;
    } else if (arg == "--screen") {
      // Splits at the first "x": "1280x720" gives 1280 and 720. In "1280x720x2" the height text is
      // "720x2", which Number refuses. Neither setting changes unless both parts are good.
      const std::size_t x = value.find('x');
      const std::optional<int> width = x == std::string::npos ? std::nullopt : Number(std::string_view(value).substr(0, x), 1, 100000);
      const std::optional<int> height = x == std::string::npos ? std::nullopt : Number(std::string_view(value).substr(x + 1), 1, 100000);
      if (!width || !height) return bad("WxH, each a whole number from 1 to 100000");
      settings.screenWidth = *width;
      settings.screenHeight = *height;
    } else if (arg == "--snapshot") {
      if (value.empty()) return bad("a folder");
      snapshotDir = value;
    } else if (arg == "--snapshot-every") {
      const std::optional<int> n = Number(value, 1, 1000000000);
      if (!n) return bad("a whole number from 1 to 1000000000");
      snapshotEvery = *n;
    } else if (arg == "--input") {
      if (value.empty()) return bad("a script file");
      inputFile = value;
    } else if (arg == "--group-page") {
      if (!ClientSettings::IsWebAddress(value)) return bad("an http:// or https:// address");
      settings.playerGroupPage = value;
    } else if (arg == "--questionnaire-page") {
      if (!ClientSettings::IsWebAddress(value)) return bad("an http:// or https:// address");
      settings.questionnairePage = value;
    } else if (arg == "--web-reply-limit") {
      // The type is named because the bounds have different types, int and std::size_t, and could
      // not be deduced as one T. The upper bound, 1 << 30, is the 1073741824 of the message.
      const std::optional<std::size_t> n = Number<std::size_t>(value, 1, std::size_t{1} << 30);
      if (!n) return bad("bytes, a whole number from 1 to 1073741824");
      settings.webReplyLimit = *n;
    } else if (arg == "--web-timeout") {
      const std::optional<long> ms = Number<long>(value, 1, 3600000);
      if (!ms) return bad("milliseconds, a whole number from 1 to 3600000");
      settings.webTimeoutMs = *ms;
    } else if (arg == "--inbound-limit") {
      const std::optional<std::size_t> n = Number<std::size_t>(value, 1, std::size_t{1} << 30);
      if (!n) return bad("bytes, a whole number from 1 to 1073741824");
      settings.inboundQueueLimit = *n;
    } else if (arg == "--frames") {
      const std::optional<int> n = Number(value, 0, 1000000000);
      if (!n) return bad("a whole number from 0 to 1000000000");
      frames = *n;
    } else {
      // Reached only by --seconds, since the list above has let no other name through.
      const std::optional<double> s = Number(value, 0.0, 1e9);
      if (!s) return bad("seconds from 0 to 1000000000");
      seconds = *s;
    }
  }
  // A script ends the run itself (each of its waits is bounded).
  if (frames <= 0 && seconds <= 0 && inputFile.empty()) frames = 300;
  // Tested after the loop, since the two options may come in either order.
  if (snapshotEvery > 0 && snapshotDir.empty()) return Refuse("--snapshot-every needs --snapshot DIR");
  std::vector<ScriptParser::Command> script;
  if (!inputFile.empty()) {
    // The script is loaded before the engine is set up, so a bad one ends the program before any
    // scene loads. All its errors are printed, each with its line, and a single one is enough to
    // refuse the script.
    std::vector<ScriptParser::Error> errors;
    auto loaded = ScriptParser::Load(inputFile, errors);
    for (const ScriptParser::Error& e : errors)
      std::fprintf(stderr, "velmoran: %s:%d: %s\n", inputFile.c_str(), e.line, e.message.c_str());
    if (!loaded || !errors.empty()) return 2;
    script = std::move(*loaded);
  }

  // From here on the log goes to standard output, while refusals went to standard error. The text
  // is a string_view with no terminating zero, hence the explicit length; the flush makes each
  // line visible at once when the output is piped.
  engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
    std::printf("[%s] %.*s\n", engine::Log::LevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
  });
  // The folders, the screen size and the device model are set before the first scene loads, so
  // that loading already finds them.
  engine::Package::SetRoot(settings.packageDir);
  // Without the option the persistent folder keeps its default; the script's snapshots may go
  // below it.
  if (!settings.persistentDir.empty()) engine::Persistent::SetFolder(settings.persistentDir);
  engine::Device::SetScreenSize(settings.screenWidth, settings.screenHeight);
  engine::Device::SetModel(settings.deviceModel);
  RegisterGameKinds();
  // --developer-tools: every start of the login scene then places the overlay and the GM panel.
  StartDeveloperToolsWithLogin();

  engine::Log::Info("velmoran: package " + settings.packageDir + ", server " + settings.serverHost + ":" +
                    std::to_string(settings.serverPort));
  if (!engine::SceneManager::LoadScene("Login")) return 1;
  engine::Log::Info("velmoran: scene Login loaded");
  // No frame has this number, so the check after the run can't take it for a snapshot already
  // drawn.
  std::int64_t lastSnapshot = -1;
  if (snapshotEvery > 0) {
    // Only when asked for: the other frames pay nothing for drawing.
    engine::Engine::AddFrameHook(
        [&] {
          // With N = 100 it draws when the count is 100, 200 and so on. A failed write leaves
          // lastSnapshot as it was, so the end of the run tries again.
          if (engine::Engine::FrameCount() % snapshotEvery != 0) return;
          if (Snapshot(snapshotDir)) lastSnapshot = engine::Engine::FrameCount();
        },
        engine::FramePhase::EndOfFrame, 1000);
  }
  // Stays null without a script; the stop test and the result below both check for that.
  std::unique_ptr<InputScript> player;
  if (!inputFile.empty()) {
    player = std::make_unique<InputScript>(std::move(script),
                                           snapshotDir.empty() ? engine::Persistent::Folder() / "snapshots"
                                                               : std::filesystem::path(snapshotDir));
    // At the end of a frame: what it injects applies at the start of the next.
    engine::Engine::AddFrameHook([&] { player->Update(); }, engine::FramePhase::EndOfFrame, 0);
  }
  // frames and seconds can both be 0 here only if there is a script, and then the callback ends
  // the run, as soon as the script is done or has failed.
  engine::Engine::RunRealTime(frames, seconds,
                              [&] { return player && player->Current() != InputScript::State::Running; });
  engine::Log::Info("velmoran: stopped after " + std::to_string(engine::Engine::FrameCount()) + " frames");
  bool played = true;
  if (player) {
    // A script cut short by --frames or --seconds is still Running and therefore counts as failed.
    played = player->Current() == InputScript::State::Done;
    engine::Log::Info(played ? "velmoran: input script done" : "velmoran: input script failed");
  }
  // True without a snapshot folder. Otherwise the last frame is drawn now, unless the hook has
  // already drawn it, so a periodic snapshot isn't written twice.
  const bool drawn = snapshotDir.empty() || lastSnapshot == engine::Engine::FrameCount() || Snapshot(snapshotDir);
  // The frame hook calls through this pointer, so no frame may run after this line.
  player.reset();
  engine::Engine::Reset();
  return drawn && played ? 0 : 1;
}
