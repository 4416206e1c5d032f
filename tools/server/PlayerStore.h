#pragma once
// The server's players in SQLite: roles with their money, goods, cars, chests and crowns,
// their fights, the guide's gift and the tournament.
// Every value from a request reaches SQL as a bound parameter, and every statement that
// reads or changes a role's things names the role, so one account never reaches another's.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TableSources.h"

struct sqlite3;

namespace server {

class StatementCache;

// Part kinds, as goods types and hole kinds.
constexpr int kBody = 1, kWeapon = 2, kAssist = 3, kWheel = 4;
// Gold as an item type of rewards.
constexpr int kGoldType = 101;
// Chest states as the wire has them.
constexpr int kLocked = 1, kUnlocking = 2, kUnlocked = 3;

struct RoleRecord {
  int roleId = 0;
  std::string accountId, roleName;
  int sex = 0, level = 1, exp = 0, diamond = 0, gold = 0, beginner = 0, battleCarId = 0;
};

// One goods entry. A part that sits in no car has installCarId and installHoleId -1; a body
// sits in its car with hole -1.
struct GoodsRecord {
  int id = 0, goodsType = 0, goodsId = 0, goodsNum = 0;
  std::int64_t validTime = 0;
  int installCarId = -1, installHoleId = -1, newState = 0;
  std::int64_t createTime = 0;
  BodyHoles holes;  // bodies only
  bool Installed() const { return installCarId > 0; }
};

struct CarHole {
  int kind = 0, holeId = 0, goodsInstanceId = 0, angle = 0;
};

struct CarRecord {
  int carInstanceId = 0;
  std::string name;
  int grid = 0, bodyGoodsId = 0;  // 0: no body
  std::vector<CarHole> filled;    // only holes that hold a part
  const CarHole* Filled(int kind, int holeId) const {
    for (const CarHole& hole : filled) {
      if (hole.kind == kind && hole.holeId == holeId) return &hole;
    }
    return nullptr;
  }
};

struct ChestRecord {
  int chestId = 0, templateId = 0, state = kLocked;
  std::int64_t openingMs = 0;  // server time at which an unlocking ends
  int crownId = -1;            // the crown on it, -1 for none
  int position = 0;            // slot 1 to 4
  /// The state at server time nowMs: an unlocking whose end has come is unlocked.
  int StateAt(std::int64_t nowMs) const { return state == kUnlocking && openingMs <= nowMs ? kUnlocked : state; }
};

struct CrownRecord {
  int crownId = 0, templateId = 0;
  int position = 0;  // the slot of the chest wearing it; 0 when it is not placed
};

// A fight the server announced (1401): open until its result is reported.
struct BattleRecord {
  std::int64_t battleId = 0;
  int battleType = 0;
  int opponentRole = 0, opponentCar = 0;  // 0: a starter car
  int winState = -1;                      // -1 while open
  int roomId = 0;                         // a tournament fight's room
};

// A role's quick-match count: wins in all and wins in a row.
struct MatchRecord {
  int totalWins = 0, winStreak = 0;
};

// A car that can stand against a player: a role's battle car with a body.
struct BattleCarRef {
  int roleId = 0, carId = 0;
};

// A role's place in the tournament: its degree, its open room (0: none), whether a tag
// match runs, the badges it has brought so far, its wins in a row and the members it has
// beaten in it, the defences of its battle car over all rooms and those of the open room
// already told.
struct ChampionRecord {
  int degree = 0;
  int roomId = 0;
  bool tagRun = false;
  int runBadges = 0;
  int runStreak = 0;
  int defences = 0;
  int toldDefences = 0;
  std::vector<int> runBeaten = {};
};

// A tournament room of one role. Times are server milliseconds.
struct RoomRecord {
  int roomId = 0, roleId = 0, degree = 0;
  std::int64_t startMs = 0, endMs = 0;
  bool finished = false;
};

// A member of a room: the owner, another role (its battle car when the room was made) or a
// robot (negative ids, no car).
struct MemberRecord {
  int slot = 0, memberId = 0, carId = 0;
  std::string name;
  int badges = 0;
  std::vector<int> beaten;  // member ids this member has beaten in the room
  int defences = 0;         // the owner's entry: fights against its car that others lost
  bool promotionTold = false;  // another role's entry: its promotion was told to the owner
};

// The outcome of a role's finished room, kept until the tournament screen has been told.
struct RoomOutcome {
  int degree = 0, rank = 0;
  bool promoted = false;
  std::vector<DropEntry> rewards;  // weights unused
};

class PlayerStore {
 public:
  /// Opens (creating when needed, upgrading an older schema) the database at path; none,
  /// logged, on failure.
  static std::unique_ptr<PlayerStore> Open(const std::string& path);
  ~PlayerStore();

  /// Whether a statement failed (logged) since the last ClearFailed(): a read that met a
  /// failure gave no row, so what a request concluded from it may be wrong.
  bool Failed() const;
  void ClearFailed();

  /// One write transaction (BEGIN IMMEDIATE): what is read inside it stays true until it
  /// ends; rolled back unless committed.
  class Transaction {
   public:
    explicit Transaction(PlayerStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Open() const { return open; }
    /// False (rolled back) when the commit fails (logged) or a statement failed since the
    /// store's last ClearFailed(): nothing built on a failed read is kept.
    bool Commit();

   private:
    /// Rolls back what the database still holds open: a failed COMMIT or statement may
    /// have ended the transaction already, and a ROLLBACK then would log a second, false
    /// failure.
    void RollBack();
    PlayerStore& store;
    bool open;
  };

  /// The role of an account, if it has one.
  std::optional<int> RoleOfAccount(const std::string& accountId);

  enum class Created { Yes, AlreadyHasRole, NameTaken, Failed };
  /// Creates the account's role with the starting kit, its first car, its chests and crowns.
  Created CreateRole(const std::string& accountId, const std::string& roleName, const TableSources& tables,
                     std::int64_t nowMs, int& roleId);

  std::optional<RoleRecord> Role(int roleId);
  bool SetMoney(int roleId, int gold, int diamond);
  bool SetBattleCar(int roleId, int carId);

  std::vector<GoodsRecord> Goods(int roleId);
  std::optional<GoodsRecord> GoodsOf(int roleId, int goodsId);
  /// A new goods entry of one piece; its id, or none on failure.
  std::optional<int> AddGoods(int roleId, int goodsType, int templateId, const BodyHoles& holes, int newState,
                              std::int64_t nowMs);
  /// Where the entry sits: a car and hole, or -1 and -1.
  bool SetInstall(int roleId, int goodsId, int carId, int holeId);
  bool SetSeen(int roleId, int goodsId);
  bool SetGoodsNum(int roleId, int goodsId, int goodsNum);
  bool DeleteGoods(int roleId, int goodsId);

  std::vector<CarRecord> Cars(int roleId);
  std::optional<CarRecord> Car(int roleId, int carId);
  std::optional<int> AddCar(int roleId, const std::string& name, int grid, int bodyGoodsId);
  bool RenameCar(int roleId, int carId, const std::string& name);
  bool SetCarBody(int roleId, int carId, int bodyGoodsId);
  /// Puts a part into a hole of the role's car (replacing what the hole held).
  bool FillHole(int roleId, int carId, const CarHole& hole);
  bool EmptyHole(int roleId, int carId, int kind, int holeId);

  std::vector<ChestRecord> Chests(int roleId);
  std::optional<int> AddChest(int roleId, const ChestRecord& chest);
  /// Writes the state, end time and crown of the role's chest.
  bool UpdateChest(int roleId, const ChestRecord& chest);
  bool DeleteChest(int roleId, int chestId);
  std::vector<CrownRecord> Crowns(int roleId);
  std::optional<int> AddCrown(int roleId, int templateId);
  /// Removes the crown and takes it off any chest of the role.
  bool DeleteCrown(int roleId, int crownId);

  /// Opens a fight of the role; the role's fights still open are closed unreported, so only
  /// the newest can be reported. Its id, or none on failure.
  std::optional<std::int64_t> AddBattle(int roleId, const BattleRecord& battle);
  /// The role's open fight of that id, if there is one.
  std::optional<BattleRecord> OpenBattle(int roleId, std::int64_t battleId);
  bool EndBattle(int roleId, std::int64_t battleId, int winState);
  MatchRecord Matches(int roleId);
  bool SetMatches(int roleId, const MatchRecord& record);
  /// Closes the role's open fights of the type as lost; how many there were.
  std::optional<int> GiveUpBattles(int roleId, int battleType);
  /// The battle cars (with a body) of every role but the one given, by role.
  std::vector<BattleCarRef> BattleCarsBesides(int roleId);
  /// The lowest and highest role id; none without roles. Two reads of the primary key.
  std::optional<std::pair<int, int>> RoleIdRange();
  /// The battle car (with a body) of one role, read by its keys; none without one.
  std::optional<BattleCarRef> BattleCarOf(int roleId);
  /// The same, of the roles at a tournament degree (a role that never joined one stands at
  /// firstDegree).
  std::vector<BattleCarRef> BattleCarsAtDegree(int roleId, int degree, int firstDegree);

  // The guide's chest gift: given at most once per role.
  bool GuideChestGiven(int roleId);
  bool SetGuideChestGiven(int roleId, int chestTemplate, std::int64_t nowMs);
  bool SetBeginner(int roleId, int beginner);

  /// The role's tournament record; none when it has never had one.
  std::optional<ChampionRecord> Champion(int roleId);
  bool SetChampion(int roleId, const ChampionRecord& record);
  std::optional<int> AddRoom(const RoomRecord& room);
  std::optional<RoomRecord> Room(int roleId, int roomId);
  bool FinishRoom(int roleId, int roomId);
  bool AddMember(int roomId, const MemberRecord& member);
  /// The members of a room by slot.
  std::vector<MemberRecord> Members(int roomId);
  bool UpdateMember(int roomId, const MemberRecord& member);
  /// The role's standing at each degree it has finished a room at: the rank of its last room
  /// there, 0 when it went up from there, -1 when it went down.
  std::map<int, int> Standings(int roleId);
  bool SetStanding(int roleId, int degree, int standing);
  std::optional<RoomOutcome> PendingOutcome(int roleId);
  bool SetPendingOutcome(int roleId, const RoomOutcome& outcome);
  bool ClearPendingOutcome(int roleId);

 private:
  explicit PlayerStore(sqlite3* db);
  bool Exec(const char* sql);
  bool Upgrade();
  std::optional<int> Inserted(bool ran);
  sqlite3* db;
  std::unique_ptr<StatementCache> statements;  // finalised before db closes
};

}  // namespace server
