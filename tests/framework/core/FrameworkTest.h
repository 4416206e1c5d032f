#pragma once
// A fresh engine world on the manual clock, the built application package, a
// persistent folder of the test's own, and a recording of every message handed
// to NetSystem::SendMsg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmResources.h"
#include "net/NetSystem.h"
#include "support/TempDir.h"

struct SentMessage {
  std::uint16_t id;
  std::string type;  // the message's full type name
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Resources::ClearCache();
    ZmResources::ClearBundles();
    temp_ = std::make_unique<testing_support::TempDir>("velmoran-framework");
    folder = temp_->Path();
    std::filesystem::create_directories(folder);
    engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
    engine::Persistent::SetFolder(folder);
    engine::Preferences::Reload();
    RegisterGameKinds();
    NetSystem::SetSendObserver([this](std::uint16_t id, const google::protobuf::MessageLite& msg) {
      sent.push_back({id, msg.GetTypeName()});
    });
  }
  void TearDown() override {
    NetSystem::SetSendObserver({});
    engine::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  /// The messages with that id sent so far.
  int SentCount(std::uint16_t id) const {
    int n = 0;
    for (const auto& m : sent) n += m.id == id;
    return n;
  }

  std::unique_ptr<testing_support::TempDir> temp_;
  std::filesystem::path folder;
  std::vector<SentMessage> sent;
};
