// The player store's fights and quick-match counts.
#include "PlayerStore.h"
#include "StoreStatement.h"

namespace server {

namespace {
// Distinct from -1 (open) and from the 0 that GiveUpBattles writes, so such fights are not counted
// there as given up.
constexpr int kUnreported = -2;  // a fight left open when the role started another
}

// The closing update must run before the insert, or it would close the new fight too. The two are
// separate statements: without a surrounding Transaction, a failed insert leaves the older fights
// closed.
std::optional<std::int64_t> PlayerStore::AddBattle(int roleId, const BattleRecord& battle) {
  Statement close(*statements, "UPDATE battles SET win_state = ?1 WHERE role_id = ?2 AND win_state = -1");
  close.Bind(1, kUnreported).Bind(2, roleId);
  if (!close.Run()) return std::nullopt;
  // win_state is left out so that the column default of -1 marks the fight as open.
  Statement insert(*statements,
                   "INSERT INTO battles(role_id, battle_type, opponent_role, opponent_car, room_id) "
                   "VALUES(?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, roleId).Bind(2, battle.battleType).Bind(3, battle.opponentRole).Bind(4, battle.opponentCar);
  insert.Bind(5, battle.roomId);
  if (!insert.Run()) return std::nullopt;
  return sqlite3_last_insert_rowid(db);
}

// A fight that was reported, given up or replaced by a newer one is not found, just like one of
// another role.
std::optional<BattleRecord> PlayerStore::OpenBattle(int roleId, std::int64_t battleId) {
  Statement q(*statements,
              "SELECT battle_id, battle_type, opponent_role, opponent_car, win_state, room_id FROM battles WHERE "
              "battle_id = ?1 AND role_id = ?2 AND win_state = -1");
  q.Bind(1, battleId).Bind(2, roleId);
  if (!q.Row()) return std::nullopt;
  return BattleRecord{q.Int64(0), q.Int(1), q.Int(2), q.Int(3), q.Int(4), q.Int(5)};
}

// The win_state = -1 condition makes the first result final: a second report of the same fight
// matches no row.
bool PlayerStore::EndBattle(int roleId, std::int64_t battleId, int winState) {
  Statement up(*statements,
               "UPDATE battles SET win_state = ?1 WHERE battle_id = ?2 AND role_id = ?3 AND win_state = -1");
  up.Bind(1, winState).Bind(2, battleId).Bind(3, roleId);
  return up.RunOne();
}

// A role without a row has zero counts. A failed read gives the same zeros, so counts computed
// from it should be written back inside a Transaction, whose Commit then refuses them.
MatchRecord PlayerStore::Matches(int roleId) {
  Statement q(*statements, "SELECT total_wins, win_streak FROM match_records WHERE role_id = ?1");
  q.Bind(1, roleId);
  if (!q.Row()) return {};
  return {q.Int(0), q.Int(1)};
}

bool PlayerStore::SetMatches(int roleId, const MatchRecord& record) {
  // Insert or overwrite in one statement; excluded names the values that the insert tried to
  // write. Both counts are replaced, not added to.
  Statement up(*statements,
               "INSERT INTO match_records(role_id, total_wins, win_streak) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(role_id) DO UPDATE SET total_wins = excluded.total_wins, win_streak = excluded.win_streak");
  up.Bind(1, roleId).Bind(2, record.totalWins).Bind(3, record.winStreak);
  return up.RunOne();
}

std::optional<int> PlayerStore::GiveUpBattles(int roleId, int battleType) {
  Statement up(*statements,
               "UPDATE battles SET win_state = 0 WHERE role_id = ?1 AND battle_type = ?2 AND win_state = -1");
  up.Bind(1, roleId).Bind(2, battleType);
  if (!up.Run()) return std::nullopt;
  // Counts the rows of the connection's latest completed write, so no other statement may run
  // between the update and this call. A result of 0 means no open fight of the type; none means
  // the update failed.
  return sqlite3_changes(db);
}

namespace {

// The battle cars of roles, the body not yet asked for.
const std::string kBattleCars =
    "SELECT roles.role_id, cars.car_instance_id FROM roles JOIN cars ON cars.car_instance_id = "
    "roles.battle_car_id AND cars.role_id = roles.role_id ";

// Battle cars with a body of the roles other than ?1; with a degree, of the roles standing at
// ?2 (?3 for a role without a tournament record).
std::vector<BattleCarRef> BattleCars(StatementCache& statements, int roleId,
                                     std::optional<std::pair<int, int>> degree) {
  // The LEFT JOIN keeps roles that have no champion_roles row, and COALESCE gives them degree ?3.
  // With ?3 = 1, a role without a record is listed when ?2 is 1 and left out when it is 2.
  Statement q(statements,
              kBattleCars + (degree ? "LEFT JOIN champion_roles ON champion_roles.role_id = roles.role_id WHERE "
                                      "roles.role_id != ?1 AND cars.body_goods_id > 0 AND "
                                      "COALESCE(champion_roles.degree, ?3) = ?2 ORDER BY roles.role_id"
                                    : "WHERE roles.role_id != ?1 AND cars.body_goods_id > 0 ORDER BY roles.role_id"));
  q.Bind(1, roleId);
  // The text without a degree has no ?2 or ?3, so they are bound only for the other one.
  if (degree) q.Bind(2, degree->first).Bind(3, degree->second);
  std::vector<BattleCarRef> cars;
  while (q.Row()) cars.push_back({q.Int(0), q.Int(1)});
  return cars;
}

}  // namespace

std::vector<BattleCarRef> PlayerStore::BattleCarsBesides(int roleId) {
  return BattleCars(*statements, roleId, std::nullopt);
}

std::optional<std::pair<int, int>> PlayerStore::RoleIdRange() {
  // SQLite answers a lone MIN or MAX from one end of the key, whereas both in a single SELECT
  // would scan the table.
  Statement q(*statements, "SELECT (SELECT MIN(role_id) FROM roles), (SELECT MAX(role_id) FROM roles)");
  // Over an empty table MAX is NULL, which reads as 0; real ids start at 1.
  if (!q.Row() || q.Int(1) == 0) return std::nullopt;
  return std::make_pair(q.Int(0), q.Int(1));
}

std::optional<BattleCarRef> PlayerStore::BattleCarOf(int roleId) {
  // A role whose battle_car_id is still 0 joins no car and so gives no row.
  Statement q(*statements, kBattleCars + "WHERE roles.role_id = ?1 AND cars.body_goods_id > 0");
  q.Bind(1, roleId);
  if (!q.Row()) return std::nullopt;
  return BattleCarRef{q.Int(0), q.Int(1)};
}

std::vector<BattleCarRef> PlayerStore::BattleCarsAtDegree(int roleId, int degree, int firstDegree) {
  return BattleCars(*statements, roleId, std::make_pair(degree, firstDegree));
}

}  // namespace server
