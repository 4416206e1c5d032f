#pragma once
// A type-keyed message dispatcher of the framework: one listener per message type. Nothing
// in the game creates it; it is kept for tools that want messages by type.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include <google/protobuf/message_lite.h>

#include "engine/log/Log.h"
#include "framework/core/ZmSingleton.h"

/// Receives the messages of the types it is registered for.
class ZmMsgListener {
 public:
  virtual ~ZmMsgListener() = default;
  virtual void ReceiveMsg(int id, const google::protobuf::MessageLite& msg) = 0;
};

class ZmMsgDispatcher : public ZmSingleton<ZmMsgDispatcher> {
 public:
  ZmMsgDispatcher() = default;

  /// Registers the listener for T; a second one for T is refused with an error and the first kept.
  template <class T>
  void SetMsgCallBack(const std::shared_ptr<ZmMsgListener>& listener) {
    if (!msgDic.emplace(std::type_index(typeid(T)), listener).second) {
      engine::Log::Error("Error! This message has been registered!");
    }
  }
  /// Calls the listener of T; an entry whose listener is gone is removed instead.
  template <class T>
  void DispatcherMsg(int id, const T& msg) {
    auto it = msgDic.find(std::type_index(typeid(T)));
    if (it == msgDic.end()) return;
    if (auto listener = it->second.lock()) listener->ReceiveMsg(id, msg);
    else msgDic.erase(it);
  }
  /// Removes the entry of T, if any.
  template <class T>
  void RemoveMsgCallBack() {
    msgDic.erase(std::type_index(typeid(T)));
  }
  /// Empties the map.
  void Clear() { msgDic.clear(); }
  /// Number of entries.
  std::size_t Count() const { return msgDic.size(); }

 private:
  std::unordered_map<std::type_index, std::weak_ptr<ZmMsgListener>> msgDic;
};
