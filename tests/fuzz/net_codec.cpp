// libFuzzer target: reassembly and decoding of an arbitrary byte stream. The input is fed
// whole to one stream and in pieces (sized by the input's first bytes) to another; both
// must yield the same messages and break at the same frame. Built with -DVELMORAN_FUZZ=ON
// (clang); run as
//   build-fuzz/fuzz_net_codec tests/fuzz/corpus/net_codec -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include "engine/log/Log.h"
#include "net/ZmMsgHandler.h"

namespace {

class Collector : public ZmMsgReceiver {
 public:
#define VELMORAN_COLLECT(Name, Id, Handler)                                      \
  MsgOutcome Handler(const std::shared_ptr<const Msg::Name>& msg) override {     \
    got.emplace_back(Id, msg->SerializeAsString());                              \
    return MsgOutcome::Handled;                                                  \
  }
  VELMORAN_SERVER_MESSAGES(VELMORAN_COLLECT)
#undef VELMORAN_COLLECT
  void ReportToGuide(const std::string&) override {}
  std::vector<std::pair<int, std::string>> got;
};

struct Run {
  Collector receiver;
  ZmMsgHandler codec;
  FrameReassembler stream;  // its 512 KiB cache is taken once, not per input
  bool broken = false;
  Run() { codec.SetReceiver(&receiver); }
  // Back to a fresh stream for the next input.
  void Restart() {
    stream.Reset();
    codec.ClearQueue();
    receiver.got.clear();
    broken = false;
  }
  void Feed(const std::uint8_t* data, std::size_t n) {
    if (broken) return;
    broken = !codec.HandleReceiveMsg(stream, data, n);
    codec.Update();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    google::protobuf::SetLogHandler(nullptr);  // its complaints about bad UTF-8 in a body
    return true;
  }();
  (void)quiet;
  if (size < 2) return 0;
  const std::uint8_t a = data[0], b = data[1];
  data += 2;
  size -= 2;

  static Run whole;
  static Run pieces;
  whole.Restart();
  pieces.Restart();
  whole.Feed(data, size);

  std::size_t at = 0;
  for (int i = 0; at < size; ++i) {
    const std::size_t n = std::min<std::size_t>(size - at, 1 + ((i % 2 ? a : b) % 97));
    pieces.Feed(data + at, n);
    at += n;
  }
  if (whole.broken != pieces.broken || whole.receiver.got != pieces.receiver.got) __builtin_trap();
  if (!whole.broken && whole.stream.Held() != pieces.stream.Held()) __builtin_trap();
  return 0;
}
