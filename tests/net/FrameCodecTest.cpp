// The frame codec: reassembly of split and joined frames, the inbound message table, the
// queue and its drain, and malformed input that is logged and dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "net/MsgPacking.h"
#include "net/ZmMsgHandler.h"
#include "support/NetTestUtil.h"
#include "support/RecordingReceiver.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

constexpr const char* kHalfPack = "Note! This buff maybe have half pack";

Bytes Frame(std::uint16_t id, const google::protobuf::MessageLite& msg) { return ZmMsgHandler::HandleMsg(id, msg); }

Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 Money(int gold) {
  Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 m;
  m.set_gold(gold);
  m.set_diamond(5);
  return m;
}

template <class Receiver = RecordingReceiver>
struct Codec {
  Codec() { handler.SetReceiver(&receiver); }
  bool Feed(const Bytes& bytes) { return handler.HandleReceiveMsg(stream, bytes); }
  bool AllZero() const {
    return std::all_of(stream.Cache(), stream.Cache() + FrameReassembler::CACHE_SIZE,
                       [](std::uint8_t b) { return b == 0; });
  }
  Receiver receiver;
  ZmMsgHandler handler;
  FrameReassembler stream;
};

TEST(FrameCodec, TwoWholeFramesInOneFeedGiveTwoPacksInWireOrder) {
  LogCapture log;
  Codec c;
  ASSERT_TRUE(c.Feed(Join({Frame(2102, Money(100)), Frame(2102, Money(200))})));
  EXPECT_EQ(c.handler.QueuedCount(), 2u);
  EXPECT_EQ(c.stream.Held(), 0);
  EXPECT_TRUE(c.AllZero());
  c.handler.Update();
  ASSERT_EQ(c.receiver.handled.size(), 2u);
  EXPECT_EQ(std::static_pointer_cast<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>(c.receiver.handled[0].msg)->gold(), 100);
  EXPECT_EQ(std::static_pointer_cast<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>(c.receiver.handled[1].msg)->gold(), 200);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0u);
}

TEST(FrameCodec, AFrameSplitAfterThreeBytesWaitsForTheRest) {
  LogCapture log;
  Codec c;
  const Bytes frame = Frame(2102, Money(100));
  ASSERT_TRUE(c.Feed(Bytes(frame.begin(), frame.begin() + 3)));
  EXPECT_EQ(log.Count(LogLevel::Warning, kHalfPack), 1u);
  EXPECT_EQ(c.stream.Held(), 3);
  EXPECT_EQ(c.handler.QueuedCount(), 0u);
  ASSERT_TRUE(c.Feed(Bytes(frame.begin() + 3, frame.end())));
  EXPECT_EQ(c.handler.QueuedCount(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, kHalfPack), 1u);
  EXPECT_EQ(c.stream.Held(), 0);
  EXPECT_TRUE(c.AllZero());
}

TEST(FrameCodec, TwoFramesAndTheStartOfAThirdKeepTheTenBytesAtTheFront) {
  LogCapture log;
  Codec c;
  Msg::SC_ROLE_INFO_MSG_2100 role;
  role.set_rolename("a long enough role name");
  role.set_gold(12345);
  const Bytes third = Frame(2100, role);
  ASSERT_TRUE(c.Feed(Join({Frame(2102, Money(1)), Frame(2102, Money(2)), Bytes(third.begin(), third.begin() + 10)})));
  EXPECT_EQ(c.handler.QueuedCount(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning, kHalfPack), 1u);
  ASSERT_EQ(c.stream.Held(), 10);
  EXPECT_TRUE(std::equal(third.begin(), third.begin() + 10, c.stream.Cache()));
  ASSERT_TRUE(c.Feed(Bytes(third.begin() + 10, third.end())));
  c.handler.Update();
  EXPECT_EQ(c.receiver.Ids(), (std::vector<int>{2102, 2102, 2100}));
  EXPECT_EQ(c.receiver.Reply<Msg::SC_ROLE_INFO_MSG_2100>()->gold(), 12345);
}

TEST(FrameCodec, AnEmptyBodyDecodesToDefaultsAndAnEmptyFeedWaits) {
  LogCapture log;
  Codec c;
  ASSERT_TRUE(c.Feed(Hex("00 00 00 00 08 34")));  // SC_ROLE_INFO_MSG_2100, no body
  c.handler.Update();
  ASSERT_EQ(c.receiver.Ids(), std::vector<int>{2100});
  EXPECT_EQ(c.receiver.Reply<Msg::SC_ROLE_INFO_MSG_2100>()->roleid(), 0);
  EXPECT_TRUE(c.Feed({}));
  EXPECT_EQ(log.Count(LogLevel::Warning, kHalfPack), 1u);
}

TEST(FrameCodec, ClearingTheQueueBeforeTheDrainRunsNoHandler) {
  Codec c;
  ASSERT_TRUE(c.Feed(Join({Frame(2102, Money(1)), Frame(2102, Money(2))})));
  c.handler.ClearQueue();
  c.handler.Update();
  EXPECT_TRUE(c.receiver.handled.empty());
}

// Each malformed input is logged; a bad length breaks the stream (the caller ends it and
// the reassembly starts afresh), anything else drops one frame and the stream goes on.
TEST(FrameCodec, MalformedInputIsLoggedAndDropped) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool streamGoesOn;
    const char* logged;
  };
  const Bytes good = Frame(2102, Money(7));
  const std::vector<Case> cases = {
      {"unknown id 0xFFFF", RawFrame(2, 0xFFFF, Hex("08 01")), true, "MessageID : -1 is a Wrong Msg!"},
      {"request id", Frame(1000, Msg::CS_LOGIN_REQ_MSG_1000()), true, "MessageID : 1000 is a Wrong Msg!"},
      {"unused id 2002", RawFrame(0, 2002, {}), true, "MessageID : 2002 is a Wrong Msg!"},
      {"undecodable body", RawFrame(1, 2102, Hex("00")), true, "MessageID : 2102 has a body that does not decode"},
      {"cut varint in body", RawFrame(2, 2200, Hex("0A 05")), true, "MessageID : 2200 has a body that does not decode"},
      {"negative length", RawFrame(-1, 2102, Hex("08 01 08 01 08 01")), false, "declares a body of -1 bytes"},
      {"length past the cache", RawFrame(FrameReassembler::MAX_BODY_LENGTH + 1, 2102, {}), false,
       "declares a body of 524283 bytes"},
      {"an error page", Bytes{'<', 'h', 't', 'm', 'l', '>', ' ', 'e', 'r', 'r'}, false, "the stream is broken"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LogCapture log;
    Codec c;
    const bool ok = c.Feed(Join({good, k.bytes, good}));
    EXPECT_EQ(ok, k.streamGoesOn);
    c.handler.Update();  // bodies are parsed here
    EXPECT_TRUE(log.Contains(k.logged));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    EXPECT_EQ(c.receiver.handled.size(), k.streamGoesOn ? 2u : 1u);
    EXPECT_EQ(c.stream.Held(), 0);
    EXPECT_TRUE(c.AllZero());
    // After a broken stream a fresh stream decodes again.
    ASSERT_TRUE(c.Feed(good));
    c.handler.Update();
    EXPECT_EQ(c.receiver.handled.size(), k.streamGoesOn ? 3u : 2u);
  }
}

TEST(FrameCodec, TheLargestFrameFitsAndAReadBehindHeldBytesNeverOverrunsTheCache) {
  LogCapture log;
  Codec c;
  Msg::SC_ROLE_ERROR_TIPS_MSG_2106 tips;
  // Field 1 tag + 3-byte length + text = the whole body.
  tips.set_messgecode(std::string(FrameReassembler::MAX_BODY_LENGTH - 4, 'x'));
  const Bytes largest = Frame(2106, tips);
  ASSERT_EQ(largest.size(), static_cast<std::size_t>(FrameReassembler::CACHE_SIZE));

  // Hold most of a frame, then feed a read as large as the cache: the rest of the held frame,
  // the largest frame and the start of another.
  Msg::SC_ROLE_ERROR_TIPS_MSG_2106 medium;
  medium.set_messgecode(std::string(300000, 'm'));
  const Bytes held = Frame(2106, medium);
  ASSERT_TRUE(c.Feed(Bytes(held.begin(), held.end() - 100)));
  Bytes read = Join({Bytes(held.end() - 100, held.end()), largest, Frame(2102, Money(3))});
  ASSERT_TRUE(c.Feed(read));
  c.handler.Update();
  EXPECT_EQ(c.receiver.Ids(), (std::vector<int>{2106, 2106, 2102}));
  EXPECT_EQ(c.receiver.handled[1].msg->ByteSizeLong(), static_cast<std::size_t>(FrameReassembler::MAX_BODY_LENGTH));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
}

// One stream of many server messages, fed whole, cut at every byte, and in random chunks,
// always yields the same messages in the same order.
TEST(FrameCodec, SeededRandomStreamDecodesTheSameHoweverItIsCut) {
  std::mt19937 rng(20240607);
  std::vector<int> ids;
#define VELMORAN_COLLECT_ID(Name, Id, ...) ids.push_back(Id);
  VELMORAN_SERVER_MESSAGES(VELMORAN_COLLECT_ID)
#undef VELMORAN_COLLECT_ID
  Bytes stream;
  std::vector<std::pair<int, std::string>> sent;
  for (int i = 0; i < 60; ++i) {
    const int id = ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(rng)];
    // A random message of the id's type, made from its default instance.
    const google::protobuf::Message* prototype = nullptr;
#define VELMORAN_PROTOTYPE(Name, Id, ...) \
  if (id == Id) prototype = &Msg::Name::default_instance();
    VELMORAN_SERVER_MESSAGES(VELMORAN_PROTOTYPE)
#undef VELMORAN_PROTOTYPE
    std::unique_ptr<google::protobuf::Message> msg(prototype->New());
    RandomFill(*msg, rng);
    const Bytes frame = ZmMsgHandler::BuildFrame(static_cast<std::uint16_t>(id), *msg);
    stream.insert(stream.end(), frame.begin(), frame.end());
    sent.emplace_back(id, msg->SerializeAsString());
  }
  ASSERT_GT(stream.size(), 1000u);

  auto decodeWith = [&](const std::vector<std::size_t>& cuts) {
    LogCapture quiet;
    Codec c;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
      EXPECT_TRUE(c.handler.HandleReceiveMsg(c.stream, stream.data() + from, cut - from));
      from = cut;
    }
    EXPECT_TRUE(c.handler.HandleReceiveMsg(c.stream, stream.data() + from, stream.size() - from));
    c.handler.Update();
    std::vector<std::pair<int, std::string>> got;
    for (const auto& h : c.receiver.handled) got.emplace_back(h.id, h.msg->SerializeAsString());
    EXPECT_EQ(c.stream.Held(), 0);
    EXPECT_EQ(quiet.CountLevel(LogLevel::Error), 0u);
    return got;
  };

  EXPECT_EQ(decodeWith({}), sent);
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    ASSERT_EQ(decodeWith({cut}), sent) << "cut at " << cut;
  }
  for (int round = 0; round < 200; ++round) {
    std::vector<std::size_t> cuts;
    std::size_t at = 0;
    while (true) {
      at += std::uniform_int_distribution<std::size_t>(0, 64)(rng);
      if (at >= stream.size()) break;
      cuts.push_back(at);
    }
    ASSERT_EQ(decodeWith(cuts), sent) << "round " << round;
  }
}

// A receiver whose money handler also does what the test asks, while the drain runs.
class MoneyHookReceiver : public RecordingReceiver {
 public:
  MsgOutcome HandleSC_ROLE_UPDATE_MONEY_MSG_2102(const std::shared_ptr<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>& m) override {
    RecordingReceiver::HandleSC_ROLE_UPDATE_MONEY_MSG_2102(m);
    if (onMoney) onMoney(m->gold());
    return MsgOutcome::Handled;
  }
  std::function<void(int gold)> onMoney;
};

// One frame as the drain hands it to the table: its body alone in the queue's bytes.
struct OneFrame {
  OneFrame(int id, Bytes bytes)
      : body(std::move(bytes)),
        frame{0, static_cast<std::int32_t>(body.size()), static_cast<std::int16_t>(id),
              static_cast<std::int16_t>(MsgPacking::SlotOf(id))} {}
  // Packs and runs it as the drain does, on the receiver.
  const MsgPacking::QueuedFrame* Run(ZmMsgReceiver* receiver, MsgPacking::Packs& packs) const {
    const std::atomic<std::uint64_t> clears{0};
    const MsgPacking::Drain drain{receiver, body.data(), &frame + 1, clears, 0};
    return MsgPacking::PackagingMsg(drain, &frame, packs);
  }
  Bytes body;
  MsgPacking::QueuedFrame frame;
};

// The table the drain reads: each id's frame is packed into a pack of the class named after
// its message, whose message equals the body, and runs its own handler on the receiver, then
// the guide report with the message's full name; through the codec the same frames reach the
// handlers in wire order, and ids without a pack are logged and dropped.
TEST(MsgPackingTable, EveryServerIdRunsItsOwnPackAndOtherIdsNone) {
  std::mt19937 rng(7);
  RecordingReceiver direct;
  MsgPacking::Packs packs;
  Codec c;
  std::vector<int> ids;
  std::vector<std::string> bodies, names;
#define VELMORAN_CHECK_PACK(Name, Id, ...)                                                        \
  {                                                                                              \
    Msg::Name original;                                                                          \
    RandomFill(original, rng);                                                                   \
    const OneFrame one(Id, BodyOf(original));                                                    \
    ASSERT_GE(one.frame.slot, 0) << #Name;                                                       \
    EXPECT_EQ(one.Run(&direct, packs), &one.frame + 1) << #Name;                                 \
    auto* typed = dynamic_cast<Name##_Pack*>(packs[one.frame.slot].get());                       \
    ASSERT_NE(typed, nullptr) << #Name;                                                          \
    EXPECT_EQ(typed->msg->SerializeAsString(), original.SerializeAsString()) << #Name;            \
    EXPECT_EQ(typed->msgReceiver, &direct);                                                      \
    ASSERT_EQ(direct.Ids().back(), Id);                                                          \
    EXPECT_EQ(direct.guideReports.back(), "com.tovi.velmoran.message." #Name);                   \
    ASSERT_TRUE(c.Feed(Frame(Id, original)));                                                    \
    ids.push_back(Id);                                                                           \
    bodies.push_back(original.SerializeAsString());                                              \
    names.push_back("com.tovi.velmoran.message." #Name);                                         \
  }
  VELMORAN_SERVER_MESSAGES(VELMORAN_CHECK_PACK)
#undef VELMORAN_CHECK_PACK
  EXPECT_EQ(ids.size(), 48u);
  EXPECT_EQ(direct.Ids(), ids);
  c.handler.Update();
  ASSERT_EQ(c.receiver.Ids(), ids);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(c.receiver.handled[i].msg->SerializeAsString(), bodies[i]);
  EXPECT_EQ(c.receiver.guideReports, names);

  LogCapture log;
  for (int id : {2002, 2304, 2407, 2408, 1000, 101, 0, -1, 1505, 2511}) {
    EXPECT_EQ(MsgPacking::SlotOf(id), -1) << id;
    ASSERT_TRUE(c.Feed(RawFrame(static_cast<std::uint16_t>(id), {})));
    EXPECT_EQ(log.Count(LogLevel::Error, "MessageID : " + std::to_string(id) + " is a Wrong Msg!"), 1u) << id;
  }
  EXPECT_EQ(c.handler.QueuedCount(), 0u);
  c.handler.Update();
  EXPECT_EQ(c.receiver.handled.size(), ids.size());
}

// A 2101 changes nothing and is still reported; the pack can be run again (its handler and
// report once more), and running it hands the pack back to its one owner.
TEST(MsgPackingTable, ExcuteRunsTheHandlerThenReportsTheFullNameToTheGuide) {
  RecordingReceiver receiver;
  MsgPacking::Packs packs;
  const OneFrame one(2101, {});
  one.Run(&receiver, packs);
  std::shared_ptr<ZmBasePack>& pack = packs[one.frame.slot];
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(receiver.Ids(), std::vector<int>{2101});
  ASSERT_EQ(receiver.guideReports.size(), 1u);
  EXPECT_EQ(receiver.guideReports[0], "com.tovi.velmoran.message.SC_ROLE_FAST_MATCH_INFO_MSG_2101");
  receiver.handled.clear();  // nothing else holds the message now
  const ZmBasePack* const before = pack.get();
  pack->Excute(pack);
  EXPECT_EQ(pack.get(), before);
  EXPECT_EQ(pack.use_count(), 2);  // the pack's slot and the recorded message
  EXPECT_EQ(receiver.Ids(), std::vector<int>{2101});
  EXPECT_EQ(receiver.guideReports.size(), 2u);
}

// A body that does not decode is logged once, whether the drain reaches it or a clear drops
// it first: before the drain, from a handler while the drain runs the frames behind it, or
// from a handler after the feeding thread queued it meanwhile.
TEST(FrameCodec, AnUndecodableBodyIsLoggedOnceWhenAClearDropsIt) {
  const Bytes bad = RawFrame(2102, Hex("00"));
  const std::string line = "MessageID : 2102 has a body that does not decode; it is dropped";
  enum When { kNoClear, kBeforeTheDrain, kFromAHandler, kFromAHandlerAfterAFeed };
  for (When when : {kNoClear, kBeforeTheDrain, kFromAHandler, kFromAHandlerAfterAFeed}) {
    SCOPED_TRACE(when);
    LogCapture log;
    Codec<MoneyHookReceiver> c;
    c.receiver.onMoney = [&](int gold) {
      if (gold != 1) return;
      if (when == kFromAHandlerAfterAFeed) c.Feed(Join({Frame(2102, Money(3)), bad}));
      if (when == kFromAHandler || when == kFromAHandlerAfterAFeed) c.handler.ClearQueue();
    };
    if (when == kFromAHandlerAfterAFeed) {
      ASSERT_TRUE(c.Feed(Frame(2102, Money(1))));
    } else {
      ASSERT_TRUE(c.Feed(Join({Frame(2102, Money(1)), bad, Frame(2102, Money(2))})));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, line), 0u);
    if (when == kBeforeTheDrain) {
      c.handler.ClearQueue();
      EXPECT_EQ(log.Count(LogLevel::Error, line), 1u);
    }
    c.handler.Update();
    c.handler.Update();
    EXPECT_EQ(log.Count(LogLevel::Error, line), 1u);
    EXPECT_EQ(c.receiver.Ids().size(), when == kNoClear ? 2u : when == kBeforeTheDrain ? 0u : 1u);
    EXPECT_EQ(c.handler.QueuedCount(), 0u);
  }
}

TEST(FrameCodec, PacksQueuedDuringTheDrainRunInTheSameDrainOnTheDrainingThread) {
  MoneyHookReceiver receiver;
  ZmMsgHandler handler;
  FrameReassembler stream;
  receiver.onMoney = [&](int gold) {
    if (gold == 1) handler.HandleReceiveMsg(stream, Frame(2102, Money(2)));
  };
  handler.SetReceiver(&receiver);
  // Frames are fed on another thread; they are parsed and handled where the drain runs.
  std::thread feeder([&] { handler.HandleReceiveMsg(stream, Frame(2102, Money(1))); });
  feeder.join();
  handler.Update();
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{2102, 2102}));
  for (const auto& h : receiver.handled) EXPECT_EQ(h.thread, std::this_thread::get_id());
  EXPECT_EQ(handler.QueuedCount(), 0u);
}

// A clear from a handler in the middle of a run of one type drops the rest of that run and
// what follows it; the handled frame is still reported, and the next feed runs as usual.
TEST(FrameCodec, AClearFromAHandlerDropsTheFramesNotYetRun) {
  MoneyHookReceiver receiver;
  ZmMsgHandler handler;
  FrameReassembler stream;
  receiver.onMoney = [&](int gold) {
    if (gold == 2) handler.ClearQueue();
  };
  handler.SetReceiver(&receiver);
  Msg::SC_ROLE_INFO_MSG_2100 role;
  role.set_gold(9);
  ASSERT_TRUE(handler.HandleReceiveMsg(
      stream, Join({Frame(2102, Money(1)), Frame(2102, Money(2)), Frame(2102, Money(3)), Frame(2100, role)})));
  handler.Update();
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{2102, 2102}));
  EXPECT_EQ(receiver.guideReports.size(), 2u);
  EXPECT_EQ(handler.QueuedCount(), 0u);
  ASSERT_TRUE(handler.HandleReceiveMsg(stream, Join({Frame(2102, Money(4)), Frame(2100, role)})));
  EXPECT_EQ(handler.QueuedCount(), 2u);
  handler.Update();
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{2102, 2102, 2102, 2100}));
  EXPECT_EQ(receiver.Reply<Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>()->gold(), 4);
}

// Storage that a backlog took is given back after the drain, whichever queue it ended in:
// the waiting queue and the drain's trade storage when the drain takes the queue, and a
// feed's scratch trades with the waiting queue when it queues into an empty one.
TEST(FrameCodec, StorageOfABacklogIsGivenBackAfterTheDrain) {
  // Counts heartbeats without keeping them or their reports.
  struct Receiver : MoneyHookReceiver {
    MsgOutcome HandleSC_HEARTBEAT_RESP_MSG_2003(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>&) override {
      ++beats;
      return MsgOutcome::Handled;
    }
    void ReportToGuide(const std::string&) override {}
    std::size_t beats = 0;
  };
  // Empty-body heartbeats: 6 bytes each on the wire and a 16-byte record in the queue.
  constexpr std::size_t kBeats = 200000;
  const Bytes beat = RawFrame(2003, {});
  Bytes beats;
  for (std::size_t i = 0; i < kBeats; ++i) beats.insert(beats.end(), beat.begin(), beat.end());
  enum Case { kDrained, kCleared, kOneLargeFeedBehindAFrame, kFedDuringTheDrain };
  for (Case kind : {kDrained, kCleared, kOneLargeFeedBehindAFrame, kFedDuringTheDrain}) {
    SCOPED_TRACE(kind);
    Codec<Receiver> c;
    // Reads of whole frames, as a socket might deliver them.
    const auto feedBacklog = [&] {
      for (std::size_t at = 0; at < beats.size(); at += 60000) {
        ASSERT_TRUE(c.handler.HandleReceiveMsg(c.stream, beats.data() + at, std::min<std::size_t>(60000, beats.size() - at)));
      }
    };
    std::size_t peak = 0;
    if (kind == kOneLargeFeedBehindAFrame) {
      ASSERT_TRUE(c.Feed(Frame(2102, Money(1))));
      ASSERT_TRUE(c.Feed(beats));
    } else if (kind == kFedDuringTheDrain) {
      c.receiver.onMoney = [&](int) {
        feedBacklog();
        peak = c.handler.LargestQueueStorage();
      };
      ASSERT_TRUE(c.Feed(Frame(2102, Money(1))));
    } else {
      feedBacklog();
    }
    if (kind != kFedDuringTheDrain) peak = c.handler.LargestQueueStorage();
    if (kind == kCleared) c.handler.ClearQueue();
    c.handler.Update();
    EXPECT_GT(peak, ZmMsgHandler::kKeptQueueBytes);
    EXPECT_LE(c.handler.LargestQueueStorage(), ZmMsgHandler::kKeptQueueBytes);
    EXPECT_EQ(c.receiver.beats, kind == kCleared ? 0 : kBeats);
    EXPECT_EQ(c.handler.QueuedCount(), 0u);
  }
}

// A drain that an exception leaves (here a log sink that throws on the bad-body line) drops
// the frames it took and leaves the next drain free to run.
TEST(FrameCodec, ADrainLeftByAnExceptionDoesNotHoldBackTheNextOne) {
  Codec c;
  ASSERT_TRUE(c.Feed(Join({RawFrame(2102, Hex("00")), Frame(2102, Money(1))})));
  {
    struct ThrowingSink {
      ThrowingSink()
          : previous(engine::Log::SetSink([](LogLevel, std::string_view text) {
              if (text.find("does not decode") != std::string_view::npos) throw std::runtime_error("the log is full");
            })) {}
      ~ThrowingSink() { engine::Log::SetSink(previous); }
      engine::Log::Sink previous;
    } sink;
    EXPECT_THROW(c.handler.Update(), std::runtime_error);
  }
  EXPECT_TRUE(c.receiver.Ids().empty());
  ASSERT_TRUE(c.Feed(Frame(2102, Money(2))));
  c.handler.Update();
  ASSERT_EQ(c.receiver.Ids(), std::vector<int>{2102});
  EXPECT_EQ(c.receiver.Reply<Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>()->gold(), 2);
}

// Keeps the first goods list it gets; of the others it notes only the goods count.
class KeepFirstReceiver : public RecordingReceiver {
 public:
  MsgOutcome HandleSC_ROLE_GOODS_LIST_MSG_2300(const std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300>& m) override {
    if (!first) first = m;
    counts.push_back(m->rolegoods_size());
    firstCount.push_back(first->rolegoods_size());
    return MsgOutcome::Handled;
  }
  MsgOutcome HandleSC_HEARTBEAT_RESP_MSG_2003(const std::shared_ptr<const Msg::SC_HEARTBEAT_RESP_MSG_2003>& m) override {
    times.push_back(m->servertime());
    return MsgOutcome::Handled;
  }
  std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300> first;
  std::vector<int> counts, firstCount;
  std::vector<std::int64_t> times;
};

// Storage of a message nobody holds is parsed into again; a held message is never touched,
// and a reused one reads exactly its new frame.
TEST(FrameCodec, AKeptMessageIsNeverReusedAndAReusedOneDecodesAfresh) {
  KeepFirstReceiver receiver;
  ZmMsgHandler handler;
  FrameReassembler stream;
  handler.SetReceiver(&receiver);
  auto goods = [](int n) {
    Msg::SC_ROLE_GOODS_LIST_MSG_2300 m;
    for (int i = 0; i < n; ++i) m.add_rolegoods()->set_id(i + 1);
    return Frame(2300, m);
  };
  Msg::SC_HEARTBEAT_RESP_MSG_2003 beat;
  beat.set_servertime(5);
  for (const Bytes& frame : {goods(3), goods(1), Hex("00 00 00 00 08 FC"), goods(2), Frame(2003, beat),
                             Hex("00 00 00 00 07 D3")}) {
    ASSERT_TRUE(handler.HandleReceiveMsg(stream, frame));
    handler.Update();
  }
  EXPECT_EQ(receiver.counts, (std::vector<int>{3, 1, 0, 2}));
  EXPECT_EQ(receiver.firstCount, (std::vector<int>{3, 3, 3, 3}));
  EXPECT_EQ(receiver.first->rolegoods(2).id(), 3);
  EXPECT_EQ(receiver.times, (std::vector<std::int64_t>{5, 0}));
}

// Goods records hold single sub-records, so their lists are parsed on an arena made anew for
// each frame; the arena's block grows with the frames. Whatever the sizes, each handler reads
// exactly its frame, and the one it keeps stays whole while later frames are parsed.
TEST(FrameCodec, ReusedMessagesWithSubRecordsReadEachFrameWhole) {
  struct Receiver : RecordingReceiver {
    MsgOutcome HandleSC_ROLE_GOODS_LIST_MSG_2300(const std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300>& m) override {
      seen.push_back(m->SerializeAsString());
      if (seen.size() == 3) kept = m;
      return MsgOutcome::Handled;
    }
    std::vector<std::string> seen;
    std::shared_ptr<const Msg::SC_ROLE_GOODS_LIST_MSG_2300> kept;
  } receiver;
  ZmMsgHandler handler;
  FrameReassembler stream;
  handler.SetReceiver(&receiver);
  std::vector<std::string> sent;
  for (int n : {2, 400, 1, 0, 3000, 5, 900}) {
    Msg::SC_ROLE_GOODS_LIST_MSG_2300 m;
    for (int i = 0; i < n; ++i) {
      Msg::ROLE_GOODS_INFO* g = m.add_rolegoods();
      g->set_id(n * 10000 + i);
      g->mutable_componentinstallinfo()->set_installcarid(i);
      if (i % 3 == 0) g->mutable_carbodyholeinfo()->add_wheelholes(n);
    }
    sent.push_back(m.SerializeAsString());
    ASSERT_TRUE(handler.HandleReceiveMsg(stream, Frame(2300, m)));
    handler.Update();
    ASSERT_NE(receiver.kept == nullptr, sent.size() >= 3);
    if (receiver.kept) {
      EXPECT_EQ(receiver.kept->SerializeAsString(), sent[2]);
    }
  }
  EXPECT_EQ(receiver.seen, sent);
}

TEST(FrameCodec, TheScramblerRoundTripsAndLeavesEmptyInputAlone) {
  Bytes data = Hex("00 01 7F 80 FF 41 42 43");
  const Bytes original = data;
  ZmMsgHandler::DoCrypt(data, ZmMsgHandler::Crypt_Key);
  EXPECT_NE(data, original);
  ZmMsgHandler::UnCrypt(data, ZmMsgHandler::Crypt_Key);
  EXPECT_EQ(data, original);
  // 0x41 ^ 'A' (0x41) = 0, rotated stays 0; 0xFF ^ 'A' = 0xBE rotated right by 1 = 0x5F.
  Bytes two = Hex("41 FF");
  ZmMsgHandler::DoCrypt(two, "A");
  EXPECT_EQ(two, Hex("00 5F"));
  Bytes none;
  ZmMsgHandler::DoCrypt(none, "A");
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(ZmMsgHandler::Crypt_Key.size(), 20u);
}

}  // namespace
