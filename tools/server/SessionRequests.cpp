/*
 * Turns one connection's bytes into requests and answers them. Feed cuts the bytes into frames and
 * queues them, Answer takes them off in order, Handle picks the handler by message id, and replies
 * leave through Send and the sink. The steps build on each other: SignIn sets the account,
 * EnterGame sets roleId from it, and InTransaction refuses while roleId is 0. A store failure is
 * remembered for the length of one request, so that a refusal resting on a failed read is reported
 * as a server error.
 */
#include "SessionRequests.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <optional>

#include <google/protobuf/unknown_field_set.h>

#include "BattleProto.pb.h"
#include "ErrorCodes.h"
#include "LoginProto.pb.h"
#include "RoleProto.pb.h"
#include "ServerLog.h"
#include "TextChecks.h"
#include "WireRecords.h"

namespace server {

namespace {

// The login screen's own limit: no account the client lets a player type is longer.
constexpr std::size_t kMaxAccountBytes = 18;

}  // namespace

// Reads a text field from the raw bytes by its number, for a body the normal parse has rejected.
// Unknown fields are not checked for UTF-8, so CheckAccount can tell a badly encoded account from
// a broken message. Null means that the type has no such field, the bytes are malformed or the
// field is absent.
std::optional<std::string> SessionRequests::RawText(const google::protobuf::Message& request, const std::string& body,
                                                    const char* fieldName) {
  const google::protobuf::FieldDescriptor* field = request.GetDescriptor()->FindFieldByName(fieldName);
  google::protobuf::UnknownFieldSet fields;
  if (field == nullptr || !fields.ParseFromString(body)) return std::nullopt;
  std::optional<std::string> text;
  for (int i = 0; i < fields.field_count(); ++i) {
    const google::protobuf::UnknownField& f = fields.field(i);
    // The last occurrence counts, as for a parsed singular field.
    if (f.number() == field->number() && f.type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED) {
      text = f.length_delimited();
    }
  }
  return text;
}

// This is wall-clock time moved by clockOffsetMs, so it can jump with the system clock. Heartbeat
// replies and stored times both come from here and therefore agree.
std::int64_t ServerContext::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() +
         clockOffsetMs;
}

SessionRequests::SessionRequests(ServerContext& context, const std::string& name, Sink sink)
    : context(context), store(context.store), tables(context.tables), name(name), sink(std::move(sink)) {}

SessionRequests::Fed SessionRequests::Feed(const char* data, std::size_t n) {
  std::vector<Frame> frames;
  Fed fed;
  // Frames cut before the splitter gave up are still counted and queued; broken tells the caller
  // about the rest.
  fed.broken = !splitter.Append(data, n, frames);
  fed.frames = frames.size();
  if (!stopped) std::move(frames.begin(), frames.end(), std::back_inserter(waiting));
  return fed;
}

// Handles at most the given number of frames and tells whether more are waiting. With five queued
// and a limit of 2, it answers two and returns true with three left.
bool SessionRequests::Answer(std::size_t most) {
  for (; most > 0 && !waiting.empty() && !stopped; --most) {
    const Frame frame = std::move(waiting.front());
    waiting.pop_front();
    Handle(frame);
  }
  // Once sending has stopped, the queue is emptied so that the result is false and a caller
  // looping on it comes to an end.
  if (stopped) waiting.clear();
  return !waiting.empty();
}

void SessionRequests::Send(std::uint16_t id, const google::protobuf::MessageLite& message) {
  // The first failed write sets stopped, and later sends do nothing. Handlers can therefore send
  // several messages in a row without checking each one.
  if (!stopped && !sink(EncodeFrame(id, message))) stopped = true;
}

void SessionRequests::Handle(const Frame& frame) {
  // One line per request: the handlers below know their message by id.
  using Handler = void (SessionRequests::*)(const std::string&);
  // The first matching id wins and ends the search, so an id belongs here once.
  static const std::pair<std::uint16_t, Handler> handlers[] = {
      {1000, &SessionRequests::SignIn},          {1001, &SessionRequests::CreateRole},
      {1002, &SessionRequests::EnterGame},       {1003, &SessionRequests::Heartbeat},
      {1201, &SessionRequests::CreateCar},       {1203, &SessionRequests::InstallPart},
      {1204, &SessionRequests::UninstallPart},   {1205, &SessionRequests::TurnPart},
      {1206, &SessionRequests::RenameCar},       {1207, &SessionRequests::ChooseBattleCar},
      {1303, &SessionRequests::SeeGoods},        {1304, &SessionRequests::AddGoodsByCommand},
      {1305, &SessionRequests::SellGoods},       {1500, &SessionRequests::UnlockChest},
      {1501, &SessionRequests::WatchAdForChest}, {1502, &SessionRequests::OpenChest},
      {1503, &SessionRequests::PlaceCrown},      {1504, &SessionRequests::AbandonCrown},
      {1400, &SessionRequests::JoinQuickMatch},  {1401, &SessionRequests::StartBattle},
      {1402, &SessionRequests::QuickBattleResult}, {1403, &SessionRequests::RefreshQuickMatch},
      {1404, &SessionRequests::ChampionInfo},    {1405, &SessionRequests::JoinChampion},
      {1406, &SessionRequests::BeginTagMatch},   {1409, &SessionRequests::ChampionBattleResult},
      {1410, &SessionRequests::EndTagMatch},     {1411, &SessionRequests::UpdateChampionRoom},
      {1105, &SessionRequests::RecordGuideStep}, {1505, &SessionRequests::GiveGuideChest},
  };
  for (const auto& [id, handler] : handlers) {
    if (id != frame.id) continue;
    // Both flags start fresh, so a failure in an earlier request is not blamed on this one.
    store.ClearFailed();
    failureTold = false;
    (this->*handler)(frame.body);
    // A statement of the store failed on the way (logged): its reads may have come back as
    // "no row", so the request is refused unless its answer told of the failure already.
    if (store.Failed() && !failureTold) {
      Refuse(("message " + std::to_string(frame.id)).c_str(), WriteFailed());
    }
    return;
  }
  LogInfo(name + ": message " + std::to_string(frame.id) + " is not served; dropped");
}

bool SessionRequests::Decode(google::protobuf::MessageLite& request, const std::string& body, const char* what) {
  if (request.ParseFromString(body)) return true;
  LogInfo(name + ": " + what + " does not decode; dropped");
  return false;
}

void SessionRequests::Heartbeat(const std::string& body) {
  msg::CS_HEARTBEAT_REQ_MSG_1003 request;
  if (!Decode(request, body, "heartbeat")) return;
  if (!context.answerHeartbeats) {
    // The flag stays set, so this line is logged once per connection and not on each heartbeat.
    if (!heartbeatIgnored) LogInfo(name + ": heartbeats are not answered (no-heartbeat mode)");
    heartbeatIgnored = true;
    return;
  }
  msg::SC_HEARTBEAT_RESP_MSG_2003 reply;
  reply.set_servertime(context.NowMs());
  Send(2003, reply);
}

Refusal SessionRequests::WriteFailed() { return {errors::kServer, "the database failed"}; }

// Runs apply as one unit: an empty Outcome means success, a filled one a refusal. Variables that
// apply captured keep their values after a rollback, so callers must look at the result before
// using them. A failed commit is a refusal too, even though apply succeeded.
Outcome SessionRequests::InTransaction(const std::function<Outcome()>& apply) {
  if (roleId == 0) return Refusal{errors::kNotInGame, "no role has entered the game on this connection"};
  PlayerStore::Transaction tx(store);
  if (!tx.Open()) return WriteFailed();
  Outcome outcome = apply();
  if (outcome) return outcome;  // rolled back
  if (!tx.Commit()) return WriteFailed();
  return std::nullopt;
}

// Swaps the code for the server error if a statement has failed during this request, because a
// refusal such as a missing role may rest on a read that wrongly came back empty. Setting
// failureTold keeps Handle from sending a second refusal.
const char* SessionRequests::ToldCode(const char* code) {
  if (!store.Failed()) return code;
  failureTold = true;
  return errors::kServer;
}

const char* SessionRequests::Refuse(const char* what, const Refusal& refusal) {
  const char* code = ToldCode(refusal.code);
  // The codes are compared as pointers, which works because ToldCode returns either the pointer it
  // was given or errors::kServer.
  LogInfo(name + ": " + what + " refused (" + code + "): " + (code == refusal.code ? refusal.why : WriteFailed().why));
  msg::SC_ROLE_ERROR_TIPS_MSG_2106 tip;
  tip.set_messgecode(code);
  // The parameters belong to the text of the original code, so a swapped code goes out without
  // them.
  if (code == refusal.code) {
    for (const std::string& param : refusal.params) tip.add_params(param);
  }
  Send(2106, tip);
  return code;
}

// Sends the state as the store holds it now, so it must run after the transaction has committed.
// Goods go before cars because a car names its parts by goods id.
void SessionRequests::Publish(const Changes& changes) {
  const std::vector<GoodsRecord> goods = store.Goods(roleId);
  for (int id : changes.goods) {
    for (const GoodsRecord& g : goods) {
      // An id that is no longer stored matches nothing and sends nothing.
      if (g.id != id) continue;
      msg::SC_UPDATE_ROLE_GOODS_MSG_2302 update;
      FillGoods(g, *update.mutable_rolegoods());
      Send(2302, update);
    }
  }
  // These records were captured earlier and go out as they are, ahead of the final state of the
  // cars read below.
  for (const CarRecord& car : changes.carsBetween) {
    msg::SC_UPDATE_ROLE_CAR_MSG_2202 update;
    FillCar(car, goods, *update.mutable_rolecarinfo());
    Send(2202, update);
  }
  for (int id : changes.cars) {
    const std::optional<CarRecord> car = store.Car(roleId, id);
    if (!car) continue;
    msg::SC_UPDATE_ROLE_CAR_MSG_2202 update;
    FillCar(*car, goods, *update.mutable_rolecarinfo());
    Send(2202, update);
  }
  if (changes.money) {
    if (const std::optional<RoleRecord> role = store.Role(roleId)) {
      msg::SC_ROLE_UPDATE_MONEY_MSG_2102 money;
      money.set_gold(role->gold);
      money.set_diamond(role->diamond);
      Send(2102, money);
    }
  }
}

// A refused account gets an error tip and no sign-in reply: a 2000 with role 0 would read as
// "signed in, no role yet".
SessionRequests::Account SessionRequests::CheckAccount(const google::protobuf::Message& request,
                                                      const std::string& body, bool parsed, const std::string& what) {
  std::string why;
  if (parsed) {
    // Reflection lets one check serve both sign-in and role creation; a message type passed here
    // must have a string field of exactly this name.
    const std::string& accountId = request.GetReflection()->GetString(
        request, request.GetDescriptor()->FindFieldByName("accountId"));
    if (accountId.empty()) {
      why = "an empty account";
    } else if (!IsUtf8(accountId)) {
      why = "an account that is not UTF-8";
    } else if (accountId.size() > kMaxAccountBytes) {
      // The limit counts bytes, not characters: six three-byte characters make 18 and fit, seven
      // make 21 and do not.
      why = "an account of " + std::to_string(accountId.size()) + " bytes";
    } else if (HasControl(accountId)) {
      why = "an account with a control character";
    } else {
      return Account::Fits;
    }
  } else {
    const std::optional<std::string> raw = RawText(request, body, "accountId");
    // Only a readable account with bad encoding earns an error tip. An account that is valid
    // UTF-8, or none at all, means the fault lies elsewhere in the message, which is dropped
    // without a reply.
    if (!raw || IsUtf8(*raw)) {
      LogInfo(name + ": " + what + " does not decode; dropped");
      return Account::Undecodable;
    }
    why = "an account that is not UTF-8";
  }
  Refuse(what.c_str(), {errors::kBadAccount, why});
  return Account::Refused;
}

void SessionRequests::SignIn(const std::string& body) {
  msg::CS_LOGIN_REQ_MSG_1000 request;
  // The parse runs while the arguments are evaluated, so request is already filled when
  // CheckAccount reads it through its reference.
  switch (CheckAccount(request, body, request.ParseFromString(body), "sign-in")) {
    case Account::Fits:
      break;
    case Account::Refused:
      account.clear();  // a refused sign-in leaves the connection signed out
      roleId = 0;
      return;
    case Account::Undecodable:
      // Unlike a refusal, an undecodable sign-in leaves the earlier account and role in place.
      return;
  }
  account = request.accountid();
  roleId = 0;  // a role enters the game again after each sign-in
  // The opponent was drawn for the previous role; if kept, StartBattle could record it for the
  // next one.
  opponent.reset();
  const std::optional<int> role = store.RoleOfAccount(account);
  msg::SC_LOGIN_RESP_MSG_2000 reply;
  reply.set_roleid(role.value_or(0));
  LogInfo(name + " signed in as \"" + account + "\", role " + std::to_string(role.value_or(0)));
  Send(2000, reply);
}

void SessionRequests::CreateRole(const std::string& body) {
  msg::CS_CREATE_ROLE_MSG_1001 request;
  if (CheckAccount(request, body, request.ParseFromString(body), "role creation") != Account::Fits) return;
  msg::SC_CREATE_RESP_MSG_2001 reply;
  // Role creation reports its refusals in its own reply, not in a 2106 tip. It still goes through
  // ToldCode, so Handle does not add a tip after a store failure.
  auto refuse = [&](const char* asked, const std::string& why = {}) {
    const char* code = ToldCode(asked);
    LogInfo(name + ": role creation refused (" + code + ")" + (why.empty() ? "" : ": " + why));
    reply.set_state(0);
    reply.set_errortipsid(code);
    Send(2001, reply);
  };
  // A connection creates a role only for the account it signed in with.
  if (account.empty() || request.accountid() != account) return refuse(errors::kNotSignedIn);
  if (const std::string fault = NameFault(request.rolename()); !fault.empty()) return refuse(errors::kBadRoleName, fault);
  int newRole = 0;
  switch (store.CreateRole(account, request.rolename(), tables, context.NowMs(), newRole)) {
    case PlayerStore::Created::Yes:
      LogInfo(name + ": created role " + std::to_string(newRole) + " for \"" + account + "\"");
      reply.set_state(1);
      reply.set_roleid(newRole);
      Send(2001, reply);
      return;
    // An account that already has a role gets the same code as a taken name.
    case PlayerStore::Created::AlreadyHasRole:
    case PlayerStore::Created::NameTaken:
      return refuse(errors::kNameTaken);
    case PlayerStore::Created::Failed:
      return refuse(errors::kServer);
  }
}

void SessionRequests::EnterGame(const std::string& body) {
  msg::CS_ENTER_GAME_REQ_MSG_1002 request;
  if (!request.ParseFromString(body)) {
    LogInfo(name + ": enter game does not decode; dropped");
    return;
  }
  const std::optional<int> role = account.empty() ? std::nullopt : store.RoleOfAccount(account);
  // The role is looked up again from the account, and the id the client sent must match it. A
  // mismatch is logged but gets no reply.
  if (!role || *role != request.roleid()) {
    LogInfo(name + ": enter game with role " + std::to_string(request.roleid()) +
            " refused: not the role of the signed-in account");
    return;
  }
  // From here on InTransaction lets this connection's requests through. It must be set before
  // PushPlayer, which relies on it.
  roleId = *role;
  PushPlayer(*role);
}

// Chests and crowns share one streak counter, so both messages carry the same number.
void SessionRequests::PushStreaks(const MatchRecord& matches) {
  msg::SC_SEND_CHEST_WIN_TIMES_2509 chestStreak;
  chestStreak.set_chestwintimes(matches.winStreak);
  Send(2509, chestStreak);
  msg::SC_SEND_CROWN_WIN_TIMES_2510 crownStreak;
  crownStreak.set_crownwintimes(matches.winStreak);
  Send(2510, crownStreak);
}

// Finds the lowest slot that no chest occupies: with chests in 1, 2 and 4 it gives 3. Null means
// that all four are taken, and QuickBattleResult then counts the win without adding a chest.
std::optional<int> SessionRequests::FreeChestSlot() {
  constexpr int kChestSlots = 4;
  const std::vector<ChestRecord> chests = store.Chests(roleId);
  for (int slot = 1; slot <= kChestSlots; ++slot) {
    if (std::none_of(chests.begin(), chests.end(), [&](const ChestRecord& c) { return c.position == slot; })) return slot;
  }
  return std::nullopt;
}

// Belongs inside the caller's transaction: a failure midway returns with earlier pieces already
// inserted, and only the rollback removes them. The ids gathered in changes are meaningful only on
// success.
Outcome SessionRequests::GiveItems(const std::vector<DropEntry>& items, Changes& changes) {
  // One grant never makes more entries than this, whatever a table or command says.
  constexpr int kMaxPieces = 999;
  const std::int64_t now = context.NowMs();
  std::int64_t gold = 0;
  for (const DropEntry& item : items) {
    if (item.itemType == kGoldType) {
      // Gold from all entries is summed in 64 bits and written once after the loop.
      gold += item.count;
      continue;
    }
    const BodyHoles holes = item.itemType == kBody ? tables.HolesOf(item.id) : BodyHoles{};
    // The cap applies to each item by itself: a count of 1200 makes 999 rows, and a count of zero
    // or less makes none.
    for (int i = 0; i < std::min(item.count, kMaxPieces); ++i) {  // one entry per piece, so each can be installed
      const std::optional<int> id = store.AddGoods(roleId, item.itemType, item.id, holes, 1, now);
      if (!id) return WriteFailed();
      changes.goods.push_back(*id);
    }
  }
  if (gold != 0) {
    const std::optional<RoleRecord> role = store.Role(roleId);
    // The total is held within 0 and the largest int: 2147483000 gold plus 1000 ends at
    // 2147483647. A missing role gives 0 here and is refused on the next line.
    const int total = static_cast<int>(std::clamp<std::int64_t>(role ? role->gold + gold : 0, 0, std::numeric_limits<int>::max()));
    if (!role || !store.SetMoney(roleId, total, role->diamond)) return WriteFailed();
    changes.money = true;
  }
  return std::nullopt;
}

void SessionRequests::PushChestAdded(int templateId) {
  msg::SC_CHEST_ADD_INFO_MSG_2506 chest;
  chest.set_templateid(templateId);
  Send(2506, chest);
}

void SessionRequests::PushChestsAndCrowns() {
  // One reading of the clock serves the whole list, so all chests are filled in against the same
  // moment. Both lists are sent in full, even when empty.
  const std::int64_t now = context.NowMs();
  msg::SC_ROLE_CHEST_LIST_MSG_2500 chestList;
  for (const ChestRecord& chest : store.Chests(roleId)) FillChest(chest, now, *chestList.add_chests());
  Send(2500, chestList);

  msg::SC_ROLE_CROWN_MSG_2501 crownList;
  for (const CrownRecord& crown : store.Crowns(roleId)) FillCrown(crown, *crownList.add_crowninfo());
  Send(2501, crownList);
}

// What a client needs after entering: the role first, the goods before the cars (a car
// record names goods by instance id), then the chests, the crowns, the wins in a row and,
// last, the win count.
void SessionRequests::PushPlayer(int roleId) {
  // The parameter hides the member of the same name, but PushChestsAndCrowns below reads the
  // member, so the two must be equal when this is called.
  const std::optional<RoleRecord> role = store.Role(roleId);
  if (!role) return;
  msg::SC_ROLE_INFO_MSG_2100 info;
  info.set_roleid(role->roleId);
  info.set_rolename(role->roleName);
  info.set_sex(role->sex);
  info.set_level(role->level);
  info.set_currexp(role->exp);
  info.set_diamond(role->diamond);
  info.set_gold(role->gold);
  info.set_beginner(role->beginner);
  info.set_selectcarinstanceid(role->battleCarId);
  Send(2100, info);

  // Read once and used twice, for the goods list and for filling in each car.
  const std::vector<GoodsRecord> goods = store.Goods(roleId);
  msg::SC_ROLE_GOODS_LIST_MSG_2300 goodsList;
  for (const GoodsRecord& g : goods) FillGoods(g, *goodsList.add_rolegoods());
  Send(2300, goodsList);

  msg::SC_ROLE_CAR_LIST_MSG_2200 carList;
  for (const CarRecord& car : store.Cars(roleId)) FillCar(car, goods, *carList.add_cars());
  Send(2200, carList);

  PushChestsAndCrowns();
  const MatchRecord matches = store.Matches(roleId);
  PushStreaks(matches);
  msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412 wins;
  wins.set_total_win_times(matches.totalWins);
  Send(2412, wins);
  LogInfo(name + ": role " + std::to_string(roleId) + " entered the game");
}

}  // namespace server
