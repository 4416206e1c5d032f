#pragma once
// A decoded server message with the receiver that handles it. Packs are made and parsed
// (`MsgPacking::PackagingMsg`) and run (`Excute`) on the main thread, in the drain.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/arena.h>
#include <google/protobuf/descriptor.h>

#include "net/Messages.h"
#include "net/ZmMsgReceiver.h"

class ZmBasePack {
 public:
  explicit ZmBasePack(int slot) : slot(slot) {}
  virtual ~ZmBasePack() = default;
  /// Runs the message's handler, then reports the message to the guide unless the handler
  /// dropped it. `self` is the shared owner of this pack: the handler's message pointer is
  /// made from it and `self` owns the pack again afterwards (with the handler's copies, if
  /// it kept any, and also when the handler fails), so running a pack changes no count.
  virtual void Excute(std::shared_ptr<ZmBasePack>& self) = 0;
  /// The message type's place in the server-message table.
  int Slot() const { return slot; }

  int bodyLength = 0;  // bytes of the frame body it was parsed from

 private:
  int slot;
};

/// True when a message of the type holds a single (not repeated) sub-message, itself or in
/// any record it holds. Parsing again into such a message frees and remakes each of them.
inline bool HoldsSingleSubMessages(const google::protobuf::Descriptor* type,
                                   std::vector<const google::protobuf::Descriptor*>& seen) {
  if (std::find(seen.begin(), seen.end(), type) != seen.end()) return false;
  seen.push_back(type);
  for (int i = 0; i < type->field_count(); ++i) {
    const google::protobuf::FieldDescriptor* field = type->field(i);
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (!field->is_repeated() || HoldsSingleSubMessages(field->message_type(), seen)) return true;
  }
  return false;
}

// The message lives inside its pack, and handlers get a shared pointer to it that keeps the
// pack alive as long as they hold it. A pack is parsed into again while nobody else holds it.
// A message type with single sub-messages lives on an arena owned by the pack: parsing again
// resets the arena (its block is kept) and makes the message anew there, instead of freeing
// and remaking every sub-message; the block grows to what the type's messages have needed.
template <class T>
class ZmMsgPack final : public ZmBasePack {
 public:
  explicit ZmMsgPack(ZmMsgReceiver* receiver) : ZmBasePack(ServerMsgSlotOf<T>::value), msgReceiver(receiver) {
    if (OnArena()) {
      store = std::make_unique<ArenaStore>(blockHint.load(std::memory_order_relaxed));
      msg = google::protobuf::Arena::CreateMessage<T>(&*store->arena);
    } else {
      msg = &own.emplace();
    }
  }

  /// Parses a body into the message, dropping what it held; false when it does not parse.
  bool Parse(const std::uint8_t* buff, int length) {
    bodyLength = length;
    if (store != nullptr) {
      if (parsed) Renew();
      parsed = true;
    }
    // Every server message is proto3, with no required field to check after the parse.
    return msg->ParsePartialFromArray(buff, length);
  }

  void Excute(std::shared_ptr<ZmBasePack>& self) override {
    if (msgReceiver == nullptr) return;
    std::shared_ptr<const T> message(std::move(self), msg);
    struct GiveBack {
      std::shared_ptr<const T>& message;
      std::shared_ptr<ZmBasePack>& self;
      ZmBasePack* pack;
      ~GiveBack() { self = std::shared_ptr<ZmBasePack>(std::move(message), pack); }
    } giveBack{message, self, this};
    if (ZmMsgReceiverCall<T>::Run(*msgReceiver, message) == MsgOutcome::Handled) {
      msgReceiver->ReportToGuide(FullName());
    }
  }

  /// The message type's full name ("com.tovi.velmoran.message.SC_ROLE_INFO_MSG_2100").
  static const std::string& FullName() {
    static const std::string& name = T::descriptor()->full_name();
    return name;
  }
  /// True when the type's messages live on an arena.
  static bool OnArena() {
    static const bool onArena = [] {
      std::vector<const google::protobuf::Descriptor*> seen;
      return HoldsSingleSubMessages(T::descriptor(), seen);
    }();
    return onArena;
  }

  T* msg = nullptr;  // the message, in `own` or on the arena
  ZmMsgReceiver* msgReceiver;

 private:
  static constexpr std::size_t kFirstBlock = 4096;
  static constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

  struct ArenaStore {
    explicit ArenaStore(std::size_t size) : block(new char[size]), size(size) { arena.emplace(Options()); }
    google::protobuf::ArenaOptions Options() const {
      google::protobuf::ArenaOptions options;
      options.initial_block = block.get();
      options.initial_block_size = size;
      return options;
    }
    std::unique_ptr<char[]> block;  // outlives the arena that allocates from it
    std::size_t size;
    std::optional<google::protobuf::Arena> arena;
  };

  // Empties the arena for the next message; when the last one needed more than the block, a
  // larger block takes its place (for this pack and the type's next ones).
  void Renew() {
    const std::size_t used = static_cast<std::size_t>(store->arena->SpaceAllocated());
    if (used > store->size && store->size < kLargestBlock) {
      std::size_t size = store->size;
      while (size < used && size < kLargestBlock) size *= 2;
      if (size > blockHint.load(std::memory_order_relaxed)) blockHint.store(size, std::memory_order_relaxed);
      store->arena.reset();
      store = std::make_unique<ArenaStore>(size);
    } else {
      store->arena->Reset();
    }
    msg = google::protobuf::Arena::CreateMessage<T>(&*store->arena);
  }

  inline static std::atomic<std::size_t> blockHint{kFirstBlock};
  std::optional<T> own;
  std::unique_ptr<ArenaStore> store;
  bool parsed = false;
};

// One pack class per server message, named after it.
#define VELMORAN_DEFINE_PACK_NAME(Name, ...) using Name##_Pack = ZmMsgPack<Msg::Name>;
VELMORAN_SERVER_MESSAGES(VELMORAN_DEFINE_PACK_NAME)
#undef VELMORAN_DEFINE_PACK_NAME
