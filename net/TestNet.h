#pragma once
// A developer probe placed in a scene by hand: on start it builds a network system of its
// own (outside the manager), connects it to the development server and signs in with a test
// account; it ticks that system every frame and every physics step.
#include <memory>
#include <string>

#include "framework/core/ZmBehaviour.h"

class NetSystem;

class TestNet : public ZmBehaviour {
 public:
  TestNet();
  ~TestNet() override;

  void ZmStart() override;
  void ZmUpdate() override;
  void OnFixedStep() override;

  /// Logs the outcome; once connected, sends the sign-in of the test account.
  void OnConnectCallback(bool success);
  /// Sends an empty server-list request through the probe's system.
  void TestHttpMsg();

  NetSystem* System() const { return netSystem.get(); }

  // Set in the scene; the defaults are the run-time settings.
  std::string serviceIp;
  int port = 0;
  std::string accountId = "test";

 private:
  std::shared_ptr<NetSystem> netSystem;
};
