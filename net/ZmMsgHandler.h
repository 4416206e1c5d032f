#pragma once
// The frame codec: builds outgoing frames, takes the complete frames of a received stream
// into a locked queue, and parses and runs them on the main thread, which drains the queue
// once per rendered frame.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "net/FrameReassembler.h"
#include "net/MsgPacking.h"
#include "net/ZmBasePack.h"

using Bytes = std::vector<std::uint8_t>;

/// A connection that frames are sent on: the TCP connector's current socket.
class ZmSendSocket {
 public:
  /// Told whether a handed-over frame left whole (true, on the connection's thread) or never
  /// will (false: the connection closed or failed first).
  using SendCallback = std::function<void(bool sent)>;

  /// True while the connection takes frames.
  virtual bool Connected() const = 0;
  /// Starts sending one whole frame and returns at once; frames leave in the order handed over.
  virtual void BeginSend(Bytes frame, SendCallback callback) = 0;

 protected:
  ~ZmSendSocket() = default;
};

class ZmMsgHandler {
 public:
  static constexpr int PACKET_BODYLENGTH_SIZE = FrameReassembler::PACKET_BODYLENGTH_SIZE;
  static constexpr int PACKET_ID_SIZE = FrameReassembler::PACKET_ID_SIZE;
  static constexpr int PACKET_HEADER_SIZE = FrameReassembler::PACKET_HEADER_SIZE;
  // The key of the unused scrambler below.
  static constexpr std::string_view Crypt_Key = "Tq3Wm8Rz5Kx1Pv7Ln2Hc";

  ZmMsgHandler() = default;
  /// Drops the queued frames without running them.
  ~ZmMsgHandler() = default;
  ZmMsgHandler(const ZmMsgHandler&) = delete;
  ZmMsgHandler& operator=(const ZmMsgHandler&) = delete;

  /// One whole frame for the message with the id: length, id, proto3 body.
  template <class T>
  static Bytes HandleMsg(std::uint16_t msgID, const T& pack) {
    return BuildFrame(msgID, pack);
  }
  static Bytes BuildFrame(std::uint16_t msgID, const google::protobuf::MessageLite& pack);
  /// Frames the message and starts sending it on the socket, without waiting: nothing happens
  /// without a socket, and the frame is dropped without a log while it is not connected. The
  /// callback, when given, gets the send's outcome.
  template <class T>
  static void HandleSendMsg(std::uint16_t msgID, const T& pack, ZmSendSocket* socket,
                            ZmSendSocket::SendCallback callback = {}) {
    if (socket == nullptr) return;
    Bytes frame = HandleMsg(msgID, pack);
    if (!socket->Connected()) return;
    socket->BeginSend(std::move(frame), std::move(callback));
  }

  /// Sets the receiver that every decoded pack gets.
  void SetReceiver(ZmMsgReceiver* receiver) { msgReceiver = receiver; }
  ZmMsgReceiver* Receiver() const { return msgReceiver; }

  /// Feeds received bytes of one stream: reassembles them and queues every complete frame
  /// with a known id. A frame with an unknown id is logged and dropped; the stream goes on.
  /// Returns false when the stream is broken (bad length). Safe from any thread; one stream
  /// must not be fed from two threads at once.
  bool HandleReceiveMsg(FrameReassembler& stream, const std::uint8_t* data, std::size_t n);
  bool HandleReceiveMsg(FrameReassembler& stream, std::span<const std::uint8_t> data) {
    return HandleReceiveMsg(stream, data.data(), data.size());
  }

  /// Drops every queued frame without running it; a dropped body that does not parse is
  /// still logged.
  void ClearQueue();
  /// Parses and runs the queued frames, oldest first, outside the lock; main thread, once
  /// per frame. A body that does not parse is logged and dropped. Frames queued while it
  /// runs are run too; a ClearQueue while it runs drops the frames not yet run. Called
  /// again from inside a handler it does nothing (the running drain goes on). When an
  /// exception leaves it, the frames it took and has not run are dropped.
  void Update();
  /// Number of frames waiting for the drain.
  std::size_t QueuedCount() const;
  /// Bytes the frames waiting for the drain take: their bytes as received and a record each.
  std::size_t QueuedBytes() const;
  /// The largest storage (bytes reserved) that one of the queues keeps: the waiting queue,
  /// the drain's, and the calling thread's feed scratch.
  std::size_t LargestQueueStorage() const;

  // Queue storage above this is given back after a drain (a backlog seldom recurs).
  static constexpr std::size_t kKeptQueueBytes = 1u << 20;

  /// The unused scrambler: byte i is XORed with key character i mod the key length, then
  /// rotated right by that character's low 3 bits. `UnCrypt` reverses it. An empty key
  /// leaves the bytes alone.
  static void DoCrypt(std::span<std::uint8_t> buf, std::string_view password);
  static void UnCrypt(std::span<std::uint8_t> buf, std::string_view password);

 private:
  // Received frames: their bytes as they came, and where each body lies in them, so that
  // the drain walks the frames without reading one header to find the next.
  struct FrameQueue {
    using Frame = MsgPacking::QueuedFrame;
    Bytes bytes;
    std::vector<Frame> frames;  // oldest first

    void Clear() {
      bytes.clear();
      frames.clear();
    }
    void Swap(FrameQueue& other) {
      bytes.swap(other.bytes);
      frames.swap(other.frames);
    }
    /// Moves the other queue's frames behind these, leaving it empty.
    void Append(FrameQueue& other);
    /// Bytes the frames take.
    std::size_t Size() const { return bytes.size() + frames.size() * sizeof(Frame); }
    /// The larger of the two storages kept, in bytes.
    std::size_t Storage() const { return std::max(bytes.capacity(), frames.capacity() * sizeof(Frame)); }
    /// Gives back each storage above kKeptQueueBytes; the queue is empty.
    void Trim() {
      if (bytes.capacity() > kKeptQueueBytes) Bytes().swap(bytes);
      if (frames.capacity() * sizeof(Frame) > kKeptQueueBytes) std::vector<Frame>().swap(frames);
    }
  };

  // Parses the frames from `from` on without running them, so that a body that does not
  // parse is logged although its frame is dropped.
  static void LogUndecodable(const FrameQueue& dropped, const FrameQueue::Frame* from);

  // The frames of one feed, gathered before they are queued: per feeding thread (TCP and
  // HTTP feed from different threads).
  static thread_local FrameQueue feedScratch;
  // The inbound queue, oldest first; the drain swaps it out whole.
  FrameQueue packQueue;
  mutable std::mutex sysOb;                  // guards packQueue and clearCount
  std::atomic<std::uint64_t> clearCount{0};  // ClearQueue calls so far
  ZmMsgReceiver* msgReceiver = nullptr;
  // Main thread only: the frames taken from the queue by the running drain, and one pack
  // per message type that the next frame of its type is parsed into while nobody else
  // holds it (a handler that kept one keeps it; a fresh one takes its place here).
  FrameQueue draining;
  MsgPacking::Packs reused;
  bool inDrain = false;
};
