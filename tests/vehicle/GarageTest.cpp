// The garage on a showroom car: picking a hole from a clicked point, the
// selection materials of the markers, and body and part previews.
#include "VehicleTestSupport.h"
#include "engine/render/Render.h"

namespace {

using namespace vehicle_test;
using engine::LogLevel;

// Helpers for the picking tests and for comparing marker materials. Each test builds its own car,
// so changes to hole maps and marker lists do not carry over.
class GarageTest : public VehicleTest {
 protected:
  // A showroom car whose body's holes are: weapon 1 at (0, 0, 0), assist 2 at (1, 0, 0), wheel 3 at (0, 0, 3).
  std::shared_ptr<LobbyVehicleEntity> PickingCar() {
    // The last argument asks for a car with its body only, so all holes start out empty.
    auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
    // The sample body's own hole maps are replaced by three holes on round coordinates, so each
    // distance in the test can be checked by hand.
    auto& maps = car->m_BodyComponent->InstallPosDic;
    maps[EComponent_Type::CT_Weapon] = HoleMap();
    maps[EComponent_Type::CT_Assist] = HoleMap();
    maps[EComponent_Type::CT_Wheel] = HoleMap();
    maps[EComponent_Type::CT_Weapon].Add(1, {0, 0, 0});
    maps[EComponent_Type::CT_Assist].Add(2, {1, 0, 0});
    maps[EComponent_Type::CT_Wheel].Add(3, {0, 0, 3});
    return car;
  }
  // Picks at a point given in the body's local space.
  std::pair<EComponent_Type, int> Pick(LobbyVehicleEntity& car, EComponent_Type in, engine::Vector3 local) {
    // GetClickInfo takes a world point, while the holes are stored relative to the body's root.
    // The conversion keeps the cases independent of where the car stands.
    const engine::Vector3 world = car.m_BodyComponent->Installed().m_ComponentRootGo->transform().TransformPoint(local);
    // A start value that is no hole, so an answer that was not written shows up as -5.
    int hole = -5;
    // The kind is both input and output: it goes in as the current choice and comes back as the
    // picked one. Here it is a by-value parameter, so the caller's variable stays unchanged.
    Logic()->GetClickInfo(car, world, in, hole);
    return {in, hole};
  }
  static std::shared_ptr<engine::Material> Material(const std::string& name) {
    // The tests compare these pointers, not the contents, which relies on a repeated load of one
    // path handing back the same material object.
    return engine::Resources::Load<engine::Material>("Prefabs/Projector/Materials/" + name);
  }
};

// One click: the kind chosen before it, the point in body space, and the kind and hole expected
// after it.
struct PickCase {
  EComponent_Type in;
  engine::Vector3 local;
  EComponent_Type kind;
  int hole;
};

TEST_F(GarageTest, AClickPicksTheNearestHoleOfTheRightKind) {
  auto car = PickingCar();
  const EComponent_Type none = EComponent_Type::CT_Invalid, body = EComponent_Type::CT_VehicleBody,
                        weapon = EComponent_Type::CT_Weapon, assist = EComponent_Type::CT_Assist,
                        wheel = EComponent_Type::CT_Wheel;
  // A click 0.5 from a hole still counts, and one 0.9 away falls back to the body. The point (0.5,
  // 0, 0) lies 0.5 from both weapon 1 and assist 2, and (0.9, 0, 0) lies 0.1 from assist 2. Even
  // when the body is the answer, the hole returned is the nearest one and not a neutral value.
  const PickCase empty[] = {
      {none, {0.5f, 0, 0}, weapon, 1},    // a tie goes to the weapon map, walked first
      {none, {0.9f, 0, 0}, assist, 2},    {none, {0, 0, 2.5f}, wheel, 3},
      {none, {0, 0, 0.9f}, body, 1},      // too far: the body, with the nearest hole
      {weapon, {0.9f, 0, 0}, body, 2},    // another kind's empty hole: the body
      {assist, {0.9f, 0, 0}, assist, 2},  // the same kind stays
      {body, {0.9f, 0, 0}, assist, 2},    {weapon, {0.1f, 0, 0}, weapon, 1},
  };
  for (const PickCase& c : empty) {
    EXPECT_EQ(Pick(*car, c.in, c.local), std::make_pair(c.kind, c.hole))
        << static_cast<int>(c.in) << " at " << c.local.x << "," << c.local.z;
  }
  // Next to an assist hole that holds a part, a weapon choice moves to it.
  auto part = std::make_shared<AssistComponent>();
  // The hole number and the place in the assist list are enough for the hole to count as taken; no
  // real installation is needed.
  part->EditInstalled().m_HoleID = 2;
  car->m_AssistComponentList.push_back(part);
  // The same click with the same choice gave the body and hole 2 while the hole was empty.
  EXPECT_EQ(Pick(*car, weapon, {0.9f, 0, 0}), std::make_pair(assist, 2));
  engine::LogCapture cap;
  Pick(*car, none, {0.5f, 0, 0});
  // The tie from the table again: the line names the weapon hole and its distance of 0.5.
  EXPECT_EQ(cap.Count(LogLevel::Info, "选择类型：CT_Weapon 孔ID:1  距离 minDistance：0.5"), 1u);
}

TEST_F(GarageTest, ACarWithoutABodyPicksTheBody) {
  auto car = LobbyCar(3);
  engine::LogCapture cap;
  // Both start values differ from the expected answer, so the checks prove that both were
  // overwritten.
  EComponent_Type kind = EComponent_Type::CT_Weapon;
  int hole = 9;
  Logic()->GetClickInfo(*car, {0, 0, 0}, kind, hole);
  EXPECT_EQ(kind, EComponent_Type::CT_VehicleBody);
  EXPECT_EQ(hole, 0);
  EXPECT_EQ(cap.Count(LogLevel::Error, "GetClickInfo: 车辆3没有车身，无法选择孔位"), 1u);
}

TEST_F(GarageTest, SelectionGivesTheSelectedHolesMarkerTheSelectionMaterialAndTheOthersTheDefault) {
  auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
  // Wheel markers carry their material on the renderer of a child, and weapon and assist markers
  // on a projector, hence two lookups. Both return null when no marker is named after the hole.
  auto wheelMaterial = [&](int hole) {
    for (const auto& m : car->m_ProjectorList[EComponent_Type::CT_Wheel])
      if (m->Name() == std::to_string(hole)) return m->Find("FX_Hole_Wheel/01")->GetComponent<engine::Renderer>()->sharedMaterial;
    return std::shared_ptr<engine::Material>();
  };
  auto projectorMaterial = [&](EComponent_Type kind, int hole) {
    for (const auto& m : car->m_ProjectorList[kind])
      if (m->Name() == std::to_string(hole)) return m->GetComponent<engine::Projector>()->material;
    return std::shared_ptr<engine::Material>();
  };
  // Only hole 302 changes; the other wheel markers and the other kinds keep their defaults.
  Logic()->SelectProjector(302, *car, EComponent_Type::CT_Wheel);
  EXPECT_EQ(wheelMaterial(302), Material("Hole_Wheel_Selected"));
  EXPECT_EQ(wheelMaterial(301), Material("Hole_Wheel"));
  EXPECT_EQ(wheelMaterial(304), Material("Hole_Wheel"));
  EXPECT_EQ(projectorMaterial(EComponent_Type::CT_Weapon, 101), Material("Hole_Weapon"));

  // With the body as the kind, the hole is looked up among the markers of all kinds, and its
  // marker gets the body's selection material, not the weapon's. The same walk puts wheel 302 from
  // the previous selection back to its default.
  Logic()->SelectProjector(101, *car, EComponent_Type::CT_VehicleBody);
  EXPECT_EQ(projectorMaterial(EComponent_Type::CT_Weapon, 101), Material("Hole_Body_Selected"));
  EXPECT_EQ(projectorMaterial(EComponent_Type::CT_Weapon, 102), Material("Hole_Weapon"));
  EXPECT_EQ(projectorMaterial(EComponent_Type::CT_Assist, 201), Material("Hole_Assist"));
  EXPECT_EQ(wheelMaterial(302), Material("Hole_Wheel"));

  // Without a weapon list the walk over every kind stops at once.
  Logic()->SelectProjector(201, *car, EComponent_Type::CT_Assist);
  // The weapon list comes first in the walk, so its absence leaves the later kinds untouched:
  // assist 201 keeps the selection from the call before, and wheel 301 is not marked.
  car->m_ProjectorList.erase(EComponent_Type::CT_Weapon);
  Logic()->SelectProjector(301, *car, EComponent_Type::CT_VehicleBody);
  EXPECT_EQ(projectorMaterial(EComponent_Type::CT_Assist, 201), Material("Hole_Assist_Selected"));
  EXPECT_EQ(wheelMaterial(301), Material("Hole_Wheel"));
}

TEST_F(GarageTest, MaterialsComeFromTheGoodsTypesAndTheBodyCategories) {
  auto& assembly = *Logic()->logicAssemblyEntity;
  // For a body the second argument picks the material by category. An unknown category such as 99
  // gets the general preview material, which the wheel gets too.
  EXPECT_EQ(Logic()->GetPreviewMaterial(ItemType::Body, 1), Material("Body_Preview_01"));
  EXPECT_EQ(Logic()->GetPreviewMaterial(ItemType::Body, 3), Material("Body_Preview_02"));
  EXPECT_EQ(Logic()->GetPreviewMaterial(ItemType::Body, 99), Material("Fresnel_alpha"));
  EXPECT_EQ(Logic()->GetPreviewMaterial(ItemType::Wheel, 1), Material("Fresnel_alpha"));
  EXPECT_EQ(assembly.GetSelectMaterial(ItemType::Assist), Material("Hole_Assist_Selected"));
  engine::LogCapture cap;
  // Two ways to get null: type 7 has no row and is reported, while Gold has a row whose cell is
  // empty.
  EXPECT_EQ(assembly.GetDefaultMaterial(static_cast<ItemType>(7)), nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error, "ItemTypes 表里没有itemType为:7 的数据"), 1u);
  EXPECT_EQ(assembly.GetDefaultMaterial(ItemType::Gold), nullptr);  // its cell names no material
}

TEST_F(GarageTest, ABodyPreviewStandsOnTheCarWithItsMarkersButCountsForNothing) {
  auto car = LobbyCar(3);
  // The hole lists hold 1 + 1 + 2 holes, which makes the four markers expected below.
  GiveItem(12, ItemType::Body, 1002, -1, {{101}, {201}, {301, 302}});
  LogicAssemblyEntity::MarkerList markers;
  // Cleared here so that only events raised by the preview itself would be seen.
  events.clear();
  auto body = Logic()->PreviewBody(*car, 12, markers);
  ASSERT_TRUE(body);
  // The preview is attached to the car as a component but is not entered as its body, so it adds
  // no totals. Its markers go to the caller's list and not to the car's.
  EXPECT_EQ(car->Components().size(), 1u);
  EXPECT_FALSE(car->m_BodyComponent);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(car->m_EntityProperty->ComponentsPropertyList().empty());
  EXPECT_EQ(markers.size(), 4u);
  EXPECT_TRUE(car->m_ProjectorList.empty());
  // Kinematic, so physics does not move the previewed body.
  EXPECT_TRUE(body->m_BodyView->rigid->IsKinematic());
  EXPECT_EQ(body->Installed().m_ComponentGo->transform().Parent(), &car->m_RootTransform->transform());
  // The height, 0.40 in all, is set on the car's root, as for an installed body.
  EXPECT_FLOAT_EQ(car->m_RootTransform->transform().LocalPosition().y, 0.36f - 0.2f + 0.24f);
  // No item 99 was given, so there is nothing to preview.
  EXPECT_EQ(Logic()->PreviewBody(*car, 99, markers), nullptr);
}

TEST_F(GarageTest, APartPreviewHangsOnTheCarItselfWithItsEffectsOff) {
  auto car = LobbyCar(1, 0, SampleCarData(1, 0, true));
  GiveItem(60, ItemType::Assist, 3001);
  // Taken before the preview, to show below that the part's attributes are not counted.
  const std::size_t parts = car->m_EntityProperty->ComponentsPropertyList().size();
  events.clear();
  auto part = Logic()->PreviewComponent(*car, 201, ItemType::Assist, 60);
  ASSERT_TRUE(part);
  // The preview knows its hole although it is missing from the assist list, so the hole still
  // counts as free.
  EXPECT_EQ(part->Installed().m_HoleID, 201);
  EXPECT_EQ(car->Components().size(), 2u);  // the body and the preview
  EXPECT_TRUE(car->m_AssistComponentList.empty());
  EXPECT_EQ(car->m_EntityProperty->ComponentsPropertyList().size(), parts);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(part->Installed().m_ComponentGo->Find("ToolEffects")->ActiveSelf());
  // An installed part hides the marker of its hole; a preview leaves it showing.
  for (const auto& m : car->m_ProjectorList[EComponent_Type::CT_Assist]) EXPECT_TRUE(m->ActiveSelf());
  EXPECT_EQ(Logic()->PreviewComponent(*car, 201, ItemType::Assist, 61), nullptr);
}

}  // namespace
