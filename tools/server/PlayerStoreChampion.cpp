// The player store's guide records and tournament: the guide's step and chest gift, the
// roles' degrees, their rooms with their members, their standings at each degree, and the
// outcome of a finished room until it has been shown.
#include "PlayerStore.h"
#include "StoreStatement.h"

namespace server {

bool PlayerStore::SetBeginner(int roleId, int beginner) {
  Statement up(*statements, "UPDATE roles SET beginner = ?1 WHERE role_id = ?2");
  up.Bind(1, beginner).Bind(2, roleId);
  return up.RunOne();
}

// A failed read also answers false, so the check and the gift belong in one Transaction, where
// Commit then refuses to keep the gift.
bool PlayerStore::GuideChestGiven(int roleId) {
  Statement q(*statements, "SELECT 1 FROM guide_gifts WHERE role_id = ?1");
  q.Bind(1, roleId);
  return q.Row();
}

bool PlayerStore::SetGuideChestGiven(int roleId, int chestTemplate, std::int64_t nowMs) {
  // A plain insert without a conflict clause: role_id is the primary key, so a second gift to the
  // same role fails instead of replacing the first.
  Statement insert(*statements, "INSERT INTO guide_gifts(role_id, chest_template, given_ms) VALUES(?1, ?2, ?3)");
  insert.Bind(1, roleId).Bind(2, chestTemplate).Bind(3, nowMs);
  return insert.Run();
}

std::optional<ChampionRecord> PlayerStore::Champion(int roleId) {
  Statement q(*statements,
              "SELECT degree, room_id, tag_run, run_badges, run_streak, defences, told_defences, run_beaten FROM "
              "champion_roles WHERE role_id = ?1");
  q.Bind(1, roleId);
  if (!q.Row()) return std::nullopt;
  // Filled by position, so the SELECT list must keep the field order of ChampionRecord. The same
  // holds for the other records built in braces here.
  return ChampionRecord{q.Int(0), q.Int(1), q.Int(2) != 0, q.Int(3), q.Int(4), q.Int(5), q.Int(6), SplitInts(q.Text(7))};
}

// Replaces the whole record. Start from what Champion returned and change that: a freshly made
// ChampionRecord would reset fields such as defences to 0.
bool PlayerStore::SetChampion(int roleId, const ChampionRecord& record) {
  Statement up(*statements,
               "INSERT INTO champion_roles(role_id, degree, room_id, tag_run, run_badges, run_streak, defences, "
               "told_defences, run_beaten) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT(role_id) DO UPDATE "
               "SET degree = excluded.degree, room_id = excluded.room_id, tag_run = excluded.tag_run, "
               "run_badges = excluded.run_badges, run_streak = excluded.run_streak, defences = excluded.defences, "
               "told_defences = excluded.told_defences, run_beaten = excluded.run_beaten");
  up.Bind(1, roleId).Bind(2, record.degree).Bind(3, record.roomId).Bind(4, record.tagRun ? 1 : 0);
  up.Bind(5, record.runBadges).Bind(6, record.runStreak).Bind(7, record.defences).Bind(8, record.toldDefences);
  up.Bind(9, JoinInts(record.runBeaten));
  return up.RunOne();
}

// Uses neither roomId nor finished of the record: the id is assigned by the database and returned,
// and a new room starts unfinished by the column default. The room must exist before AddMember,
// whose rows refer to it.
std::optional<int> PlayerStore::AddRoom(const RoomRecord& room) {
  Statement insert(*statements, "INSERT INTO champion_rooms(role_id, degree, start_ms, end_ms) VALUES(?1, ?2, ?3, ?4)");
  insert.Bind(1, room.roleId).Bind(2, room.degree).Bind(3, room.startMs).Bind(4, room.endMs);
  return Inserted(insert.Run());
}

// Finished rooms are returned as well, so callers look at the finished flag. A room of another
// role gives none.
std::optional<RoomRecord> PlayerStore::Room(int roleId, int roomId) {
  Statement q(*statements,
              "SELECT room_id, role_id, degree, start_ms, end_ms, finished FROM champion_rooms WHERE room_id = ?1 AND "
              "role_id = ?2");
  q.Bind(1, roomId).Bind(2, roleId);
  if (!q.Row()) return std::nullopt;
  return RoomRecord{q.Int(0), q.Int(1), q.Int(2), q.Int64(3), q.Int64(4), q.Int(5) != 0};
}

// Changes only the room's row; the role's own record still names the room until SetChampion writes
// another value.
bool PlayerStore::FinishRoom(int roleId, int roomId) {
  Statement up(*statements, "UPDATE champion_rooms SET finished = 1 WHERE room_id = ?1 AND role_id = ?2");
  up.Bind(1, roomId).Bind(2, roleId);
  return up.RunOne();
}

bool PlayerStore::AddMember(int roomId, const MemberRecord& member) {
  // The primary key (room_id, slot) makes a second member in the same slot fail rather than
  // replace the first.
  Statement insert(*statements,
                   "INSERT INTO champion_members(room_id, slot, member_id, car_id, name, badges, beaten, defences, "
                   "promotion_told) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  insert.Bind(1, roomId).Bind(2, member.slot).Bind(3, member.memberId).Bind(4, member.carId).Bind(5, member.name);
  insert.Bind(6, member.badges).Bind(7, JoinInts(member.beaten)).Bind(8, member.defences);
  insert.Bind(9, member.promotionTold ? 1 : 0);
  return insert.Run();
}

// An empty list means a room without members, or a failed read.
std::vector<MemberRecord> PlayerStore::Members(int roomId) {
  Statement q(*statements,
              "SELECT slot, member_id, car_id, name, badges, beaten, defences, promotion_told FROM champion_members "
              "WHERE room_id = ?1 ORDER BY slot");
  q.Bind(1, roomId);
  std::vector<MemberRecord> members;
  while (q.Row()) {
    members.push_back(
        {q.Int(0), q.Int(1), q.Int(2), q.Text(3), q.Int(4), SplitInts(q.Text(5)), q.Int(6), q.Int(7) != 0});
  }
  return members;
}

// Finds the row by slot and writes only the values that change during a room. Changes to memberId,
// carId or name in the record are not stored; those stay as AddMember wrote them.
bool PlayerStore::UpdateMember(int roomId, const MemberRecord& member) {
  Statement up(*statements,
               "UPDATE champion_members SET badges = ?1, beaten = ?2, defences = ?3, promotion_told = ?4 WHERE "
               "room_id = ?5 AND slot = ?6");
  up.Bind(1, member.badges).Bind(2, JoinInts(member.beaten)).Bind(3, member.defences);
  up.Bind(4, member.promotionTold ? 1 : 0).Bind(5, roomId).Bind(6, member.slot);
  return up.RunOne();
}

// A degree without a finished room is absent from the map, which differs from standing 0 (went
// up). Look degrees up with find: operator[] would insert a 0 and read as a promotion.
std::map<int, int> PlayerStore::Standings(int roleId) {
  Statement q(*statements, "SELECT degree, standing FROM champion_standings WHERE role_id = ?1");
  q.Bind(1, roleId);
  std::map<int, int> standings;
  while (q.Row()) standings[q.Int(0)] = q.Int(1);
  return standings;
}

// One row per role and degree, so a later room at the same degree overwrites the earlier standing.
bool PlayerStore::SetStanding(int roleId, int degree, int standing) {
  Statement up(*statements,
               "INSERT INTO champion_standings(role_id, degree, standing) VALUES(?1, ?2, ?3) ON CONFLICT(role_id, "
               "degree) DO UPDATE SET standing = excluded.standing");
  up.Bind(1, roleId).Bind(2, degree).Bind(3, standing);
  return up.RunOne();
}

std::optional<RoomOutcome> PlayerStore::PendingOutcome(int roleId) {
  Statement q(*statements, "SELECT degree, rank, promoted, rewards FROM champion_outcomes WHERE role_id = ?1");
  q.Bind(1, roleId);
  if (!q.Row()) return std::nullopt;
  RoomOutcome outcome{q.Int(0), q.Int(1), q.Int(2) != 0, {}};
  // Stored as type, id, count triples; an incomplete end (a hand-edited row) is dropped.
  const std::vector<int> numbers = SplitInts(q.Text(3));
  // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
  // wrapping round. With 7 numbers, triples start at 0 and 3; at 6 the test 8 < 7 fails and the
  // last number is dropped.
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) {
    // The final 1 only fills the weight, which is not stored.
    outcome.rewards.push_back({numbers[i], numbers[i + 1], numbers[i + 2], 1});
  }
  return outcome;
}

bool PlayerStore::SetPendingOutcome(int roleId, const RoomOutcome& outcome) {
  std::vector<int> numbers;
  // Flattens in the order PendingOutcome reads: rewards (101, 0, 50) and (2, 14, 1) become 101, 0,
  // 50, 2, 14, 1.
  for (const DropEntry& item : outcome.rewards) numbers.insert(numbers.end(), {item.itemType, item.id, item.count});
  // A role has one outcome row, so a newer outcome replaces one that has not been shown yet.
  Statement up(*statements,
               "INSERT INTO champion_outcomes(role_id, degree, rank, promoted, rewards) VALUES(?1, ?2, ?3, ?4, ?5) "
               "ON CONFLICT(role_id) DO UPDATE SET degree = excluded.degree, rank = excluded.rank, "
               "promoted = excluded.promoted, rewards = excluded.rewards");
  up.Bind(1, roleId).Bind(2, outcome.degree).Bind(3, outcome.rank).Bind(4, outcome.promoted ? 1 : 0);
  up.Bind(5, JoinInts(numbers));
  return up.RunOne();
}

// Deleting when nothing is pending matches no row, which is no SQL error, so the call can be
// repeated.
bool PlayerStore::ClearPendingOutcome(int roleId) {
  Statement del(*statements, "DELETE FROM champion_outcomes WHERE role_id = ?1");
  del.Bind(1, roleId);
  return del.Run();
}

}  // namespace server
