/*
 * Opens the SQLite database, brings its tables up to the current schema, and creates roles or
 * changes their basic fields. Open wraps the connection in a PlayerStore, whose queries go through
 * one shared StatementCache. Exec runs parameterless SQL beside it but marks failures in that same
 * cache, and Transaction::Commit consults the mark, so a failure since the last clear turns the
 * commit into a rollback. CreateRole builds on this: it works inside one Transaction and returns
 * early at any failing step, leaving the destructor to undo the partial role.
 */
#include "PlayerStore.h"

#include <algorithm>

#include "StoreStatement.h"

namespace server {
namespace {

// Runs at each successful open, so each statement must be harmless when its table or index already
// exists. A column added to an existing table here also needs an entry in kAddedColumns and a
// higher kSchemaVersion, or older databases never get it. champion_members.member_id has no
// foreign key, which lets the negative ids of robots in. UNIQUE(role_id, position) keeps a role to
// one chest per slot.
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
CREATE TABLE IF NOT EXISTS chests(
  chest_id INTEGER PRIMARY KEY AUTOINCREMENT,
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  template_id INTEGER NOT NULL,
  state INTEGER NOT NULL,
  opening_ms INTEGER NOT NULL DEFAULT 0,
  crown_id INTEGER NOT NULL DEFAULT -1,
  position INTEGER NOT NULL,
  UNIQUE(role_id, position));
CREATE TABLE IF NOT EXISTS crowns(
  crown_id INTEGER PRIMARY KEY AUTOINCREMENT,
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  template_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS battles(
  battle_id INTEGER PRIMARY KEY AUTOINCREMENT,
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  battle_type INTEGER NOT NULL,
  opponent_role INTEGER NOT NULL DEFAULT 0,
  opponent_car INTEGER NOT NULL DEFAULT 0,
  win_state INTEGER NOT NULL DEFAULT -1,
  room_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS match_records(
  role_id INTEGER PRIMARY KEY REFERENCES roles(role_id),
  total_wins INTEGER NOT NULL DEFAULT 0,
  win_streak INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS guide_gifts(
  role_id INTEGER PRIMARY KEY REFERENCES roles(role_id),
  chest_template INTEGER NOT NULL,
  given_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS champion_roles(
  role_id INTEGER PRIMARY KEY REFERENCES roles(role_id),
  degree INTEGER NOT NULL,
  room_id INTEGER NOT NULL DEFAULT 0,
  tag_run INTEGER NOT NULL DEFAULT 0,
  run_badges INTEGER NOT NULL DEFAULT 0,
  run_streak INTEGER NOT NULL DEFAULT 0,
  defences INTEGER NOT NULL DEFAULT 0,
  told_defences INTEGER NOT NULL DEFAULT 0,
  run_beaten TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS champion_rooms(
  room_id INTEGER PRIMARY KEY AUTOINCREMENT,
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  degree INTEGER NOT NULL,
  start_ms INTEGER NOT NULL,
  end_ms INTEGER NOT NULL,
  finished INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS champion_members(
  room_id INTEGER NOT NULL REFERENCES champion_rooms(room_id),
  slot INTEGER NOT NULL,
  member_id INTEGER NOT NULL,
  car_id INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL,
  badges INTEGER NOT NULL DEFAULT 0,
  beaten TEXT NOT NULL DEFAULT '',
  defences INTEGER NOT NULL DEFAULT 0,
  promotion_told INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(room_id, slot));
CREATE TABLE IF NOT EXISTS champion_standings(
  role_id INTEGER NOT NULL REFERENCES roles(role_id),
  degree INTEGER NOT NULL,
  standing INTEGER NOT NULL,
  PRIMARY KEY(role_id, degree));
CREATE TABLE IF NOT EXISTS champion_outcomes(
  role_id INTEGER PRIMARY KEY REFERENCES roles(role_id),
  degree INTEGER NOT NULL,
  rank INTEGER NOT NULL,
  promoted INTEGER NOT NULL,
  rewards TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS goods_of_role ON goods(role_id);
CREATE INDEX IF NOT EXISTS cars_of_role ON cars(role_id);
CREATE INDEX IF NOT EXISTS crowns_of_role ON crowns(role_id);
CREATE INDEX IF NOT EXISTS battles_of_role ON battles(role_id);
)sql";

// Upper limit of the wait; a lock held longer makes the waiting statement fail.
constexpr int kBusyTimeoutMs = 5000;
// The schema this server writes: 0 was the first server's (roles, goods, cars, car holes),
// 1 adds the chests and crowns, 2 the fights and quick-match counts, 3 the guide's gift, the
// tournament and the room of a fight, 4 the tournament's wins in a row, defences and standings,
// 5 the members beaten in a tag match.
constexpr int kSchemaVersion = 5;

// Columns added to tables of an older schema, which CREATE TABLE IF NOT EXISTS leaves as they are.
struct AddedColumn {
  const char* table;
  const char* column;
  // Type and constraints as they follow the column name in ALTER TABLE. A NOT NULL column needs a
  // non-null default here, since SQLite must fill the rows that already exist.
  const char* declaration;
};
// Each declaration repeats the one in kSchema, so an upgraded table and a fresh one behave alike.
constexpr AddedColumn kAddedColumns[] = {
    {"battles", "room_id", "INTEGER NOT NULL DEFAULT 0"},
    {"champion_roles", "run_streak", "INTEGER NOT NULL DEFAULT 0"},
    {"champion_roles", "defences", "INTEGER NOT NULL DEFAULT 0"},
    {"champion_roles", "told_defences", "INTEGER NOT NULL DEFAULT 0"},
    {"champion_members", "defences", "INTEGER NOT NULL DEFAULT 0"},
    {"champion_members", "promotion_told", "INTEGER NOT NULL DEFAULT 0"},
    {"champion_roles", "run_beaten", "TEXT NOT NULL DEFAULT ''"},
};

}  // namespace

std::unique_ptr<PlayerStore> PlayerStore::Open(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the error text and
    // still has to be closed; it is null only when memory ran out, and closing null does nothing.
    LogError("cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return nullptr;
  }
  // Another process on the same file (a second server, a tool) holds its lock only briefly:
  // wait for it rather than fail the request.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The constructor is private, so make_unique cannot reach it. From here the store owns db, and
  // the failure return below closes it through the destructor.
  std::unique_ptr<PlayerStore> store(new PlayerStore(db));
  // SQLite keeps foreign_keys per connection and ignores a change to it inside a transaction, so
  // it must be set before Upgrade begins one. Without it the REFERENCES clauses are not enforced.
  if (!store->Exec("PRAGMA foreign_keys = ON;") || !store->Upgrade()) return nullptr;
  return store;
}

// A database of an older schema gains the tables it lacks; its roles keep everything they
// have (and start without chests or crowns). A newer schema is left alone.
bool PlayerStore::Upgrade() {
  int version = 0;
  bool hadRoles = false;
  std::vector<std::string> missing;  // ALTER statements for the columns an older table lacks
  {
    // The braces destroy these reading statements before the schema changes below begin.
    Statement q(*statements, "PRAGMA user_version");
    if (q.Row()) version = q.Int(0);
    // A brand-new file reports user_version 0, just like the oldest schema, so the version cannot
    // tell them apart. The presence of roles does, and it decides whether an upgrade is logged.
    Statement roles(*statements, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'roles'");
    hadRoles = roles.Row();
    for (const AddedColumn& added : kAddedColumns) {
      Statement table(*statements, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
      table.Bind(1, std::string(added.table));
      Statement column(*statements, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
      column.Bind(1, std::string(added.table)).Bind(2, std::string(added.column));
      // A table that is absent needs no ALTER, because kSchema creates it with all its columns. A
      // schema 2 file, for example, has battles without room_id and gets that one ALTER, while the
      // champion_roles entries yield nothing.
      if (table.Row() && !column.Row()) {
        // Identifiers cannot be bound as parameters, so the text is joined; its pieces come from
        // the constants in kAddedColumns.
        missing.push_back(std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " +
                          added.declaration + ";");
      }
    }
  }
  if (version > kSchemaVersion) {
    LogError("the database has schema " + std::to_string(version) + ", newer than this server's " +
             std::to_string(kSchemaVersion) + "; not opened");
    return false;
  }
  // Even at the current version the schema is run again, which restores a table or index that has
  // gone missing and leaves the others untouched.
  if (version == kSchemaVersion) return Exec(kSchema);
  Transaction tx(*this);
  const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
  if (!tx.Open()) return false;
  for (const std::string& alter : missing) {
    if (!Exec(alter.c_str())) return false;
  }
  if (!Exec(kSchema) || !Exec(setVersion.c_str()) || !tx.Commit()) return false;
  if (hadRoles) {
    LogInfo("upgraded the database from schema " + std::to_string(version) + " to " + std::to_string(kSchemaVersion));
  }
  return true;
}

// IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
// through the work. SQLite does not nest BEGIN: a second Transaction on the same store fails to
// open, and its destructor leaves the outer one alone, but the failure mark makes the outer Commit
// roll back.
PlayerStore::Transaction::Transaction(PlayerStore& store) : store(store), open(store.Exec("BEGIN IMMEDIATE;")) {}

// Covers the paths that return before Commit; after a Commit open is false, whatever its outcome.
PlayerStore::Transaction::~Transaction() {
  if (open) RollBack();
}

bool PlayerStore::Transaction::Commit() {
  if (!open) return false;
  open = false;
  // With the failure mark set, COMMIT is not even attempted. A COMMIT refused because the database
  // is busy leaves the transaction open, so the rollback below has to end it.
  if (!store.Failed() && store.Exec("COMMIT;")) return true;
  RollBack();
  return false;
}

void PlayerStore::Transaction::RollBack() {
  if (!sqlite3_get_autocommit(store.db)) store.Exec("ROLLBACK;");
}

// Takes the result of the insert's Run(), so the insert has finished before the id is read. The
// check on ran matters because after a failed insert SQLite still reports the row id of an earlier
// one.
std::optional<int> PlayerStore::Inserted(bool ran) {
  if (!ran) return std::nullopt;
  return static_cast<int>(sqlite3_last_insert_rowid(db));
}

PlayerStore::PlayerStore(sqlite3* db) : db(db), statements(std::make_unique<StatementCache>(db)) {}

PlayerStore::~PlayerStore() {
  // sqlite3_close refuses to close a connection that still has unfinalised statements, so the
  // cache must go first; member destruction would come only after this body.
  statements.reset();
  sqlite3_close(db);
}

// Handles SQL without parameters or result rows, including several statements in one string as in
// kSchema; it stops at the first that fails. Outside a transaction the ones before it stay in
// effect.
bool PlayerStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    LogError(std::string("SQL failed: ") + (error ? error : "?"));
    // SQLite allocated the message, so its own free function releases it; null is accepted.
    sqlite3_free(error);
    statements->MarkFailed();
    return false;
  }
  return true;
}

bool PlayerStore::Failed() const { return statements->Failed(); }

void PlayerStore::ClearFailed() { statements->ClearFailed(); }

// The UNIQUE constraint on account_id means at most one row. An empty result can also come from a
// failed read, which Failed() tells apart.
std::optional<int> PlayerStore::RoleOfAccount(const std::string& accountId) {
  Statement q(*statements, "SELECT role_id FROM roles WHERE account_id = ?1");
  q.Bind(1, accountId);
  if (q.Row()) return q.Int(0);
  return std::nullopt;
}

// roleId is written as soon as the role row is inserted, so it is meaningful only when the result
// is Yes; after Failed it may hold an id that was rolled back.
PlayerStore::Created PlayerStore::CreateRole(const std::string& accountId, const std::string& roleName,
                                             const TableSources& tables, std::int64_t nowMs, int& roleId) {
  Transaction tx(*this);
  if (!tx.Open()) return Created::Failed;
  if (RoleOfAccount(accountId)) return Created::AlreadyHasRole;
  {
    // role_name has no UNIQUE constraint, so this check alone keeps names distinct. It holds
    // because the transaction already has the write lock: no other connection can insert the name
    // before the insert below.
    Statement named(*statements, "SELECT 1 FROM roles WHERE role_name = ?1");
    named.Bind(1, roleName);
    if (named.Row()) return Created::NameTaken;
  }
  const StartingKit& kit = tables.Kit();
  {
    // The role row comes first because goods, cars, chests and crowns refer to it by foreign key.
    Statement insert(*statements,
                     "INSERT INTO roles(account_id, role_name, level, gold, diamond, beginner, created_ms) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, accountId).Bind(2, roleName).Bind(3, kit.level).Bind(4, kit.gold).Bind(5, kit.diamonds);
    insert.Bind(6, kit.firstGuideEvent).Bind(7, nowMs);
    const std::optional<int> id = Inserted(insert.Run());
    if (!id) return Created::Failed;
    roleId = *id;
  }

  // Every part of the kit is new to the player until it is seen; what the first car wears
  // counts as seen.
  auto addGoods = [&](int type, int templateId) -> int {
    const BodyHoles holes = type == kBody ? tables.HolesOf(templateId) : BodyHoles{};
    // 0 can stand for failure because AUTOINCREMENT ids start at 1.
    return AddGoods(roleId, type, templateId, holes, 1, nowMs).value_or(0);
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
  // Makes sure the first car's body is among the kit's goods exactly when it is missing: bodies
  // {3, 5} with first body 7 become {3, 5, 7}, while first body 5 changes nothing and the car
  // later takes the listed one.
  if (kit.firstCarBody > 0 && std::find(bodies.begin(), bodies.end(), kit.firstCarBody) == bodies.end()) {
    bodies.push_back(kit.firstCarBody);
  }
  if (!addAll(kBody, bodies) || !addAll(kWeapon, kit.weapons) || !addAll(kAssist, kit.assists) ||
      !addAll(kWheel, kit.wheels)) {
    return Created::Failed;
  }
  // Takes a loose item of the template, adding one when the kit lists none.
  auto take = [&](int type, int templateId) -> int {
    for (auto it = loose.begin(); it != loose.end(); ++it) {
      if (it->first == std::make_pair(type, templateId)) {
        const int id = it->second;
        // Removing the entry keeps one instance from being mounted twice. If the kit lists a
        // weapon once and the car mounts two of it, the first call returns the listed one and the
        // second adds another.
        loose.erase(it);
        return id;
      }
    }
    return addGoods(type, templateId);
  };

  if (kit.firstCarBody > 0) {
    const int bodyGoods = take(kBody, kit.firstCarBody);
    if (bodyGoods == 0) return Created::Failed;
    const std::optional<int> carId = AddCar(roleId, roleName, 0, bodyGoods);
    if (!carId) return Created::Failed;
    // Records the car on the goods entry. For parts in holes FillHole writes the matching
    // car_holes row, and the two must agree; the body has hole -1 and gets no such row.
    auto install = [&](int goodsId, int holeId) {
      return SetInstall(roleId, goodsId, *carId, holeId) && SetSeen(roleId, goodsId);
    };
    if (!install(bodyGoods, -1)) return Created::Failed;
    for (const MountedPart& part : tables.FirstCarParts()) {
      const int goods = take(part.kind, part.componentId);
      if (goods == 0 || !install(goods, part.holeId) ||
          !FillHole(roleId, *carId, {part.kind, part.holeId, goods, 0})) {
        return Created::Failed;
      }
    }
    // Must follow AddCar, since the update only takes effect for a car that exists and belongs to
    // the role.
    if (!SetBattleCar(roleId, *carId)) return Created::Failed;
  }

  // The starting chests and crowns (see StartingKit).
  const int states[] = {kLocked, kUnlocking, kUnlocked};
  std::vector<int> chestIds;
  // Stops at three because states has three entries: slot 1 gets a locked chest, slot 2 an
  // unlocking one, slot 3 an unlocked one.
  for (std::size_t i = 0; i < kit.chestTemplates.size() && i < 3; ++i) {
    ChestRecord chest;
    chest.templateId = kit.chestTemplates[i];
    chest.state = states[i];
    chest.position = static_cast<int>(i) + 1;
    if (chest.state == kUnlocking) {
      const ChestTemplate* row = tables.Chest(chest.templateId);
      // Seconds to milliseconds in 64 bits: nowMs 1000000 with 60 seconds gives 1060000. A
      // template without a row gives nowMs itself, which StateAt already counts as unlocked.
      chest.openingMs = nowMs + 1000LL * (row ? row->unlockSeconds : 0);
    }
    const std::optional<int> id = AddChest(roleId, chest);
    if (!id) return Created::Failed;
    chestIds.push_back(*id);
  }
  for (std::size_t i = 0; i < kit.crownTemplates.size(); ++i) {
    const std::optional<int> crown = AddCrown(roleId, kit.crownTemplates[i]);
    if (!crown) return Created::Failed;
    // The first crown goes onto the third, unlocked chest, and the size check guards chestIds[2].
    // With fewer chests, and for the later crowns, the crown is owned but not placed.
    if (i == 0 && chestIds.size() == 3) {
      Statement wear(*statements, "UPDATE chests SET crown_id = ?1 WHERE chest_id = ?2 AND role_id = ?3");
      wear.Bind(1, *crown).Bind(2, chestIds[2]).Bind(3, roleId);
      if (!wear.RunOne()) return Created::Failed;
    }
  }
  return tx.Commit() ? Created::Yes : Created::Failed;
}

// The column order in the SELECT must match the indexes read below.
std::optional<RoleRecord> PlayerStore::Role(int roleId) {
  Statement q(*statements,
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

// Writes totals, not differences. A caller that reads, adds and writes back needs one Transaction
// around both steps, or a change made in between is overwritten.
bool PlayerStore::SetMoney(int roleId, int gold, int diamond) {
  Statement up(*statements, "UPDATE roles SET gold = ?1, diamond = ?2 WHERE role_id = ?3");
  up.Bind(1, gold).Bind(2, diamond).Bind(3, roleId);
  return up.RunOne();
}

// The EXISTS clause leaves the row unchanged when the car belongs to another role or does not
// exist, so this cannot set 0 for no car either.
bool PlayerStore::SetBattleCar(int roleId, int carId) {
  Statement up(*statements,
               "UPDATE roles SET battle_car_id = ?1 WHERE role_id = ?2 AND EXISTS(SELECT 1 FROM cars WHERE "
               "car_instance_id = ?1 AND role_id = ?2)");
  up.Bind(1, carId).Bind(2, roleId);
  return up.RunOne();
}

}  // namespace server
