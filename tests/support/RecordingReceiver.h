#pragma once
// A receiver that records every handled message in order, with the thread it ran on.
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "net/Messages.h"
#include "net/ZmMsgReceiver.h"

class RecordingReceiver : public ZmMsgReceiver {
 public:
  struct Handled {
    int id;
    std::shared_ptr<const google::protobuf::Message> msg;
    std::thread::id thread;
  };

#define VELMORAN_RECORD_HANDLER(Name, Id, Handler)                                  \
  MsgOutcome Handler(const std::shared_ptr<const Msg::Name>& msg) override {        \
    std::lock_guard<std::mutex> lock(mutex);                                        \
    handled.push_back({Id, msg, std::this_thread::get_id()});                       \
    return MsgOutcome::Handled;                                                     \
  }
  VELMORAN_SERVER_MESSAGES(VELMORAN_RECORD_HANDLER)
#undef VELMORAN_RECORD_HANDLER

  void ReportToGuide(const std::string& fullTypeName) override {
    std::lock_guard<std::mutex> lock(mutex);
    guideReports.push_back(fullTypeName);
  }

  std::vector<int> Ids() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<int> ids;
    for (const Handled& h : handled) ids.push_back(h.id);
    return ids;
  }

  template <class T>
  std::shared_ptr<const T> Last() const {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = handled.rbegin(); it != handled.rend(); ++it) {
      if (it->id == MsgIdOf<T>) return std::static_pointer_cast<const T>(it->msg);
    }
    return nullptr;
  }

  /// The last handled message of the type, which the test counts on: when none was handled,
  /// a failure at the caller's line that names the ids that were, and an empty message, so
  /// that the test goes on to its other checks instead of crashing.
  template <class T>
  std::shared_ptr<const T> Reply(std::source_location where = std::source_location::current()) const {
    if (auto msg = Last<T>()) return msg;
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "no message " << MsgIdOf<T> << " was handled; the ids handled: " << testing::PrintToString(Ids());
    return std::make_shared<const T>();
  }

  mutable std::mutex mutex;
  std::vector<Handled> handled;
  std::vector<std::string> guideReports;
};
