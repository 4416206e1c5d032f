#pragma once
// Hands a configured page to the device's browser, but only an http or https address: the
// setting comes from outside, and anything else is refused with the caller's warning.
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "framework/core/ClientSettings.h"

inline void OpenWebPage(const std::string& page, const std::string& refusal) {
  if (!ClientSettings::IsWebAddress(page)) {
    engine::Log::Warning(refusal);
    return;
  }
  engine::Device::OpenUrl(page);
}
