#include "PlayerStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include "ServerLog.h"

namespace server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS roles(
  role_id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id TEXT NOT NULL UNIQUE,
  role_name TEXT NOT NULL,
  sex INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  diamond INTEGER NOT NULL DEFAULT 0,
  gold INTEGER NOT NULL DEFAULT 0,
  beginner INTEGER NOT NULL DEFAULT 0,
  battle_car_id INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS goods(
  goods_instance_id INTEGER PRIMARY KEY AUTOINCREMENT,
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  goods_type INTEGER NOT NULL,
  goods_id INTEGER NOT NULL,
  goods_num INTEGER NOT NULL,
  valid_time INTEGER NOT NULL DEFAULT 0,
  install_car_id INTEGER NOT NULL DEFAULT -1,
  install_hole_id INTEGER NOT NULL DEFAULT -1,
  new_state INTEGER NOT NULL DEFAULT 0,
  create_time INTEGER NOT NULL,
  weapon_holes TEXT NOT NULL DEFAULT '',
  assist_holes TEXT NOT NULL DEFAULT '',
  wheel_holes TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS cars(
  car_instance_id INTEGER PRIMARY KEY AUTOINCREMENT,
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  car_name TEXT NOT NULL,
  car_grid INTEGER NOT NULL,
  body_goods_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS car_holes(
  car_instance_id INTEGER NOT NULL REFERENCES cars(car_instance_id),
  kind INTEGER NOT NULL,
  hole_id INTEGER NOT NULL,
  goods_instance_id INTEGER NOT NULL,
  angle INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(car_instance_id, kind, hole_id));
)sql";

constexpr int kBusyTimeoutMs = 5000;

// A prepared statement with positional parameters, finalised on scope exit.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      LogError(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
      stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value) {
    if (stmt) sqlite3_bind_int64(stmt, index, value);
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    if (stmt) sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  /// Steps once: true while a row is available.
  bool Row() { return stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW; }
  /// Runs a statement without rows; false on failure.
  bool Run() { return stmt != nullptr && sqlite3_step(stmt) == SQLITE_DONE; }
  int Int(int column) const { return sqlite3_column_int(stmt, column); }
  std::int64_t Int64(int column) const { return sqlite3_column_int64(stmt, column); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }

 private:
  sqlite3_stmt* stmt = nullptr;
};

std::string JoinInts(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

std::vector<int> SplitInts(const std::string& text) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    if (!piece.empty()) values.push_back(std::stoi(piece));
  }
  return values;
}

}  // namespace

std::unique_ptr<PlayerStore> PlayerStore::Open(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    LogError("cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return nullptr;
  }
  // Another process on the same file (a second server, a tool) holds its lock only briefly:
  // wait for it rather than fail the request.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::unique_ptr<PlayerStore> store(new PlayerStore(db));
  if (!store->Exec("PRAGMA foreign_keys = ON;") || !store->Exec(kSchema)) return nullptr;
  return store;
}

PlayerStore::~PlayerStore() { sqlite3_close(db); }

bool PlayerStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    LogError(std::string("SQL failed: ") + (error ? error : "?"));
    sqlite3_free(error);
    return false;
  }
  return true;
}

std::optional<int> PlayerStore::RoleOfAccount(const std::string& accountId) {
  Statement q(db, "SELECT role_id FROM roles WHERE account_id = ?1");
  q.Bind(1, accountId);
  if (q.Row()) return q.Int(0);
  return std::nullopt;
}

PlayerStore::Created PlayerStore::CreateRole(const std::string& accountId, const std::string& roleName,
                                             const TableSources& tables, std::int64_t nowMs, int& roleId) {
  if (RoleOfAccount(accountId)) return Created::AlreadyHasRole;
  {
    Statement named(db, "SELECT 1 FROM roles WHERE role_name = ?1");
    named.Bind(1, roleName);
    if (named.Row()) return Created::NameTaken;
  }
  const StartingKit& kit = tables.Kit();
  if (!Exec("BEGIN IMMEDIATE;")) return Created::Failed;
  auto fail = [&] {
    Exec("ROLLBACK;");
    return Created::Failed;
  };

  {
    Statement insert(db,
                     "INSERT INTO roles(account_id, role_name, level, gold, beginner, created_ms) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, accountId).Bind(2, roleName).Bind(3, kit.level).Bind(4, kit.gold).Bind(5, kit.firstGuideEvent);
    insert.Bind(6, nowMs);
    if (!insert.Run()) return fail();
  }
  roleId = static_cast<int>(sqlite3_last_insert_rowid(db));

  auto addGoods = [&](int type, int templateId) -> int {
    const BodyHoles holes = type == kBody ? tables.HolesOf(templateId) : BodyHoles{};
    Statement insert(db,
                     "INSERT INTO goods(role_id, goods_type, goods_id, goods_num, create_time, weapon_holes, "
                     "assist_holes, wheel_holes) VALUES(?1, ?2, ?3, 1, ?4, ?5, ?6, ?7)");
    insert.Bind(1, roleId).Bind(2, type).Bind(3, templateId).Bind(4, nowMs);
    insert.Bind(5, JoinInts(holes.weapon)).Bind(6, JoinInts(holes.assist)).Bind(7, JoinInts(holes.wheel));
    if (!insert.Run()) return 0;
    return static_cast<int>(sqlite3_last_insert_rowid(db));
  };

  // The kit's goods: (type, template) -> instance ids not yet installed.
  std::vector<std::pair<std::pair<int, int>, int>> loose;
  auto addAll = [&](int type, const std::vector<int>& templates) {
    for (int templateId : templates) {
      const int id = addGoods(type, templateId);
      if (id == 0) return false;
      loose.push_back({{type, templateId}, id});
    }
    return true;
  };
  std::vector<int> bodies = kit.bodies;
  if (kit.firstCarBody > 0 && std::find(bodies.begin(), bodies.end(), kit.firstCarBody) == bodies.end()) {
    bodies.push_back(kit.firstCarBody);
  }
  if (!addAll(kBody, bodies) || !addAll(kWeapon, kit.weapons) || !addAll(kAssist, kit.assists) ||
      !addAll(kWheel, kit.wheels)) {
    return fail();
  }
  // Takes a loose item of the template, adding one when the kit lists none.
  auto take = [&](int type, int templateId) -> int {
    for (auto it = loose.begin(); it != loose.end(); ++it) {
      if (it->first == std::make_pair(type, templateId)) {
        const int id = it->second;
        loose.erase(it);
        return id;
      }
    }
    return addGoods(type, templateId);
  };

  if (kit.firstCarBody > 0) {
    const int bodyGoods = take(kBody, kit.firstCarBody);
    if (bodyGoods == 0) return fail();
    Statement car(db, "INSERT INTO cars(role_id, car_name, car_grid, body_goods_id) VALUES(?1, ?2, 0, ?3)");
    car.Bind(1, roleId).Bind(2, roleName).Bind(3, bodyGoods);
    if (!car.Run()) return fail();
    const int carId = static_cast<int>(sqlite3_last_insert_rowid(db));
    auto install = [&](int goodsId, int holeId) {
      Statement up(db, "UPDATE goods SET install_car_id = ?1, install_hole_id = ?2 WHERE goods_instance_id = ?3");
      up.Bind(1, carId).Bind(2, holeId).Bind(3, goodsId);
      return up.Run();
    };
    if (!install(bodyGoods, -1)) return fail();
    const BodyHoles holes = tables.HolesOf(kit.firstCarBody);
    const std::pair<int, std::pair<const std::vector<int>*, const std::vector<InstalledPart>*>> kinds[] = {
        {kWeapon, {&holes.weapon, &kit.installedWeapons}},
        {kAssist, {&holes.assist, &kit.installedAssists}},
        {kWheel, {&holes.wheel, &kit.installedWheels}}};
    for (const auto& [kind, lists] : kinds) {
      const std::vector<int>& holeIds = *lists.first;
      std::vector<int> filled;
      for (const InstalledPart& part : *lists.second) {
        int holeId = part.hole;
        if (holeId == -1) {  // the next free hole of the kind
          for (int candidate : holeIds) {
            if (std::find(filled.begin(), filled.end(), candidate) == filled.end()) {
              holeId = candidate;
              break;
            }
          }
        }
        if (std::find(holeIds.begin(), holeIds.end(), holeId) == holeIds.end() ||
            std::find(filled.begin(), filled.end(), holeId) != filled.end()) {
          LogInfo("the first car's body " + std::to_string(kit.firstCarBody) + " has no free hole " +
                  std::to_string(holeId) + " of kind " + std::to_string(kind) + " for part " +
                  std::to_string(part.componentId) + "; it stays in the bag");
          continue;
        }
        const int goods = take(kind, part.componentId);
        if (goods == 0 || !install(goods, holeId)) return fail();
        Statement hole(db,
                       "INSERT INTO car_holes(car_instance_id, kind, hole_id, goods_instance_id) "
                       "VALUES(?1, ?2, ?3, ?4)");
        hole.Bind(1, carId).Bind(2, kind).Bind(3, holeId).Bind(4, goods);
        if (!hole.Run()) return fail();
        filled.push_back(holeId);
      }
    }
    Statement battleCar(db, "UPDATE roles SET battle_car_id = ?1 WHERE role_id = ?2");
    battleCar.Bind(1, carId).Bind(2, roleId);
    if (!battleCar.Run()) return fail();
  }
  if (!Exec("COMMIT;")) return fail();
  return Created::Yes;
}

std::optional<RoleRecord> PlayerStore::Role(int roleId) {
  Statement q(db,
              "SELECT role_id, account_id, role_name, sex, level, exp, diamond, gold, beginner, battle_car_id "
              "FROM roles WHERE role_id = ?1");
  q.Bind(1, roleId);
  if (!q.Row()) return std::nullopt;
  RoleRecord r;
  r.roleId = q.Int(0);
  r.accountId = q.Text(1);
  r.roleName = q.Text(2);
  r.sex = q.Int(3);
  r.level = q.Int(4);
  r.exp = q.Int(5);
  r.diamond = q.Int(6);
  r.gold = q.Int(7);
  r.beginner = q.Int(8);
  r.battleCarId = q.Int(9);
  return r;
}

std::vector<GoodsRecord> PlayerStore::Goods(int roleId) {
  Statement q(db,
              "SELECT goods_instance_id, goods_type, goods_id, goods_num, valid_time, install_car_id, "
              "install_hole_id, new_state, create_time, weapon_holes, assist_holes, wheel_holes "
              "FROM goods WHERE role_id = ?1 ORDER BY goods_instance_id");
  q.Bind(1, roleId);
  std::vector<GoodsRecord> goods;
  while (q.Row()) {
    GoodsRecord g;
    g.id = q.Int(0);
    g.goodsType = q.Int(1);
    g.goodsId = q.Int(2);
    g.goodsNum = q.Int(3);
    g.validTime = q.Int64(4);
    g.installCarId = q.Int(5);
    g.installHoleId = q.Int(6);
    g.newState = q.Int(7);
    g.createTime = q.Int64(8);
    g.holes.weapon = SplitInts(q.Text(9));
    g.holes.assist = SplitInts(q.Text(10));
    g.holes.wheel = SplitInts(q.Text(11));
    goods.push_back(std::move(g));
  }
  return goods;
}

std::vector<CarRecord> PlayerStore::Cars(int roleId) {
  std::vector<CarRecord> cars;
  {
    Statement q(db,
                "SELECT car_instance_id, car_name, car_grid, body_goods_id FROM cars WHERE role_id = ?1 "
                "ORDER BY car_grid, car_instance_id");
    q.Bind(1, roleId);
    while (q.Row()) {
      CarRecord c;
      c.carInstanceId = q.Int(0);
      c.name = q.Text(1);
      c.grid = q.Int(2);
      c.bodyGoodsId = q.Int(3);
      cars.push_back(std::move(c));
    }
  }
  for (CarRecord& car : cars) {
    Statement q(db,
                "SELECT kind, hole_id, goods_instance_id, angle FROM car_holes WHERE car_instance_id = ?1 "
                "ORDER BY kind, hole_id");
    q.Bind(1, car.carInstanceId);
    while (q.Row()) car.filled.push_back({q.Int(0), q.Int(1), q.Int(2), q.Int(3)});
  }
  return cars;
}

}  // namespace server
