// The tournament: the player's state (1404), joining a room (1405), a room's present state
// (1411), a tag match's start (1406), a fight's result (1409) and a give-up (1410).
//
// Our rules:
// - Every role starts at the first degree of Champion_Degree.
// - Joining makes a room of the degree's layout (teamEdge n places) for the role: other roles
//   at that degree with a battle car, then robots named from ConstantCarName on the starter
//   car, the role itself in the last place; everyone starts with the degree's badgeInit
//   badges. The room lasts the degree's matchTime seconds.
// - A won fight against a member not beaten before in the room brings one badge; the members
//   are ranked by badges (ties by place).
// - Direct promotion: promotionCurNeedWinCount wins in a row within one tag match (0: never)
//   end the room at once as a first-echelon place; the 2409 of that win carries the room's
//   end, so the client stops the chain. Only a win over a member not yet beaten in the tag
//   match counts; another over the same member neither counts nor breaks the row.
// - Defence: a fight another role reports lost against a member that is a role is a successful
//   defence of that role's car. It counts towards the role's total (sumDefSussTimes) and, while
//   the role's own room is open, in its entry there (defSussTimes), at most defenseLimit times
//   a room (0: no limit).
// - News of an open room, told once by a 2404 that carries the room (OPEN_VIEW_INFO roomState
//   1): the names of the other roles of the room that have gone up past the room's degree since
//   the last news (levelupNames), and the room's defences when there are new ones; each new
//   defence gives the degree's defenseReward drop.
// - When the room's time is over, the role's rank gives its echelon (teamEdge a, b); the
//   echelon's teamReward drops are given; echelon 1 leads up to nextDegree, the last echelon
//   (a rank past b) down to the degree before in table order (none below the first), echelon 2
//   stays. The outcome is told once, in the next 2404, as one page (levelUpdateState 1 when it
//   went up).
// - Standings (degreeInfos): the degree of the open room sends the rank in it; a degree with a
//   finished room sends the rank of the last one there, 0 when the role went up from it, -1
//   when it went down; a degree never played sends nothing.
#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "BattleProto.pb.h"
#include "ErrorCodes.h"
#include "RoleGoodsProto.pb.h"
#include "ServerLog.h"
#include "SessionRequests.h"

namespace server {
namespace {

constexpr int kChampionBattle = 2;
constexpr int kSingleMatch = 1, kTagMatch = 2;
constexpr int kRoomOpen = 1, kRoomEnded = 2;
constexpr int kRobotType = 1;
constexpr int kSingleResultPage = 2;  // an OPEN_VIEW_INFO roomState other than 1: one page

std::string Text(long long value) { return std::to_string(value); }

// A wire field of milliseconds: never below 0 nor past what an int32 holds.
int Milliseconds(std::int64_t ms) {
  return static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

// The members in rank order: more badges first, then by place.
std::vector<MemberRecord> Ranked(std::vector<MemberRecord> members) {
  std::stable_sort(members.begin(), members.end(), [](const MemberRecord& a, const MemberRecord& b) {
    return a.badges != b.badges ? a.badges > b.badges : a.slot < b.slot;
  });
  return members;
}

MemberRecord* Find(std::vector<MemberRecord>& members, int memberId) {
  for (MemberRecord& m : members) {
    if (m.memberId == memberId) return &m;
  }
  return nullptr;
}

void FillReward(const DropEntry& item, msg::CHAMPION_REWARD_ITEM& out) {
  out.set_rewardtype(item.itemType);
  out.set_goodsid(item.itemType == kGoldType ? 0 : item.id);
  out.set_rewardnum(item.count);
}

}  // namespace

TargetCar SessionRequests::MemberCar(const MemberRecord& member) {
  if (member.memberId == roleId) {
    const std::optional<RoleRecord> role = store.Role(roleId);
    if (role) {
      if (std::optional<TargetCar> own = StoredCar({roleId, role->battleCarId})) return *own;
    }
  } else if (member.memberId > 0) {
    if (std::optional<TargetCar> car = StoredCar({member.memberId, member.carId})) return *car;
    LogInfo(name + ": the car of room member " + Text(member.memberId) + " is gone; it fights with a starter car");
  }
  TargetCar car = StarterCar(member.name);
  car.roleId = member.memberId;
  return car;
}

void SessionRequests::FillMember(const MemberRecord& member, msg::ROLE_CHAMPION_BATTLE_DATA& out) {
  const TargetCar car = MemberCar(member);
  out.set_roleid(member.memberId);
  out.set_roletype(member.memberId < 0 ? kRobotType : 0);
  out.set_rolename(member.name);
  out.set_carname(car.carName);
  out.set_badgecount(member.badges);
  out.set_tagmatchwintimes(static_cast<int>(member.beaten.size()));
  out.set_defsusstimes(member.defences);
  if (member.memberId > 0) {
    if (const std::optional<ChampionRecord> record = store.Champion(member.memberId)) {
      out.set_sumdefsusstimes(record->defences);
    }
  }
  for (int beaten : member.beaten) out.add_wintargetids(beaten);
  FillTargetCar(car, *out.mutable_targetcarinfo());
}

void SessionRequests::FillRoom(const RoomRecord& room, const std::vector<MemberRecord>& members,
                               msg::CHAMPION_ROOM_INFO& out) {
  const std::int64_t left = room.endMs - context.NowMs();
  out.set_roomid(room.roomId);
  out.set_currdegree(room.degree);
  out.set_roomstate(room.finished || left <= 0 ? kRoomEnded : kRoomOpen);
  out.set_matchsurplustime(Milliseconds(left));
  out.set_endsurplustime(Milliseconds(left));
  for (const MemberRecord& member : Ranked(members)) FillMember(member, *out.add_championbattledatas());
}

Outcome SessionRequests::ChampionNow(ChampionRecord& record, Settled& settled) {
  const std::optional<ChampionRecord> stored = store.Champion(roleId);
  if (!stored) {
    record = ChampionRecord{tables.FirstDegree(), 0, false, 0};
    return store.SetChampion(roleId, record) ? Outcome() : WriteFailed();
  }
  record = *stored;
  if (record.roomId == 0) return std::nullopt;
  const std::optional<RoomRecord> room = store.Room(roleId, record.roomId);
  if (room && !room->finished && room->endMs > context.NowMs()) return std::nullopt;
  if (room && !room->finished) {
    if (Outcome failed = SettleRoom(record, *room, false, settled)) return failed;
  }
  LeaveRoom(record);
  return store.SetChampion(roleId, record) ? Outcome() : WriteFailed();
}

void SessionRequests::LeaveRoom(ChampionRecord& record) {
  record.roomId = 0;
  record.tagRun = false;
  record.runBadges = 0;
  record.runStreak = 0;
  record.runBeaten.clear();
  record.toldDefences = 0;
}

Outcome SessionRequests::SettleRoom(ChampionRecord& record, const RoomRecord& room, bool direct, Settled& settled) {
  RoomOutcome outcome;
  outcome.degree = record.degree;
  const std::vector<MemberRecord> ranked = Ranked(store.Members(room.roomId));
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    if (ranked[i].memberId == roleId) outcome.rank = static_cast<int>(i) + 1;
  }
  const DegreeRow* degree = tables.Degree(room.degree);
  int standing = outcome.rank;
  if (degree && outcome.rank > 0) {
    const std::size_t echelon =
        direct || outcome.rank <= degree->echelon1 ? 0 : outcome.rank <= degree->echelon2 ? 1 : 2;
    if (echelon < degree->rewardDrops.size()) {
      for (int drop : degree->rewardDrops[echelon]) {
        for (const DropEntry& item : tables.DropPreview(drop)) outcome.rewards.push_back(item);
      }
    }
    if (echelon == 0 && degree->nextDegree > 0 && tables.Degree(degree->nextDegree)) {
      record.degree = degree->nextDegree;
      outcome.promoted = true;
      standing = 0;
    } else if (echelon == 2 && tables.DegreeBelow(room.degree) > 0) {
      record.degree = tables.DegreeBelow(room.degree);
      standing = -1;
    }
  }
  if (Outcome failed = GiveItems(outcome.rewards, settled.changes)) return failed;
  settled.given.insert(settled.given.end(), outcome.rewards.begin(), outcome.rewards.end());
  if (!store.FinishRoom(roleId, room.roomId) || !store.SetPendingOutcome(roleId, outcome) ||
      !store.SetStanding(roleId, room.degree, standing)) {
    return WriteFailed();
  }
  LogInfo(name + ": role " + Text(roleId) + " ends room " + Text(room.roomId) + " ranked " + Text(outcome.rank) +
          (direct ? " by wins in a row" : "") +
          (outcome.promoted ? ", promoted to degree " + Text(record.degree)
           : standing == -1                                 ? ", demoted to degree " + Text(record.degree)
                                                            : std::string()));
  return std::nullopt;
}

Outcome SessionRequests::CountDefence(int defenderId) {
  std::optional<ChampionRecord> record = store.Champion(defenderId);
  if (!record) record = ChampionRecord{tables.FirstDegree(), 0, false, 0};
  ++record->defences;
  const std::optional<RoomRecord> room = record->roomId ? store.Room(defenderId, record->roomId) : std::nullopt;
  if (room && !room->finished && room->endMs > context.NowMs()) {
    std::vector<MemberRecord> members = store.Members(room->roomId);
    MemberRecord* own = Find(members, defenderId);
    const DegreeRow* degree = tables.Degree(room->degree);
    if (own && (!degree || degree->defenceLimit == 0 || own->defences < degree->defenceLimit)) {
      ++own->defences;
      if (!store.UpdateMember(room->roomId, *own)) return WriteFailed();
    }
  }
  return store.SetChampion(defenderId, *record) ? Outcome() : WriteFailed();
}

Outcome SessionRequests::TellRoomNews(ChampionRecord& record, const RoomRecord& room, msg::OPEN_VIEW_INFO& view,
                                      Settled& settled) {
  const std::vector<int>& order = tables.DegreeOrder();
  const auto above = [&order](int degree, int than) {
    const auto at = std::find(order.begin(), order.end(), degree), base = std::find(order.begin(), order.end(), than);
    return at != order.end() && base != order.end() && at > base;
  };
  std::vector<MemberRecord> members = store.Members(room.roomId);
  std::vector<std::string> promoted;
  for (MemberRecord& member : members) {
    if (member.memberId <= 0 || member.memberId == roleId || member.promotionTold) continue;
    const std::optional<ChampionRecord> other = store.Champion(member.memberId);
    if (!other || !above(other->degree, room.degree)) continue;
    member.promotionTold = true;
    if (!store.UpdateMember(room.roomId, member)) return WriteFailed();
    promoted.push_back(member.name);
  }
  const MemberRecord* own = Find(members, roleId);
  const int newDefences = own ? std::max(0, own->defences - record.toldDefences) : 0;
  if (promoted.empty() && newDefences == 0) return std::nullopt;
  view.set_roomstate(kRoomOpen);
  for (const std::string& member : promoted) view.add_levelupnames(member);
  std::vector<DropEntry> rewards;
  const DegreeRow* degree = tables.Degree(room.degree);
  for (int i = 0; degree && degree->defenceDrop > 0 && i < newDefences; ++i) {
    for (const DropEntry& item : tables.DropPreview(degree->defenceDrop)) rewards.push_back(item);
  }
  for (const DropEntry& item : rewards) {
    FillReward(item, *view.add_rewards());
    FillReward(item, *view.add_degreerewards());
  }
  if (Outcome failed = GiveItems(rewards, settled.changes)) return failed;
  settled.given.insert(settled.given.end(), rewards.begin(), rewards.end());
  if (own) record.toldDefences = own->defences;
  LogInfo(name + ": role " + Text(roleId) + " is told " + Text(static_cast<long long>(promoted.size())) +
          " promotions and " + Text(newDefences) + " defences in room " + Text(room.roomId));
  return store.SetChampion(roleId, record) ? Outcome() : WriteFailed();
}

void SessionRequests::PublishSettled(const Settled& settled) {
  if (!settled.given.empty()) {
    msg::SC_CHAMPION_DROP_BOX_MSG_2306 box;
    for (const DropEntry& item : settled.given) {
      msg::CHAMPION_BOX_INFO* info = box.add_boxinfo();
      info->set_bonustype(item.itemType);
      info->set_bonusid(item.itemType == kGoldType ? 0 : item.id);
      info->set_bonuscount(item.count);
    }
    Send(2306, box);
  }
  Publish(settled.changes);
}

void SessionRequests::ChampionInfo(const std::string& body) {
  msg::CS_GET_CHAMPION_BATTLE_INFO_MSG_1404 request;
  if (!Decode(request, body, "tournament info")) return;
  msg::SC_GET_CHAMPION_BATTLE_INFO_MSG_2404 reply;
  Settled settled;
  const Outcome refused = InTransaction([&]() -> Outcome {
    ChampionRecord record;
    if (Outcome failed = ChampionNow(record, settled)) return failed;
    reply.set_currdegree(record.degree);
    int rank = 0;
    std::optional<RoomRecord> room;
    if (record.roomId != 0) {
      room = store.Room(roleId, record.roomId);
      if (!room) return WriteFailed();
    }
    const std::optional<RoomOutcome> outcome = store.PendingOutcome(roleId);
    // The news of an open room before the room itself, whose own entry counts the defences.
    if (room && !outcome) {
      if (Outcome failed = TellRoomNews(record, *room, *reply.mutable_openviewinfos(), settled)) return failed;
      if (reply.openviewinfos().ByteSizeLong() == 0) reply.clear_openviewinfos();
    }
    if (room) {
      FillRoom(*room, store.Members(room->roomId), *reply.mutable_roominfo());
      for (int i = 0; i < reply.roominfo().championbattledatas_size(); ++i) {
        if (reply.roominfo().championbattledatas(i).roleid() == roleId) rank = i + 1;
      }
    }
    const std::optional<RoleRecord> role = store.Role(roleId);
    const std::optional<TargetCar> own = role ? StoredCar({roleId, role->battleCarId}) : std::nullopt;
    const std::map<int, int> standings = store.Standings(roleId);
    for (int degree : tables.DegreeOrder()) {
      const auto standing = standings.find(degree);
      if (!(degree == record.degree && rank > 0) && standing == standings.end()) continue;
      msg::ROLE_CHAMPION_DEGREE_INFO* info = reply.add_degreeinfos();
      info->set_degree(degree);
      info->set_levelupstate(degree == record.degree && rank > 0 ? rank : standing->second);
      if (own) FillTargetCar(*own, *info->mutable_carinfo());
    }
    if (outcome) {
      msg::OPEN_VIEW_INFO* view = reply.mutable_openviewinfos();
      view->set_roomstate(kSingleResultPage);
      view->set_levelupdatestate(outcome->promoted ? 1 : 0);
      for (const DropEntry& item : outcome->rewards) {
        FillReward(item, *view->add_rewards());
        FillReward(item, *view->add_degreerewards());
      }
      if (own) FillTargetCar(*own, *view->mutable_carinfo());
      view->set_rank(outcome->rank);
      if (!store.ClearPendingOutcome(roleId)) return WriteFailed();
    }
    return std::nullopt;
  });
  if (refused) {
    Refuse("tournament info", *refused);
    reply.Clear();
    Send(2404, reply);
    return;
  }
  Send(2404, reply);
  PublishSettled(settled);
}

void SessionRequests::JoinChampion(const std::string& body) {
  msg::CS_JOIN_CHAMPION_MSG_1405 request;
  if (!Decode(request, body, "tournament join")) return;
  msg::SC_JOIN_CHAMPION_MSG_2405 reply;
  Settled settled;
  const Outcome refused = InTransaction([&]() -> Outcome {
    ChampionRecord record;
    if (Outcome failed = ChampionNow(record, settled)) return failed;
    std::optional<RoomRecord> room;
    if (record.roomId != 0) {
      room = store.Room(roleId, record.roomId);  // joined already: the same room
      if (!room) return WriteFailed();
    } else {
      const DegreeRow* degree = tables.Degree(record.degree);
      if (degree == nullptr || !degree->HoldsRooms()) {
        return Refusal{errors::kNoTournament, "degree " + Text(record.degree) + " makes no rooms"};
      }
      const std::optional<RoleRecord> role = store.Role(roleId);
      if (!role) return WriteFailed();
      room = RoomRecord{0, roleId, degree->degree, context.NowMs(), context.NowMs() + 1000LL * degree->matchSeconds, false};
      const std::optional<int> id = store.AddRoom(*room);
      if (!id) return WriteFailed();
      room->roomId = *id;
      // Other roles of the degree in a random order, then robots, the role last.
      std::vector<BattleCarRef> others = store.BattleCarsAtDegree(roleId, degree->degree, tables.FirstDegree());
      std::shuffle(others.begin(), others.end(), context.random);
      const std::vector<std::string>& names = tables.CarNames();
      const int seats = degree->places - 1;
      for (int slot = 0; slot < seats; ++slot) {
        MemberRecord member;
        member.slot = slot;
        member.badges = degree->badgeInit;
        if (static_cast<std::size_t>(slot) < others.size()) {
          const std::optional<RoleRecord> other = store.Role(others[static_cast<std::size_t>(slot)].roleId);
          if (!other) return WriteFailed();
          member.memberId = other->roleId;
          member.carId = others[static_cast<std::size_t>(slot)].carId;
          member.name = other->roleName;
        } else {
          member.memberId = -(slot + 1);
          member.name = names.empty() ? "Robot " + Text(slot + 1) : names[static_cast<std::size_t>(slot) % names.size()];
        }
        if (!store.AddMember(room->roomId, member)) return WriteFailed();
      }
      if (!store.AddMember(room->roomId, {seats, roleId, role->battleCarId, role->roleName, degree->badgeInit, {}})) {
        return WriteFailed();
      }
      LeaveRoom(record);
      record.roomId = room->roomId;
      if (!store.SetChampion(roleId, record)) return WriteFailed();
      LogInfo(name + ": role " + Text(roleId) + " joins room " + Text(room->roomId) + " of degree " +
              Text(degree->degree) + " with " + Text(std::min<std::size_t>(others.size(), seats)) + " other roles");
    }
    FillRoom(*room, store.Members(room->roomId), *reply.mutable_roominfo());
    return std::nullopt;
  });
  if (refused) {
    Refuse("tournament join", *refused);
    reply.Clear();
  }
  Send(2405, reply);
  if (!refused) PublishSettled(settled);
}

void SessionRequests::UpdateChampionRoom(const std::string& body) {
  msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411 request;
  if (!Decode(request, body, "tournament room")) return;
  msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411 reply;
  Settled settled;
  const Outcome refused = InTransaction([&]() -> Outcome {
    ChampionRecord record;
    if (Outcome failed = ChampionNow(record, settled)) return failed;
    if (record.roomId == 0) return Refusal{errors::kNotInRoom, "the role is in no open room"};
    const std::optional<RoomRecord> room = store.Room(roleId, record.roomId);
    if (!room) return WriteFailed();
    FillRoom(*room, store.Members(room->roomId), *reply.mutable_roominfo());
    return std::nullopt;
  });
  if (refused) {
    // The screen shows the room as none; the settlement, if any, waits for the next 1404.
    Refuse("tournament room", *refused);
    reply.Clear();
  }
  Send(2411, reply);
}

void SessionRequests::BeginTagMatch(const std::string& body) {
  msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406 request;
  if (!Decode(request, body, "tag match")) return;
  msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406 reply;
  Settled settled;
  const Outcome refused = InTransaction([&]() -> Outcome {
    ChampionRecord record;
    if (Outcome failed = ChampionNow(record, settled)) return failed;
    if (record.roomId == 0) return Refusal{errors::kNotInRoom, "the role is in no open room"};
    std::vector<MemberRecord> members = store.Members(record.roomId);
    const MemberRecord* own = Find(members, roleId);
    if (own == nullptr) return WriteFailed();
    if (members.size() < 2) return Refusal{errors::kNoRival, "room " + Text(record.roomId) + " has nobody else"};
    record.tagRun = true;
    record.runBadges = 0;
    record.runStreak = 0;
    record.runBeaten.clear();
    if (!store.SetChampion(roleId, record)) return WriteFailed();
    FillMember(*own, *reply.mutable_rolechampionbattledata());
    return std::nullopt;
  });
  // A refusal sends no 2406: it would start the fights.
  if (refused) {
    Refuse("tag match", *refused);
    return;
  }
  LogInfo(name + ": role " + Text(roleId) + " starts a tag match");
  Send(2406, reply);
}

void SessionRequests::ChampionBattleResult(const std::string& body) {
  msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 request;
  if (!Decode(request, body, "tournament result")) return;
  msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 reply;
  reply.set_championbattletype(request.championbattletype());
  reply.set_tagmatchendstate(request.tagmatchendstate());
  Settled settled;
  bool roomEnded = false, promotedAtOnce = false;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const int type = request.championbattletype();
    if ((type != kSingleMatch && type != kTagMatch) || (request.tagmatchendstate() != 0 && request.tagmatchendstate() != 1) ||
        (request.winstate() != 0 && request.winstate() != 1)) {
      return Refusal{errors::kBadRequest, "type " + Text(type) + ", end state " + Text(request.tagmatchendstate()) +
                                              ", win state " + Text(request.winstate())};
    }
    const std::optional<BattleRecord> battle = store.OpenBattle(roleId, request.battleid());
    if (!battle || battle->battleType != kChampionBattle || battle->roomId != request.roomid()) {
      return Refusal{errors::kNoBattle,
                     "battle " + Text(request.battleid()) + " is not an open tournament fight of the role in room " +
                         Text(request.roomid()),
                     {Text(request.battleid())}};
    }
    ChampionRecord record;
    if (Outcome failed = ChampionNow(record, settled)) return failed;
    if (record.roomId != battle->roomId) {
      // Too late: the room ended (and is settled now); the fight no longer counts.
      roomEnded = true;
      return store.EndBattle(roleId, battle->battleId, request.winstate()) ? Outcome() : WriteFailed();
    }
    std::vector<MemberRecord> members = store.Members(record.roomId);
    MemberRecord* own = Find(members, roleId);
    const MemberRecord* target = Find(members, request.targetid());
    if (own == nullptr) return WriteFailed();
    if (target == nullptr || target == own) {
      return Refusal{errors::kNotMember, "role " + Text(request.targetid()) + " is no other member of the room",
                     {Text(request.targetid())}};
    }
    if (type == kTagMatch && !record.tagRun) return Refusal{errors::kNoTagMatch, "no tag match runs"};
    if (!store.EndBattle(roleId, battle->battleId, request.winstate())) return WriteFailed();
    int badge = 0;
    if (request.winstate() == 1 && std::find(own->beaten.begin(), own->beaten.end(), target->memberId) == own->beaten.end()) {
      own->beaten.push_back(target->memberId);
      ++own->badges;
      badge = 1;
      if (!store.UpdateMember(record.roomId, *own)) return WriteFailed();
    }
    if (request.winstate() == 0 && target->memberId > 0) {
      if (Outcome failed = CountDefence(target->memberId)) return failed;
    }
    std::optional<RoomRecord> room = store.Room(roleId, record.roomId);
    if (!room) return WriteFailed();
    if (type == kTagMatch) {
      record.runBadges += badge;
      std::vector<int>& beaten = record.runBeaten;
      if (request.winstate() == 0) {
        record.runStreak = 0;
      } else if (std::find(beaten.begin(), beaten.end(), target->memberId) == beaten.end()) {
        beaten.push_back(target->memberId);
        ++record.runStreak;
      }
      reply.set_addbadgecount(record.runBadges);
      const DegreeRow* degree = tables.Degree(room->degree);
      if (degree && degree->directWins > 0 && record.runStreak >= degree->directWins) {
        if (Outcome failed = SettleRoom(record, *room, true, settled)) return failed;
        LeaveRoom(record);
        room->finished = true;
        promotedAtOnce = true;
      } else if (request.tagmatchendstate() == 1) {
        record.tagRun = false;
        record.runStreak = 0;
        record.runBeaten.clear();
      }
      if (!store.SetChampion(roleId, record)) return WriteFailed();
    } else {
      reply.set_addbadgecount(badge);
    }
    FillRoom(*room, members, *reply.mutable_roominfo());
    return std::nullopt;
  });
  if (refused) {
    Refuse("tournament result", *refused);
    reply.set_checkstate(0);
    Send(2409, reply);
    return;
  }
  if (roomEnded) {
    LogInfo(name + ": role " + Text(roleId) + " reported battle " + Text(request.battleid()) + " after its room ended");
    reply.set_checkstate(0);
    reply.set_roomendflag(true);
  } else {
    LogInfo(name + ": role " + Text(roleId) + (request.winstate() ? " beat " : " lost to ") + Text(request.targetid()) +
            " in battle " + Text(request.battleid()));
    reply.set_checkstate(1);
    // Promoted at once: the room is over and the chain of fights stops here.
    reply.set_roomendflag(promotedAtOnce);
  }
  Send(2409, reply);
  PublishSettled(settled);
}

void SessionRequests::EndTagMatch(const std::string& body) {
  msg::CS_END_TAG_MATCH_MSG_1410 request;
  if (!Decode(request, body, "tournament give-up")) return;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<int> closed = store.GiveUpBattles(roleId, kChampionBattle);
    if (!closed) return WriteFailed();
    if (std::optional<ChampionRecord> record = store.Champion(roleId); record && record->tagRun) {
      record->tagRun = false;
      record->runStreak = 0;
      record->runBeaten.clear();
      if (!store.SetChampion(roleId, *record)) return WriteFailed();
    }
    LogInfo(name + ": role " + Text(roleId) + " gives up (" + Text(*closed) + " open tournament fights lost)");
    return std::nullopt;
  });
  if (refused) Refuse("tournament give-up", *refused);
  // The fight waits for this to go back to the lobby, refused or not.
  Send(2410, msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410());
}

}  // namespace server
