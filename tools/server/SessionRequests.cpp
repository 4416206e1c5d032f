#include "SessionRequests.h"

#include <chrono>
#include <optional>

#include <google/protobuf/unknown_field_set.h>

#include "BattleProto.pb.h"
#include "LoginProto.pb.h"
#include "RoleCarProto.pb.h"
#include "RoleChestProto.pb.h"
#include "RoleGoodsProto.pb.h"
#include "RoleProto.pb.h"
#include "ServerLog.h"

namespace server {
namespace msg = com::tovi::velmoran::message;

namespace {

// Error codes of refusals, as the client's error table knows them: 1001 the account is
// unknown (not signed in on this connection), 1002 the role name is taken, 1003 the account
// is empty, not UTF-8 or too long.
constexpr const char* kErrNotSignedIn = "1001";
constexpr const char* kErrNameTaken = "1002";
constexpr const char* kErrBadAccount = "1003";
// Codes the client's table lacks; it logs them.
constexpr const char* kErrBadName = "bad_role_name";
constexpr const char* kErrServer = "server_error";

constexpr std::size_t kMaxTextBytes = 64;
// The login screen's own limit: no account the client lets a player type is longer.
constexpr std::size_t kMaxAccountBytes = 18;

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    std::size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c < 0x80) {
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) <= extra || p[1] < low || p[1] > high) return false;
    for (std::size_t i = 2; i <= extra; ++i) {
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    }
    p += extra + 1;
  }
  return true;
}

// The accountId bytes of a request whose parse failed, read without the UTF-8 check that
// parsing makes; none when the body is no message at all or holds no account.
std::optional<std::string> RawAccount(const google::protobuf::Message& request, const std::string& body) {
  const google::protobuf::FieldDescriptor* field = request.GetDescriptor()->FindFieldByName("accountId");
  google::protobuf::UnknownFieldSet fields;
  if (field == nullptr || !fields.ParseFromString(body)) return std::nullopt;
  std::optional<std::string> account;
  for (int i = 0; i < fields.field_count(); ++i) {
    const google::protobuf::UnknownField& f = fields.field(i);
    // The last occurrence counts, as for a parsed singular field.
    if (f.number() == field->number() && f.type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED) {
      account = f.length_delimited();
    }
  }
  return account;
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void FillGoods(const GoodsRecord& g, msg::ROLE_GOODS_INFO& out) {
  out.set_id(g.id);
  out.set_goodstype(g.goodsType);
  out.set_goodsid(g.goodsId);
  out.set_goodsnum(g.goodsNum);
  out.set_vaildtime(g.validTime);
  if (g.goodsType >= kBody && g.goodsType <= kWheel) {
    out.mutable_componentinstallinfo()->set_installcarid(g.installCarId);
    out.mutable_componentinstallinfo()->set_installholeid(g.installHoleId);
  }
  if (g.goodsType == kBody) {
    msg::CAR_BODY_HOLE_INFO* holes = out.mutable_carbodyholeinfo();
    for (int h : g.holes.weapon) holes->add_weaponholes(h);
    for (int h : g.holes.assist) holes->add_assitweaponholes(h);
    for (int h : g.holes.wheel) holes->add_wheelholes(h);
  }
  out.set_newstate(g.newState);
  out.set_createtime(g.createTime);
}

void FillCar(const CarRecord& car, const std::vector<GoodsRecord>& goods, msg::ROLE_CAR_INFO& out) {
  out.set_carinstanceid(car.carInstanceId);
  out.set_carname(car.name);
  out.set_cargrid(car.grid);
  out.set_carbodyid(car.bodyGoodsId);
  const GoodsRecord* body = nullptr;
  for (const GoodsRecord& g : goods) {
    if (g.id == car.bodyGoodsId) body = &g;
  }
  if (body == nullptr) return;
  // Every hole of the body, with the part it holds (0 for an empty hole).
  auto addHoles = [&](int kind, const std::vector<int>& holeIds,
                      google::protobuf::RepeatedPtrField<msg::ROLE_CAR_HOLE_INFO>* list) {
    for (int holeId : holeIds) {
      msg::ROLE_CAR_HOLE_INFO* hole = list->Add();
      hole->set_holeid(holeId);
      for (const CarHole& filled : car.filled) {
        if (filled.kind == kind && filled.holeId == holeId) {
          hole->set_goodsinstanceid(filled.goodsInstanceId);
          hole->set_angle(filled.angle);
        }
      }
    }
  };
  addHoles(kWeapon, body->holes.weapon, out.mutable_weaponholes());
  addHoles(kAssist, body->holes.assist, out.mutable_assitweaponholes());
  addHoles(kWheel, body->holes.wheel, out.mutable_wheelholes());
}

}  // namespace

SessionRequests::SessionRequests(ServerContext& context, const std::string& name, Sink sink)
    : context(context), name(name), sink(std::move(sink)) {}

SessionRequests::Fed SessionRequests::Feed(const char* data, std::size_t n) {
  std::vector<Frame> frames;
  Fed fed;
  fed.broken = !splitter.Append(data, n, frames);
  fed.frames = frames.size();
  for (const Frame& frame : frames) {
    if (stopped) break;
    Handle(frame);
  }
  return fed;
}

void SessionRequests::Send(std::uint16_t id, const google::protobuf::MessageLite& message) {
  if (!stopped && !sink(EncodeFrame(id, message))) stopped = true;
}

void SessionRequests::Handle(const Frame& frame) {
  switch (frame.id) {
    case 1000:
      SignIn(frame.body);
      return;
    case 1001:
      CreateRole(frame.body);
      return;
    case 1002:
      EnterGame(frame.body);
      return;
    case 1003: {
      msg::CS_HEARTBEAT_REQ_MSG_1003 request;
      if (!request.ParseFromString(frame.body)) break;
      msg::SC_HEARTBEAT_RESP_MSG_2003 reply;
      reply.set_servertime(NowMs());
      Send(2003, reply);
      return;
    }
    default:
      LogInfo(name + ": message " + std::to_string(frame.id) + " is not served; dropped");
      return;
  }
  LogInfo(name + ": message " + std::to_string(frame.id) + " does not decode; dropped");
}

// A refused account gets an error tip and no sign-in reply: a 2000 with role 0 would read as
// "signed in, no role yet".
SessionRequests::Account SessionRequests::CheckAccount(const google::protobuf::Message& request,
                                                      const std::string& body, bool parsed, const std::string& what) {
  std::string why;
  if (parsed) {
    const std::string& accountId = request.GetReflection()->GetString(
        request, request.GetDescriptor()->FindFieldByName("accountId"));
    if (accountId.empty()) {
      why = "an empty account";
    } else if (!IsUtf8(accountId)) {
      why = "an account that is not UTF-8";
    } else if (accountId.size() > kMaxAccountBytes) {
      why = "an account of " + std::to_string(accountId.size()) + " bytes";
    } else {
      return Account::Fits;
    }
  } else {
    const std::optional<std::string> raw = RawAccount(request, body);
    if (!raw || IsUtf8(*raw)) {
      LogInfo(name + ": " + what + " does not decode; dropped");
      return Account::Undecodable;
    }
    why = "an account that is not UTF-8";
  }
  LogInfo(name + ": " + what + " with " + why + " refused (" + kErrBadAccount + ")");
  msg::SC_ROLE_ERROR_TIPS_MSG_2106 tip;
  tip.set_messgecode(kErrBadAccount);
  Send(2106, tip);
  return Account::Refused;
}

void SessionRequests::SignIn(const std::string& body) {
  msg::CS_LOGIN_REQ_MSG_1000 request;
  switch (CheckAccount(request, body, request.ParseFromString(body), "sign-in")) {
    case Account::Fits:
      break;
    case Account::Refused:
      account.clear();  // a refused sign-in leaves the connection signed out
      return;
    case Account::Undecodable:
      return;
  }
  account = request.accountid();
  const std::optional<int> role = context.store.RoleOfAccount(account);
  msg::SC_LOGIN_RESP_MSG_2000 reply;
  reply.set_roleid(role.value_or(0));
  LogInfo(name + " signed in as \"" + account + "\", role " + std::to_string(role.value_or(0)));
  Send(2000, reply);
}

void SessionRequests::CreateRole(const std::string& body) {
  msg::CS_CREATE_ROLE_MSG_1001 request;
  if (CheckAccount(request, body, request.ParseFromString(body), "role creation") != Account::Fits) return;
  msg::SC_CREATE_RESP_MSG_2001 reply;
  auto refuse = [&](const char* code) {
    LogInfo(name + ": role creation refused (" + code + ")");
    reply.set_state(0);
    reply.set_errortipsid(code);
    Send(2001, reply);
  };
  // A connection creates a role only for the account it signed in with.
  if (account.empty() || request.accountid() != account) return refuse(kErrNotSignedIn);
  if (request.rolename().empty() || request.rolename().size() > kMaxTextBytes) return refuse(kErrBadName);
  int roleId = 0;
  switch (context.store.CreateRole(account, request.rolename(), context.tables, NowMs(), roleId)) {
    case PlayerStore::Created::Yes:
      LogInfo(name + ": created role " + std::to_string(roleId) + " for \"" + account + "\"");
      reply.set_state(1);
      reply.set_roleid(roleId);
      Send(2001, reply);
      return;
    case PlayerStore::Created::AlreadyHasRole:
    case PlayerStore::Created::NameTaken:
      return refuse(kErrNameTaken);
    case PlayerStore::Created::Failed:
      return refuse(kErrServer);
  }
}

void SessionRequests::EnterGame(const std::string& body) {
  msg::CS_ENTER_GAME_REQ_MSG_1002 request;
  if (!request.ParseFromString(body)) {
    LogInfo(name + ": enter game does not decode; dropped");
    return;
  }
  const std::optional<int> role = account.empty() ? std::nullopt : context.store.RoleOfAccount(account);
  if (!role || *role != request.roleid()) {
    LogInfo(name + ": enter game with role " + std::to_string(request.roleid()) +
            " refused: not the role of the signed-in account");
    return;
  }
  PushPlayer(*role);
}

// What a client needs after entering: the role first, the goods before the cars (a car
// record names goods by instance id), then the chests, the crowns and the win count.
void SessionRequests::PushPlayer(int roleId) {
  const std::optional<RoleRecord> role = context.store.Role(roleId);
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

  const std::vector<GoodsRecord> goods = context.store.Goods(roleId);
  msg::SC_ROLE_GOODS_LIST_MSG_2300 goodsList;
  for (const GoodsRecord& g : goods) FillGoods(g, *goodsList.add_rolegoods());
  Send(2300, goodsList);

  msg::SC_ROLE_CAR_LIST_MSG_2200 carList;
  for (const CarRecord& car : context.store.Cars(roleId)) FillCar(car, goods, *carList.add_cars());
  Send(2200, carList);

  Send(2500, msg::SC_ROLE_CHEST_LIST_MSG_2500());
  Send(2501, msg::SC_ROLE_CROWN_MSG_2501());
  Send(2412, msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412());
  LogInfo(name + ": role " + std::to_string(roleId) + " entered the game");
}

}  // namespace server
