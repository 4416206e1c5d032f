#pragma once
// A fresh world for the car tests: the manager on the manual clock with a
// 0.02 s step, the sample package (tables and templates), sample server cars
// and bag items fed through the player state's own handlers, a recording of
// the part events, and a copy of the package with tables of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/FrameworkTest.h"
#include "battle/BattleSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "framework/data/ZmCells.h"
#include "framework/data/ZmDataReader.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "net/Messages.h"
#include "state/CacheSystem.h"
#include "tables/family/ZmTableFamily.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicSystem.h"
#include "vehicle/VehicleEntity.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace vehicle_test {

/// One hole entry of a server car description.
struct Hole {
  int holeId;
  int goodsType;
  int goodsId;
  int angle = 0;
};

/// A server description of an opponent car.
inline Msg::TARGET_CAR_INFO ServerCar(int carBodyId, const std::vector<Hole>& weapons, const std::vector<Hole>& assists,
                                      const std::vector<Hole>& wheels, int carInstanceId = 77) {
  Msg::TARGET_CAR_INFO info;
  info.set_roleid(5);
  info.set_carinstanceid(carInstanceId);
  info.set_carname("Rival");
  info.set_rolename("Pilot");
  info.set_carbodyid(carBodyId);
  auto add = [](auto* list, const Hole& h) {
    Msg::TARGET_CAR_HOLE_INFO* e = list->Add();
    e->set_holeid(h.holeId);
    e->set_goodstype(h.goodsType);
    e->set_goodsid(h.goodsId);
    e->set_angle(h.angle);
  };
  for (const Hole& h : weapons) add(info.mutable_weaponholes(), h);
  for (const Hole& h : assists) add(info.mutable_assitholes(), h);
  for (const Hole& h : wheels) add(info.mutable_wheelholes(), h);
  return info;
}

/// The sample car: the scout body with a saw and a cannon, the pusher and four road wheels.
inline Msg::TARGET_CAR_INFO SampleServerCar(int carInstanceId = 77) {
  return ServerCar(1001, {{101, 2, 2001}, {102, 2, 2002}}, {{201, 3, 3001}},
                   {{301, 4, 4001}, {302, 4, 4001}, {303, 4, 4001}, {304, 4, 4001}}, carInstanceId);
}

/// The lines of a sample table's source file: four header lines, then its rows.
inline std::vector<std::string> SampleTableLines(const std::string& table) {
  std::ifstream in(std::filesystem::path(VELMORAN_TEST_SOURCE_DIR) / "assets/tables" / (table + ".tsv"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A copy of the row whose first cell is id, with the named cells changed (its id among them,
/// for a row to add).
inline std::string RowLike(const std::vector<std::string>& lines, const std::string& id,
                           const std::map<std::string, std::string>& cells) {
  if (lines.size() < 4) return {};
  const std::vector<std::string_view> names = ZmSplit(lines[0], '\t');
  for (std::size_t r = 4; r < lines.size(); ++r) {
    std::vector<std::string_view> row = ZmSplit(lines[r], '\t');
    if (row[0] != id) continue;
    std::string out;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto changed = c < names.size() ? cells.find(std::string(names[c])) : cells.end();
      out += (c ? "\t" : "") + (changed != cells.end() ? changed->second : std::string(row[c]));
    }
    return out;
  }
  return {};
}

/// One table of a test's own package: its file and its lines (four header lines, then rows).
struct OwnTable {
  const char* fileName;
  std::vector<std::string> lines;
};

/// One recorded part event: its id and its values.
struct PartEvent {
  Global_Event id;
  engine::Values values;
  int Int(std::size_t i) const {
    const int* v = engine::ValueAt<int>(values, i);
    return v ? *v : -999;
  }
  EComponent_Type Kind() const {
    const EComponent_Type* v = engine::ValueAt<EComponent_Type>(values, 1);
    return v ? *v : EComponent_Type::CT_Max;
  }
};

class VehicleTest : public FrameworkTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    FrameworkTest::SetUp();
    // A fixture set up again (a repeated run) starts a fight of its own.
    battle.reset();
    engine::Engine::SetFixedDeltaTime(kStep);
    gm = GameManager::Instance();
    engine::Engine::Frame(0);
    for (Global_Event id : {Global_Event::GE_InstallComponent, Global_Event::GE_UnInstallComponent}) {
      gm->RegisterGlobalEvent(id, ZmBehaviour::ParamsDelegate::FromFunction(
                                      [this, id](const engine::Values& values) { events.push_back({id, values}); }));
    }
  }

  void TearDown() override {
    FrameworkTest::TearDown();
    // The next test reads the sample package's tables again.
    if (ownTables_) ZmResetTables();
  }

  /// The sample package copied into the test's folder with these tables in place of its own,
  /// made the package root; the tables are read afresh.
  void UseOwnTables(const std::vector<OwnTable>& tables) {
    const auto root = folder / "package";
    std::filesystem::copy(VELMORAN_TEST_PACKAGE, root, std::filesystem::copy_options::recursive);
    for (const OwnTable& table : tables) {
      std::string plain;
      for (const std::string& line : table.lines) plain += line + "\n";
      std::ofstream(root / "Pulsek" / table.fileName, std::ios::binary)
          << ZmDataReader::Scramble(plain, ZmDataReader::EncryptKey);
    }
    engine::Package::SetRoot(root);
    ZmResetTables();
    ownTables_ = true;
  }

  /// Runs n frames of one physics step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(kStep);
  }

  std::shared_ptr<LogicSystem> Logic() { return gm->LogicSystem(); }

  /// A battle car of the camp built from a server description, added to the running fight.
  std::shared_ptr<RoomVehicleEntity> BattleCar(const Msg::TARGET_CAR_INFO& info,
                                               RoomVehicleEntity::CampType camp = RoomVehicleEntity::CampType::Me) {
    if (!battle) battle = gm->AddSystem<BattleSystem>();
    auto car = std::make_shared<RoomVehicleEntity>();
    car->guid = info.carinstanceid();
    car->camp = camp;
    car->udid = static_cast<int>(battle->_roomVehicleEntities.size());
    car->carData = Logic()->CreateServerCar(info);
    battle->_roomVehicleEntities.push_back(car);
    battle->AddEntity(car);
    return car;
  }

  /// Stores a bag item as the server's goods push does.
  void GiveItem(int guid, ItemType type, int componentID, int installHoleId = -1,
                const std::vector<std::vector<int>>& bodyHoles = {}) {
    Msg::ROLE_GOODS_INFO goods;
    goods.set_id(guid);
    goods.set_goodstype(static_cast<int>(type));
    goods.set_goodsid(componentID);
    goods.set_goodsnum(1);
    if (installHoleId >= 0) {
      goods.mutable_componentinstallinfo()->set_installcarid(1);
      goods.mutable_componentinstallinfo()->set_installholeid(installHoleId);
    }
    if (!bodyHoles.empty()) {
      auto* holes = goods.mutable_carbodyholeinfo();
      for (int h : bodyHoles[0]) holes->add_weaponholes(h);
      if (bodyHoles.size() > 1)
        for (int h : bodyHoles[1]) holes->add_assitweaponholes(h);
      if (bodyHoles.size() > 2)
        for (int h : bodyHoles[2]) holes->add_wheelholes(h);
    }
    Msg::SC_UPDATE_ROLE_GOODS_MSG_2302 msg;
    *msg.mutable_rolegoods() = goods;
    gm->CacheSystem()->HandleAddOrUpdateItemRspMsg(msg);
  }

  /// The sample body item (guid 10) with the sample holes.
  void GiveSampleBody(int guid = 10, int componentID = 1001) {
    GiveItem(guid, ItemType::Body, componentID, -1, {{101, 102}, {201}, {301, 302, 303, 304}});
  }

  /// The player's car of that guid and garage slot made of bag items: the sample body (guid
  /// 10 + slot) with the saw, the cannon, the pusher and four road wheels in their holes (item
  /// guids from 100 x (slot + 1)), or with nothing but the body when bare.
  std::shared_ptr<VehicleData> SampleCarData(int guid, int index = 0, bool bare = false) {
    const int bodyGuid = 10 + index, base = 100 * (index + 1);
    GiveSampleBody(bodyGuid);
    auto data = std::make_shared<VehicleData>();
    data->guid = guid;
    data->index = index;
    data->bodyData = Logic()->CreateBodyDataByItemID(bodyGuid);
    VehicleComponentsMap& parts = data->componentsDataList.emplace();
    if (bare) return data;
    const struct { int guid; ItemType type; int id; int hole; } items[] = {
        {base + 1, ItemType::Weapon, 2001, 101}, {base + 2, ItemType::Weapon, 2002, 102},
        {base + 3, ItemType::Assist, 3001, 201}, {base + 4, ItemType::Wheel, 4001, 301},
        {base + 5, ItemType::Wheel, 4001, 302}, {base + 6, ItemType::Wheel, 4001, 303},
        {base + 7, ItemType::Wheel, 4001, 304}};
    for (const auto& item : items) {
      GiveItem(item.guid, item.type, item.id, item.hole);
      parts[static_cast<EComponent_Type>(item.type)].push_back(Logic()->CreateComponentDataByItemID(item.type, item.guid, 0));
    }
    return data;
  }

  /// The lobby with one showroom car of that guid and garage slot (the player's car of that data;
  /// an empty car without), shown when its slot is selected.
  std::shared_ptr<LobbyVehicleEntity> LobbyCar(int guid, int index = 0, std::shared_ptr<VehicleData> data = nullptr) {
    if (!lobby) lobby = gm->AddSystem<LobbySystem>();
    if (!data) {
      data = std::make_shared<VehicleData>();
      data->guid = guid;
      data->index = index;
      data->componentsDataList.emplace();
    }
    gm->CacheSystem()->User.carsList.push_back(data);
    auto car = std::make_shared<LobbyVehicleEntity>();
    car->guid = guid;
    lobby->m_LobbyVehicleEntities.push_back(car);
    lobby->AddEntity(car);
    return car;
  }

  GameManager* gm = nullptr;
  std::shared_ptr<BattleSystem> battle;
  std::shared_ptr<LobbySystem> lobby;
  std::vector<PartEvent> events;

 private:
  bool ownTables_ = false;
};

/// The live objects of that name that are not being destroyed, in creation order.
inline std::vector<engine::GameObject*> Named(const std::string& name) {
  std::vector<engine::GameObject*> out;
  for (const auto& go : engine::World::Objects())
    if (go && !go->IsDestroyed() && go->Name() == name) out.push_back(go.get());
  return out;
}

/// The names of the children of an object, in order.
inline std::vector<std::string> ChildNames(const engine::GameObject* go) {
  std::vector<std::string> names;
  if (!go) return names;
  for (const engine::Transform* t : go->transform().Children()) names.push_back(t->gameObject()->Name());
  return names;
}

}  // namespace vehicle_test
