/*
 * Writes prefixed lines to standard error under one shared mutex, so lines logged from different
 * threads do not mix.
 */
#include "ServerLog.h"

#include <iostream>
#include <mutex>

namespace server {
namespace {
std::mutex logMutex;
}

void LogInfo(std::string_view text) {
  std::lock_guard<std::mutex> lock(logMutex);
  std::cerr << "velmoran-server: " << text << '\n';
}

void LogError(std::string_view text) {
  std::lock_guard<std::mutex> lock(logMutex);
  std::cerr << "velmoran-server: error: " << text << '\n';
}

}  // namespace server
