#pragma once
// The table sources of a small starting kit for the local server.
#include <filesystem>

#include "ServerProcess.h"

// Table sources of a small starting kit: body 1001 with two weapon holes, one assist hole
// and four wheel holes; two weapons (one installed), one assist (installed), four wheels.
inline void WriteKit(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  WriteTable(dir / "Component_Start.tsv",
             {"id", "level", "carBodyID", "initCarBodyID", "weaponID", "installedWeaponId", "assitWeaponID",
              "installedAssitId", "wheelID", "installedWheelId", "goldCoins", "newbieFirstEvent"},
             {{"1", "1", "1001", "1001", "2001,2002", "101:2001", "3001", "201:3001", "4001,4001,4001,4001",
               "301:4001,302:4001,303:4001,304:4001", "500", "10001"}});
  WriteTable(dir / "Component_CarBodyLib.tsv", {"id", "componentID", "weaponPoolID", "assistPoolID", "wheelHoleGroupID"},
             {{"1", "1001", "1", "1", "1"}, {"2", "1002", "2", "2", "2"}});
  WriteTable(dir / "Public_HolePool.tsv", {"id", "poolID", "holeSign", "holeType"},
             {{"1", "1", "101", "2"}, {"2", "1", "102", "2"}, {"3", "1", "201", "3"}, {"4", "1", "301", "4"},
              {"5", "1", "302", "4"}, {"6", "1", "303", "4"}, {"7", "1", "304", "4"}, {"8", "2", "105", "2"}});
}
