// libFuzzer target: the local server's answers to an arbitrary byte stream on one game
// connection. The input is fed whole to one session and in pieces (sized by the input's
// first bytes) to another, each on a fresh in-memory store; both must send the same frames
// and break at the same point. Built with -DVELMORAN_FUZZ=ON (clang); run as
//   build-fuzz/fuzz_server_session tests/fuzz/corpus/server_session -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include "PlayerStore.h"
#include "SessionRequests.h"
#include "TableSources.h"

namespace {

struct Run {
  std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(":memory:");
  server::ServerContext context;
  std::vector<std::uint16_t> sent;  // ids of the frames sent, in order
  server::SessionRequests session;
  bool broken = false;

  explicit Run(const server::TableSources& tables)
      : context{*store, tables}, session(context, "connection 1", [this](std::string frame) {
          sent.push_back(static_cast<std::uint16_t>((static_cast<unsigned char>(frame[4]) << 8) |
                                                    static_cast<unsigned char>(frame[5])));
          return true;
        }) {
    context.developers = {"abc"};  // the seeds' account, so GM commands are parsed too
  }

  void Feed(const std::uint8_t* data, std::size_t n) {
    if (broken) return;  // a session reads nothing after a bad length
    broken = session.Feed(reinterpret_cast<const char*>(data), n).broken;
    while (session.Answer(16)) {  // in turns, as the game port answers a connection
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The log and protobuf's parse complaints would cost more than the session itself.
  static const server::TableSources* tables = [] {
    std::cerr.rdbuf(nullptr);
    google::protobuf::SetLogHandler(nullptr);
    return new server::TableSources(VELMORAN_FUZZ_TABLES);
  }();
  if (size < 2) return 0;
  const std::uint8_t a = data[0], b = data[1];
  data += 2;
  size -= 2;

  Run whole(*tables);
  whole.Feed(data, size);

  Run pieces(*tables);
  std::size_t at = 0;
  for (int i = 0; at < size; ++i) {
    const std::size_t n = std::min<std::size_t>(size - at, 1 + ((i % 2 ? a : b) % 97));
    pieces.Feed(data + at, n);
    at += n;
  }
  if (whole.broken != pieces.broken || whole.sent != pieces.sent) __builtin_trap();
  return 0;
}
