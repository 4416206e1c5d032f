// Decoding received byte streams through the frame codec (reassembly, the inbound message
// table, the locked queue and the drain into a receiver), against two plain references and
// a fair one. The plain ones: the same bodies parsed with ParseFromArray into one reused
// message per type, or on an arena reset after every read, whichever is faster. The fair
// one does what the codec must do for each message besides framing and queueing: the same
// parse into a reused message per type, then through one indirect call the message's handler
// on the same receiver, then the guide report when the handler handled it, and a fresh
// message when the handler kept it. Three streams: a typical session, heartbeats only, and
// bodies above 16 KB. The receiver keeps some messages, as screens do, so the codec cannot
// always parse into storage it had before; the half-frame notes of split reads go to a sink
// that formats and writes them (to /dev/null).
//
// Goals (speed of the codec / speed of the fair reference, from the medians of repetitions
// run interleaved): each stream at least 0.95. The ratios to the plain reference are printed
// beside them.
#include <benchmark/benchmark.h>

#include <google/protobuf/arena.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/GoalReporter.h"
#include "engine/log/Log.h"
#include "net/MsgIds.h"
#include "net/ZmBasePack.h"
#include "net/ZmMsgHandler.h"
#include "net/ZmMsgReceiver.h"

namespace {

struct Stream {
  Bytes bytes;
  struct Body {
    int slot;
    std::size_t offset, length;
  };
  std::vector<Body> bodies;
};

template <class T>
void Append(Stream& s, const T& msg) {
  const Bytes frame = ZmMsgHandler::HandleMsg(MsgIdOf<T>, msg);
  s.bodies.push_back({ServerMsgSlotOf<T>::value, s.bytes.size() + 6, frame.size() - 6});
  s.bytes.insert(s.bytes.end(), frame.begin(), frame.end());
}

Msg::SC_ROLE_GOODS_LIST_MSG_2300 GoodsList(int count) {
  Msg::SC_ROLE_GOODS_LIST_MSG_2300 goods;
  for (int i = 0; i < count; ++i) {
    Msg::ROLE_GOODS_INFO* g = goods.add_rolegoods();
    g->set_id(1000 + i);
    g->set_goodstype(1 + i % 4);
    g->set_goodsid(2001 + i);
    g->set_goodsnum(1);
    g->set_createtime(1700000000000LL + i);
    g->mutable_componentinstallinfo()->set_installcarid(i < 8 ? 100 : -1);
    g->mutable_componentinstallinfo()->set_installholeid(i < 8 ? i : -1);
    if (i % 4 == 0) {
      for (int h : {1, 2}) g->mutable_carbodyholeinfo()->add_weaponholes(h);
      g->mutable_carbodyholeinfo()->add_assitweaponholes(3);
      for (int h : {4, 5, 6, 7}) g->mutable_carbodyholeinfo()->add_wheelholes(h);
    }
  }
  return goods;
}

Msg::SC_ROLE_CAR_LIST_MSG_2200 CarList(int count) {
  Msg::SC_ROLE_CAR_LIST_MSG_2200 cars;
  for (int c = 0; c < count; ++c) {
    Msg::ROLE_CAR_INFO* car = cars.add_cars();
    car->set_carinstanceid(100 + c);
    car->set_carname("car " + std::to_string(c));
    car->set_cargrid(c);
    car->set_carbodyid(1000 + 4 * c);
    for (int h = 1; h <= 2; ++h) {
      auto* hole = car->add_weaponholes();
      hole->set_holeid(h);
      hole->set_goodsinstanceid(1001 + h);
      hole->set_angle(30);
    }
    for (int h = 4; h <= 7; ++h) {
      auto* hole = car->add_wheelholes();
      hole->set_holeid(h);
      hole->set_goodsinstanceid(1003 + h);
    }
  }
  return cars;
}

Msg::SC_HEARTBEAT_RESP_MSG_2003 Beat(int i) {
  Msg::SC_HEARTBEAT_RESP_MSG_2003 beat;
  beat.set_servertime(1700000000000LL + i * 1000LL);
  return beat;
}

// What a session sends: the sign-in pushes, then a long run of heartbeats, money and goods
// updates and the odd car record.
Stream TypicalStream() {
  Stream s;
  const Msg::SC_ROLE_GOODS_LIST_MSG_2300 goods = GoodsList(30);
  for (int round = 0; round < 20; ++round) {
    Msg::SC_ROLE_INFO_MSG_2100 role;
    role.set_roleid(7);
    role.set_rolename("player");
    role.set_level(12);
    role.set_gold(123456);
    role.set_diamond(321);
    role.set_beginner(10001);
    role.set_selectcarinstanceid(100);
    Append(s, role);
    Append(s, goods);
    Append(s, CarList(3));
    for (int i = 0; i < 40; ++i) {
      Append(s, Beat(i));
      Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 money;
      money.set_gold(1000 + i);
      money.set_diamond(5);
      Append(s, money);
      if (i % 4 == 0) {
        Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 update;
        *update.mutable_rolegoods() = goods.rolegoods(i % goods.rolegoods_size());
        Append(s, update);
      }
    }
  }
  return s;
}

Stream HeartbeatStream() {
  Stream s;
  for (int i = 0; i < 4000; ++i) Append(s, Beat(i));
  return s;
}

// Full goods and car lists of a player who holds a lot: every body above 16 KB.
Stream LargeBodyStream() {
  Stream s;
  for (int round = 0; round < 8; ++round) {
    Append(s, GoodsList(600 + 40 * round));
    Append(s, CarList(400 + 20 * round));
  }
  for (const Stream::Body& b : s.bodies) {
    if (b.length <= 16384) {
      std::fprintf(stderr, "a body of the large stream has only %zu bytes\n", b.length);
      std::abort();
    }
  }
  return s;
}

enum StreamKind { kTypical, kHeartbeats, kLarge, kStreamKinds };

const Stream& StreamOf(StreamKind kind) {
  static const std::array<Stream, kStreamKinds> streams = {TypicalStream(), HeartbeatStream(), LargeBodyStream()};
  return streams[kind];
}

// Reads of the size a socket delivers them, so some frames are split across reads.
constexpr std::size_t kReadSize = 16384;

// The half-frame notes, formatted and written like the standard sink's lines.
class NullFileSink {
 public:
  NullFileSink() : file(std::fopen("/dev/null", "w")) {
    engine::Log::SetSink([f = file](engine::LogLevel level, std::string_view text) {
      std::fprintf(f, "[%s] %.*s\n", engine::Log::LevelName(level), static_cast<int>(text.size()), text.data());
    });
  }
  ~NullFileSink() {
    engine::Log::SetSink({});
    std::fclose(file);
  }

 private:
  std::FILE* file;
};

// Counts what it is given and keeps one message in 64 (the latest such of its type) until
// it keeps the next one of that type, as a screen keeps the reply it shows.
class KeepingReceiver : public ZmMsgReceiver {
 public:
#define VELMORAN_KEEPING_HANDLER(Name, Id, Handler)                                 \
  MsgOutcome Handler(const std::shared_ptr<const Msg::Name>& msg) override {        \
    if (++handled % 64 == 0) kept[ServerMsgSlotOf<Msg::Name>::value] = msg;          \
    return MsgOutcome::Handled;                                                      \
  }
  VELMORAN_SERVER_MESSAGES(VELMORAN_KEEPING_HANDLER)
#undef VELMORAN_KEEPING_HANDLER
  void ReportToGuide(const std::string& fullTypeName) override { lastReported = &fullTypeName; }

  std::size_t handled = 0;
  const std::string* lastReported = nullptr;
  std::array<std::shared_ptr<const void>, kServerMsgCount> kept;
};

void BM_Codec(benchmark::State& state, StreamKind kind) {
  const Stream& s = StreamOf(kind);
  NullFileSink sink;
  KeepingReceiver receiver;
  ZmMsgHandler codec;
  codec.SetReceiver(&receiver);
  FrameReassembler stream;
  // Each read is drained before the next arrives, as the main thread does once per frame.
  for (auto _ : state) {
    for (std::size_t at = 0; at < s.bytes.size(); at += kReadSize) {
      codec.HandleReceiveMsg(stream, s.bytes.data() + at, std::min(kReadSize, s.bytes.size() - at));
      codec.Update();
    }
  }
  if (receiver.handled != state.iterations() * s.bodies.size()) state.SkipWithError("messages were lost");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.bodies.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes.size()));
}

std::array<const google::protobuf::Message*, kServerMsgCount> Prototypes() {
  std::array<const google::protobuf::Message*, kServerMsgCount> prototypes{};
#define VELMORAN_PROTOTYPE(Name, ...) prototypes[ServerMsgSlotOf<Msg::Name>::value] = &Msg::Name::default_instance();
  VELMORAN_SERVER_MESSAGES(VELMORAN_PROTOTYPE)
#undef VELMORAN_PROTOTYPE
  return prototypes;
}

// The reference, first form: one message per type, parsed into again and again.
void BM_ReusedMessage(benchmark::State& state, StreamKind kind) {
  const Stream& s = StreamOf(kind);
  std::array<std::unique_ptr<google::protobuf::Message>, kServerMsgCount> messages;
  const auto prototypes = Prototypes();
  for (int slot = 0; slot < kServerMsgCount; ++slot) messages[slot].reset(prototypes[slot]->New());
  for (auto _ : state) {
    for (const Stream::Body& b : s.bodies) {
      benchmark::DoNotOptimize(messages[b.slot]->ParseFromArray(s.bytes.data() + b.offset, static_cast<int>(b.length)));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.bodies.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes.size()));
}

// The reference, second form: each read's complete bodies parsed into new messages on an
// arena that is reset after the read (its first block is reused).
void BM_ArenaPerRead(benchmark::State& state, StreamKind kind) {
  const Stream& s = StreamOf(kind);
  const auto prototypes = Prototypes();
  std::vector<std::size_t> readEnds;  // bodies [readEnds[r-1], readEnds[r]) complete in read r
  for (std::size_t i = 0; i < s.bodies.size(); ++i) {
    const std::size_t read = (s.bodies[i].offset + s.bodies[i].length - 1) / kReadSize;
    while (readEnds.size() < read) readEnds.push_back(i);
  }
  readEnds.push_back(s.bodies.size());
  std::vector<char> block(1 << 20);
  google::protobuf::ArenaOptions options;
  options.initial_block = block.data();
  options.initial_block_size = block.size();
  google::protobuf::Arena arena(options);
  for (auto _ : state) {
    std::size_t i = 0;
    for (std::size_t end : readEnds) {
      for (; i < end; ++i) {
        const Stream::Body& b = s.bodies[i];
        google::protobuf::Message* msg = prototypes[b.slot]->New(&arena);
        benchmark::DoNotOptimize(msg->ParseFromArray(s.bytes.data() + b.offset, static_cast<int>(b.length)));
      }
      arena.Reset();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.bodies.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes.size()));
}

// The fair reference: one message per type held as the handlers get it, parsed into again
// while nobody else holds it; one indirect call per message runs the handler and the report.
using FairCall = void (*)(KeepingReceiver& receiver, std::shared_ptr<google::protobuf::Message>& held);

template <class T>
void FairRun(KeepingReceiver& receiver, std::shared_ptr<google::protobuf::Message>& held) {
  std::shared_ptr<const T> message = std::static_pointer_cast<const T>(std::move(held));
  if (ZmMsgReceiverCall<T>::Run(receiver, message) == MsgOutcome::Handled) {
    receiver.ReportToGuide(ZmMsgPack<T>::FullName());
  }
  if (message.use_count() == 1) held = std::const_pointer_cast<T>(std::move(message));
  else held = std::make_shared<T>();
}

void BM_FairReference(benchmark::State& state, StreamKind kind) {
  const Stream& s = StreamOf(kind);
  KeepingReceiver receiver;
  std::array<FairCall, kServerMsgCount> calls{};
  std::array<std::shared_ptr<google::protobuf::Message>, kServerMsgCount> held;
#define VELMORAN_FAIR_ENTRY(Name, ...)                         \
  calls[ServerMsgSlotOf<Msg::Name>::value] = &FairRun<Msg::Name>; \
  held[ServerMsgSlotOf<Msg::Name>::value] = std::make_shared<Msg::Name>();
  VELMORAN_SERVER_MESSAGES(VELMORAN_FAIR_ENTRY)
#undef VELMORAN_FAIR_ENTRY
  for (auto _ : state) {
    for (const Stream::Body& b : s.bodies) {
      std::shared_ptr<google::protobuf::Message>& message = held[b.slot];
      if (message->ParseFromArray(s.bytes.data() + b.offset, static_cast<int>(b.length))) calls[b.slot](receiver, message);
    }
  }
  if (receiver.handled != state.iterations() * s.bodies.size()) state.SkipWithError("messages were lost");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.bodies.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes.size()));
}

constexpr double kWarmUpSeconds = 0.1;

BENCHMARK_CAPTURE(BM_Codec, typical, kTypical)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_ReusedMessage, typical, kTypical)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_ArenaPerRead, typical, kTypical)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_FairReference, typical, kTypical)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_Codec, heartbeats, kHeartbeats)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_ReusedMessage, heartbeats, kHeartbeats)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_ArenaPerRead, heartbeats, kHeartbeats)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_FairReference, heartbeats, kHeartbeats)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_Codec, large, kLarge)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_ReusedMessage, large, kLarge)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_ArenaPerRead, large, kLarge)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK_CAPTURE(BM_FairReference, large, kLarge)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    const struct {
      const char* stream;
      const char* what;
      double goal;
    } goals[] = {{"typical", "codec, typical stream", 0.95},
                 {"heartbeats", "codec, heartbeats only", 0.95},
                 {"large", "codec, bodies above 16 KB", 0.95}};
    for (const auto& g : goals) {
      const std::string stream = g.stream;
      const auto codec = times.find("BM_Codec/" + stream);
      const auto reused = times.find("BM_ReusedMessage/" + stream);
      const auto arena = times.find("BM_ArenaPerRead/" + stream);
      const auto fair = times.find("BM_FairReference/" + stream);
      if (codec == times.end() || reused == times.end() || arena == times.end() || fair == times.end() ||
          codec->second <= 0) {
        continue;
      }
      const double plain = std::min(reused->second, arena->second);
      std::printf("(%s: codec %.1f us, fair reference %.1f us, plain reference (%s) %.1f us per pass; "
                  "speed / plain reference %.2f)\n",
                  g.what, codec->second / 1e3, fair->second / 1e3,
                  reused->second <= arena->second ? "reused message" : "arena per read", plain / 1e3,
                  plain / codec->second);
      PrintGoal(std::string(g.what) + ", speed / fair reference", fair->second / codec->second, true, g.goal);
    }
  }, {"--benchmark_repetitions=12", "--benchmark_enable_random_interleaving=true",
      "--benchmark_display_aggregates_only=true"});
}
