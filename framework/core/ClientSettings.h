#pragma once
// Run-time settings of the client. Their defaults are the build settings; the
// executable takes them from its command line and tests set them in code.
#include <cstddef>
#include <string>

#include "velmoran/BuildSettings.h"

struct ClientSettings {
  std::string serverHost = VELMORAN_SERVER_HOST;
  int serverPort = VELMORAN_SERVER_PORT;
  std::string serverListHost = VELMORAN_SERVERLIST_HOST;  // "host:port"
  std::string encryptKey = VELMORAN_ENCRYPT_KEY;
  std::string packageDir = VELMORAN_DEFAULT_PACKAGE;
  std::string persistentDir;  // empty: a temporary folder
  int screenWidth = 1136;
  int screenHeight = 640;
  std::string deviceModel = "headless";
  /// The player-group page the login notice opens (only an http or https address is opened).
  std::string playerGroupPage;
  /// The questionnaire page of the main screen's research button (only an http or https address is opened).
  std::string questionnairePage;
  /// Starts the developer tools (the GM panel and the debug overlay) with the game; a build
  /// without them (VELMORAN_DEVELOPER off) ignores it.
  bool developerTools = false;
  /// The largest HTTP reply body taken, in bytes; a larger one fails its transfer.
  std::size_t webReplyLimit = 16u << 20;
  /// How long one HTTP transfer may take from its start to its end, in milliseconds; one
  /// that takes longer fails.
  long webTimeoutMs = 30000;
  /// The most bytes that received game-server frames may take while they wait for the main
  /// thread (each frame's bytes and a 16-byte record); past it the connection is closed.
  std::size_t inboundQueueLimit = 32u << 20;

  /// True for an http:// or https:// address: the only kind the client hands to the browser.
  static bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  }

  /// The settings of this process.
  static ClientSettings& Current() {
    static ClientSettings settings;
    return settings;
  }
};
