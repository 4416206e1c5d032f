/*
 * Reads the server host from the current client settings at each call.
 */
#include "framework/core/GlobalConfigue.h"

#include "framework/core/ClientSettings.h"

std::string GlobalConfigue::ServiceIp() { return ClientSettings::Current().serverHost; }
