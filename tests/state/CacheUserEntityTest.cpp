// The role store's car sync against the real assembly logic and a showroom car
// of the lobby: each car record is compared with the cached car hole by hole;
// the replies to garage changes install and remove the same parts on the
// showroom car, the full list changes the data only.
#include <algorithm>

#include "StateTest.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace state_test {
namespace {

using engine::LogLevel;
using CT = EComponent_Type;

// (hole, part guid) of every part of a kind in the car's data, in list order.
std::vector<std::pair<int, int>> DataParts(const VehicleData& car, CT kind) {
  std::vector<std::pair<int, int>> out;
  if (!car.componentsDataList) return out;
  auto it = car.componentsDataList->find(kind);
  if (it == car.componentsDataList->end()) return out;
  for (const auto& p : it->second) out.emplace_back(p->holeID, p->guid);
  return out;
}

// (hole, part guid) of every weapon, or every wheel, on the showroom car, sorted by hole.
template <class List>
std::vector<std::pair<int, int>> ShownParts(const List& list) {
  std::vector<std::pair<int, int>> out;
  for (const auto& p : list) out.emplace_back(p->Installed().m_HoleID, p->Installed().m_Guid);
  std::sort(out.begin(), out.end());
  return out;
}

using Parts = std::vector<std::pair<int, int>>;

class CacheUserEntityTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // The goods come before the cars: the car sync builds its parts from them.
    GiveGoods({{11, ItemType::Body, 1001, 1, false, 1, 100, -1},
               {12, ItemType::Body, 1002},
               {21, ItemType::Weapon, 2001, 1, false, 2, 100, 101},
               {22, ItemType::Weapon, 2002, 1, false, 3, 100, 102},
               {23, ItemType::Weapon, 2003},
               {31, ItemType::Assist, 3001, 1, false, 4, 100, 201},
               {41, ItemType::Wheel, 4001, 1, false, 5, 100, 301},
               {42, ItemType::Wheel, 4001, 1, false, 6, 100, 302},
               {43, ItemType::Wheel, 4001, 1, false, 7, 100, 303},
               {44, ItemType::Wheel, 4001, 1, false, 8, 100, 304}});
    for (int body : {11, 12}) {
      Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 holes;
      *holes.mutable_rolegoods() = GoodsInfo({body, ItemType::Body, body == 11 ? 1001 : 1002});
      auto* h = holes.mutable_rolegoods()->mutable_carbodyholeinfo();
      for (int id : {101, 102}) h->add_weaponholes(id);
      h->add_assitweaponholes(201);
      for (int id : {301, 302, 303, 304}) h->add_wheelholes(id);
      cache->HandleAddOrUpdateItemRspMsg(holes);
    }
  }

  // Car 100 in slot 0 as the server sends it after login; the wheels listed in reverse.
  static Msg::ROLE_CAR_INFO Car100(std::vector<Hole> weapons = {{102, 22}, {101, 21}},
                                   std::vector<Hole> assists = {{201, 31}}, int bodyId = 11) {
    return CarInfo(100, 0, bodyId, weapons, assists, {{304, 44}, {303, 43}, {302, 42}, {301, 41}});
  }

  // The install and uninstall events raised since the last call, as (event, kind, guid).
  std::vector<std::tuple<Global_Event, CT, int>> TakeParts() {
    std::vector<std::tuple<Global_Event, CT, int>> out;
    for (const Raised& r : raised) {
      if (r.id == Global_Event::GE_InstallComponent || r.id == Global_Event::GE_UnInstallComponent)
        out.emplace_back(r.id, r.Kind(), r.Int(2));
    }
    raised.clear();
    return out;
  }
};

constexpr auto kIn = Global_Event::GE_InstallComponent;
constexpr auto kOut = Global_Event::GE_UnInstallComponent;

TEST_F(CacheUserEntityTest, TheFullCarListBuildsTheCarsFromTheOwnedItemsWithoutTellingTheShowroom) {
  RecordEvents({kIn, kOut, Global_Event::GE_UpdateComponentRotation});
  GiveCars({Car100(), CarInfo(200, 1, 12, {}, {}, {})});
  EXPECT_TRUE(raised.empty());
  ASSERT_EQ(cache->User.carsList.size(), 2u);
  const auto car = cache->GetCarByGuid(100);
  ASSERT_TRUE(car && car->bodyData);
  EXPECT_EQ(car->bodyData->guid, 11);
  EXPECT_EQ(car->bodyData->weaponHoleIDs, (std::vector<int>{101, 102}));
  EXPECT_EQ(DataParts(*car, CT::CT_Weapon), (Parts{{101, 21}, {102, 22}}));  // sorted by hole
  EXPECT_EQ(DataParts(*car, CT::CT_Wheel), (Parts{{301, 41}, {302, 42}, {303, 43}, {304, 44}}));
  EXPECT_EQ(DataParts(*car, CT::CT_Assist), (Parts{{201, 31}}));
  // The part shares the attribute object of its item at that moment.
  EXPECT_EQ(car->componentsDataList->at(CT::CT_Weapon)[0]->property,
            cache->GetItemData(ItemType::Weapon, 21)->componentData->property);
  EXPECT_EQ(cache->GetCarByIndex(1)->guid, 200);
  EXPECT_EQ(cache->GetCarByIndex(5), nullptr);

  // The showroom car is built from the data later.
  auto shown = ShowroomCar(100);
  ASSERT_NE(shown->m_BodyComponent, nullptr);
  EXPECT_EQ(ShownParts(shown->m_WeaponComponentList), (Parts{{101, 21}, {102, 22}}));
  EXPECT_EQ(shown->m_WheelComponentList.size(), 4u);

  // A later full list naming car 100 only: car 200 stays; a new weapon angle is applied and
  // announced even here, a new wheel angle is not; no part is installed or removed.
  raised.clear();
  GiveCars({CarInfo(100, 0, 11, {{101, 21, 30}, {102, 22}}, {{201, 31, 15}}, {{301, 41, 90}})});
  EXPECT_NE(cache->GetCarByGuid(200), nullptr);
  EXPECT_EQ(cache->User.carsList[0]->guid, 100);  // the order of first arrival stays
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].id, Global_Event::GE_UpdateComponentRotation);
  EXPECT_EQ((std::vector<int>{raised[0].Int(0), raised[0].Int(2), raised[0].Int(3), raised[0].Int(4)}),
            (std::vector<int>{100, 101, 21, 30}));
  EXPECT_EQ(raised[0].Kind(), CT::CT_Weapon);
  EXPECT_EQ(raised[1].Kind(), CT::CT_Assist);
  EXPECT_EQ(car->componentsDataList->at(CT::CT_Weapon)[0]->rotation, 30);
  EXPECT_EQ(car->componentsDataList->at(CT::CT_Wheel)[0]->rotation, 0);
  EXPECT_EQ(DataParts(*car, CT::CT_Wheel).size(), 4u);  // holes not named keep their parts
}

TEST_F(CacheUserEntityTest, GarageRepliesChangeTheDataAndTheShowroomCarAlike) {
  GiveCars({Car100()});
  auto shown = ShowroomCar(100);
  const auto car = cache->GetCarByGuid(100);
  RecordEvents({kIn, kOut, Global_Event::GE_UpdateComponentRotation});

  struct Step {
    const char* name;
    Msg::ROLE_CAR_INFO record;
    std::vector<std::tuple<Global_Event, CT, int>> events;
    Parts weapons;
  };
  const Step steps[] = {
      {"another occupant: the old part is removed before the new one is installed",
       Car100({{101, 23}, {102, 22}}), {{kOut, CT::CT_Weapon, 21}, {kIn, CT::CT_Weapon, 23}}, {{101, 23}, {102, 22}}},
      {"a record naming one hole leaves the others", Car100({{102, 22}}), {}, {{101, 23}, {102, 22}}},
      {"an emptied hole", Car100({{101, 23}, {102, 0}}), {{kOut, CT::CT_Weapon, 22}}, {{101, 23}}},
      {"a part back in its hole", Car100({{102, 22}}), {{kIn, CT::CT_Weapon, 22}}, {{101, 23}, {102, 22}}},
      {"no weapon holes at all: every weapon leaves the showroom car too", Car100({}),
       {{kOut, CT::CT_Weapon, 23}, {kOut, CT::CT_Weapon, 22}}, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    UpdateCar(step.record);
    EXPECT_EQ(TakeParts(), step.events);
    EXPECT_EQ(DataParts(*car, CT::CT_Weapon), step.weapons);
    EXPECT_EQ(ShownParts(shown->m_WeaponComponentList), step.weapons);
  }
  // The assist and the wheels never changed.
  EXPECT_EQ(ShownParts(shown->m_WheelComponentList), (Parts{{301, 41}, {302, 42}, {303, 43}, {304, 44}}));
  EXPECT_EQ(shown->m_AssistComponentList.size(), 1u);

  // The same body keeps its data object; another body replaces it on the showroom car (which
  // loses every part with the old body); no body removes it.
  const auto body = car->bodyData;
  UpdateCar(Car100({}));
  EXPECT_EQ(car->bodyData, body);
  EXPECT_TRUE(TakeParts().empty());
  UpdateCar(Car100({}, {{201, 31}}, 12));
  ASSERT_NE(car->bodyData, nullptr);
  EXPECT_EQ(car->bodyData->guid, 12);
  const auto swapped = TakeParts();
  ASSERT_FALSE(swapped.empty());
  EXPECT_EQ(std::get<0>(swapped.back()), kIn);
  EXPECT_EQ(std::get<1>(swapped.back()), CT::CT_VehicleBody);
  EXPECT_EQ(std::get<2>(swapped.back()), 12);
  EXPECT_NE(std::find(swapped.begin(), swapped.end(), std::make_tuple(kOut, CT::CT_VehicleBody, 11)), swapped.end());
  ASSERT_NE(shown->m_BodyComponent, nullptr);
  EXPECT_EQ(shown->m_BodyComponent->Installed().m_Guid, 12);
  UpdateCar(Car100({}, {{201, 31}}, 0));
  EXPECT_EQ(car->bodyData, nullptr);
  EXPECT_EQ(shown->m_BodyComponent, nullptr);
}

TEST_F(CacheUserEntityTest, ANewPartTakesTheHoleOfTheCarRecordAndAMissingItemLeavesItsHoleEmpty) {
  GiveCars({Car100({{101, 21}})});
  auto shown = ShowroomCar(100);
  const auto car = cache->GetCarByGuid(100);
  RecordEvents({kIn, kOut});
  engine::LogCapture cap;

  // Weapon 23 has no install record yet (its update comes after the car's): it still goes to
  // hole 102, and the next record for that hole finds it instead of adding a second copy.
  UpdateCar(Car100({{101, 21}, {102, 23}}));
  EXPECT_EQ(DataParts(*car, CT::CT_Weapon), (Parts{{101, 21}, {102, 23}}));
  EXPECT_EQ(cap.Count(LogLevel::Warning, "车辆100的部件23的安装孔-1与车辆记录的孔102不一致，按车辆记录"), 1u);
  UpdateCar(Car100({{101, 21}, {102, 23}}));
  EXPECT_EQ(TakeParts(), (std::vector<std::tuple<Global_Event, CT, int>>{{kIn, CT::CT_Weapon, 23}}));
  EXPECT_EQ(ShownParts(shown->m_WeaponComponentList), (Parts{{101, 21}, {102, 23}}));

  // A record naming goods the client lacks: the hole stays empty, nothing is installed, and a
  // record after the item has come fills it.
  UpdateCar(Car100({{101, 21}, {102, 23}}, {{201, 77}}));
  EXPECT_EQ(cap.Count(LogLevel::Error, "车辆100的孔201的部件物品77不在背包里，孔位暂时为空"), 1u);
  EXPECT_EQ(TakeParts(), (std::vector<std::tuple<Global_Event, CT, int>>{{kOut, CT::CT_Assist, 31}}));
  EXPECT_TRUE(DataParts(*car, CT::CT_Assist).empty());
  UpdateGoods({77, ItemType::Assist, 3002, 1, false, 9, 100, 201});
  UpdateCar(Car100({{101, 21}, {102, 23}}, {{201, 77}}));
  EXPECT_EQ(DataParts(*car, CT::CT_Assist), (Parts{{201, 77}}));
  EXPECT_EQ(TakeParts(), (std::vector<std::tuple<Global_Event, CT, int>>{{kIn, CT::CT_Assist, 77}}));

  // A body the client lacks leaves the car without one.
  GiveCars({CarInfo(300, 2, 88, {}, {}, {})});
  EXPECT_EQ(cache->GetCarByGuid(300)->bodyData, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error, "车辆300的车身物品88不在背包里，车辆暂时没有车身"), 1u);
}

TEST_F(CacheUserEntityTest, ACreatedCarIsCompleteWhenItsEventsAreRaised) {
  RecordEvents({Global_Event::GE_CreateCar, kIn});
  std::shared_ptr<VehicleData> seen;
  gm->RegisterGlobalEvent(Global_Event::GE_CreateCar, ZmBehaviour::ParamsDelegate::FromFunction([&](const engine::Values&) {
                            seen = cache->GetCarByGuid(300);
                          }));
  Msg::SC_CREATE_ROLE_CAR_MSG_2201 created;
  created.set_state(0);  // applied whatever the state says
  *created.mutable_rolecarinfo() = CarInfo(300, 2, 12, {{101, 23}}, {}, {});
  cache->HandleCreateRoleCarRspMsg(created);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].id, Global_Event::GE_CreateCar);
  EXPECT_EQ(raised[0].Int(0), 300);
  EXPECT_EQ(raised[1].id, kIn);
  EXPECT_EQ(raised[1].Int(0), 300);
  EXPECT_EQ(raised[1].Kind(), CT::CT_VehicleBody);
  EXPECT_EQ(raised[1].Int(2), 12);
  ASSERT_TRUE(seen && seen->bodyData);
  EXPECT_EQ(DataParts(*seen, CT::CT_Weapon), (Parts{{101, 23}}));

  // A reply without its car changes nothing and raises nothing.
  raised.clear();
  cache->HandleCreateRoleCarRspMsg(Msg::SC_CREATE_ROLE_CAR_MSG_2201());
  cache->HandleUpdateRoleCarRspMsg(Msg::SC_UPDATE_ROLE_CAR_MSG_2202());
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(cache->User.carsList.size(), 1u);
}

TEST_F(CacheUserEntityTest, NameBattleCarAndLogOnlyReplies) {
  GiveCars({Car100()});
  engine::LogCapture cap;
  Msg::SC_CHANGE_CAR_NAME_MSG_2206 rename;
  rename.set_carinstanceid(100);
  rename.set_carname("Storm");
  cache->HandleChangeCarNameRspMsg(rename);
  rename.set_carinstanceid(555);
  cache->HandleChangeCarNameRspMsg(rename);  // a car not held: nothing
  EXPECT_EQ(cache->GetCarByGuid(100)->name, "Storm");
  EXPECT_EQ(cache->User.carsList.size(), 1u);

  RawPeer peer;
  Connect(peer);
  cache->SendChangeBattleCarMsg(100, 1);
  ASSERT_TRUE(PumpUntil([&] { return !peer.Frames(0).empty(); }));
  EXPECT_EQ(peer.Frames(0)[0].id, 1207);
  EXPECT_EQ(peer.Frames(0)[0].body, (RawPeer::Bytes{0x08, 100, 0x10, 1}));
  EXPECT_EQ(cache->User.battleCarGuid, 0);  // only the reply changes it
  Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207 battle;
  battle.set_carinstanceid(100);
  cache->HandleChangeBattleCarRspMsg(battle);
  EXPECT_EQ(cache->GetBattleCar(), cache->GetCarByGuid(100));
  battle.set_carinstanceid(555);
  cache->HandleChangeBattleCarRspMsg(battle);
  EXPECT_EQ(cache->User.battleCarGuid, 555);
  EXPECT_EQ(cache->GetBattleCar(), nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Info, "更改出战车消息返回 CarInstanceId:555"), 1u);

  Msg::SC_INSTALL_COMPONENT_MSG_2203 installed;
  installed.set_state(1);
  installed.set_errortipsinfo("ok");
  cache->HandleInstallComponentRspMsg(installed);
  cache->HandleRotateComponentRspMsg(Msg::SC_UPDATE_ANGLE_MSG_2205());
  EXPECT_EQ(cap.Count(LogLevel::Info, "安装部件消息返回 state:1  errorTipsInfo:ok"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Info, "旋转部件消息返回 state:0  errorTipsInfo:"), 1u);

  cap.Clear();
  CacheUserEntity::DebugCarInfoLog(CarInfo(7, 1, 11, {{101, 21}, {102, 0}}, {}, {{301, 41}}, "Bolt"));
  const auto entries = cap.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "车的信息 实例ID:7，name:Bolt, index:1,bodyID:11,");
  EXPECT_EQ(entries[1].text, "武器: 孔ID:101 实例ID:21孔ID:102 实例ID:0");
  EXPECT_EQ(entries[2].text, "辅助: ");
  EXPECT_EQ(entries[3].text, "轮子: 孔ID:301 实例ID:41");
}

// Each turn the garage asks for (1205) is the next angle of the showroom part; the reply's car
// record brings it back to the data. With a step that does not divide the hole's range the
// angles still never leave it.
TEST_F(CacheUserEntityTest, TurnAnglesStayWithinTheHoleRangeAndComeBackWithTheCarRecord) {
  GiveCars({Car100()});
  auto shown = ShowroomCar(100);
  const auto car = cache->GetCarByGuid(100);
  auto weapon = std::find_if(shown->m_WeaponComponentList.begin(), shown->m_WeaponComponentList.end(),
                             [](const auto& w) { return w->Installed().m_HoleID == 101; });
  ASSERT_NE(weapon, shown->m_WeaponComponentList.end());
  WeaponComponent& part = **weapon;
  const int low = std::min(part.m_RotationInit, part.m_RotationLimit);
  const int high = std::max(part.m_RotationInit, part.m_RotationLimit);
  ASSERT_LT(low, high) << "the sample hole gives the saw a range";
  part.m_RotationStep = part.m_RotationLimit > part.m_RotationInit ? 40 : -40;
  RecordEvents({Global_Event::GE_UpdateComponentRotation});
  std::vector<int> angles;
  for (int turn = 0; turn < 12; ++turn) {
    const int angle = part.GetNextRotateAngle();
    part.m_CurrentRotation = angle;  // the turn has finished
    angles.push_back(angle);
    UpdateCar(Car100({{101, 21, angle}, {102, 22}}));
    EXPECT_EQ(DataParts(*car, CT::CT_Weapon)[0].second, 21);
    EXPECT_EQ(car->componentsDataList->at(CT::CT_Weapon)[0]->rotation, angle);
  }
  for (int angle : angles) {
    EXPECT_GE(angle, low);
    EXPECT_LE(angle, high);
  }
  EXPECT_NE(std::find(angles.begin(), angles.end(), high == part.m_RotationLimit ? high : low), angles.end());
  // Every change of angle was announced once.
  std::size_t changes = 0;
  for (std::size_t i = 0; i < angles.size(); ++i) changes += angles[i] != (i == 0 ? 0 : angles[i - 1]);
  EXPECT_EQ(raised.size(), changes);
}

}  // namespace
}  // namespace state_test
