// The player store's chests and crowns. A crown is placed exactly when a chest of its role
// wears it, so the two can never disagree.
#include "PlayerStore.h"
#include "StoreStatement.h"

namespace server {

// Keeps chests and crowns in two tables, with the role id in each query, so another role's chest
// or crown id matches no row. A chest's crown_id is the sole link between the two: Crowns derives
// a crown's place by joining on it, and DeleteCrown clears it before the crown's own row goes.
// Rows are read by column index, so a SELECT's column order must follow the fields of its record.
std::vector<ChestRecord> PlayerStore::Chests(int roleId) {
  Statement q(*statements,
              "SELECT chest_id, template_id, state, opening_ms, crown_id, position FROM chests WHERE role_id = ?1 "
              "ORDER BY position");
  q.Bind(1, roleId);
  std::vector<ChestRecord> chests;
  while (q.Row()) chests.push_back({q.Int(0), q.Int(1), q.Int(2), q.Int64(3), q.Int(4), q.Int(5)});
  return chests;
}

std::optional<int> PlayerStore::AddChest(int roleId, const ChestRecord& chest) {
  Statement insert(*statements,
                   "INSERT INTO chests(role_id, template_id, state, opening_ms, crown_id, position) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  insert.Bind(1, roleId).Bind(2, chest.templateId).Bind(3, chest.state).Bind(4, chest.openingMs);
  insert.Bind(5, chest.crownId).Bind(6, chest.position);
  return Inserted(insert.Run());
}

bool PlayerStore::UpdateChest(int roleId, const ChestRecord& chest) {
  // Template and position in the record are ignored here, so moving a chest through this call has
  // no effect.
  Statement up(*statements,
               "UPDATE chests SET state = ?1, opening_ms = ?2, crown_id = ?3 WHERE chest_id = ?4 AND role_id = ?5");
  up.Bind(1, chest.state).Bind(2, chest.openingMs).Bind(3, chest.crownId).Bind(4, chest.chestId).Bind(5, roleId);
  return up.RunOne();
}

bool PlayerStore::DeleteChest(int roleId, int chestId) {
  Statement del(*statements, "DELETE FROM chests WHERE chest_id = ?1 AND role_id = ?2");
  del.Bind(1, chestId).Bind(2, roleId);
  return del.RunOne();
}

std::vector<CrownRecord> PlayerStore::Crowns(int roleId) {
  // The LEFT JOIN keeps a crown that no chest wears, and COALESCE turns its missing position into
  // 0. A crown worn by the chest at position 3 reads as 3.
  Statement q(*statements,
              "SELECT crowns.crown_id, crowns.template_id, COALESCE(chests.position, 0) FROM crowns LEFT JOIN chests "
              "ON chests.crown_id = crowns.crown_id AND chests.role_id = crowns.role_id WHERE crowns.role_id = ?1 "
              "ORDER BY crowns.crown_id");
  q.Bind(1, roleId);
  std::vector<CrownRecord> crowns;
  while (q.Row()) crowns.push_back({q.Int(0), q.Int(1), q.Int(2)});
  return crowns;
}

std::optional<int> PlayerStore::AddCrown(int roleId, int templateId) {
  Statement insert(*statements, "INSERT INTO crowns(role_id, template_id) VALUES(?1, ?2)");
  insert.Bind(1, roleId).Bind(2, templateId);
  return Inserted(insert.Run());
}

bool PlayerStore::DeleteCrown(int roleId, int crownId) {
  Statement off(*statements, "UPDATE chests SET crown_id = -1 WHERE crown_id = ?1 AND role_id = ?2");
  off.Bind(1, crownId).Bind(2, roleId);
  Statement del(*statements, "DELETE FROM crowns WHERE crown_id = ?1 AND role_id = ?2");
  del.Bind(1, crownId).Bind(2, roleId);
  // The update goes through Run because a crown that no chest wears is a normal case; a failed
  // update skips the delete.
  return off.Run() && del.RunOne();
}

}  // namespace server
