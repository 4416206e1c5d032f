// The sample data of the package: every table source loads whole through its
// manager and answers the lookups the game makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "tables/ai/AITables.h"
#include "tables/guide/GuideTables.h"
#include "tables/level/LevelTables.h"
#include "tables/meta/MetaCells.h"
#include "tables/meta/MetaTables.h"
#include "tables/skill/SkillTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

namespace fs = std::filesystem;

// The data rows of a table source: the lines after the four header lines, up to the first empty one.
std::size_t SourceRowCount(const fs::path& source) {
  // A source that cannot be opened makes the first read fail and gives 0 rows, so the caller has
  // to check for zero separately.
  std::ifstream in(source);
  std::string line;
  std::size_t lines = 0, rows = 0;
  while (std::getline(in, line)) {
    if (lines++ < 4) continue;
    // Only a line with no characters ends the count. A line of bare TABs still counts as a row
    // here, while a manager ends its table at an empty id, so such a line in a source makes the
    // two counts differ.
    if (line.empty()) break;
    ++rows;
  }
  return rows;
}

// The managers load their files on the first Instance() call, so the package root has to be set
// before a test body touches any of them.
class SampleTables : public ::testing::Test {
 protected:
  void SetUp() override { engine::Package::SetRoot(VELMORAN_TEST_PACKAGE); }
};

TEST_F(SampleTables, EverySourceLoadsWholeWithoutAFault) {
  // Pairs each table's name with a function that counts its rows. Building the map loads nothing:
  // Instance() runs only when an entry is called, which lets the loop below have its log capture
  // ready first.
  const std::map<std::string_view, std::function<std::size_t()>> counts = {
#define VM_COUNT_OF(Name, columns) {#Name, [] { return Name##Manager::Instance().Count(); }},
      VELMORAN_TABLES(VM_COUNT_OF)
#undef VM_COUNT_OF
  };
  const fs::path sources = fs::path(VELMORAN_TEST_SOURCE_DIR) / "assets" / "tables";
  std::size_t checked = 0;
  // The family list drives the loop and the macro list above supplies the counters, so a table has
  // to be in both under the same name.
  for (const ZmTableInfo& table : ZmTableFamily()) {
    const fs::path source = sources / (std::string(table.name) + ".tsv");
    if (!fs::exists(source)) continue;
    EXPECT_TRUE(fs::exists(fs::path(VELMORAN_TEST_PACKAGE) / "Pulsek" / std::string(table.file))) << table.name;
    // Made before the count call so that it sees what the load logs, and made anew on each pass so
    // that one table's messages are not charged to the next.
    engine::LogCapture capture;
    // With at(), a name missing from the map throws and fails the test; operator[] is not
    // available on a const map.
    const std::size_t rows = counts.at(table.name)();
    // A faulty row ends a load but keeps the rows before it, so a table can answer lookups and
    // still be cut short. Comparing with the source's own count shows that.
    EXPECT_EQ(rows, SourceRowCount(source)) << table.name;
    // Without this, an empty source and an empty table would agree at 0 and pass.
    EXPECT_GT(rows, 0u) << table.name;
    // The message after << is evaluated only when the check fails, which is when there is an entry
    // 0 to read.
    EXPECT_TRUE(capture.Entries().empty()) << table.name << ": " << capture.Entries()[0].text;
    ++checked;
  }
  // Tables without a source are skipped above, so this total is what notices a lost source or a
  // wrong directory, where the loop would otherwise check too little and still pass.
  EXPECT_EQ(checked, 42u);  // all 46 but the four tables nothing loads
}

TEST_F(SampleTables, VehiclePartLookups) {
  using PP = PrefabPathManager::PrefabPathType;
  const PrefabPathManager& paths = PrefabPathManager::Instance();
  // Has to come first: the next check compares two pointers, and two nulls would also be equal.
  ASSERT_NE(paths.getPrefabPath(12, PP::id), nullptr);
  // A text key is parsed for an int column, so "12" and 12 reach the same stored row, not merely
  // an equal one.
  EXPECT_EQ(paths.getPrefabPath("12", PP::id), paths.getPrefabPath(12, PP::id));
  // The row exists and its path is the text "-1"; this is different from a missing row, which
  // gives null.
  EXPECT_EQ(paths.getPrefabPath(45, PP::id)->path, "-1");

  const auto parts = PartsOrderManager::Instance().getPartsOrderList(2, PartsOrderManager::PartsOrderType::big);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->small, 1);
  // The small value is not the position in the list: index 2 holds 5.
  EXPECT_EQ(parts[2]->small, 5);

  ASSERT_NE(FindPartsOrder(2, 3), nullptr);
  EXPECT_EQ(FindPartsOrder(2, 3)->name, "partsname_weapon3");
  // Leaving out the third argument finds the same row as passing 1, while 7 finds none for the
  // same first two.
  EXPECT_EQ(FindPartsOrder(2, 3, 1), FindPartsOrder(2, 3));
  EXPECT_EQ(FindPartsOrder(2, 3, 7), nullptr);
  EXPECT_EQ(FindPartsOrder(4, 9), nullptr);

  using Body = Component_CarBodyLibManager::Component_CarBodyLibType;
  const Component_CarBodyLibManager& bodies = Component_CarBodyLibManager::Instance();
  const Component_CarBodyLib* heavy = bodies.getComponent_CarBodyLib(1002, Body::componentID);
  ASSERT_NE(heavy, nullptr);
  EXPECT_EQ(heavy->subType, 3);
  EXPECT_EQ(bodies.getAllList().size(), 2u);
  // Follows a reference between tables: the body's modle value is the id key of a prefab path row.
  EXPECT_EQ(paths.getPrefabPath(heavy->modle, PP::id)->path, "Prefabs/Cars/Body_Tank_01");

  const Public_HolePool* frontLeft =
      Public_HolePoolManager::Instance().getPublic_HolePool(301, Public_HolePoolManager::Public_HolePoolType::holeSign);
  ASSERT_NE(frontLeft, nullptr);
  EXPECT_EQ(frontLeft->holeTypeAttr1, "1");

  EXPECT_EQ(Component_WeaponLibManager::Instance()
                .getComponent_WeaponLib(2002, Component_WeaponLibManager::Component_WeaponLibType::componentID)
                ->Base,
            1);
  EXPECT_EQ(Component_AssitWeaponLibManager::Instance()
                .getComponent_AssitWeaponLib(3001, Component_AssitWeaponLibManager::Component_AssitWeaponLibType::componentID)
                ->callBuffIDEnter,
            "201");
  EXPECT_EQ(Component_WheelLibManager::Instance()
                .getComponent_WheelLib(4002, Component_WheelLibManager::Component_WheelLibType::componentID)
                ->calcIDCrash,
            "103");
  EXPECT_EQ(Component_StartManager::Instance().getComponent_Start(1, Component_StartManager::Component_StartType::id)
                ->newbieFirstEvent,
            1001);
}

// Each step takes its key from the row found before it: body 1001 gives levelPlanPool, the plan
// row gives attrCollID, and that selects the units. The pointer checks between the steps stop the
// test where the chain breaks.
TEST_F(SampleTables, AttributeChainFromBodyThroughLastPlanRowToUnitsInFileOrder) {
  const Component_CarBodyLib* body = Component_CarBodyLibManager::Instance().getComponent_CarBodyLib(
      1001, Component_CarBodyLibManager::Component_CarBodyLibType::componentID);
  ASSERT_NE(body, nullptr);
  // Several rows can share a poolID, and a single lookup returns the last match, so the order of
  // rows in the source decides which plan is used.
  const Public_LevelPlanPool* plan = Public_LevelPlanPoolManager::Instance().getPublic_LevelPlanPool(
      body->levelPlanPool, Public_LevelPlanPoolManager::Public_LevelPlanPoolType::poolID);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->level, 3);  // the plan's last row in file order
  // Returns a pointer to a list, null when no row has the key, unlike the getXList lookups, which
  // return an empty list.
  const auto* units = Public_AttrBaseCollManager::Instance().getPublic_AttrBaseCollList_ByattrID(plan->attrCollID);
  ASSERT_NE(units, nullptr);
  ASSERT_EQ(units->size(), 3u);
  EXPECT_EQ((*units)[0]->abilityType, 1);
  EXPECT_EQ((*units)[0]->fixedValue, 1100);
  EXPECT_EQ((*units)[1]->abilityType, 2);
  EXPECT_EQ((*units)[2]->abilityType, 4);
  // Ids rise in the sample file, so this and the ability types 1, 2, 4 show that the list keeps
  // file order.
  EXPECT_LT((*units)[0]->id, (*units)[1]->id);
  EXPECT_EQ(Public_AttrBaseCollManager::Instance().getPublic_AttrBaseCollList_ByattrID(123456), nullptr);
}

TEST_F(SampleTables, SkillAndAiLookups) {
  EXPECT_EQ(Skill_SkillBaseManager::Instance().getSkill_SkillBase(1003, Skill_SkillBaseManager::Skill_SkillBaseType::skillID)
                ->skillLogicType,
            3);
  EXPECT_EQ(Skill_SkillImpactManager::Instance()
                .getSkill_SkillImpact(1001, Skill_SkillImpactManager::Skill_SkillImpactType::impactID)
                ->impactLogicArgv7,
            "Sphere");
  EXPECT_EQ(Skill_CalculateManager::Instance().getSkill_Calculate(901, Skill_CalculateManager::Skill_CalculateType::dcID)
                ->immediateFixValue,
            100.0f);
  EXPECT_EQ(Skill_TargetFilterManager::Instance()
                .getSkill_TargetFilter(1, Skill_TargetFilterManager::Skill_TargetFilterType::filterID)
                ->camp,
            1);
  EXPECT_EQ(Skill_BuffManager::Instance().getSkill_Buff(204, Skill_BuffManager::Skill_BuffType::buffID)->buffStacks, 3);
  // The column holds text, so the buff number is compared as "204", although the buff table above
  // is searched with the int 204.
  EXPECT_EQ(Skill_TrapManager::Instance().getSkill_Trap(301, Skill_TrapManager::Skill_TrapType::trapID)->callBuffID, "204");

  const auto body =
      AI_CarBodyStateMachineManager::Instance().getAI_CarBodyStateMachineList(1, AI_CarBodyStateMachineManager::AI_CarBodyStateMachineType::groupID);
  ASSERT_EQ(body.size(), 4u);
  // The first and last entries together pin the order of the group's four rows, not just their
  // number.
  EXPECT_EQ(body[0]->logicStringEnum, "Chase");
  EXPECT_EQ(body[3]->logicStringEnum, "Reverse");
  EXPECT_EQ(AI_WeaponStateMachineManager::Instance()
                .getAI_WeaponStateMachineList(1, AI_WeaponStateMachineManager::AI_WeaponStateMachineType::groupID)
                .size(),
            2u);
  // A group that no row belongs to gives an empty list, so callers can loop over the result
  // without a null check.
  EXPECT_TRUE(AI_WheelStateMachineManager::Instance()
                  .getAI_WheelStateMachineList(99, AI_WheelStateMachineManager::AI_WheelStateMachineType::groupID)
                  .empty());
  // Cells are separated by TABs, so the commas belong to the text and the four numbers arrive as
  // one unsplit string.
  EXPECT_EQ(AI_AIStateMachineConditionManager::Instance()
                .getAI_AIStateMachineCondition(12, AI_AIStateMachineConditionManager::AI_AIStateMachineConditionType::id)
                ->frontForceCentroid,
            "0,1,25,0");
}

TEST_F(SampleTables, LevelAndGuideLookups) {
  const auto events = Copy_EventManager::Instance().getCopy_EventList(1001, Copy_EventManager::Copy_EventType::fubenID);
  // Stops the test before index 0 is read from an empty list.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0]->whetherFirstEvent, 1);
  EXPECT_EQ(Copy_EventManager::Instance().getCopy_Event(10012, Copy_EventManager::Copy_EventType::id)->eventLogicID, 3);
  EXPECT_EQ(Copy_BehaviorManager::Instance()
                .getCopy_BehaviorList(100, Copy_BehaviorManager::Copy_BehaviorType::behaviorGroupID)[0]
                ->behaviorArg1,
            "101");
  EXPECT_EQ(Copy_TriggerManager::Instance().getCopy_Trigger(1, Copy_TriggerManager::Copy_TriggerType::triggerID)->triggerArg0,
            "60");
  // The key is given as text here, where the other list lookups in this test pass an int.
  EXPECT_EQ(Copy_BornPositionPoolManager::Instance()
                .getCopy_BornPositionPoolList("2", Copy_BornPositionPoolManager::Copy_BornPositionPoolType::poolID)
                .size(),
            2u);

  EXPECT_EQ(GUIEventManager::Instance().getGUIEvent(1003, GUIEventManager::GUIEventType::eventID)->eventArgv1, "2400");
  EXPECT_EQ(GUIBehaviorManager::Instance().getGUIBehaviorList(2, GUIBehaviorManager::GUIBehaviorType::behaviorGroupID).size(),
            3u);
  EXPECT_EQ(GUIObjManager::Instance().getGUIObj(2, GUIObjManager::GUIObjType::objID)->objType, 2);
  // "0" is a written value; an empty text cell would read as "".
  EXPECT_EQ(GUITriggerManager::Instance().getGUITrigger(1, GUITriggerManager::GUITriggerType::triggerID)->triggerArg0, "0");
}

TEST_F(SampleTables, MetaLookups) {
  // The 0 has to be written in the source, since an empty int cell reads as 2147483647.
  EXPECT_EQ(ItemTypesManager::Instance().getItemTypes(101, ItemTypesManager::ItemTypesType::itemType)->type, 0);
  EXPECT_EQ(QualityIconManager::Instance().getQualityIcon(5, QualityIconManager::QualityIconType::qualityID)->icon, "Quality_S");
  EXPECT_EQ(ChestGetManager::Instance().getChestGet(1, ChestGetManager::ChestGetType::chestType)->time, 3600);
  const CrownManager& crowns = CrownManager::Instance();
  EXPECT_EQ(crowns.getCrown(2, CrownManager::CrownType::crownID), crowns.getCrown(2, CrownManager::CrownType::id));
  EXPECT_EQ(crowns.getAllList().size(), 2u);
  EXPECT_EQ(NewChestManager::Instance().getNewChest(2, NewChestManager::NewChestType::id)->icon, "Icon_Chest_02");
  EXPECT_EQ(ErrorMessageManager::Instance().getErrorMessage("3005", ErrorMessageManager::ErrorMessageType::errorid)->text,
            "error_chest_5");
  // The errorid column is matched as text, so a leading zero makes a different key. As an int key,
  // "03005" would parse to 3005 and find the row above.
  EXPECT_EQ(ErrorMessageManager::Instance().getErrorMessage("03005", ErrorMessageManager::ErrorMessageType::errorid), nullptr);
  EXPECT_EQ(ConstantManager::Instance().getConstant("rotate_once", ConstantManager::ConstantType::name)->intArgv, 30);
  EXPECT_GE(ConstantCarNameManager::Instance().getAllList().size(), 1u);
  EXPECT_EQ(Champion_DegreeManager::Instance()
                .getChampion_DegreeList(2, Champion_DegreeManager::Champion_DegreeType::mileStoneID)
                .size(),
            5u);
  // The reverse of the list lookup before it: degree 7 leads back to milestone 2.
  EXPECT_EQ(Champion_DegreeManager::Instance().getChampion_Degree(7, Champion_DegreeManager::Champion_DegreeType::degree)->mileStoneID,
            2);
  EXPECT_EQ(Champion_MileStoneManager::Instance()
                .getChampion_MileStone(1, Champion_MileStoneManager::Champion_MileStoneType::mileStoneID)
                ->mileStoneNameIndex,
            "champion_MileStoneName1");

  const UI_TextManager& texts = UI_TextManager::Instance();
  // The row enum's values are used as ids, so this check and the one by name below tie the enum to
  // the data in both directions. Renumbering rows in the source without the enum breaks them.
  const UI_Text* byId = texts.getUI_Text(static_cast<int>(UI_Text::UI_TextRowType::champion_040), UI_TextManager::UI_TextType::id);
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->textName, "champion_040");
  EXPECT_EQ(texts.getUI_Text("partsname_weapon3", UI_TextManager::UI_TextType::textName)->id,
            static_cast<int>(UI_Text::UI_TextRowType::partsname_weapon3));

  const Sound* click = SoundManager::Instance().getSound(static_cast<int>(Sound::SoundRowType::Sound_ui_button),
                                                         SoundManager::SoundType::id);
  // The row is dereferenced on the next line, so a missing one has to end the test here.
  ASSERT_NE(click, nullptr);
  // Comparing with a filled optional also fails when no path comes back, with no need to unwrap
  // the result first.
  EXPECT_EQ(SoundResourcePath(*click), std::optional<std::string>("Audio/UI/ui_button"));
}

}  // namespace
