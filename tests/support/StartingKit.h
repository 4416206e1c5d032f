#pragma once
// The table sources of a small starting kit for the local server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

// Table sources of a small starting kit: body 1001 with two weapon holes (101 turning 0 to
// 90, 102 -90 to 90), one assist hole (201; the assist's rotate type 1 turns -45 to 45) and
// four wheel holes, and a spare body 1002 with one weapon hole (105, no turning range); two
// weapons (2001 installed in 101, 2002 loose), one assist (installed), four wheels
// (installed). Three chests (templates 1, 2, 3 in slots 1 to 3: locked, unlocking for
// 10800 s, unlocked) and two crowns (template 1 placed on slot 3, template 2 loose). Sale
// prices: 2001 100, 2002 150, 3001 80, 4001 20, 1001 200, 1002 400. A change of quick-match
// opponent costs 200 gold; the starter opponent is named "Swift". Tournament: degree 1 then
// degree 2, rooms of four places (teamEdge 1,2,4) lasting 600 s; place 1 gets drop 21 (500
// gold and a weapon 2002) and leads to degree 2, place 2 drop 22 (200 gold), places 3-4
// nothing.
inline void WriteKit(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  WriteTable(dir / "Component_Start.tsv",
             {"id", "level", "carBodyID", "initCarBodyID", "weaponID", "installedWeaponId", "assitWeaponID",
              "installedAssitId", "wheelID", "installedWheelId", "goldCoins", "newbieFirstEvent"},
             {{"1", "1", "1001,1002", "1001", "2001,2002", "101:2001", "3001", "201:3001", "4001,4001,4001,4001",
               "301:4001,302:4001,303:4001,304:4001", "500", "10001"}});
  WriteTable(dir / "Component_CarBodyLib.tsv",
             {"id", "componentID", "weaponPoolID", "assistPoolID", "wheelHoleGroupID", "sale"},
             {{"1", "1001", "1", "1", "1", "200"}, {"2", "1002", "2", "2", "2", "400"}});
  WriteTable(dir / "Public_HolePool.tsv", {"id", "poolID", "holeSign", "holeType", "rotationLimit"},
             {{"1", "1", "101", "2", "0,90"},
              {"2", "1", "102", "2", "-90,90"},
              {"3", "1", "201", "3", "0,360|-45,45"},
              {"4", "1", "301", "4", "-1"},
              {"5", "1", "302", "4", "-1"},
              {"6", "1", "303", "4", "-1"},
              {"7", "1", "304", "4", "-1"},
              {"8", "2", "105", "2", "-1"}});
  WriteTable(dir / "Component_WeaponLib.tsv", {"id", "componentID", "sale"},
             {{"1", "2001", "100"}, {"2", "2002", "150"}});
  WriteTable(dir / "Component_AssitWeaponLib.tsv", {"id", "componentID", "rotateType", "sale"}, {{"1", "3001", "1", "80"}});
  WriteTable(dir / "Component_WheelLib.tsv", {"id", "componentID", "sale"}, {{"1", "4001", "20"}});
  WriteTable(dir / "ChestGet.tsv", {"id", "chestType", "time", "min", "max", "start"},
             {{"1", "1", "3600", "1", "1", "11"}, {"2", "2", "10800", "2", "2", "12"}, {"3", "3", "28800", "1", "1", "13"}});
  WriteTable(dir / "Crown.tsv", {"id", "crownID", "amount"}, {{"1", "1", "2"}, {"2", "2", "1"}});
  WriteTable(dir / "DropLib.tsv", {"id", "dropContent", "preview"},
             {{"11", "101,0,100", "-1"},
              {"12", "2,2002,1", "-1"},
              {"13", "101,0,50,1|4,4001,2,1", "-1"},
              {"21", "-1", "101,0,500|2,2002,1"},
              {"22", "-1", "101,0,200"}});
  WriteTable(dir / "Champion_Degree.tsv",
             {"id", "degree", "matchTime", "badgeInit", "nextDegree", "teamEdge", "teamReward"},
             {{"1", "1", "600", "0", "2", "1,2,4", "21|22|-1"}, {"2", "2", "600", "0", "0", "1,2,4", "21|22|-1"}});
  WriteTable(dir / "Constant.tsv", {"id", "name", "intArgv"},
             {{"1", "minute_gold", "10"}, {"2", "match_change_gold", "200"}});
  WriteTable(dir / "ConstantCarName.tsv", {"id", "name"}, {{"1", "Swift"}});
}

// A local server on the small starting kit in a folder of its own; Start restarts it on the
// same database with the given options.
class KitServer : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteKit(folder.path / "tables");
    Start();
  }

  void Start(const std::vector<std::string>& options = {}) {
    server.reset();
    server = std::make_unique<ServerProcess>(folder.path, folder.path / "tables", options);
    ASSERT_TRUE(server->Running()) << "cannot start " << ServerProcess::Binary();
  }

  int Port() const { return server->gamePort; }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
};
