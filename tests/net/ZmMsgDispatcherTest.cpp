// The type-keyed dispatcher: one listener per type, a refused second one, and entries
// whose listener is gone.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "net/Messages.h"
#include "net/MsgIds.h"
#include "net/ZmMsgDispatcher.h"

namespace {

// Checks how the dispatcher routes messages to listeners registered by message type. Recorder
// notes the id and type name of each message it receives, so the test can see who was called and
// with what. The dispatcher is one shared instance, so the test clears it before and after use.
struct Recorder : ZmMsgListener {
  void ReceiveMsg(int id, const google::protobuf::MessageLite& msg) override {
    ids.push_back(id);
    types.push_back(msg.GetTypeName());
  }
  std::vector<int> ids;
  std::vector<std::string> types;
};

TEST(ZmMsgDispatcher, OneListenerPerTypeAndGoneListenersLeave) {
  ZmMsgDispatcher* d = ZmMsgDispatcher::Instance();
  d->Clear();
  auto first = std::make_shared<Recorder>();
  auto second = std::make_shared<Recorder>();
  engine::LogCapture cap;
  d->SetMsgCallBack<Msg::SC_ROLE_INFO_MSG_2100>(first);
  d->SetMsgCallBack<Msg::SC_ROLE_INFO_MSG_2100>(second);
  // The second registration is refused with one logged error, and the first listener keeps the
  // type.
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "Error! This message has been registered!"), 1u);

  d->DispatcherMsg(2100, Msg::SC_ROLE_INFO_MSG_2100());
  d->DispatcherMsg(2003, Msg::SC_HEARTBEAT_RESP_MSG_2003());  // no entry: nothing
  EXPECT_EQ(first->ids, std::vector<int>{2100});
  EXPECT_EQ(first->types, std::vector<std::string>{"com.tovi.velmoran.message.SC_ROLE_INFO_MSG_2100"});
  EXPECT_TRUE(second->ids.empty());

  d->RemoveMsgCallBack<Msg::SC_ROLE_INFO_MSG_2100>();
  d->DispatcherMsg(2100, Msg::SC_ROLE_INFO_MSG_2100());
  // Still 1 from the earlier dispatch: after removal nothing new arrives.
  EXPECT_EQ(first->ids.size(), 1u);

  d->SetMsgCallBack<Msg::SC_ROLE_INFO_MSG_2100>(second);
  // Drops the last owning pointer. The entry does not keep the listener alive, yet it still counts
  // until the next dispatch of its type.
  second.reset();
  EXPECT_EQ(d->Count(), 1u);
  d->DispatcherMsg(2100, Msg::SC_ROLE_INFO_MSG_2100());
  EXPECT_EQ(d->Count(), 0u);  // the entry of a gone listener is removed
  d->Clear();
}

}  // namespace
