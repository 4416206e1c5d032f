// The quick match and its fights: join (1400), a paid change of opponent (1403), a fight's
// start (1401) and its result (1402). Our rules: the opponent is another role's battle car,
// or a starter car built from the starting kit when no other role has one; a change costs
// the constant match_change_gold; every fight gets a battle id of its own and only the
// role's newest open fight can be reported, once. A win adds to the win count and the wins
// in a row; it brings a locked chest into the first free slot (1 to 4), of the first,
// second or third chest template as it is the first, second or third win in a row (or
// more), and every third win in a row a crown of the first crown template.
#include <algorithm>
#include <string>

#include "BattleProto.pb.h"
#include "ErrorCodes.h"
#include "RoleChestProto.pb.h"
#include "ServerLog.h"
#include "SessionRequests.h"

namespace server {
namespace {

constexpr int kQuickBattle = 1, kChampionBattle = 2;
constexpr int kWinsPerCrown = 3;
// Random role ids tried before the opponent is drawn from the whole list of candidates.
constexpr int kDirectDraws = 16;

std::string Text(long long value) { return std::to_string(value); }

}  // namespace

std::optional<TargetCar> SessionRequests::StoredCar(const BattleCarRef& ref) {
  const std::optional<RoleRecord> owner = store.Role(ref.roleId);
  const std::optional<CarRecord> car = store.Car(ref.roleId, ref.carId);
  if (!owner || !car) return std::nullopt;
  const std::vector<GoodsRecord> goods = store.Goods(ref.roleId);
  TargetCar target{owner->roleId, car->carInstanceId, car->name, owner->roleName, 0, {}, {}};
  for (const GoodsRecord& g : goods) {
    if (g.id == car->bodyGoodsId && g.goodsType == kBody) {
      target.bodyTemplate = g.goodsId;
      target.holes = g.holes;
    }
  }
  if (target.bodyTemplate == 0) return std::nullopt;
  for (const CarHole& hole : car->filled) {
    for (const GoodsRecord& g : goods) {
      if (g.id == hole.goodsInstanceId) target.parts.push_back({hole.kind, hole.holeId, g.goodsId, hole.angle});
    }
  }
  return target;
}

TargetCar SessionRequests::DrawOpponent() {
  // A random role id, drawn again while it names no candidate (no role, this role, no battle
  // car, the current opponent, a car that is gone): uniform over the candidates, at a few
  // reads by key where the whole list costs a read of every role's car. When the draws keep
  // missing (few candidates among the ids, or none but the current opponent), the whole list
  // decides, as it always did.
  if (const std::optional<std::pair<int, int>> ids = store.RoleIdRange()) {
    std::uniform_int_distribution<int> draw(ids->first, ids->second);
    for (int tries = 0; tries < kDirectDraws; ++tries) {
      const int drawn = draw(context.random);
      if (drawn == roleId) continue;
      const std::optional<BattleCarRef> ref = store.BattleCarOf(drawn);
      if (!ref || (opponent && opponent->roleId == ref->roleId && opponent->carId == ref->carId)) continue;
      if (std::optional<TargetCar> car = StoredCar(*ref)) return *car;
    }
  }
  std::vector<BattleCarRef> candidates = store.BattleCarsBesides(roleId);
  if (opponent && candidates.size() > 1) {
    std::erase_if(candidates, [&](const BattleCarRef& c) { return c.roleId == opponent->roleId && c.carId == opponent->carId; });
  }
  while (!candidates.empty()) {
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(context.random);
    if (std::optional<TargetCar> car = StoredCar(candidates[pick])) return *car;
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Nobody else has a car yet: a starter car, owned by no role.
  const std::vector<std::string>& names = tables.CarNames();
  return StarterCar(
      names.empty() ? std::string() : names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(context.random)]);
}

TargetCar SessionRequests::StarterCar(const std::string& name) {
  const StartingKit& kit = tables.Kit();
  TargetCar starter;
  starter.carName = name;
  starter.roleName = name;
  starter.bodyTemplate = kit.firstCarBody;
  starter.holes = tables.HolesOf(kit.firstCarBody);
  starter.parts = tables.FirstCarParts();
  if (kit.firstCarBody <= 0) LogError("the starting kit names no first car body; the starter car has none");
  return starter;
}

void SessionRequests::JoinQuickMatch(const std::string& body) {
  msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 request;
  if (!Decode(request, body, "quick match")) return;
  msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400 reply;
  TargetCar drawn;
  const Outcome refused = InTransaction([&]() -> Outcome {
    drawn = DrawOpponent();
    return std::nullopt;
  });
  if (refused) {
    Refuse("quick match", *refused);
  } else {
    opponent = drawn;
    reply.set_changecost(tables.MatchChangeGold());
    FillTargetCar(drawn, *reply.mutable_targetcarinfo());
    LogInfo(name + ": role " + Text(roleId) + " meets car " + Text(drawn.carId) + " of role " + Text(drawn.roleId));
  }
  Send(2400, reply);
}

void SessionRequests::RefreshQuickMatch(const std::string& body) {
  msg::CS_ROLE_FAST_MATCH_REFRESH_MSG_1403 request;
  if (!Decode(request, body, "change of opponent")) return;
  TargetCar drawn;
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    if (!opponent) return Refusal{errors::kNoOpponent, "no opponent has been drawn on this connection"};
    const std::optional<RoleRecord> role = store.Role(roleId);
    if (!role) return WriteFailed();
    const int cost = tables.MatchChangeGold();
    if (role->gold < cost) {
      return Refusal{errors::kNotEnoughGold, "a change costs " + Text(cost) + " gold, the role has " + Text(role->gold),
                     {Text(cost), Text(role->gold)}};
    }
    if (!store.SetMoney(roleId, role->gold - cost, role->diamond)) return WriteFailed();
    drawn = DrawOpponent();
    changes.money = true;
    return std::nullopt;
  });
  msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403 reply;
  if (refused) {
    // The screen waits for a reply: it gets the opponent it has.
    Refuse("change of opponent", *refused);
    if (opponent) FillTargetCar(*opponent, *reply.mutable_targetcarinfo());
    Send(2403, reply);
    return;
  }
  opponent = drawn;
  FillTargetCar(drawn, *reply.mutable_targetcarinfo());
  Send(2403, reply);
  Publish(changes);
}

void SessionRequests::StartBattle(const std::string& body) {
  msg::CS_ROLE_BATTLE_START_MSG_1401 request;
  if (!Decode(request, body, "battle start")) return;
  msg::SC_ROLE_BATTLE_START_MSG_2401 reply;
  const Outcome refused = InTransaction([&]() -> Outcome {
    if (request.battletype() != kQuickBattle && request.battletype() != kChampionBattle) {
      return Refusal{errors::kBadRequest, "battle type " + Text(request.battletype())};
    }
    BattleRecord battle;
    battle.battleType = request.battletype();
    if (battle.battleType == kChampionBattle) {
      // A tournament fight belongs to the role's open room.
      ChampionRecord champion;
      Settled settled;
      if (Outcome refused = ChampionNow(champion, settled)) return refused;
      if (champion.roomId == 0) return Refusal{errors::kNotInRoom, "the role is in no open tournament room"};
      battle.roomId = champion.roomId;
    } else if (opponent) {
      battle.opponentRole = opponent->roleId;
      battle.opponentCar = opponent->carId;
    }
    const std::optional<std::int64_t> id = store.AddBattle(roleId, battle);
    if (!id) return WriteFailed();
    reply.set_battleid(*id);
    return std::nullopt;
  });
  if (refused) {
    Refuse("battle start", *refused);
    reply.Clear();
  } else {
    LogInfo(name + ": role " + Text(roleId) + " starts battle " + Text(reply.battleid()));
  }
  Send(2401, reply);
}

void SessionRequests::QuickBattleResult(const std::string& body) {
  msg::CS_BATTLE_RESULT_MSG_1402 request;
  if (!Decode(request, body, "battle result")) return;
  MatchRecord record;
  int chestTemplate = 0, crownTemplate = 0;
  const Outcome refused = InTransaction([&]() -> Outcome {
    if (request.battletype() != kQuickBattle) return Refusal{errors::kBadRequest, "battle type " + Text(request.battletype())};
    if (request.winstate() != 0 && request.winstate() != 1) {
      return Refusal{errors::kBadRequest, "win state " + Text(request.winstate())};
    }
    const std::optional<BattleRecord> battle = store.OpenBattle(roleId, request.battleid());
    if (!battle || battle->battleType != kQuickBattle) {
      return Refusal{errors::kNoBattle, "battle " + Text(request.battleid()) + " is not an open quick battle of the role",
                     {Text(request.battleid())}};
    }
    if (!store.EndBattle(roleId, battle->battleId, request.winstate())) return WriteFailed();
    record = store.Matches(roleId);
    if (request.winstate() == 0) {
      record.winStreak = 0;
      return store.SetMatches(roleId, record) ? Outcome() : WriteFailed();
    }
    ++record.totalWins;
    ++record.winStreak;
    const StartingKit& kit = tables.Kit();
    const std::optional<int> slot = FreeChestSlot();
    if (slot && !kit.chestTemplates.empty()) {
      const std::size_t kind = std::min<std::size_t>(static_cast<std::size_t>(record.winStreak), kit.chestTemplates.size());
      ChestRecord chest;
      chest.templateId = kit.chestTemplates[kind - 1];
      chest.position = *slot;
      if (!store.AddChest(roleId, chest)) return WriteFailed();
      chestTemplate = chest.templateId;
    }
    if (record.winStreak % kWinsPerCrown == 0 && !kit.crownTemplates.empty()) {
      crownTemplate = kit.crownTemplates.front();
      if (!store.AddCrown(roleId, crownTemplate)) return WriteFailed();
    }
    return store.SetMatches(roleId, record) ? Outcome() : WriteFailed();
  });
  msg::SC_BATTLE_RESULT_MSG_2402 reply;
  reply.set_battletype(request.battletype());
  if (refused) {
    Refuse("battle result", *refused);
    reply.set_checkstate(0);
    Send(2402, reply);
    return;
  }
  LogInfo(name + ": role " + Text(roleId) + (request.winstate() ? " won" : " lost") + " battle " +
          Text(request.battleid()) + "; " + Text(record.winStreak) + " wins in a row");
  reply.set_checkstate(1);
  Send(2402, reply);
  if (chestTemplate > 0) PushChestAdded(chestTemplate);
  if (crownTemplate > 0) {
    msg::SC_ADD_CROWN_INFO_MSG_2507 crown;
    crown.set_templateid(crownTemplate);
    Send(2507, crown);
  }
  PushStreaks(record);
  msg::SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413 total;
  total.set_total_win_times(record.totalWins);
  Send(2413, total);
  PushChestsAndCrowns();
}

}  // namespace server
