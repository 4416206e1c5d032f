// Decoding a stream of typical server frames through the frame codec and the inbound
// message table, against plain protobuf parsing of the same bodies into new messages.
// Goal: the codec runs at no less than 0.8 of the plain parsing speed. The ratio is
// printed at the end of the run (from the medians with --benchmark_repetitions=N).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/GoalReporter.h"
#include "engine/log/Log.h"
#include "net/MsgIds.h"
#include "net/ZmMsgHandler.h"

namespace {

struct Stream {
  Bytes bytes;
  struct Body {
    int id;
    std::size_t offset, length;
  };
  std::vector<Body> bodies;
};

void Append(Stream& s, std::uint16_t id, const google::protobuf::MessageLite& msg) {
  const Bytes frame = ZmMsgHandler::HandleMsg(id, msg);
  s.bodies.push_back({id, s.bytes.size() + 6, frame.size() - 6});
  s.bytes.insert(s.bytes.end(), frame.begin(), frame.end());
}

// What a session sends: the sign-in pushes, then a long run of heartbeats, money and goods
// updates and the odd car record.
Stream TypicalStream() {
  Stream s;
  for (int round = 0; round < 20; ++round) {
    Msg::SC_ROLE_INFO_MSG_2100 role;
    role.set_roleid(7);
    role.set_rolename("player");
    role.set_level(12);
    role.set_gold(123456);
    role.set_diamond(321);
    role.set_beginner(10001);
    role.set_selectcarinstanceid(100);
    Append(s, 2100, role);

    Msg::SC_ROLE_GOODS_LIST_MSG_2300 goods;
    for (int i = 0; i < 30; ++i) {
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
    Append(s, 2300, goods);

    Msg::SC_ROLE_CAR_LIST_MSG_2200 cars;
    for (int c = 0; c < 3; ++c) {
      Msg::ROLE_CAR_INFO* car = cars.add_cars();
      car->set_carinstanceid(100 + c);
      car->set_carname("car");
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
    Append(s, 2200, cars);

    for (int i = 0; i < 40; ++i) {
      Msg::SC_HEARTBEAT_RESP_MSG_2003 beat;
      beat.set_servertime(1700000000000LL + i * 1000);
      Append(s, 2003, beat);
      Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 money;
      money.set_gold(1000 + i);
      money.set_diamond(5);
      Append(s, 2102, money);
      if (i % 4 == 0) {
        Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 update;
        *update.mutable_rolegoods() = goods.rolegoods(i % goods.rolegoods_size());
        Append(s, 2302, update);
      }
    }
  }
  return s;
}

const Stream& TheStream() {
  static const Stream s = TypicalStream();
  return s;
}

// Reads of the size a socket delivers them, so some frames are split across reads.
constexpr std::size_t kReadSize = 16384;

void BM_CodecDecode(benchmark::State& state) {
  const Stream& s = TheStream();
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // the half-pack notes
  ZmMsgHandler codec;  // no receiver: a drained pack runs no handler
  FrameReassembler stream;
  // Each read is drained before the next arrives, as the main thread does once per frame.
  for (auto _ : state) {
    for (std::size_t at = 0; at < s.bytes.size(); at += kReadSize) {
      codec.HandleReceiveMsg(stream, s.bytes.data() + at, std::min(kReadSize, s.bytes.size() - at));
      benchmark::DoNotOptimize(codec.QueuedCount());
      codec.Update();
    }
  }
  engine::Log::SetSink({});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.bodies.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes.size()));
}
BENCHMARK(BM_CodecDecode);

void BM_PlainParse(benchmark::State& state) {
  const Stream& s = TheStream();
  std::map<int, const google::protobuf::Message*> prototypes;
#define VELMORAN_PROTOTYPE(Name, Id, ...) prototypes[Id] = &Msg::Name::default_instance();
  VELMORAN_SERVER_MESSAGES(VELMORAN_PROTOTYPE)
#undef VELMORAN_PROTOTYPE
  std::vector<const google::protobuf::Message*> types;
  for (const Stream::Body& b : s.bodies) types.push_back(prototypes[b.id]);
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
      std::unique_ptr<google::protobuf::Message> msg(types[i]->New());
      const Stream::Body& b = s.bodies[i];
      benchmark::DoNotOptimize(msg->ParseFromArray(s.bytes.data() + b.offset, static_cast<int>(b.length)));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * s.bodies.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes.size()));
}
BENCHMARK(BM_PlainParse);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv, [](const BenchTimes& times) {
    auto codec = times.find("BM_CodecDecode"), plain = times.find("BM_PlainParse");
    if (codec == times.end() || plain == times.end() || codec->second <= 0) return;
    std::printf("codec speed / plain parsing speed: %.2f (goal: at least 0.80)\n", plain->second / codec->second);
  });
}
