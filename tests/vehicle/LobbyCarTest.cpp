// Showroom cars: built from the player's cars, parts installed and removed in
// the garage with their events, hole markers and totals, and the attributes a
// dropped car gives back to the bag.
#include <limits>

#include "VehicleTestSupport.h"
#include "engine/render/Render.h"
#include "framework/tween/ZmTweenRotation.h"
#include "tables/family/ZmTableFamily.h"
#include "tables/meta/MetaTables.h"

namespace {

using namespace vehicle_test;
using engine::LogLevel;

// Reads marker lists and totals for comparison. Markers are named after their hole number, so a
// hole is found by comparing names, and empty references in a list are skipped.
class LobbyCarTest : public VehicleTest {
 protected:
  // Returns the names in list order, so the expectations also fix the order in which the markers
  // are created.
  static std::vector<std::string> MarkerNames(LobbyVehicleEntity& car, EComponent_Type kind) {
    std::vector<std::string> names;
    for (const auto& m : car.m_ProjectorList[kind])
      if (m) names.push_back(m->Name());
    return names;
  }
  // Null when the hole has no marker. The pointer does not own the object, and it stays usable
  // across an install because that only hides the marker.
  static engine::GameObject* MarkerOf(LobbyVehicleEntity& car, EComponent_Type kind, int hole) {
    for (const auto& m : car.m_ProjectorList[kind])
      if (m && m->Name() == std::to_string(hole)) return m.Get();
    return nullptr;
  }
  // The defaulted comparison lets a test check all four numbers at once. The part count catches a
  // part left in the list whose values happen to cancel out.
  struct Totals {
    int maxHp, attack, horsepower, parts;
    bool operator==(const Totals&) const = default;
  };
  static Totals TotalsOf(const VehicleEntity& car) {
    const EntityProperty& t = *car.m_EntityProperty;
    return {t.MaxHp(), t.Attack(), t.Horsepowe(), static_cast<int>(t.ComponentsPropertyList().size())};
  }
};

TEST_F(LobbyCarTest, AShowroomCarIsBuiltFromThePlayersCarAndStandsStillOnItsWheels) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  ASSERT_TRUE(car->m_RootTransform);
  EXPECT_EQ(car->m_RootTransform->Name(), "car_1");
  BodyComponent& body = *car->m_BodyComponent;
  // The body sits at zero below the root, and the root carries the standing height. Code that
  // moves a showroom car must move the root.
  EXPECT_EQ(body.Installed().m_ComponentGo->transform().Parent(), &car->m_RootTransform->transform());
  EXPECT_EQ(body.Installed().m_ComponentGo->transform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(car->m_RootTransform->transform().LocalPosition().y, car->AutoGetCarPosY(&body));
  EXPECT_FLOAT_EQ(body.m_Rigid->Mass(), 10000.0f);
  EXPECT_EQ(body.m_Rigid->CenterOfMass(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(body.m_Rigid->CollisionDetection(), engine::CollisionDetectionMode::Discrete);
  EXPECT_EQ(body.Installed().m_ComponentGo->Name(), "Body_Scout_01");  // not renamed outside a fight
  // The lists used for driving and steering stay empty outside a fight; only the map from holes to
  // wheels is filled, with one entry for each of the four wheels.
  EXPECT_TRUE(body.steeringWheels.empty() && body.steerLockWheels.empty() && body.wheels.empty());
  EXPECT_EQ(body.holdAndWheels.size(), 4u);
  for (const auto& wheel : car->m_WheelComponentList) {
    // The largest possible brake torque and no suspension travel hold the car still at the height
    // worked out for it. The missing sub view shows that the wheel's battle set-up did not run.
    EXPECT_EQ(wheel->wheelCollider->BrakeTorque(), std::numeric_limits<float>::max());
    EXPECT_EQ(wheel->wheelCollider->SuspensionDistance(), 0.0f);
    EXPECT_FALSE(wheel->wheelSubView);
  }
  // Passing false brings back the travel of 0.2, so the original distance is not lost when it is
  // set to zero.
  car->SetWheelSuspensionDistanceToZero(false);
  EXPECT_FLOAT_EQ(car->m_WheelComponentList[0]->wheelCollider->SuspensionDistance(), 0.2f);
  // The car's own installation plays no install effect.
  EXPECT_TRUE(Named("Fx_Assembly_Equip").empty());
  // Parts share the bag items' attributes.
  const ItemData* saw = gm->CacheSystem()->GetItemData(ItemType::Weapon, 101);
  // The same object and not an equal copy. What the car merges into a part therefore changes the
  // bag item too, and has to be taken out again when the car goes.
  EXPECT_EQ(car->m_WeaponComponentList[0]->Installed().m_ComponentProperty, saw->componentData->property);
}

TEST_F(LobbyCarTest, ABodyGetsAMarkerPerHoleBeforeItsEventAndEachPartHidesItsHolesMarker) {
  auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
  // A car with its body only raises a single event. Its values are the car's guid, the part's kind
  // and the part's guid, in that order.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, Global_Event::GE_InstallComponent);
  EXPECT_EQ(events[0].Int(0), 1);
  EXPECT_EQ(events[0].Kind(), EComponent_Type::CT_VehicleBody);
  EXPECT_EQ(events[0].Int(2), 10);
  // One marker for each hole of the sample body, even though no part is installed.
  EXPECT_EQ(MarkerNames(*car, EComponent_Type::CT_Weapon), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(MarkerNames(*car, EComponent_Type::CT_Assist), (std::vector<std::string>{"201"}));
  EXPECT_EQ(MarkerNames(*car, EComponent_Type::CT_Wheel), (std::vector<std::string>{"301", "302", "303", "304"}));

  engine::GameObject* bodyRoot = car->m_BodyComponent->Installed().m_ComponentRootGo.Get();
  engine::GameObject* weaponMarker = MarkerOf(*car, EComponent_Type::CT_Weapon, 101);
  // Each kind of marker hangs below its own root inside the body, so the local positions checked
  // here are relative to that root.
  EXPECT_EQ(weaponMarker->transform().Parent(), &bodyRoot->Find("ProjectorRoot_2")->transform());
  EXPECT_EQ(weaponMarker->transform().LocalPosition(), (engine::Vector3{0, 2, 0.6f}));  // cameraCoor
  EXPECT_EQ(weaponMarker->GetComponent<engine::Projector>()->material,
            engine::Resources::Load<engine::Material>("Prefabs/Projector/Materials/Hole_Weapon"));
  auto* receiver = weaponMarker->Find("MeshShadowReceiver01")->GetComponent<engine::MeshShadowReceiver>();
  // The receiver needs the body object as its target and a mesh tree built from that body's mesh,
  // so both are checked.
  EXPECT_EQ(receiver->Target(), car->m_BodyComponent->Installed().m_ComponentGo.Get());
  ASSERT_TRUE(receiver->meshTree);
  EXPECT_EQ(receiver->meshTree->MeshPath(), "Prefabs/Cars/Meshes/Body_Scout_01");
  engine::GameObject* wheelMarker = MarkerOf(*car, EComponent_Type::CT_Wheel, 302);
  EXPECT_EQ(wheelMarker->transform().Parent(), &bodyRoot->Find("ProjectorRoot_4")->transform());
  EXPECT_EQ(wheelMarker->transform().LocalPosition(), (engine::Vector3{0.9f, 0.2f, 1.1f}));
  // The true argument includes inactive children, so a running tween cannot hide on one of them.
  for (ZmTweenRotation* tween : wheelMarker->GetComponentsInChildren<ZmTweenRotation>(true)) EXPECT_FALSE(tween->Enabled());

  // The item must be in the bag, assigned to hole 101, before a component record can be made from
  // its guid.
  GiveItem(50, ItemType::Weapon, 2003, 101);
  auto part = Logic()->InstallComponent(1, Logic()->CreateComponentDataByItemID(ItemType::Weapon, 50, 0));
  ASSERT_TRUE(part);
  // Only the marker of the filled hole is hidden. It is not destroyed, so the pointer taken before
  // the install is still good here.
  EXPECT_FALSE(weaponMarker->ActiveSelf());
  EXPECT_TRUE(MarkerOf(*car, EComponent_Type::CT_Weapon, 102)->ActiveSelf());
  const auto effects = Named("Fx_Assembly_Equip");
  // An install through the garage plays the effect once, at the part's position, while building
  // the car played none.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().Position(), part->Installed().m_ComponentRootGo->transform().Position());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].Kind(), EComponent_Type::CT_Weapon);
  EXPECT_EQ(events[1].Int(2), 50);
  EXPECT_FLOAT_EQ(std::static_pointer_cast<WeaponComponent>(part)->m_ProgressHz, 10.0f);  // its InitLobby ran
  EXPECT_FALSE(std::static_pointer_cast<WeaponComponent>(part)->m_WeaponSubView);  // and not InitBattle
  // No car has guid 999, so the call returns null and installs nothing.
  EXPECT_EQ(Logic()->InstallComponent(999, Logic()->CreateComponentDataByItemID(ItemType::Weapon, 50, 0)), nullptr);
}

TEST_F(LobbyCarTest, RemovingAPartShowsItsMarkerAgainAndPutsTheTotalsBack) {
  auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
  // The reference state is the body alone, before the wheel adds its share.
  const Totals before = TotalsOf(*car);
  GiveItem(50, ItemType::Wheel, 4001, 303);
  Logic()->InstallComponent(1, Logic()->CreateComponentDataByItemID(ItemType::Wheel, 50, 0));
  // Shows that the wheel really counted, so that the equality after its removal means something.
  EXPECT_NE(TotalsOf(*car), before);
  EXPECT_EQ(car->m_EntityProperty->Horsepowe(), 340);
  events.clear();
  // A removal needs the right guid and the right kind. Each of the first two calls gets one of
  // them wrong and must leave the wheel where it is.
  Logic()->UnInstallComponent(1, EComponent_Type::CT_Wheel, 303, 51);  // no such part: nothing
  EXPECT_TRUE(events.empty());
  Logic()->UnInstallComponent(1, EComponent_Type::CT_Weapon, 303, 50);  // not a weapon: nothing
  EXPECT_EQ(car->m_WheelComponentList.size(), 1u);
  Logic()->UnInstallComponent(1, EComponent_Type::CT_Wheel, 303, 50);
  EXPECT_TRUE(car->m_WheelComponentList.empty());
  // The map from holes to wheels has to be cleared along with the list, or it would still name a
  // wheel that has left.
  EXPECT_TRUE(car->m_BodyComponent->holdAndWheels.empty());
  EXPECT_EQ(TotalsOf(*car), before);
  EXPECT_TRUE(MarkerOf(*car, EComponent_Type::CT_Wheel, 303)->ActiveSelf());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, Global_Event::GE_UnInstallComponent);
  EXPECT_EQ(events[0].Kind(), EComponent_Type::CT_Wheel);
  EXPECT_EQ(events[0].Int(2), 50);
  // A removal event also carries the hole number, which an observer can no longer look up once the
  // part is gone.
  EXPECT_EQ(events[0].Int(3), 303);
}

TEST_F(LobbyCarTest, ACarNotOnShowLosesThePartWithoutEventAndKeepsItsMarkerHidden) {
  LobbyCar(1, 0, SampleCarData(1, 0, true));
  auto other = LobbyCar(2, 1, SampleCarData(2, 1));  // slot 1; the lobby shows slot 0
  const int parts = static_cast<int>(other->m_EntityProperty->ComponentsPropertyList().size());
  events.clear();
  engine::LogCapture cap;
  // The part leaves the car's list and its totals, 2 weapons down to 1, but what serves the
  // display is skipped: no event is raised and the marker of hole 101 stays hidden.
  Logic()->UnInstallComponent(2, EComponent_Type::CT_Weapon, 101, 201);
  EXPECT_EQ(other->m_WeaponComponentList.size(), 1u);
  EXPECT_EQ(static_cast<int>(other->m_EntityProperty->ComponentsPropertyList().size()), parts - 1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(MarkerOf(*other, EComponent_Type::CT_Weapon, 101)->ActiveSelf());
  EXPECT_EQ(cap.Count(LogLevel::Info, "UnInstallComponent() 【eType:CT_Weapon】【vEntity.guid:2】【guid:201】【holeID:101】"), 1u);
}

TEST_F(LobbyCarTest, RemovingTheBodyRemovesItsPartsKindByKindThenItself) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  // The events from building the car are dropped, so the list below holds removals only.
  events.clear();
  Logic()->UnInstallBody(1);
  std::vector<std::pair<EComponent_Type, int>> got;
  for (const PartEvent& e : events) {
    EXPECT_EQ(e.id, Global_Event::GE_UnInstallComponent);
    got.emplace_back(e.Kind(), e.Int(3));
  }
  // Weapons go first, then assists, then wheels, each in hole order, and the body last because the
  // others are attached to it. The body sits in no hole and reports -1.
  EXPECT_EQ(got, (std::vector<std::pair<EComponent_Type, int>>{
                     {EComponent_Type::CT_Weapon, 101}, {EComponent_Type::CT_Weapon, 102},
                     {EComponent_Type::CT_Assist, 201}, {EComponent_Type::CT_Wheel, 301},
                     {EComponent_Type::CT_Wheel, 302},  {EComponent_Type::CT_Wheel, 303},
                     {EComponent_Type::CT_Wheel, 304},  {EComponent_Type::CT_VehicleBody, -1}}));
  EXPECT_EQ(events.back().Int(2), 10);
  EXPECT_FALSE(car->m_BodyComponent);
  EXPECT_TRUE(car->Components().empty());
  EXPECT_TRUE(car->m_WeaponComponentList.empty() && car->m_AssistComponentList.empty() && car->m_WheelComponentList.empty());
  EXPECT_TRUE(car->m_EntityProperty->ComponentsPropertyList().empty());
  // With no parts there is nothing to add up, so the total is 0. The floor of one hit point
  // applies to the value of a part, not to an empty car.
  EXPECT_EQ(car->m_EntityProperty->MaxHp(), 0);
  for (auto kind : {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist, EComponent_Type::CT_Wheel})
    EXPECT_TRUE(car->m_ProjectorList[kind].empty());
  // Destroyed objects leave the hierarchy with the next step, so the children are counted only
  // after it.
  Steps(1);
  EXPECT_EQ(car->m_RootTransform->transform().ChildCount(), 0);  // the body object went with its markers
}

TEST_F(LobbyCarTest, ARemovalEventStillSeesThePartAttached) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  int seen = -1;
  gm->RegisterGlobalEvent(Global_Event::GE_UnInstallComponent,
                          ZmBehaviour::ParamsDelegate::FromFunction([&](const engine::Values& v) {
                            // The test on seen keeps the count from the first weapon event; the
                            // second weapon's event would overwrite it with a smaller number.
                            if (*engine::ValueAt<EComponent_Type>(v, 1) == EComponent_Type::CT_Weapon && seen < 0)
                              seen = static_cast<int>(car->m_BodyComponent->Components().size());
                          }));
  // Called on the assembly directly to remove the weapons alone and keep the body, which the count
  // afterwards needs.
  Logic()->logicAssemblyEntity->UnInstallWeapons(car.get());
  // 2 weapons + 1 assist + 4 wheels: the first weapon is still attached while its event is raised.
  // After both have left, 5 parts remain. A handler may therefore still look the leaving part up,
  // but must not take the count as final.
  EXPECT_EQ(seen, 7);
  EXPECT_EQ(car->m_BodyComponent->Components().size(), 5u);
}

TEST_F(LobbyCarTest, APartInstalledIntoATakenHoleTakesThePlaceOfTheOldOne) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  const Totals before = TotalsOf(*car);
  // The same component as the saw already in hole 101, under a new guid.
  GiveItem(50, ItemType::Weapon, 2001, 101);
  engine::LogCapture cap;
  Logic()->InstallComponent(1, Logic()->CreateComponentDataByItemID(ItemType::Weapon, 50, 0));
  ASSERT_EQ(car->m_WeaponComponentList.size(), 2u);
  // The old saw is taken out and the new one is added at the end, so the weapon of hole 102 moves
  // to the front. List positions do not follow hole numbers.
  EXPECT_EQ(car->m_WeaponComponentList[0]->Installed().m_HoleID, 102);
  EXPECT_EQ(car->m_WeaponComponentList[1]->Installed().m_Guid, 50);
  EXPECT_EQ(TotalsOf(*car), before);  // the same part kind in the same hole: nothing counted twice
  EXPECT_EQ(cap.Count(LogLevel::Error, "孔ID101已有部件，先卸下旧部件 guid:101"), 1u);
  // The displaced part is heard leaving, before the new one is heard arriving.
  ASSERT_GE(events.size(), 2u);
  // Counted from the end, because the events of building the car come before these two.
  const PartEvent& gone = events[events.size() - 2];
  EXPECT_EQ(gone.id, Global_Event::GE_UnInstallComponent);
  EXPECT_EQ(gone.Kind(), EComponent_Type::CT_Weapon);
  EXPECT_EQ(gone.Int(2), 101);
  EXPECT_EQ(gone.Int(3), 101);
  EXPECT_EQ(events.back().id, Global_Event::GE_InstallComponent);
  EXPECT_EQ(events.back().Int(2), 50);
}

TEST_F(LobbyCarTest, APartAlreadyOnTheCarInstalledInAnotherHoleMovesThere) {
  auto car = LobbyCar(1, 0, SampleCarData(1));
  const Totals before = TotalsOf(*car);
  // The saw's own record, reused for hole 102 (the cannon's): the saw moves, the cannon goes.
  std::shared_ptr<VehicleComponentData> saw = (*car->carData->componentsDataList)[EComponent_Type::CT_Weapon][0];
  ASSERT_EQ(saw->holeID, 101);
  // A second record asks for the move, so the car's own record still says hole 101. The property
  // pointer is shared, which makes both records stand for the same attributes.
  auto moved = std::make_shared<VehicleComponentData>();
  moved->guid = saw->guid;
  moved->componentID = saw->componentID;
  moved->cType = saw->cType;
  moved->kind = saw->kind;
  moved->holeID = 102;
  moved->property = saw->property;
  events.clear();
  Logic()->InstallComponent(1, moved);
  // Two weapons become one: the saw leaves hole 101 and the cannon gives up hole 102.
  ASSERT_EQ(car->m_WeaponComponentList.size(), 1u);
  EXPECT_EQ(car->m_WeaponComponentList[0]->Installed().m_HoleID, 102);
  EXPECT_EQ(car->m_WeaponComponentList[0]->Installed().m_Guid, saw->guid);
  std::vector<std::pair<Global_Event, int>> heard;
  for (const PartEvent& e : events) heard.emplace_back(e.id, e.Int(2));
  // The numbers are part guids, not holes. The saw, 101, is heard leaving its old hole, then the
  // cannon, 102, leaves the target hole, and only then does the saw arrive.
  EXPECT_EQ(heard, (std::vector<std::pair<Global_Event, int>>{{Global_Event::GE_UnInstallComponent, 101},
                                                              {Global_Event::GE_UnInstallComponent, 102},
                                                              {Global_Event::GE_InstallComponent, 101}}));
  // Counted once: the cannon's share is gone, the saw's is there once, and it leaves for good.
  const auto& listed = car->m_EntityProperty->ComponentsPropertyList();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), saw->property), 1);
  EXPECT_EQ(TotalsOf(*car).parts, before.parts - 1);
  EXPECT_TRUE(MarkerOf(*car, EComponent_Type::CT_Weapon, 101)->ActiveSelf());  // the hole left is free
  Logic()->UnInstallComponent(1, EComponent_Type::CT_Weapon, 102, saw->guid);
  EXPECT_TRUE(car->m_WeaponComponentList.empty());
  EXPECT_EQ(std::count(listed.begin(), listed.end(), saw->property), 0);
  // Both weapons are gone now, the cannon displaced by the move and the saw removed by this call.
  EXPECT_EQ(TotalsOf(*car).parts, before.parts - 2);
}

TEST_F(LobbyCarTest, ARecordWithoutAttributesInstallsWithThePartsOwnEmptyAttributes) {
  auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
  auto record = std::make_shared<VehicleComponentData>();
  // The fields are filled by hand and property is left null, which a record made from a bag item
  // would not show.
  record->guid = 60;
  record->componentID = 2001;
  record->cType = EComponent_Type::CT_Weapon;
  record->holeID = 101;
  engine::LogCapture cap;
  auto part = Logic()->InstallComponent(1, record);
  ASSERT_TRUE(part);
  EXPECT_EQ(cap.Count(LogLevel::Error, "部件数据没有属性，使用部件自己的属性 componentID:2001 guid:60"), 1u);
  // The install fills the record in, so the record and the part share one attribute object from
  // here on.
  ASSERT_TRUE(record->property);
  EXPECT_EQ(record->property, part->Installed().m_ComponentProperty);
  EXPECT_FLOAT_EQ(part->Installed().m_ComponentProperty->DefenseParam, 1.0f);
  const auto& listed = car->m_EntityProperty->ComponentsPropertyList();
  EXPECT_NE(std::find(listed.begin(), listed.end(), part->Installed().m_ComponentProperty), listed.end());
  Logic()->UnInstallComponent(1, EComponent_Type::CT_Weapon, 101, 60);
  // Only the body's attributes remain, so the substitute ones are removed like those of any other
  // part.
  EXPECT_EQ(car->m_EntityProperty->ComponentsPropertyList().size(), 1u);
}

TEST_F(LobbyCarTest, ADroppedCarGivesBackWhatItMergedIntoTheBagsParts) {
  // The shield generator gives weapons of kind 1 ten attack, merged into the saw's own attributes.
  auto data = SampleCarData(1);
  // The generator takes the place of the sample's own assist in hole 201, before the car is built
  // from the data.
  GiveItem(170, ItemType::Assist, 3002, 201);
  (*data->componentsDataList)[EComponent_Type::CT_Assist] = {
      Logic()->CreateComponentDataByItemID(ItemType::Assist, 170, 0)};
  auto car = LobbyCar(1, 0, data);
  const int attack = car->m_WeaponComponentList[0]->Installed().m_ComponentProperty->GetPropertyValue(EProperty_Type::PT_Attack);
  EXPECT_EQ(attack, 50 + 10);
  const int carAttack = car->m_EntityProperty->Attack();
  // The test still holds the car after the lobby lets go of it, which is why its emptied state can
  // be checked at the end.
  lobby->RemoveEntity(car);
  Steps(1);
  // A second car of the same items gets the same values, not the merges twice.
  auto again = std::make_shared<RoomVehicleEntity>();
  again->guid = 1;
  // The same data means the same attribute objects. If the first car had left its 10 attack in the
  // saw, the value here would be 70 and not 60.
  again->carData = data;
  // The battle system is added only if there is none yet, because the second car is a fight car
  // and not a showroom car.
  if (!battle) battle = gm->AddSystem<BattleSystem>();
  battle->AddEntity(again);
  EXPECT_EQ(again->m_WeaponComponentList[0]->Installed().m_ComponentProperty->GetPropertyValue(EProperty_Type::PT_Attack), attack);
  EXPECT_EQ(again->m_EntityProperty->Attack(), carAttack);
  EXPECT_FALSE(car->m_BodyComponent);
  EXPECT_FALSE(car->m_RootTransform);  // its objects went with it
}


TEST_F(LobbyCarTest, AMarkerMaterialMissingFromTheTablesIsReportedForEachMarkerItLeavesBare) {
  // A package of the test's own whose goods-type table has no weapon row.
  std::vector<std::string> kept;
  // Rows are tab-separated, and the prefix with its closing tab matches the weapon row only. Every
  // other line is kept as it is.
  for (const std::string& line : SampleTableLines("ItemTypes"))
    if (line.rfind("2\t1\t2\t", 0) != 0) kept.push_back(line);
  // The tables must be swapped before the car is built, since the markers look up their materials
  // while they are created.
  UseOwnTables({{ItemTypesManager::FileName, kept}});
  engine::LogCapture cap;
  auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
  // The markers are still created, one for each weapon hole; only the material is missing.
  ASSERT_EQ(MarkerNames(*car, EComponent_Type::CT_Weapon).size(), 2u);
  // One error for each of the two weapon markers, not one for the table. The assist row is still
  // there, so type 3 reports nothing.
  EXPECT_EQ(cap.Count(LogLevel::Error, "ItemTypes 表里没有itemType为:2 的数据"), 2u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "ItemTypes 表里没有itemType为:3 的数据"), 0u);
}

}  // namespace
