#pragma once
// The server's log: one line per event on standard error.
#include <string_view>

namespace server {

void LogInfo(std::string_view text);
void LogError(std::string_view text);

}  // namespace server
