#pragma once
// What one connection of the game port asks and how it is answered: bytes in, frames out
// through a sink. It knows no socket, so the same code serves a connection and a fuzzer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <google/protobuf/message.h>

#include "PlayerStore.h"
#include "TableSources.h"
#include "WireFrames.h"

namespace server {

struct ServerContext {
  PlayerStore& store;
  const TableSources& tables;
};

class SessionRequests {
 public:
  /// Takes one encoded frame to send; false when the connection takes no more (it was
  /// closed), and then no further request is answered.
  using Sink = std::function<bool(std::string frame)>;

  /// name is the connection's name in the log ("connection N").
  SessionRequests(ServerContext& context, const std::string& name, Sink sink);

  struct Fed {
    std::size_t frames = 0;  // complete frames taken
    bool broken = false;     // a frame declared a bad length; the stream cannot go on
  };
  /// Splits received bytes into frames and answers each, in order. The frames before a bad
  /// length are answered too.
  Fed Feed(const char* data, std::size_t n);

 private:
  void Handle(const Frame& frame);
  void SignIn(const std::string& body);
  void CreateRole(const std::string& body);
  void EnterGame(const std::string& body);
  void PushPlayer(int roleId);
  enum class Account { Fits, Refused, Undecodable };
  /// Whether the accountId of a sign-in or role creation (parsed or not) can be used; a
  /// refusal is answered with an error tip, an undecodable body only logged. what names the
  /// request in the log.
  Account CheckAccount(const google::protobuf::Message& request, const std::string& body, bool parsed,
                       const std::string& what);
  void Send(std::uint16_t id, const google::protobuf::MessageLite& msg);

  ServerContext& context;
  const std::string name;
  Sink sink;
  FrameSplitter splitter;
  std::string account;  // empty until signed in
  bool stopped = false;  // the sink took no more
};

}  // namespace server
