#include "GameSession.h"

#include <chrono>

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

// Error codes of refused role creations, as the client's error table knows them: 1001 the
// account is unknown (not signed in on this connection), 1002 the role name is taken.
constexpr const char* kErrNotSignedIn = "1001";
constexpr const char* kErrNameTaken = "1002";
// Codes the client's table lacks; it logs them.
constexpr const char* kErrBadName = "bad_role_name";
constexpr const char* kErrServer = "server_error";

constexpr std::size_t kMaxTextBytes = 64;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

template <class T>
bool ParseBody(const std::string& body, T& out) {
  return out.ParseFromString(body);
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

GameSession::GameSession(asio::ip::tcp::socket socket, ServerContext& context, int number)
    : socket(std::move(socket)), context(context), name("connection " + std::to_string(number)), readBuf(65536) {}

void GameSession::Start() {
  asio::error_code ec;
  socket.set_option(asio::ip::tcp::no_delay(true), ec);
  LogInfo(name + " opened");
  Read();
}

void GameSession::Read() {
  auto self = shared_from_this();
  socket.async_read_some(asio::buffer(readBuf), [this, self](const asio::error_code& error, std::size_t n) {
    if (error) {
      Close(error == asio::error::eof ? "closed by the client" : error.message());
      return;
    }
    std::vector<Frame> frames;
    const bool ok = splitter.Append(readBuf.data(), n, frames);
    for (const Frame& frame : frames) Handle(frame);
    if (!ok) {
      Close("sent a frame with a bad length");
      return;
    }
    Read();
  });
}

void GameSession::Close(const std::string& why) {
  if (!socket.is_open()) return;
  LogInfo(name + " " + why);
  asio::error_code ec;
  socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  socket.close(ec);
  writeQueue.clear();
}

void GameSession::Send(std::uint16_t id, const google::protobuf::MessageLite& message) {
  if (!socket.is_open()) return;
  writeQueue.push_back(EncodeFrame(id, message));
  if (writeQueue.size() == 1) Write();
}

void GameSession::Write() {
  auto self = shared_from_this();
  asio::async_write(socket, asio::buffer(writeQueue.front()), [this, self](const asio::error_code& error, std::size_t) {
    if (error) {
      Close("write failed: " + error.message());
      return;
    }
    writeQueue.pop_front();
    if (!writeQueue.empty()) Write();
  });
}

void GameSession::Handle(const Frame& frame) {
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
      if (!ParseBody(frame.body, request)) break;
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

void GameSession::SignIn(const std::string& body) {
  msg::CS_LOGIN_REQ_MSG_1000 request;
  if (!ParseBody(body, request)) {
    LogInfo(name + ": sign-in does not decode; dropped");
    return;
  }
  msg::SC_LOGIN_RESP_MSG_2000 reply;
  const std::string& accountId = request.accountid();
  if (accountId.empty() || accountId.size() > kMaxTextBytes) {
    LogInfo(name + ": sign-in with an empty or overlong account refused");
    account.clear();
    Send(2000, reply);
    return;
  }
  account = accountId;
  const std::optional<int> role = context.store.RoleOfAccount(account);
  reply.set_roleid(role.value_or(0));
  LogInfo(name + " signed in as \"" + account + "\", role " + std::to_string(role.value_or(0)));
  Send(2000, reply);
}

void GameSession::CreateRole(const std::string& body) {
  msg::CS_CREATE_ROLE_MSG_1001 request;
  if (!ParseBody(body, request)) {
    LogInfo(name + ": role creation does not decode; dropped");
    return;
  }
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

void GameSession::EnterGame(const std::string& body) {
  msg::CS_ENTER_GAME_REQ_MSG_1002 request;
  if (!ParseBody(body, request)) {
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
void GameSession::PushPlayer(int roleId) {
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

GameListener::GameListener(asio::io_context& io, ServerContext& context, unsigned short port)
    : acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port)), context(context) {
  Accept();
}

void GameListener::Accept() {
  acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
    if (!error) std::make_shared<GameSession>(std::move(socket), context, ++connections)->Start();
    if (acceptor.is_open()) Accept();
  });
}

}  // namespace server
