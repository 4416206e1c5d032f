// The local server's garage: each request's pushes and reply in order and what they carry,
// refusals as error tips that change nothing, a body swap and a body taken off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "ServerRequests.h"
#include "support/StartingKit.h"

namespace {

using namespace server_requests;

// The hole record of a car, or a default one (hole 0) when the car has no such hole.
Msg::ROLE_CAR_HOLE_INFO Hole(const Msg::ROLE_CAR_INFO& car, int kind, int holeId) {
  const auto& holes = kind == kWeapon ? car.weaponholes() : kind == kAssist ? car.assitweaponholes() : car.wheelholes();
  for (const auto& hole : holes) {
    if (hole.holeid() == holeId) return hole;
  }
  return {};
}

class GarageRequests : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    player = std::make_unique<GamePlayer>(Port(), "driver");
    car = player->FirstCar().carinstanceid();
    saw = player->GoodsIdOf(kWeapon, 2001);
    cannon = player->GoodsIdOf(kWeapon, 2002);
    pusher = player->GoodsIdOf(kAssist, 3001);
    wheel = player->GoodsIdOf(kWheel, 4001);
    spareBody = player->GoodsIdOf(kBody, 1002);
  }

  const Msg::ROLE_GOODS_INFO& Goods(int id) { return player->goods.at(id); }

  std::unique_ptr<GamePlayer> player;
  int car = 0, saw = 0, cannon = 0, pusher = 0, wheel = 0, spareBody = 0;
};

TEST_F(GarageRequests, EachRequestIsAnsweredWithItsPushesThenItsReply) {
  struct Step {
    const char* name;
    std::function<Frames()> ask;
    std::vector<int> ids;
    std::function<void(const Frames&)> check;
  };
  int newCar = 0;
  const Step steps[] = {
      {"a loose weapon into an empty hole", [&] { return player->Ask(Install(car, kWeapon, cannon, 102)); },
       {2302, 2202, 2203},
       [&](const Frames& f) {
         EXPECT_EQ(First<Msg::SC_INSTALL_COMPONENT_MSG_2203>(f).state(), 1);
         EXPECT_EQ(Goods(cannon).componentinstallinfo().installcarid(), car);
         EXPECT_EQ(Goods(cannon).componentinstallinfo().installholeid(), 102);
         EXPECT_EQ(Hole(player->cars.at(car), kWeapon, 102).goodsinstanceid(), cannon);
       }},
      {"a weapon turned within its hole", [&] { return player->Ask(Turn(car, kWeapon, 101, saw, 60)); }, {2202, 2205},
       [&](const Frames& f) {
         EXPECT_EQ(First<Msg::SC_UPDATE_ANGLE_MSG_2205>(f).state(), 1);
         EXPECT_EQ(Hole(player->cars.at(car), kWeapon, 101).angle(), 60);
         EXPECT_EQ(Hole(player->cars.at(car), kWeapon, 101).goodsinstanceid(), saw);
       }},
      {"an assist turned within the range of its rotate type",
       [&] { return player->Ask(Turn(car, kAssist, 201, pusher, -45)); }, {2202, 2205},
       [&](const Frames&) { EXPECT_EQ(Hole(player->cars.at(car), kAssist, 201).angle(), -45); }},
      {"a weapon moved onto an occupied hole, its angle brought into the range",
       [&] { return player->Ask(Install(car, kWeapon, cannon, 101, -30)); }, {2302, 2302, 2202, 2203},
       [&](const Frames& f) {
         EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_GOODS_MSG_2302>(f).rolegoods().id(), saw);  // the displaced one first
         EXPECT_EQ(Goods(saw).componentinstallinfo().installcarid(), -1);
         const auto& record = player->cars.at(car);
         EXPECT_EQ(Hole(record, kWeapon, 101).goodsinstanceid(), cannon);
         EXPECT_EQ(Hole(record, kWeapon, 101).angle(), 0);
         EXPECT_EQ(Hole(record, kWeapon, 102).holeid(), 102);  // listed, and empty
         EXPECT_EQ(Hole(record, kWeapon, 102).goodsinstanceid(), 0);
       }},
      {"a weapon taken off", [&] { return player->Ask(TakeOff(car, kWeapon, 101)); }, {2302, 2202, 2204},
       [&](const Frames& f) {
         EXPECT_EQ(First<Msg::SC_UNINSTALL_COMPONENT_MSG_2204>(f).state(), 1);
         EXPECT_LT(Goods(cannon).componentinstallinfo().installcarid(), 1);
         EXPECT_EQ(Hole(player->cars.at(car), kWeapon, 101).goodsinstanceid(), 0);
       }},
      {"a car renamed", [&] { return player->Ask(Rename(car, "火箭")); }, {2206},
       [&](const Frames& f) {
         const auto reply = First<Msg::SC_CHANGE_CAR_NAME_MSG_2206>(f);
         EXPECT_EQ(reply.state(), 1);
         EXPECT_EQ(reply.carinstanceid(), car);
         EXPECT_EQ(reply.carname(), "火箭");
       }},
      {"a car made from the spare body in slot 2", [&] { return player->Ask(CreateCar(spareBody, "tank", 2)); },
       {2302, 2201},
       [&](const Frames& f) {
         const auto reply = First<Msg::SC_CREATE_ROLE_CAR_MSG_2201>(f);
         EXPECT_EQ(reply.state(), 1);
         ASSERT_TRUE(reply.has_rolecarinfo());
         newCar = reply.rolecarinfo().carinstanceid();
         EXPECT_EQ(reply.rolecarinfo().cargrid(), 2);
         EXPECT_EQ(reply.rolecarinfo().carname(), "tank");
         EXPECT_EQ(reply.rolecarinfo().carbodyid(), spareBody);
         ASSERT_EQ(reply.rolecarinfo().weaponholes_size(), 1);
         EXPECT_EQ(reply.rolecarinfo().weaponholes(0).holeid(), 105);
         EXPECT_EQ(Goods(spareBody).componentinstallinfo().installcarid(), newCar);
       }},
      {"the new car chosen to fight", [&] { return player->Ask(Battle(newCar, 2)); }, {2207},
       [&](const Frames& f) { EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(f).carinstanceid(), newCar); }},
      {"the first car's body taken off now that it does not fight",
       [&] { return player->Ask(TakeOff(car, kBody, -1)); }, {2302, 2302, 2302, 2302, 2302, 2302, 2202, 2204},
       [&](const Frames&) {
         const auto& record = player->cars.at(car);
         EXPECT_EQ(record.carbodyid(), 0);
         EXPECT_EQ(record.weaponholes_size() + record.assitweaponholes_size() + record.wheelholes_size(), 0);
         for (const auto& [id, g] : player->goods) {
           if (id != spareBody) {
             EXPECT_LT(g.componentinstallinfo().installcarid(), 1) << id;
           }
         }
       }},
  };
  for (const Step& step : steps) {
    const Frames frames = step.ask();
    EXPECT_EQ(Ids(frames), step.ids) << step.name;
    step.check(frames);
  }
}

TEST_F(GarageRequests, ANewBodyTakesThePartsOffBeforeItGoesOn) {
  const Frames frames = player->Ask(Install(car, kBody, spareBody, -1));
  // Six parts and the old body back to the bag, the new body on; the car without its parts,
  // then with its new body.
  EXPECT_EQ(Ids(frames), (std::vector<int>{2302, 2302, 2302, 2302, 2302, 2302, 2302, 2302, 2202, 2202, 2203}));
  const auto between = Parse<Msg::SC_UPDATE_ROLE_CAR_MSG_2202>(frames[8]).rolecarinfo();
  EXPECT_NE(between.carbodyid(), spareBody);
  ASSERT_EQ(between.wheelholes_size(), 4);
  for (const auto& hole : between.wheelholes()) EXPECT_EQ(hole.goodsinstanceid(), 0);
  EXPECT_EQ(Hole(between, kWeapon, 101).goodsinstanceid(), 0);
  const auto& now = player->cars.at(car);
  EXPECT_EQ(now.carbodyid(), spareBody);
  EXPECT_EQ(now.wheelholes_size(), 0);
  EXPECT_EQ(Goods(spareBody).componentinstallinfo().installcarid(), car);
  EXPECT_EQ(Goods(wheel).componentinstallinfo().installcarid(), -1);
  // The spare body has a weapon hole of its own.
  EXPECT_EQ(Ids(player->Ask(Install(car, kWeapon, saw, 105))), (std::vector<int>{2302, 2202, 2203}));
  EXPECT_EQ(Hole(player->cars.at(car), kWeapon, 105).goodsinstanceid(), saw);
}

TEST_F(GarageRequests, RefusalsAreErrorTipsWithAKnownCodeAndChangeNothing) {
  const std::vector<std::string> before = player->PushedBodies();
  struct Case {
    const char* name;
    std::function<Frames()> ask;
    int reply;
    std::string code;
    std::vector<std::string> params;
  };
  const Case cases[] = {
      {"a hole the body lacks", [&] { return player->Ask(Install(car, kWeapon, cannon, 105)); }, 2203, "2002",
       {"2", "105"}},
      {"a hole of another kind", [&] { return player->Ask(Install(car, kWeapon, cannon, 201)); }, 2203, "2002",
       {"2", "201"}},
      {"a wheel installed as a weapon", [&] { return player->Ask(Install(car, kWeapon, wheel, 102)); }, 2203, "5001",
       {std::to_string(wheel)}},
      {"goods that do not exist", [&] { return player->Ask(Install(car, kWeapon, 999999, 102)); }, 2203, "5001",
       {"999999"}},
      {"a car that does not exist", [&] { return player->Ask(Install(999999, kWeapon, cannon, 102)); }, 2203, "2001",
       {"999999"}},
      {"a part kind no garage sends", [&] { return player->Ask(Install(car, 7, cannon, 102)); }, 2203, "1006", {}},
      {"an empty hole taken off", [&] { return player->Ask(TakeOff(car, kWeapon, 102)); }, 2204, "2008", {"102"}},
      {"the battle car's body taken off", [&] { return player->Ask(TakeOff(car, kBody, -1)); }, 2204, "2006", {}},
      {"an angle beyond the hole's range", [&] { return player->Ask(Turn(car, kWeapon, 101, saw, 120)); }, 2205, "2003",
       {"120", "0", "90"}},
      {"an assist beyond the range of its rotate type", [&] { return player->Ask(Turn(car, kAssist, 201, pusher, 90)); },
       2205, "2003", {"90", "-45", "45"}},
      {"a turn of another part than the hole holds", [&] { return player->Ask(Turn(car, kWeapon, 101, cannon, 30)); },
       2205, "2008", {"101", std::to_string(cannon)}},
      {"a wheel turned", [&] { return player->Ask(Turn(car, kWheel, 301, wheel, 0)); }, 2205, "1006", {}},
      {"a car in a taken slot", [&] { return player->Ask(CreateCar(spareBody, "x", 0)); }, 2201, "2004", {"0"}},
      {"a car in a slot the garage lacks", [&] { return player->Ask(CreateCar(spareBody, "x", 3)); }, 2201, "2004",
       {"3"}},
      {"a car from a body on another car", [&] { return player->Ask(CreateCar(player->FirstCar().carbodyid(), "x", 1)); },
       2201, "2007", {}},
      {"a car from a weapon", [&] { return player->Ask(CreateCar(cannon, "x", 1)); }, 2201, "5001",
       {std::to_string(cannon)}},
      {"a car without a name", [&] { return player->Ask(CreateCar(spareBody, "", 1)); }, 2201, "2005", {}},
      {"an empty name", [&] { return player->Ask(Rename(car, "")); }, 2206, "2005", {}},
      {"a name of 65 bytes", [&] { return player->Ask(Rename(car, std::string(65, 'n'))); }, 2206, "2005", {}},
      {"a name with a line break", [&] { return player->Ask(Rename(car, "car\nvelmoran-server: forged")); }, 2206,
       "2005", {}},
      {"a name with a control character of U+0080 to U+009F", [&] { return player->Ask(Rename(car, "car\xc2\x9b")); },
       2206, "2005", {}},
      {"a car named with a tab", [&] { return player->Ask(CreateCar(spareBody, "a\tb", 1)); }, 2201, "2005", {}},
      {"another's car renamed", [&] { return player->Ask(Rename(999999, "x")); }, 2206, "2001", {"999999"}},
      {"another's car chosen", [&] { return player->Ask(Battle(999999, 0)); }, 2207, "2001", {"999999"}},
  };
  for (const Case& c : cases) {
    const Frames frames = c.ask();
    ASSERT_EQ(Ids(frames), (std::vector<int>{2106, c.reply})) << c.name;
    const auto tip = Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]);
    EXPECT_EQ(tip.messgecode(), c.code) << c.name;
    EXPECT_EQ(std::vector<std::string>(tip.params().begin(), tip.params().end()), c.params) << c.name;
  }
  // The replies that carry state say 0 and the code; the battle-car reply names the car that
  // still fights, the rename reply no car that is not the player's.
  EXPECT_EQ(First<Msg::SC_INSTALL_COMPONENT_MSG_2203>(player->Ask(Install(car, kWeapon, cannon, 105))).errortipsinfo(),
            "2002");
  EXPECT_EQ(First<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(player->Ask(Battle(999999, 0))).carinstanceid(), car);
  const auto renamed = First<Msg::SC_CHANGE_CAR_NAME_MSG_2206>(player->Ask(Rename(999999, "x")));
  EXPECT_EQ(renamed.state(), 0);
  EXPECT_EQ(renamed.carinstanceid(), 0);
  EXPECT_EQ(player->PushedBodies(), before);
}

TEST_F(GarageRequests, RequestsBeforeEnteringTheGameAreRefused) {
  RawClient raw(Port());
  Msg::CS_LOGIN_REQ_MSG_1000 login;
  login.set_accountid("driver");  // signed in, but not entered
  ASSERT_TRUE(raw.Write(Join({FrameOf(login), FrameOf(Install(car, kWeapon, cannon, 102)), FrameOf(Battle(car, 0))})));
  const Frames frames = raw.Frames(5);
  ASSERT_EQ(Ids(frames), (std::vector<int>{2000, 2106, 2203, 2106, 2207}));
  EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[1]).messgecode(), "1007");
  EXPECT_EQ(Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(frames[4]).carinstanceid(), 0);
}

}  // namespace
