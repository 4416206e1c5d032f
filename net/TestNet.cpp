/*
 * Runs a NetSystem of its own: the start step opens a connection to the configured server, and the
 * login request goes out only after the connect callback reports success.
 */
#include "net/TestNet.h"

#include "engine/log/Log.h"
#include "framework/core/ClientSettings.h"
#include "net/NetSystem.h"

TestNet::TestNet() : serviceIp(ClientSettings::Current().serverHost), port(ClientSettings::Current().serverPort) {}

TestNet::~TestNet() = default;

void TestNet::ZmStart() {
  netSystem = std::make_shared<NetSystem>();
  netSystem->Init();
  netSystem->ConnectServer(serviceIp, port, [this](bool success) { OnConnectCallback(success); });
}

void TestNet::ZmUpdate() {
  if (netSystem) netSystem->LateTick();
}

void TestNet::OnFixedStep() {
  ZmBehaviour::OnFixedStep();
  if (netSystem) netSystem->FixedTick();
}

void TestNet::OnConnectCallback(bool success) {
  if (!success) {
    engine::Log::Info("OnConnectCallback fail");
    return;
  }
  engine::Log::Info("OnConnectCallback successful");
  Msg::CS_LOGIN_REQ_MSG_1000 msg;
  msg.set_accountid(accountId);
  netSystem->SendMsg(msg);
}

// Does nothing before ZmStart, but needs no open socket, since id 101 goes out as an HTTP POST.
void TestNet::TestHttpMsg() {
  if (netSystem) netSystem->SendMsg(Msg::CL_SERVER_LIST_REQ_101());
}
