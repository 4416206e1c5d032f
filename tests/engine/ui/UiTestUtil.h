#pragma once
// Shared set-up of the UI toolkit tests: a clean engine, the UI kinds and a
// screen of the design size; objects are built from JSON descriptions.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiScreen.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::RegisterUiKinds();
    engine::Device::SetScreenSize(1136, 640);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Device::SetScreenSize(1136, 640);
  }
  /// Builds an object tree from its JSON description (a template's root).
  static engine::GameObject* Build(const std::string& description) {
    return engine::Resources::BuildObject(nlohmann::json::parse(description), nullptr, "test");
  }
  /// Clicks the object at the centre of its rectangle and runs a frame.
  static void ClickOn(const engine::GameObject* g) {
    engine::Input::Click(engine::ScreenCenterOf(g));
    engine::Engine::Frame(0.02f);
  }
};
