#pragma once
// One client connection of the game port: frames in, requests answered, pushes out.
#include <asio.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "PlayerStore.h"
#include "TableSources.h"
#include "WireFrames.h"

namespace server {

struct ServerContext {
  PlayerStore& store;
  const TableSources& tables;
};

class GameSession : public std::enable_shared_from_this<GameSession> {
 public:
  GameSession(asio::ip::tcp::socket socket, ServerContext& context, int number);
  void Start();

 private:
  void Read();
  void Handle(const Frame& frame);
  void SignIn(const std::string& body);
  void CreateRole(const std::string& body);
  void EnterGame(const std::string& body);
  void PushPlayer(int roleId);
  void Send(std::uint16_t id, const google::protobuf::MessageLite& msg);
  void Write();
  void Close(const std::string& why);

  asio::ip::tcp::socket socket;
  ServerContext& context;
  const std::string name;  // for the log: "connection N"
  std::vector<char> readBuf;
  FrameSplitter splitter;
  std::deque<std::string> writeQueue;
  std::string account;  // empty until signed in
};

// Accepts connections on the game port.
class GameListener {
 public:
  GameListener(asio::io_context& io, ServerContext& context, unsigned short port);
  unsigned short Port() const { return acceptor.local_endpoint().port(); }

 private:
  void Accept();
  asio::ip::tcp::acceptor acceptor;
  ServerContext& context;
  int connections = 0;
};

}  // namespace server
