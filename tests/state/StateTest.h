#pragma once
// A fresh world for the player-state tests: the manager in the login scene on
// the manual clock with the sample package (tables and panels), a design-size
// screen, builders of the server's goods, car, chest and crown records, a
// recording of the global events the store and the assembly logic raise, and a
// scripted peer on loopback for what the store sends.
#include "support/Finger.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/NetSystemTest.h"
#include "support/RawPeer.h"
#include "engine/input/Input.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/GlobalEvents.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "net/Messages.h"
#include "net/ZmMsgHandler.h"
#include "state/CacheSystem.h"
#include "framework/data/ZmDataReader.h"
#include "support/CommonPanel.h"
#include "support/TempDir.h"
#include "tables/family/ZmTableFamily.h"
#include "vehicle/VehicleTestSupport.h"

namespace state_test {

/// One goods record as the server sends it.
struct Goods {
  int guid;
  ItemType type;
  int goodsId;
  int num = 1;
  bool isNew = false;
  std::int64_t createTime = 0;
  int installCarId = -2;  // -2: no install record
  int installHoleId = -1;
};

inline Msg::ROLE_GOODS_INFO GoodsInfo(const Goods& g) {
  Msg::ROLE_GOODS_INFO info;
  info.set_id(g.guid);
  info.set_goodstype(static_cast<int>(g.type));
  info.set_goodsid(g.goodsId);
  info.set_goodsnum(g.num);
  info.set_newstate(g.isNew ? 1 : 0);
  info.set_createtime(g.createTime);
  if (g.installCarId != -2) {
    info.mutable_componentinstallinfo()->set_installcarid(g.installCarId);
    info.mutable_componentinstallinfo()->set_installholeid(g.installHoleId);
  }
  return info;
}

/// One hole of a car record.
struct Hole {
  int holeId;
  int goodsInstanceId;
  int angle = 0;
};

/// A car record of the role.
inline Msg::ROLE_CAR_INFO CarInfo(int guid, int grid, int bodyId, const std::vector<Hole>& weapons,
                                  const std::vector<Hole>& assists, const std::vector<Hole>& wheels,
                                  const std::string& name = "car") {
  Msg::ROLE_CAR_INFO info;
  info.set_carinstanceid(guid);
  info.set_carname(name);
  info.set_cargrid(grid);
  info.set_carbodyid(bodyId);
  auto add = [](auto* list, const Hole& h) {
    Msg::ROLE_CAR_HOLE_INFO* e = list->Add();
    e->set_holeid(h.holeId);
    e->set_goodsinstanceid(h.goodsInstanceId);
    e->set_angle(h.angle);
  };
  for (const Hole& h : weapons) add(info.mutable_weaponholes(), h);
  for (const Hole& h : assists) add(info.mutable_assitweaponholes(), h);
  for (const Hole& h : wheels) add(info.mutable_wheelholes(), h);
  return info;
}

/// One chest record.
inline Msg::ROLE_CHEST_INFO ChestInfo(int primaryId, int position, int state, std::int64_t openingMills = 0,
                                      int crownPrimaryId = -1, int templateId = 1) {
  Msg::ROLE_CHEST_INFO info;
  info.set_chestprimaryid(primaryId);
  info.set_chesttemplateid(templateId);
  info.set_pisiton(position);
  info.set_state(state);
  info.set_openingmills(openingMills);
  info.set_crownprimaryid(crownPrimaryId);
  return info;
}

/// One crown record.
inline Msg::ROLE_CROWM_INFO CrownInfo(int primaryId, int position, int templateId = 1) {
  Msg::ROLE_CROWM_INFO info;
  info.set_crownprimaryid(primaryId);
  info.set_templateid(templateId);
  info.set_pisiton(position);
  return info;
}

/// One raised global event: its id and its values.
using Raised = vehicle_test::PartEvent;

class StateTest : public NetSystemTest {
 protected:
  void SetUp() override {
    NetSystemTest::SetUp();
    engine::Input::Reset();
    engine::Device::SetScreenSize(1136, 640);
    cache = gm->CacheSystem();
  }
  void TearDown() override {
    engine::Device::SetUtcClock({});
    NetSystemTest::TearDown();
  }

  /// Records every raised event of these ids from now on, in order.
  void RecordEvents(std::initializer_list<Global_Event> ids) {
    for (Global_Event id : ids) {
      gm->RegisterGlobalEvent(id, ZmBehaviour::ParamsDelegate::FromFunction(
                                      [this, id](const engine::Values& values) { raised.push_back({id, values}); }));
    }
  }

  /// The goods list push.
  void GiveGoods(const std::vector<Goods>& goods) {
    Msg::SC_ROLE_GOODS_LIST_MSG_2300 msg;
    for (const Goods& g : goods) *msg.add_rolegoods() = GoodsInfo(g);
    cache->HandleSyncItemRspMsg(msg);
  }
  /// One goods update.
  void UpdateGoods(const Goods& g) {
    Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 msg;
    *msg.mutable_rolegoods() = GoodsInfo(g);
    cache->HandleAddOrUpdateItemRspMsg(msg);
  }
  /// The car list push.
  void GiveCars(const std::vector<Msg::ROLE_CAR_INFO>& cars) {
    Msg::SC_ROLE_CAR_LIST_MSG_2200 msg;
    for (const auto& c : cars) *msg.add_cars() = c;
    cache->HandleRoleCarListRspMsg(msg);
  }
  /// The reply to a garage change of one car.
  void UpdateCar(const Msg::ROLE_CAR_INFO& car) {
    Msg::SC_UPDATE_ROLE_CAR_MSG_2202 msg;
    *msg.mutable_rolecarinfo() = car;
    cache->HandleUpdateRoleCarRspMsg(msg);
  }

  /// The lobby with a showroom car for the cached car of that guid, built from its data.
  std::shared_ptr<LobbyVehicleEntity> ShowroomCar(int guid) {
    auto lobby = gm->GetSystem<LobbySystem>();
    if (!lobby) lobby = gm->AddSystem<LobbySystem>();  // it makes one showroom car per cached car
    if (auto made = lobby->GetCarByGuid(guid)) return made;
    auto car = std::make_shared<LobbyVehicleEntity>();
    car->guid = guid;
    lobby->m_LobbyVehicleEntities.push_back(car);
    lobby->AddEntity(car);
    return car;
  }

  /// Connects the network system to the peer.
  void Connect(RawPeer& peer) {
    bool connected = false;
    gm->NetSystem()->ConnectServer("127.0.0.1", peer.Port(), [&](bool ok) { connected = ok; });
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
  }
  /// The frame the peer receives for the message.
  template <class T>
  static RawPeer::Bytes FrameOf(const T& msg) {
    return ZmMsgHandler::HandleMsg(MsgIdOf<T>, msg);
  }

  /// Makes a copy of the sample package in folder, with the table file replaced by the plain
  /// text (four header lines, then rows), the package root until the test ends.
  static void UsePackageWithTable(const testing_support::TempDir& folder, const char* fileName, const std::string& plain) {
    std::filesystem::copy(VELMORAN_TEST_PACKAGE, folder.Path(), std::filesystem::copy_options::recursive);
    folder.Write(std::string("Pulsek/") + fileName, ZmDataReader::Scramble(plain, ZmDataReader::EncryptKey));
    engine::Package::SetRoot(folder.Path());
    ZmResetTables();
  }

  /// Clicks at the centre of the object (applied in the next frame) and runs that frame.
  static void Click(const engine::GameObject* go) {
    engine::Input::Click(FingerOn(go));
    engine::Engine::Frame(0.02f);
  }
  /// Runs frames of dt for about seconds.
  static void Run(float seconds, float dt = 0.25f) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
  }

  std::shared_ptr<CacheSystem> cache;
  std::vector<Raised> raised;
};

}  // namespace state_test
