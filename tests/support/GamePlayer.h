#pragma once
// A player of the local server on a raw connection of its own: signs in (creating its role
// when the account has none), enters the game and mirrors what the server pushes. Ask sends
// one request and returns what the server answered to it: the frames before the reply to a
// heartbeat sent right behind it (the server answers a connection's frames in order).
#include <gtest/gtest.h>

#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "net/Messages.h"
#include "support/NetTestUtil.h"
#include "support/RawClient.h"

using Frames = std::vector<RawPeer::Frame>;

template <class T>
T Parse(const RawPeer::Frame& frame) {
  T msg;
  EXPECT_TRUE(msg.ParseFromArray(frame.body.data(), static_cast<int>(frame.body.size()))) << frame.id;
  return msg;
}

inline std::vector<int> Ids(const Frames& frames) {
  std::vector<int> ids;
  for (const auto& f : frames) ids.push_back(f.id);
  return ids;
}

// The first frame of the id, parsed; a failed expectation when there is none.
template <class T>
T First(const Frames& frames) {
  for (const auto& f : frames) {
    if (f.id == MsgIdOf<T>) return Parse<T>(f);
  }
  ADD_FAILURE() << "no message " << MsgIdOf<T>;
  return T();
}

class GamePlayer {
 public:
  // create: make the role when the account has none; without it, an account with no role is
  // a failure (a road's check of what the server stored) and the player stays outside.
  GamePlayer(int port, const std::string& account, bool create = true) : raw(port), account(account) {
    Msg::CS_LOGIN_REQ_MSG_1000 login;
    login.set_accountid(account);
    roleId = First<Msg::SC_LOGIN_RESP_MSG_2000>(Ask(login)).roleid();
    if (roleId == 0 && !create) {
      ADD_FAILURE() << account << ": the server holds no role of the account";
      return;
    }
    if (roleId == 0) {
      Msg::CS_CREATE_ROLE_MSG_1001 create;
      create.set_accountid(account);
      create.set_rolename(account);
      roleId = First<Msg::SC_CREATE_RESP_MSG_2001>(Ask(create)).roleid();
    }
    EXPECT_GE(roleId, 1) << account;
    Enter();
  }

  // Enters the game again; returns the pushes, which replace the mirror.
  Frames Enter() {
    goods.clear();
    cars.clear();
    Msg::CS_ENTER_GAME_REQ_MSG_1002 enter;
    enter.set_roleid(roleId);
    return Ask(enter);
  }

  template <class T>
  Frames Ask(const T& request) {
    return AskFrame(FrameOf(request), MsgIdOf<T>);
  }

  // The same for a frame as bytes (a body no message of the client would make).
  Frames AskFrame(const Bytes& frame, int id) {
    EXPECT_TRUE(raw.Write(Join({frame, FrameOf(Msg::CS_HEARTBEAT_REQ_MSG_1003())})));
    Frames answer;
    // A heartbeat asked for is answered by a heartbeat reply of its own before the barrier's.
    int replies = id == 1003 ? 2 : 1;
    for (std::size_t n = seen + 1;; ++n) {
      const Frames all = raw.Frames(n);
      if (all.size() < n) {
        ADD_FAILURE() << account << ": no answer to message " << id;
        break;
      }
      if (all[n - 1].id == 2003 && --replies == 0) {
        answer.assign(all.begin() + static_cast<std::ptrdiff_t>(seen), all.begin() + static_cast<std::ptrdiff_t>(n - 1));
        seen = n;
        break;
      }
    }
    for (const auto& frame : answer) Mirror(frame);
    return answer;
  }

  // Enters again and gives the bodies of the pushes: what the server holds for the player,
  // as bytes.
  std::vector<std::string> PushedBodies() {
    std::vector<std::string> bodies;
    for (const auto& frame : Enter()) bodies.emplace_back(frame.body.begin(), frame.body.end());
    return bodies;
  }

  // The mirrored goods entry of a template (the first by id), or none.
  const Msg::ROLE_GOODS_INFO* GoodsOf(int goodsType, int templateId) const {
    for (const auto& [id, g] : goods) {
      if (g.goodstype() == goodsType && g.goodsid() == templateId) return &g;
    }
    return nullptr;
  }
  // The instance id of that entry; a failure at the caller's line and 0 when the server
  // pushed none.
  int GoodsIdOf(int goodsType, int templateId, std::source_location where = std::source_location::current()) const {
    const Msg::ROLE_GOODS_INFO* g = GoodsOf(goodsType, templateId);
    if (g == nullptr) {
      ADD_FAILURE_AT(where.file_name(), where.line())
          << account << ": no goods of type " << goodsType << " and template " << templateId;
    }
    return g != nullptr ? g->id() : 0;
  }
  const Msg::ROLE_CAR_INFO& FirstCar() const {
    static const Msg::ROLE_CAR_INFO none;
    return cars.empty() ? none : cars.begin()->second;
  }

  RawClient raw;
  std::string account;
  int roleId = 0;
  // The mirror of the pushes.
  Msg::SC_ROLE_INFO_MSG_2100 role;
  std::map<int, Msg::ROLE_GOODS_INFO> goods;
  std::map<int, Msg::ROLE_CAR_INFO> cars;
  Msg::SC_ROLE_CHEST_LIST_MSG_2500 chests;
  Msg::SC_ROLE_CROWN_MSG_2501 crowns;

 private:
  void Mirror(const RawPeer::Frame& frame) {
    switch (frame.id) {
      case 2100: role = Parse<Msg::SC_ROLE_INFO_MSG_2100>(frame); break;
      case 2102: {
        const auto money = Parse<Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>(frame);
        role.set_gold(money.gold());
        role.set_diamond(money.diamond());
        break;
      }
      case 2207: role.set_selectcarinstanceid(Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(frame).carinstanceid()); break;
      case 2300: {
        const auto list = Parse<Msg::SC_ROLE_GOODS_LIST_MSG_2300>(frame);
        for (const auto& g : list.rolegoods()) goods[g.id()] = g;
        break;
      }
      case 2302: {
        const auto update = Parse<Msg::SC_UPDATE_ROLE_GOODS_MSG_2302>(frame);
        goods[update.rolegoods().id()] = update.rolegoods();
        break;
      }
      case 2301: goods.erase(Parse<Msg::SC_DELETE_ROLE_GOODS_MSG_2301>(frame).id()); break;
      case 2200: {
        const auto list = Parse<Msg::SC_ROLE_CAR_LIST_MSG_2200>(frame);
        for (const auto& c : list.cars()) cars[c.carinstanceid()] = c;
        break;
      }
      case 2201: {
        const auto created = Parse<Msg::SC_CREATE_ROLE_CAR_MSG_2201>(frame);
        if (created.has_rolecarinfo()) cars[created.rolecarinfo().carinstanceid()] = created.rolecarinfo();
        break;
      }
      case 2202: {
        const auto update = Parse<Msg::SC_UPDATE_ROLE_CAR_MSG_2202>(frame);
        cars[update.rolecarinfo().carinstanceid()] = update.rolecarinfo();
        break;
      }
      case 2500: chests = Parse<Msg::SC_ROLE_CHEST_LIST_MSG_2500>(frame); break;
      case 2501: crowns = Parse<Msg::SC_ROLE_CROWN_MSG_2501>(frame); break;
      default: break;
    }
  }

  std::size_t seen = 0;  // frames of the connection answered so far
};
