#pragma once
// The address of the game server, which the login screen connects to on port
// 10001: a setting (the build's default, overridden by --server).
#include <string>

struct GlobalConfigue {
  /// The game server's address.
  static std::string ServiceIp();
};
