// The client, headless: loads the "Login" scene and runs frames at the capped
// rate on the real clock, printing what happens.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Scenes.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/RegisterFrameworkKinds.h"

namespace {

void Usage() {
  std::puts(
      "usage: velmoran [--server HOST] [--port N] [--serverlist HOST:PORT] [--package DIR]\n"
      "                [--persistent DIR] [--screen WxH] [--device-model NAME] [--key KEY]\n"
      "                [--frames N] [--seconds S]");
}

bool ParseInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 0 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ClientSettings& settings = ClientSettings::Current();
  int frames = 0;
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string value;
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else if (arg == "--server") {
      ok = next(settings.serverHost);
    } else if (arg == "--port") {
      ok = next(value) && ParseInt(value, settings.serverPort);
    } else if (arg == "--serverlist") {
      ok = next(settings.serverListHost);
    } else if (arg == "--package") {
      ok = next(settings.packageDir);
    } else if (arg == "--persistent") {
      ok = next(settings.persistentDir);
    } else if (arg == "--key") {
      ok = next(settings.encryptKey);
    } else if (arg == "--device-model") {
      ok = next(settings.deviceModel);
    } else if (arg == "--screen") {
      ok = next(value);
      auto x = value.find('x');
      ok = ok && x != std::string::npos && ParseInt(value.substr(0, x), settings.screenWidth) &&
           ParseInt(value.substr(x + 1), settings.screenHeight);
    } else if (arg == "--frames") {
      ok = next(value) && ParseInt(value, frames);
    } else if (arg == "--seconds") {
      ok = next(value);
      if (ok) seconds = std::atof(value.c_str());
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "velmoran: bad option %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  if (frames <= 0 && seconds <= 0) frames = 300;

  engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
    std::printf("[%s] %.*s\n", engine::Log::LevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
  });
  engine::Package::SetRoot(settings.packageDir);
  if (!settings.persistentDir.empty()) engine::Persistent::SetFolder(settings.persistentDir);
  engine::Device::SetScreenSize(settings.screenWidth, settings.screenHeight);
  engine::Device::SetModel(settings.deviceModel);
  RegisterFrameworkKinds();

  engine::Log::Info("velmoran: package " + settings.packageDir + ", server " + settings.serverHost + ":" +
                    std::to_string(settings.serverPort));
  if (!engine::SceneManager::LoadScene("Login")) return 1;
  engine::Log::Info("velmoran: scene Login loaded");
  engine::Engine::RunRealTime(frames, seconds);
  engine::Log::Info("velmoran: stopped after " + std::to_string(engine::Engine::FrameCount()) + " frames");
  engine::Engine::Reset();
  return 0;
}
