// Part attributes from the sample tables: a part's library row, the last row of
// its level plan, that row's attribute collection and its random attribute ids;
// the attribute modifiers of buff rows added to and taken off a car.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "state/CacheRecords.h"
#include "tables/skill/SkillTables.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/AttrTestSupport.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/VehicleData.h"

namespace {

using attr_test::SamplePackage;

// The whole text of the log line, with the buff id 205 in it, so it serves just the tests that use
// that buff.
const char* const kNotOnTheCar =
    "RemoveBuffProperty: buff 205 is not on this car (never added, or taken off already); nothing removed";

// Gives each test the sample tables and an empty car, which BuildCar fills when a test needs one.
// Record makes the parts from table rows, and the car and the part records then share the same
// property objects.
class AttrTables : public ::testing::Test {
 protected:
  // A part record of the sample data with its attributes filled.
  static std::shared_ptr<VehicleComponentData> Record(EComponent_Type type, int componentID, int kind,
                                                      std::vector<std::int32_t> randomAttrIDs = {}) {
    auto data = std::make_shared<VehicleComponentData>();
    data->cType = type;
    data->componentID = componentID;
    data->kind = kind;
    data->randomAttrIDs = std::move(randomAttrIDs);
    // Comes last because it reads the type, the ids and the kind set above to find the rows.
    AttrCalulateUtility::AddComponentPropertys(*data);
    return data;
  }
  // A car of the scout body 1001 and the saw 2001.
  void BuildCar() {
    body_ = Record(EComponent_Type::CT_VehicleBody, 1001, 1);
    saw_ = Record(EComponent_Type::CT_Weapon, 2001, 1);
    // The car works on the very property held by body_ and saw_, so a buff put on the car shows
    // when saw_ is read.
    car_.AddComponentsPropertyList(body_->property);
    car_.AddComponentsPropertyList(saw_->property);
  }
  // Reads the value on the car, with the additions of other parts and buffs. GetPropertyResult
  // gives the part's own figure without them.
  int SawAttack() const { return saw_->property->GetPropertyValue(EProperty_Type::PT_Attack); }

  // Declared before the car and the parts, so it is built first and destroyed last.
  SamplePackage package_;
  EntityProperty car_;
  std::shared_ptr<VehicleComponentData> body_, saw_;
};

TEST_F(AttrTables, EveryPartTypeTakesTheLastRowOfItsLevelPlan) {
  struct Case {
    EComponent_Type type;
    int componentID, kind;
    EProperty_Type property;
    int result;
  };
  const Case cases[] = {
      {EComponent_Type::CT_VehicleBody, 1001, 1, EProperty_Type::PT_HpMax, 1100},  // level 3 of 1, 2, 3
      {EComponent_Type::CT_VehicleBody, 1002, 3, EProperty_Type::PT_Energy, 120},
      {EComponent_Type::CT_Weapon, 2001, 1, EProperty_Type::PT_Attack, 50},
      {EComponent_Type::CT_Weapon, 2003, 5, EProperty_Type::PT_Attack, 69},
      {EComponent_Type::CT_Assist, 3001, 1, EProperty_Type::PT_Attack, 26},
      {EComponent_Type::CT_Assist, 3002, 2, EProperty_Type::PT_HpMax, 190},
      {EComponent_Type::CT_Wheel, 4001, 1, EProperty_Type::PT_Horsepower, 340},
      {EComponent_Type::CT_Wheel, 4002, 2, EProperty_Type::PT_HandbrakeHorsepower, 800},
  };
  for (const Case& c : cases) {
    const auto data = Record(c.type, c.componentID, c.kind);
    ASSERT_NE(data->property, nullptr);
    EXPECT_EQ(data->property->ComponentType, c.type);
    EXPECT_EQ(data->property->GetPropertyResult(c.property), c.result) << c.componentID;
  }
  // Rows for other parts become extra units: the pusher gives weapons 5 % attack.
  const auto pusher = Record(EComponent_Type::CT_Assist, 3001, 1);
  ASSERT_NE(pusher->property->GetPropertyEx("2_0_103"), nullptr);
  // Percentages are stored in ten-thousandths: 500 is 5 %.
  EXPECT_EQ(pusher->property->GetPropertyEx("2_0_103")->Result, 500);

  engine::LogCapture log;
  // An unknown part still gets a property object, but an empty one, and nothing is logged. Callers
  // can use the property without a null check in this case.
  EXPECT_TRUE(Record(EComponent_Type::CT_Weapon, 2999, 1)->property->PropertyUnitsDic().empty());  // no library row
  EXPECT_TRUE(Record(EComponent_Type::CT_All, 2001, 1)->property->PropertyUnitsDic().empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AttrTables, RandomAttributeIdsAddTheirGroupsAndAMissingGroupAddsNothing) {
  // The unknown id stands in the middle on purpose: the group of 9002 after it still has to be
  // added.
  const auto saw = Record(EComponent_Type::CT_Weapon, 2001, 1, {9001, 424242, 9002});
  const ComponentProperty& property = *saw->property;
  // The random group does not change the saw's own attack. It is kept as a separate unit and
  // counts once the part is on a car.
  EXPECT_EQ(property.GetPropertyResult(EProperty_Type::PT_Attack), 50);
  ASSERT_NE(saw->property->GetPropertyEx("2_0_3"), nullptr);
  EXPECT_EQ(saw->property->GetPropertyEx("2_0_3")->Result, 15);
  ASSERT_NE(saw->property->GetPropertyEx("1_0_1"), nullptr);
  EXPECT_EQ(saw->property->GetPropertyEx("1_0_1")->Result, 200);

  EntityProperty car;
  const auto body = Record(EComponent_Type::CT_VehicleBody, 1001, 1);
  car.AddComponentsPropertyList(body->property);
  car.AddComponentsPropertyList(saw->property);
  // 50 of its own plus the 15 of the random group.
  EXPECT_EQ(saw->property->GetPropertyValue(EProperty_Type::PT_Attack), 65);
  // 1100 from the body plus the 200 that the saw brings along. The hit points follow the maximum
  // as the parts are added.
  EXPECT_EQ(car.MaxHp(), 1300);
  EXPECT_EQ(car.Hp(), 1300);
}

TEST_F(AttrTables, EveryItemUpdateGivesThePartAFreshProperty) {
  ItemData item;
  item.guid = 7;
  item.itemType = ItemType::Weapon;
  item.id = 2002;
  // The component data has to exist before the call; the item named bare below shows what happens
  // without it.
  item.componentData.emplace();
  item.componentData->kind = 3;
  item.componentData->randomAttrIDs = {9001};
  AttrCalulateUtility::AddItemComponentPropertys(item);
  // This copy keeps the first property alive. Otherwise its memory could be used again for the
  // second one, and the comparison of the two pointers would mean nothing.
  const std::shared_ptr<ComponentProperty> first = item.componentData->property;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::make_pair(first->ComponentType, first->ComponentKind), std::make_pair(EComponent_Type::CT_Weapon, 3));
  EXPECT_EQ(first->GetPropertyResult(EProperty_Type::PT_Attack), 86);
  EXPECT_NE(first->GetPropertyEx("2_0_3"), nullptr);

  AttrCalulateUtility::AddItemComponentPropertys(item);
  EXPECT_NE(item.componentData->property, first);
  // Still 86: the second update starts afresh and does not add to the first.
  EXPECT_EQ(item.componentData->property->GetPropertyResult(EProperty_Type::PT_Attack), 86);

  ItemData bare;
  bare.guid = 8;
  bare.itemType = ItemType::Wheel;
  bare.id = 4001;
  engine::LogCapture log;
  AttrCalulateUtility::AddItemComponentPropertys(bare);
  // Without component data the call logs one error and leaves the item as it was, without creating
  // the data.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(bare.componentData);
}

TEST_F(AttrTables, BuffModifiersRaiseWeaponAttackByThirtyAndHitPointsByFivePercent) {
  BuildCar();
  // Below the maximum of 1100, so the test can tell whether a buff moves the current hit points
  // along with the maximum.
  car_.SetHp(700);
  const auto units = AttrCalulateUtility::GenerateBuffPropertyList(205, &car_);
  ASSERT_TRUE(units);
  ASSERT_EQ(units->size(), 2u);
  // The first unit is a fixed 30 for weapons, and its kind 0 also reaches the saw, whose kind is
  // 1. The second is 500 ten-thousandths on the maximum hit points.
  EXPECT_EQ(std::make_tuple((*units)[0].ComponentType, (*units)[0].PropertyType, (*units)[0].PropertyKind, (*units)[0].Result),
            std::make_tuple(EComponent_Type::CT_Weapon, EProperty_Type::PT_Attack, 0, 30));
  EXPECT_EQ(std::make_tuple((*units)[1].ComponentType, (*units)[1].PropertyType, (*units)[1].PropertyKind, (*units)[1].Result),
            std::make_tuple(EComponent_Type::CT_All, EProperty_Type::PT_HpMaxAdd, 0, 500));

  AttrCalulateUtility::AddBuffProperty(205, car_);
  EXPECT_EQ(SawAttack(), 80);
  // 1100 x 5 % is 55, which gives 1155. The current hit points stay at 700.
  EXPECT_EQ(car_.MaxHp(), 1155);
  EXPECT_EQ(car_.Hp(), 700);
  AttrCalulateUtility::AddBuffProperty(205, car_);  // a second application counts again
  EXPECT_EQ(SawAttack(), 110);
  EXPECT_EQ(car_.ActiveBuffCount(205), 2u);
  // Each removal takes off one application, so attack goes 110, 80, 50.
  AttrCalulateUtility::RemoveBuffProperty(205, car_);
  EXPECT_EQ(SawAttack(), 80);
  AttrCalulateUtility::RemoveBuffProperty(205, car_);
  EXPECT_EQ(std::make_tuple(SawAttack(), car_.MaxHp(), car_.Hp()), std::make_tuple(50, 1100, 700));

  // Taking off a buff that is not on the car would lower the shared part attributes.
  engine::LogCapture log;
  AttrCalulateUtility::RemoveBuffProperty(205, car_);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, kNotOnTheCar), 1u);
  EXPECT_EQ(std::make_pair(SawAttack(), car_.MaxHp()), std::make_pair(50, 1100));
}

TEST_F(AttrTables, APercentageCompanionBuffScalesByItsAmount) {
  BuildCar();
  AttrCalulateUtility::AddBuffProperty(203, car_);  // weapons +20 % attack
  // 50 x 1.2 = 60. The removal takes off the same 10, not 20 % of 60.
  EXPECT_EQ(SawAttack(), 60);
  AttrCalulateUtility::RemoveBuffProperty(203, car_);
  EXPECT_EQ(SawAttack(), 50);
}

TEST_F(AttrTables, BadModifierGroupsAreLoggedAndSkippedAndAMissingBuffChangesNothing) {
  BuildCar();
  engine::LogCapture log;
  // The list is built without a car. Two of the three groups are malformed, each in its own way,
  // and each logs its own message.
  const auto units = AttrCalulateUtility::GenerateBuffPropertyList(206, nullptr);  // "2,0,3|bad|1,2"
  ASSERT_TRUE(units);
  EXPECT_EQ(units->size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Skill_Buff表 BuffID：206的 BuffLogicIDAttr1列参数配置错误"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Skill_Buff表 BuffID：206的 BuffLogicIDAttr1列参数配置错误 需要3个数值"), 1u);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2u);
  AttrCalulateUtility::AddBuffProperty(206, car_);
  // The one good group still counts: 50 + 30 = 80.
  EXPECT_EQ(SawAttack(), 80);

  log.Clear();
  AttrCalulateUtility::AddBuffProperty(999, car_);
  AttrCalulateUtility::RemoveBuffProperty(999, car_);
  // Adding and removing an unknown buff log the same error, once each. Attack stays at the 80 that
  // buff 206 left.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "此buff无法为部件添加属性，Skill_Buff里没有ID:999的数据"), 2u);
  EXPECT_FALSE(AttrCalulateUtility::GenerateBuffPropertyList(999, nullptr));
  EXPECT_EQ(SawAttack(), 80);
}

// The n-th group of the first column goes with the n-th entry of the others. Level "1|2|3" gives
// 1, 2 and 3; the gap in "4||6" and the x in "0|1|x" read as 0. The last column has one entry, so
// the second and third groups get percent 0.
TEST(BuffProperty, ColumnsCorrespondByGroupAndMissingOrBadEntriesReadZero) {
  Skill_Buff buff;
  buff.buffID = 5;
  buff.buffLogicIDAttr1 = "2,3,3|4,0,105| 1, 1 ,1";
  buff.buffLogicIDAttr2 = "1|2|3";
  buff.buffLogicIDAttr3 = "4||6";
  buff.buffLogicIDAttr4 = "0|1|x";
  buff.buffLogicIDAttr5 = "10|20|-30";
  buff.buffLogicIDAttr6 = "700";
  std::vector<BuffProperty> list;
  AttrCalulateUtility::ParseBuffProperty(buff, list);
  ASSERT_EQ(list.size(), 3u);
  // Casts the enums to int so that the expected rows can be written as plain numbers.
  const auto fields = [](const BuffProperty& m) {
    return std::make_tuple(static_cast<int>(m._comType), m._comKind, static_cast<int>(m._propertyType), m._level,
                           m._classify, m._calculateMode, m._base, m._percent);
  };
  EXPECT_EQ(fields(list[0]), std::make_tuple(2, 3, 3, 1, 4, 0, 10, 700));
  EXPECT_EQ(fields(list[1]), std::make_tuple(4, 0, 105, 2, 0, 1, 20, 0));
  // The blanks in " 1, 1 ,1" do not matter, and a negative base such as -30 is kept.
  EXPECT_EQ(fields(list[2]), std::make_tuple(1, 1, 1, 3, 6, 0, -30, 0));

  engine::LogCapture log;
  buff.buffLogicIDAttr1 = "";
  // Emptied first, so that an empty list afterwards proves that the call added nothing. The first
  // column sets how many entries there are, and an empty one is logged as an error.
  list.clear();
  AttrCalulateUtility::ParseBuffProperty(buff, list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Skill_Buff表 BuffID：5的 BuffLogicIDAttr1列参数配置错误"), 1u);
}

TEST_F(AttrTables, TheEndOfAFightTakesOffItsBuffsOnce) {
  BuildCar();
  AttrCalulateUtility::AddBuffProperty(205, car_);
  // Takes off the buffs that the car has counted as active and clears that count, so the later
  // removal of 205 finds nothing to take.
  car_.RemoveActiveBuffs();
  EXPECT_EQ(std::make_pair(SawAttack(), car_.MaxHp()), std::make_pair(50, 1100));
  engine::LogCapture log;
  AttrCalulateUtility::RemoveBuffProperty(205, car_);  // the buff's own end comes later
  EXPECT_EQ(log.Count(engine::LogLevel::Info, kNotOnTheCar), 1u);
  // Taking the 30 off a second time would have left 20.
  EXPECT_EQ(SawAttack(), 50);
}

}  // namespace
