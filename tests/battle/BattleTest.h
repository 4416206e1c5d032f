#pragma once
// A fresh world for the fight tests: the car tests' world (manual clock, 0.02 s
// step, the sample package), the level tables read afresh, the sample cars of
// both camps as car data, a recording of the behaviours the script runs and of
// the battle results sent, and a package copy whose level tables carry extra
// rows when a test needs a level of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../vehicle/VehicleTestSupport.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "framework/data/ZmDataReader.h"
#include "tables/family/ZmTableFamily.h"

namespace battle_test {

using namespace vehicle_test;

/// One behaviour the script ran: its group and its logic id.
using Ran = std::pair<int, int>;

class BattleTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ZmResetTables();
    BattleSystem::bornSeed = 1;
    NetSystem::SetSendObserver([this](std::uint16_t id, const google::protobuf::MessageLite& msg) {
      sent.push_back({id, msg.GetTypeName()});
      if (id == 1402) results.push_back(static_cast<const Msg::CS_BATTLE_RESULT_MSG_1402&>(msg));
    });
    myCar = Logic()->CreateServerCar(SampleServerCar(77));
    enemyCar = Logic()->CreateServerCar(SampleServerCar(78));
  }
  void TearDown() override {
    BattleSystem::bornSeed.reset();
    VehicleTest::TearDown();
    ZmResetTables();
  }

  /// Adds the runner of the level with the two sample cars, recording every behaviour it runs.
  std::shared_ptr<BattlefieldControlSystem> StartLevel(int level) {
    // Added as the screens add it; the first event's group runs inside Init, before the
    // recording can wrap the table Init fills.
    runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{level, myCar, enemyCar});
    Record();
    return runner;
  }
  /// Wraps each handler of the runner's table with a recording.
  void Record() {
    for (auto& [kind, handler] : runner->BehaviorDic()) {
      auto inner = handler;
      handler = BattlefieldControlSystem::BehaviorDelegate::FromFunction([this, inner](const Copy_Behavior& row) {
        ran.push_back({row.behaviorGroupID, row.behaviorLogicID});
        inner(row);
      });
    }
  }
  /// Runs frames of one step each until done holds; false after max frames.
  template <class F>
  static bool StepUntil(F&& done, int max = 5000) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Steps(1);
    }
    return done();
  }

  /// The sample package copied, its level tables extended with the rows (tab-separated, in
  /// file order) and made the package root, the tables read afresh.
  void ExtendLevelTables(const std::vector<std::string>& events, const std::vector<std::string>& behaviors,
                         const std::vector<std::string>& triggers = {}) {
    const auto root = folder / "package";
    std::filesystem::copy(VELMORAN_TEST_PACKAGE, root, std::filesystem::copy_options::recursive);
    auto write = [&](const char* table, const char* file, const std::vector<std::string>& rows) {
      std::ifstream in(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets/tables" / (std::string(table) + ".tsv"));
      std::stringstream text;
      text << in.rdbuf();
      std::string plain = text.str();
      if (!plain.empty() && plain.back() != '\n') plain += '\n';
      for (const auto& row : rows) plain += row + "\n";
      std::ofstream out(root / "Pulsek" / file, std::ios::binary);
      out << ZmDataReader::Scramble(plain, ZmDataReader::EncryptKey);
    };
    write("Copy_Event", Copy_EventManager::FileName, events);
    write("Copy_Behavior", Copy_BehaviorManager::FileName, behaviors);
    write("Copy_Trigger", Copy_TriggerManager::FileName, triggers);
    engine::Package::SetRoot(root);
    ZmResetTables();
  }

  /// A behaviour row of group 7 with every argument "-1" but those given.
  static Copy_Behavior Row(BattlefieldControlSystem::BehaviorType kind,
                           const std::vector<std::pair<int, std::string>>& args = {}) {
    Copy_Behavior row{};
    row.id = 1;
    row.fubenID = 1001;
    row.behaviorGroupID = 7;
    row.behaviorLogicID = static_cast<int>(kind);
    for (int n = 0; n <= 18; ++n) BattlefieldControlSystem::ArgCell(row, n) = "-1";
    for (const auto& [n, text] : args) BattlefieldControlSystem::ArgCell(row, n) = text;
    return row;
  }

  std::shared_ptr<VehicleData> myCar;
  std::shared_ptr<VehicleData> enemyCar;
  std::shared_ptr<BattlefieldControlSystem> runner;
  std::vector<Ran> ran;
  std::vector<Msg::CS_BATTLE_RESULT_MSG_1402> results;
};

}  // namespace battle_test
