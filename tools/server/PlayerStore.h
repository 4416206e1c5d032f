#pragma once
// The server's players in SQLite: roles, their goods and their cars. Every value from a
// request reaches SQL as a bound parameter.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TableSources.h"

struct sqlite3;

namespace server {

// Part kinds, as goods types and hole kinds.
constexpr int kBody = 1, kWeapon = 2, kAssist = 3, kWheel = 4;

struct RoleRecord {
  int roleId = 0;
  std::string accountId, roleName;
  int sex = 0, level = 1, exp = 0, diamond = 0, gold = 0, beginner = 0, battleCarId = 0;
};

struct GoodsRecord {
  int id = 0, goodsType = 0, goodsId = 0, goodsNum = 0;
  std::int64_t validTime = 0;
  int installCarId = -1, installHoleId = -1, newState = 0;
  std::int64_t createTime = 0;
  BodyHoles holes;  // bodies only
};

struct CarHole {
  int kind = 0, holeId = 0, goodsInstanceId = 0, angle = 0;
};

struct CarRecord {
  int carInstanceId = 0;
  std::string name;
  int grid = 0, bodyGoodsId = 0;
  std::vector<CarHole> filled;  // only holes that hold a part
};

class PlayerStore {
 public:
  /// Opens (creating when needed) the database at path; none, logged, on failure.
  static std::unique_ptr<PlayerStore> Open(const std::string& path);
  ~PlayerStore();

  /// The role of an account, if it has one.
  std::optional<int> RoleOfAccount(const std::string& accountId);

  enum class Created { Yes, AlreadyHasRole, NameTaken, Failed };
  /// Creates the account's role with the starting kit and its first car.
  Created CreateRole(const std::string& accountId, const std::string& roleName, const TableSources& tables,
                     std::int64_t nowMs, int& roleId);

  std::optional<RoleRecord> Role(int roleId);
  std::vector<GoodsRecord> Goods(int roleId);
  std::vector<CarRecord> Cars(int roleId);

 private:
  explicit PlayerStore(sqlite3* db) : db(db) {}
  bool Exec(const char* sql);
  sqlite3* db;
};

}  // namespace server
