// Car data from the server's descriptions and from bag items, bodies with their
// hole maps, the placement and rotation limits of parts in holes, and parts
// whose model, turn step or attributes the tables lack.
#include <algorithm>

#include "VehicleTestSupport.h"
#include "vehicle/AttrCalulateUtility.h"

namespace {

using namespace vehicle_test;
using engine::LogLevel;

// The tests build a car in one of three ways: CreateServerCar gives only the data, BattleCar gives
// the built car with its parts, and Assembly() runs single building steps on a body or car the
// test has prepared.
class CarCreationTest : public VehicleTest {
 protected:
  LogicAssemblyEntity& Assembly() { return *Logic()->logicAssemblyEntity; }

  // A body of the sample holes (plus hole 103), not attached to anything.
  std::shared_ptr<BodyComponent> SampleBody() {
    // Hole 103 must join the list before InitHoles runs, because InitHoles fills the hole maps
    // from the data's lists. The weapon map then holds 101, 102 and 103 in that order.
    auto data = Assembly().CreateBodyDataByServerData(SampleServerCar());
    data->weaponHoleIDs.push_back(103);
    auto body = Assembly().CreateBody(data);
    Assembly().InitHoles(*body, *data);
    return body;
  }
};

TEST_F(CarCreationTest, AServerCarHasOnePartPerFilledHoleWithItsRowsCategoryAndAttributes) {
  // An entry reads hole, part type, component ID and, optionally, rotation. The three lists are
  // weapons, assists and wheels, with types 2, 3 and 4. Component 0 marks an empty hole: 101 stays
  // among the body's weapon holes but gets no part record.
  auto car = Logic()->CreateServerCar(ServerCar(1001, {{101, 2, 0}, {102, 2, 2001, 30}}, {}, {{301, 4, 4001}}));
  EXPECT_EQ(car->guid, 77);
  EXPECT_EQ(car->name, "Rival");
  EXPECT_EQ(car->roleName, "Pilot");
  ASSERT_TRUE(car->bodyData);
  EXPECT_EQ(car->bodyData->componentID, 1001);
  // The body itself sits in no hole, which its record shows as -1.
  EXPECT_EQ(car->bodyData->holeID, -1);
  EXPECT_EQ(car->bodyData->kind, 1);
  EXPECT_EQ(car->bodyData->weaponHoleIDs, (std::vector<std::int32_t>{101, 102}));
  EXPECT_TRUE(car->bodyData->assistHoleIDs.empty());
  EXPECT_EQ(car->bodyData->wheelHoleIDs, (std::vector<std::int32_t>{301}));
  ASSERT_TRUE(car->componentsDataList);
  EXPECT_EQ(car->componentsDataList->size(), 3u);  // all three lists, the assist list empty
  const auto& weapons = car->componentsDataList->at(EComponent_Type::CT_Weapon);
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons[0]->holeID, 102);
  EXPECT_EQ(weapons[0]->componentID, 2001);
  EXPECT_EQ(weapons[0]->cType, EComponent_Type::CT_Weapon);
  EXPECT_EQ(weapons[0]->rotation, 30);
  // A part described by the server carries guid 0, whereas a record made from a bag item carries
  // that item's guid.
  EXPECT_EQ(weapons[0]->guid, 0);
  EXPECT_EQ(weapons[0]->kind, 1);
  EXPECT_EQ(weapons[0]->subType, 1);
  ASSERT_TRUE(weapons[0]->property);
  EXPECT_EQ(weapons[0]->property->ComponentType, EComponent_Type::CT_Weapon);
  EXPECT_EQ(weapons[0]->property->GetPropertyResult(EProperty_Type::PT_Attack), 50);  // the plan's last level
  EXPECT_TRUE(car->componentsDataList->at(EComponent_Type::CT_Assist).empty());
}

TEST_F(CarCreationTest, ARepeatedHoleKeepsItsFirstEntryAndAPartOfAnotherKindIsSkipped) {
  engine::LogCapture cap;
  // Each list mixes a valid entry with a bad one. Holes 101, 201 and 301 come twice, hole 102
  // holds a wheel in the weapon list, and hole 302 holds a weapon in the wheel list. The bad
  // entries are dropped one by one and the rest of the car is still created.
  auto car = Logic()->CreateServerCar(
      ServerCar(1001, {{101, 2, 2001}, {101, 2, 2002}, {102, 4, 4001}}, {{201, 3, 3001}, {201, 3, 3002}},
                {{301, 4, 4001}, {302, 2, 2001}, {301, 4, 4002}}));
  const auto& parts = *car->componentsDataList;
  ASSERT_EQ(parts.at(EComponent_Type::CT_Weapon).size(), 1u);
  EXPECT_EQ(parts.at(EComponent_Type::CT_Weapon)[0]->componentID, 2001);
  ASSERT_EQ(parts.at(EComponent_Type::CT_Assist).size(), 1u);
  EXPECT_EQ(parts.at(EComponent_Type::CT_Assist)[0]->componentID, 3001);
  ASSERT_EQ(parts.at(EComponent_Type::CT_Wheel).size(), 1u);
  EXPECT_EQ(parts.at(EComponent_Type::CT_Wheel)[0]->componentID, 4001);
  // The counts are read before the second car is built, since that car repeats hole 101 while this
  // capture is still open.
  EXPECT_EQ(cap.Count(LogLevel::Error, "对手车辆数据里孔ID101重复，只取第一个 车ID:77"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "对手车辆数据里孔ID201重复，只取第一个 车ID:77"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "对手车辆数据里孔ID301重复，只取第一个 车ID:77"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "对手车辆数据里孔ID102的部件类型4不是CT_Weapon，已跳过 车ID:77"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "对手车辆数据里孔ID302的部件类型2不是CT_Wheel，已跳过 车ID:77"), 1u);
  // The body lists each hole once.
  EXPECT_EQ(car->bodyData->weaponHoleIDs, (std::vector<std::int32_t>{101, 102}));
  // Hole 302 stays listed although its part was skipped: the list tells which holes the body has,
  // not which are filled.
  EXPECT_EQ(car->bodyData->wheelHoleIDs, (std::vector<std::int32_t>{301, 302}));

  // Built, the car has one part per hole and counts each once.
  auto built = BattleCar(ServerCar(1001, {{101, 2, 2001}, {101, 2, 2002}}, {}, {}));
  EXPECT_EQ(built->m_WeaponComponentList.size(), 1u);
  // The two entries are the body and the one weapon. A repeated hole that slipped through would
  // count its attributes twice.
  EXPECT_EQ(built->m_EntityProperty->ComponentsPropertyList().size(), 2u);
}

TEST_F(CarCreationTest, RowsThatAreMissingLeaveOutThePartAfterTheirMessage) {
  engine::LogCapture cap;
  // Without a body row nothing else is attached: weapon 2001 is valid and in a known hole, yet the
  // car ends up with no body, no weapons and no events.
  auto car = BattleCar(ServerCar(9999, {{101, 2, 2001}}, {}, {}));
  EXPECT_EQ(cap.Count(LogLevel::Error, "车身表找不到ID为9999的数据"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Component_CarBodyLib 表里没有ID为9999的数据"), 1u);
  EXPECT_FALSE(car->m_BodyComponent);
  EXPECT_TRUE(car->m_WeaponComponentList.empty());
  EXPECT_TRUE(events.empty());

  // The messages of the first car are dropped so that the counts below belong to the second car
  // alone.
  cap.Clear();
  // Parts 2999, 3999 and 4999 are unknown components in holes that exist. The last wheel is the
  // reverse, a known component in the unknown hole 399. Each failure leaves out just its own part,
  // and the body is still built.
  auto other = BattleCar(ServerCar(1001, {{101, 2, 2999}}, {{201, 3, 3999}}, {{301, 4, 4999}, {399, 4, 4001}}, 78));
  EXPECT_EQ(cap.Count(LogLevel::Error, "武器表找不到ID为2999的数据"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "辅助表找不到ID为3999的数据"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "车轮表找不到ID为4999的数据"), 1u);
  // The missing assist is reported from two tables, so 3999 gives this message besides the one
  // above.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Component_AssitWeaponLib 表里不存在ID3999！！！！！"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Public_HolePool表 找不到id:399的数据"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Public_HolePool HoleSign为399的数据不存在！！！！！"), 1u);
  EXPECT_TRUE(other->m_BodyComponent);
  EXPECT_TRUE(other->m_WeaponComponentList.empty());
  EXPECT_TRUE(other->m_AssistComponentList.empty());
  EXPECT_TRUE(other->m_WheelComponentList.empty());
}

TEST_F(CarCreationTest, PartsWhoseModelOrTurnStepTheTablesLackAreMadeWithoutThem) {
  // A package of the test's own: no turn step constant, a saw whose model id has no PrefabPath row,
  // and scout bodies whose model cell is not an id or names no row.
  std::vector<std::string> constants;
  // Rows are matched on their second column. The size test comes first so that a line with fewer
  // than two columns is kept instead of being indexed past its end.
  for (const std::string& line : SampleTableLines("Constant"))
    if (ZmSplit(line, '\t').size() < 2 || ZmSplit(line, '\t')[1] != "rotate_once") constants.push_back(line);
  std::vector<std::string> weapons = SampleTableLines("Component_WeaponLib");
  // The copied row needs its own id and componentID so that it stands beside the sample row it was
  // taken from. The other cells stay as in the sample, so only the model differs.
  weapons.push_back(RowLike(weapons, "1", {{"id", "901"}, {"componentID", "2901"}, {"modle", "999"}}));
  std::vector<std::string> bodies = SampleTableLines("Component_CarBodyLib");
  bodies.push_back(RowLike(bodies, "1", {{"id", "901"}, {"componentID", "1901"}, {"modle", "x"}}));
  bodies.push_back(RowLike(bodies, "1", {{"id", "902"}, {"componentID", "1902"}, {"modle", "999"}}));
  // The tables have to be in place before the first BattleCar, because the parts read their model
  // and turn step from them while they are created.
  UseOwnTables({{ConstantManager::FileName, constants},
                {Component_WeaponLibManager::FileName, weapons},
                {Component_CarBodyLibManager::FileName, bodies}});

  engine::LogCapture cap;
  // The missing step is reported once for each part made here, two weapons and one assist, hence
  // three messages. The body does not turn and adds none.
  auto car = BattleCar(ServerCar(1001, {{101, 2, 2001, 30}, {102, 2, 2901}}, {{201, 3, 3001}}, {}));
  ASSERT_EQ(car->m_WeaponComponentList.size(), 2u);
  ASSERT_EQ(car->m_AssistComponentList.size(), 1u);
  // Without the step a part keeps its angle.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Constant 表里没有 rotate_once 的数据，部件不能旋转"), 3u);
  WeaponComponent& saw = *car->m_WeaponComponentList[0];
  // With a step of 0 the next angle is 30 + 0, so asking for a turn gives back the current 30.
  EXPECT_EQ(saw.m_RotationStep, 0);
  EXPECT_EQ(saw.GetNextRotateAngle(), 30);
  EXPECT_EQ(car->m_AssistComponentList[0]->m_RotationStep, 0);
  // The saw without a model is a part of the car with nothing shown.
  const WeaponComponent& bare = *car->m_WeaponComponentList[1];
  EXPECT_EQ(bare.Installed().m_PrefabPath, "");
  EXPECT_EQ(bare.Installed().m_ComponentRootGo.Get(), nullptr);
  // Body, two weapons and one assist make four. A part counts for the car's attributes whether or
  // not its model could be loaded.
  EXPECT_EQ(car->m_EntityProperty->ComponentsPropertyList().size(), 4u);

  // The body's component ID is passed as the car's ID too, which keeps the two cars apart.
  for (int body : {1901, 1902}) {
    auto bodiless = BattleCar(ServerCar(body, {{101, 2, 2001}}, {}, {}, body));
    ASSERT_TRUE(bodiless->m_BodyComponent) << body;
    EXPECT_EQ(bodiless->m_BodyComponent->Installed().m_PrefabPath, "") << body;
    EXPECT_EQ(bodiless->m_BodyComponent->Installed().m_ComponentGo.Get(), nullptr) << body;
  }
  // No expectation follows. The test passes if the updates run through without touching the
  // objects these cars do not have.
  Steps(5);  // the cars without objects take their frames
}

TEST_F(CarCreationTest, APartWhosePlanOrAttributeRowsTheTablesLackHasNoAttributes) {
  // A package of the test's own: a saw whose plan has no row, and one whose plan names an
  // attribute collection without rows.
  std::vector<std::string> weapons = SampleTableLines("Component_WeaponLib");
  // A weapon's attributes are found through a chain: levelPlanPoolID leads to a plan row, and its
  // attrCollID leads to the attribute rows. Weapon 2901 breaks the chain at the first link and
  // 2902 at the second.
  weapons.push_back(RowLike(weapons, "1", {{"id", "901"}, {"componentID", "2901"}, {"levelPlanPoolID", "999"}}));
  weapons.push_back(RowLike(weapons, "1", {{"id", "902"}, {"componentID", "2902"}, {"levelPlanPoolID", "998"}}));
  std::vector<std::string> plans = SampleTableLines("Public_LevelPlanPool");
  plans.push_back(RowLike(plans, "1", {{"id", "901"}, {"poolID", "998"}, {"attrCollID", "99999"}}));
  UseOwnTables({{Component_WeaponLibManager::FileName, weapons}, {Public_LevelPlanPoolManager::FileName, plans}});

  engine::LogCapture cap;
  auto car = BattleCar(ServerCar(1001, {{101, 2, 2901}, {102, 2, 2902}}, {}, {}));
  const auto& records = car->carData->componentsDataList->at(EComponent_Type::CT_Weapon);
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    // The property object exists even when no attribute was found, so code that reads it gets an
    // empty set and not a null.
    ASSERT_TRUE(record->property) << record->componentID;
    EXPECT_TRUE(record->property->PropertyUnitsDic().empty()) << record->componentID;
  }
  // The missing plan is silent; the empty collection is told once.
  const std::string noRows = "Public_AttrBaseColl 表里没有 ID: 99999 的数据 Public_LevelPlanPool ID:998 表类型:CT_Weapon";
  EXPECT_EQ(cap.Count(LogLevel::Error, noRows), 1u);
  // The entries are taken once so that begin and end below belong to the same container.
  const auto tables = cap.Entries();
  // This looks for any message that names a Public_ table, so a report about the missing plan 999
  // would raise the count to two.
  EXPECT_EQ(std::count_if(tables.begin(), tables.end(), [](const engine::LogEntry& e) { return e.text.find("Public_") != std::string::npos; }), 1);
  // Both are on the car and add nothing to it.
  ASSERT_EQ(car->m_WeaponComponentList.size(), 2u);
  // A car on the same body without parts gives the values to compare with, so the test does not
  // depend on the body's own numbers.
  auto bare = BattleCar(ServerCar(1001, {}, {}, {}, 78));
  EXPECT_EQ(std::make_tuple(car->m_EntityProperty->Attack(), car->m_EntityProperty->MaxHp()),
            std::make_tuple(bare->m_EntityProperty->Attack(), bare->m_EntityProperty->MaxHp()));
  // Random attributes are not applied without the plan's own.
  for (int componentID : {2901, 2902}) {
    VehicleComponentData record;
    record.cType = EComponent_Type::CT_Weapon;
    record.componentID = componentID;
    record.randomAttrIDs = {9001, 9002};
    // The call fills in the record's property by itself, from only the type, the component ID and
    // the random attribute IDs.
    AttrCalulateUtility::AddComponentPropertys(record);
    EXPECT_TRUE(record.property->PropertyUnitsDic().empty()) << componentID;
  }
  // Only 2902 gets as far as the empty collection, so the two calls raise the count from one to
  // two.
  EXPECT_EQ(cap.Count(LogLevel::Error, noRows), 2u);
}

TEST_F(CarCreationTest, HoleMapsHoldEachHolesPlaceInTheOrderOfTheBodysLists) {
  auto body = SampleBody();
  const HoleMap& weapons = body->InstallPosDic.at(EComponent_Type::CT_Weapon);
  ASSERT_EQ(weapons.Size(), 3u);
  EXPECT_EQ(weapons.Entries()[0].first, 101);
  EXPECT_EQ(weapons.Entries()[1].first, 102);
  EXPECT_EQ(weapons.Entries()[2].first, 103);
  EXPECT_EQ(*weapons.Find(102), (engine::Vector3{0, 0.8f, -0.6f}));
  EXPECT_EQ(*body->InstallPosDic.at(EComponent_Type::CT_Assist).Find(201), (engine::Vector3{0, 0.4f, 1.4f}));
  EXPECT_EQ(body->InstallPosDic.at(EComponent_Type::CT_Wheel).Size(), 4u);
  // A wheel hole has a second place besides its install position: that of its suspension, kept in
  // a map of its own under the same hole ID.
  EXPECT_EQ(*body->m_SuspensionPossDic.Find(302), (engine::Vector3{0.9f, 0.5f, 1.1f}));
  EXPECT_EQ(*body->EulerAnglesDic.at(EComponent_Type::CT_Weapon).Find(101), (engine::Vector3{0, 0, 0}));
  // Property, mass and prefab path are set when the body is created, before it is attached to any
  // car.
  EXPECT_EQ(body->Installed().m_ComponentProperty->ComponentType, EComponent_Type::CT_VehicleBody);
  EXPECT_FLOAT_EQ(body->Installed().m_ComponentProperty->DefenseParam, 1.0f);
  EXPECT_FLOAT_EQ(body->Installed().m_ComponentMass, 1200.0f);
  EXPECT_EQ(body->Installed().m_PrefabPath, "Prefabs/Cars/Body_Scout_01");

  engine::LogCapture cap;
  // The record is filled by hand because data made from a server's car lists a repeated hole only
  // once and would never reach the check in InitHoles.
  auto data = std::make_shared<VehicleBodyData>();
  data->componentID = 1001;
  data->weaponHoleIDs = {101, 101};
  auto twice = Assembly().CreateBody(data);
  Assembly().InitHoles(*twice, *data);
  EXPECT_EQ(cap.Count(LogLevel::Error, "错误，添加了相同的武器孔ID:101, 车身ID:1001"), 1u);
  EXPECT_EQ(twice->InstallPosDic.at(EComponent_Type::CT_Weapon).Size(), 1u);
}

// One expected pair of limits for a hole and a rotation type. The floor is where turning starts
// and may be greater than the upper limit.
struct LimitCase {
  EComponent_Type kind;
  int rotType;
  int hole;
  int floor;
  int upper;
};

TEST_F(CarCreationTest, RotationLimitsComeFromTheHolesGroupOfTheRotationType) {
  auto body = SampleBody();
  // For a weapon the rotation type picks one of the hole's groups: hole 101 gives 0 to 90 for type
  // 0 and -45 to 45 for type 2, while type -1 gives 0 and 0. A wheel gets -1 and -1 for both types
  // tried. Hole 103 has a descending range, 80 to 10, and one without any room, 30 to 30.
  const LimitCase cases[] = {
      {EComponent_Type::CT_Weapon, 0, 101, 0, 90},     {EComponent_Type::CT_Weapon, 1, 101, 0, 360},
      {EComponent_Type::CT_Weapon, 2, 101, -45, 45},   {EComponent_Type::CT_Weapon, -1, 101, 0, 0},
      {EComponent_Type::CT_Weapon, 0, 103, 80, 10},    {EComponent_Type::CT_Weapon, 1, 103, 30, 30},
      {EComponent_Type::CT_Wheel, -1, 301, -1, -1},    {EComponent_Type::CT_Wheel, 0, 301, -1, -1},
      {EComponent_Type::CT_Weapon, 0, 102, -90, 90},
  };
  for (const LimitCase& c : cases) {
    engine::Vector3 pos, angles, scale;
    // No case expects 7, so a limit that ParseComponentParams failed to write would show.
    int floor = 7, upper = 7;
    Assembly().ParseComponentParams(c.kind, c.rotType, c.hole, body.get(), pos, angles, scale, floor, upper);
    EXPECT_EQ(floor, c.floor) << c.hole << " type " << c.rotType;
    EXPECT_EQ(upper, c.upper) << c.hole << " type " << c.rotType;
  }
  engine::LogCapture cap;
  engine::Vector3 pos, angles, scale;
  int floor = 7, upper = 7;
  // Type 3 has no group in hole 101. Only the limits fall back to -1; the position and scale of
  // the hole are still delivered.
  Assembly().ParseComponentParams(EComponent_Type::CT_Weapon, 3, 101, body.get(), pos, angles, scale, floor, upper);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Public_HolePool 表里没有此类型旋转的限制范围 孔ID: 101 旋转类型:3"), 1u);
  EXPECT_EQ(floor, -1);
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(pos, (engine::Vector3{0, 0.8f, 0.6f}));
  EXPECT_EQ(scale, (engine::Vector3{1, 1, 1}));
  // Wheel hole 303 mirrors its part along x, which the negative first component of the scale
  // expresses.
  Assembly().ParseComponentParams(EComponent_Type::CT_Wheel, -1, 303, body.get(), pos, angles, scale, floor, upper);
  EXPECT_EQ(scale, (engine::Vector3{-1, 1, 1}));
}

TEST_F(CarCreationTest, AHoleWithoutDataPlacesThePartAtTheBodysOriginWithoutLimits) {
  auto body = SampleBody();
  engine::LogCapture cap;
  // The nines and sevens stand for leftovers of an earlier call. All five outputs must be
  // overwritten even though the hole is unknown.
  engine::Vector3 pos{9, 9, 9}, angles{9, 9, 9}, scale{9, 9, 9};
  int floor = 7, upper = 7;
  Assembly().ParseComponentParams(EComponent_Type::CT_Weapon, 0, 555, body.get(), pos, angles, scale, floor, upper);
  EXPECT_EQ(pos, (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(angles, (engine::Vector3{0, 0, 0}));
  // The scale is zero as well, unlike the 1, 1, 1 of a known hole such as 101.
  EXPECT_EQ(scale, (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(floor, -1);
  EXPECT_EQ(upper, -1);
  // Position, rotation and limits are looked up separately, and one miss does not stop the next
  // lookup, so hole 555 gives three messages.
  EXPECT_EQ(cap.Count(LogLevel::Error, "没能找到孔位的坐标数据 孔ID555！！！！！"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "没能找到孔位对部件的旋转影响 孔ID555！！！！！"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Public_HolePool表 找不到ID为555的数据！！！！！"), 1u);
}

TEST_F(CarCreationTest, TheRotationStepPointsFromTheFloorTowardTheUpper) {
  auto car = BattleCar(ServerCar(1001, {}, {}, {}));
  // The sample car has no hole 103, so its place is added by hand. The turning limits need no such
  // help, as they come from the hole table.
  car->m_BodyComponent->InstallPosDic[EComponent_Type::CT_Weapon].Add(103, {0, 0.8f, 0});
  VehicleComponentData record;
  record.componentID = 2001;
  record.cType = EComponent_Type::CT_Weapon;
  record.rotation = 45;
  auto down = Assembly().CreateWeapon(*car, 103, record);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->m_RotationInit, 80);
  EXPECT_EQ(down->m_RotationLimit, 10);
  // The step has a size of 30 and takes its sign from the limits: from 80 to 10 it is -30, and in
  // hole 101, from 0 to 90, it is 30. The current angle stays at the record's 45 in either
  // direction.
  EXPECT_EQ(down->m_RotationStep, -30);
  EXPECT_EQ(down->m_CurrentRotation, 45);
  auto up = Assembly().CreateWeapon(*car, 101, record);
  EXPECT_EQ(up->m_RotationStep, 30);
  record.componentID = 3001;  // an assist turns by its row's rotateType 0: group 0 of hole 103
  auto assist = Assembly().CreateAssist(*car, 103, record);
  EXPECT_EQ(assist->m_RotationStep, -30);
  EXPECT_EQ(assist->m_RotationType, AssistComponent::RotationType::NonBaseWeapon);
}

TEST_F(CarCreationTest, BagItemsGiveRecordsThatShareTheItemsAttributes) {
  GiveItem(21, ItemType::Weapon, 2002, 102);
  // The hole comes from the item, here 102, while the rotation is the caller's third argument.
  auto record = Logic()->CreateComponentDataByItemID(ItemType::Weapon, 21, 60);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->guid, 21);
  EXPECT_EQ(record->componentID, 2002);
  EXPECT_EQ(record->cType, EComponent_Type::CT_Weapon);
  EXPECT_EQ(record->holeID, 102);
  EXPECT_EQ(record->kind, 3);
  EXPECT_EQ(record->rotation, 60);
  const ItemData* item = gm->CacheSystem()->GetItemData(ItemType::Weapon, 21);
  ASSERT_TRUE(item && item->componentData && item->componentData->property);
  // Pointers are compared here: record and item hold the same attribute object, so a change made
  // through one is seen through the other.
  EXPECT_EQ(record->property, item->componentData->property);
  // An item is found by type and guid together. An unknown guid and a known guid under the wrong
  // type both give null.
  EXPECT_EQ(Logic()->CreateComponentDataByItemID(ItemType::Weapon, 99, 0), nullptr);
  EXPECT_EQ(Logic()->CreateComponentDataByItemID(ItemType::Assist, 21, 0), nullptr);  // another type

  GiveSampleBody();
  auto body = Logic()->CreateBodyDataByItemID(10);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->weaponHoleIDs, (std::vector<std::int32_t>{101, 102}));
  EXPECT_EQ(body->wheelHoleIDs, (std::vector<std::int32_t>{301, 302, 303, 304}));
  // Guid 21 belongs to the weapon given above, so asking for a body under it finds nothing.
  EXPECT_EQ(Logic()->CreateBodyDataByItemID(21), nullptr);

  engine::LogCapture cap;
  // This body item comes without hole data. The record is still made, with an empty weapon list,
  // and the loss is only logged.
  GiveItem(11, ItemType::Body, 1002);
  auto bare = Logic()->CreateBodyDataByItemID(11);
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->weaponHoleIDs.empty());
  EXPECT_EQ(cap.Count(LogLevel::Error, "【背包物品-- 车身】车身相关数据丢失"), 1u);
}

TEST_F(CarCreationTest, PartsOfAKindSortByHole) {
  VehicleData car;
  car.SortComponents(EComponent_Type::CT_Wheel);  // no parts map: nothing
  // The parts map is optional and has to be created before the loop can write to it.
  car.componentsDataList.emplace();
  for (int hole : {7, 3, 5}) {
    auto part = std::make_shared<VehicleComponentData>();
    part->holeID = hole;
    (*car.componentsDataList)[EComponent_Type::CT_Weapon].push_back(part);
  }
  // The map exists now but has no wheels, which must be harmless too. Only the weapons, added as
  // 7, 3, 5, have something to sort.
  car.SortComponents(EComponent_Type::CT_Wheel);
  car.SortComponents(EComponent_Type::CT_Weapon);
  const auto& list = car.componentsDataList->at(EComponent_Type::CT_Weapon);
  EXPECT_EQ(list[0]->holeID, 3);
  EXPECT_EQ(list[1]->holeID, 5);
  EXPECT_EQ(list[2]->holeID, 7);
}

}  // namespace
