// The sample data hold together: every id that one table names has its row in
// the table it points into, so the game built on them finds what it looks up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "framework/data/ZmCells.h"
#include "tables/ai/AITables.h"
#include "tables/guide/GuideTables.h"
#include "tables/level/LevelTables.h"
#include "tables/meta/MetaCells.h"
#include "tables/meta/MetaTables.h"
#include "tables/skill/SkillTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

// The ids of a "," list; "-1" names nothing.
std::vector<int> Ids(std::string_view cell, const std::string& where) {
  std::vector<int> ids;
  for (std::string_view piece : ZmSplit(cell, ',')) {
    int id = 0;
    // A piece that does not parse is reported without ending the test, so the other ids of the
    // same cell are still collected and checked.
    if (!ZmParseInt(piece, id)) {
      ADD_FAILURE() << where << ": \"" << cell << "\" is not an id list";
    } else if (id != -1) {
      // Ids are kept in cell order and repeated ones stay, so an id listed twice is looked up
      // twice.
      ids.push_back(id);
    }
  }
  return ids;
}

// Like the other Has helpers below, this turns the row pointer of a lookup by the table's id
// column into a yes or no. They have plain function signatures so that ExpectIds can take them as
// its has argument.
bool HasPrefab(int id) { return PrefabPathManager::Instance().getPrefabPath(id, PrefabPathManager::PrefabPathType::id); }
bool HasText(std::string_view key) {
  return UI_TextManager::Instance().getUI_Text(key, UI_TextManager::UI_TextType::textName) != nullptr;
}
bool HasFilter(int id) {
  return Skill_TargetFilterManager::Instance().getSkill_TargetFilter(id, Skill_TargetFilterManager::Skill_TargetFilterType::filterID);
}
bool HasBuff(int id) { return Skill_BuffManager::Instance().getSkill_Buff(id, Skill_BuffManager::Skill_BuffType::buffID); }
bool HasTrap(int id) { return Skill_TrapManager::Instance().getSkill_Trap(id, Skill_TrapManager::Skill_TrapType::trapID); }
bool HasCalc(int id) {
  return Skill_CalculateManager::Instance().getSkill_Calculate(id, Skill_CalculateManager::Skill_CalculateType::dcID);
}
bool HasSkill(int id) {
  return Skill_SkillBaseManager::Instance().getSkill_SkillBase(id, Skill_SkillBaseManager::Skill_SkillBaseType::skillID);
}
bool HasImpact(int id) {
  return Skill_SkillImpactManager::Instance().getSkill_SkillImpact(id, Skill_SkillImpactManager::Skill_SkillImpactType::impactID);
}
bool HasCondition(int id) {
  // A condition of -1 passes without a lookup, because the state tables use single columns here
  // and not lists, where Ids would have dropped it.
  return id == -1 || AI_AIStateMachineConditionManager::Instance().getAI_AIStateMachineCondition(
                         id, AI_AIStateMachineConditionManager::AI_AIStateMachineConditionType::id);
}

// A cell of "-1" yields no ids and so passes; each other id that has no row gives its own failure,
// and the rest are still checked.
void ExpectIds(std::string_view cell, bool (*has)(int), const std::string& where) {
  for (int id : Ids(cell, where)) EXPECT_TRUE(has(id)) << where << " names " << id;
}

// A part's level plan has a last row whose attribute group exists.
void ExpectPlan(int pool, const std::string& where) {
  const Public_LevelPlanPool* plan =
      Public_LevelPlanPoolManager::Instance().getPublic_LevelPlanPool(pool, Public_LevelPlanPoolManager::Public_LevelPlanPoolType::poolID);
  // ASSERT_NE leaves this helper before plan is dereferenced. It returns only from ExpectPlan, so
  // the calling test goes on with its next check.
  ASSERT_NE(plan, nullptr) << where << " plan " << pool;
  EXPECT_NE(Public_AttrBaseCollManager::Instance().getPublic_AttrBaseCollList_ByattrID(plan->attrCollID), nullptr)
      << where << " attribute group " << plan->attrCollID;
}

// Checks the category row behind a part: big is the kind of part (1 body, 2 weapon, 3 assist
// weapon, 4 wheel, as the callers pass it) and small is the part's subType. Rows that share both
// numbers are all visited, since the loop does not stop at the first match, so each one needs its
// name and description texts.
void ExpectPartsOrder(int big, int small, const std::string& where) {
  bool found = false;
  for (const PartsOrder* row : PartsOrderManager::Instance().getPartsOrderList(big, PartsOrderManager::PartsOrderType::big)) {
    if (row->small != small) continue;
    found = true;
    EXPECT_TRUE(HasText(row->name)) << where << " " << row->name;
    EXPECT_TRUE(HasText(row->partsDes)) << where << " " << row->partsDes;
  }
  EXPECT_TRUE(found) << where << ": no PartsOrder row for " << big << "/" << small;
}

// The skill and contact columns that weapons, assist weapons and wheels share.
template <class Row>
void ExpectSkillColumns(const Row& row, const std::string& where) {
  // The template works on the three row types because their columns have the same names; renaming
  // one of these columns in a single table stops this from compiling.
  EXPECT_GE(row.refreshFrame, 1) << where;
  // skillID counts only when isReleaseType is 1, so other rows may hold any value there.
  // EXPECT_TRUE expands to an if/else of its own, which the braces keep apart from this if.
  if (row.isReleaseType == 1) { EXPECT_TRUE(HasSkill(row.skillID)) << where; }
  // The enter columns are checked only for rows that switch the enter check on. The filter is then
  // required, as HasFilter makes no exception for -1, while the three id lists may be "-1".
  if (row.isCheckEnter == 1) {
    EXPECT_TRUE(HasFilter(row.filterIDEnter)) << where;
    ExpectIds(row.callBuffIDEnter, HasBuff, where + " callBuffIDEnter");
    ExpectIds(row.callTrapIDEnter, HasTrap, where + " callTrapIDEnter");
    ExpectIds(row.calcIDEnter, HasCalc, where + " calcIDEnter");
  }
  // The crash columns follow the same pattern under a flag of their own, so a row can have either
  // set checked, both or neither.
  if (row.isCheckCrash == 1) {
    EXPECT_TRUE(HasFilter(row.filterIDCrash)) << where;
    ExpectIds(row.callBuffIDCrash, HasBuff, where + " callBuffIDCrash");
    ExpectIds(row.callTrapIDCrash, HasTrap, where + " callTrapIDCrash");
    ExpectIds(row.calcIDCrash, HasCalc, where + " calcIDCrash");
  }
  // From here on the checks hold whatever the flags say: model, crash effect and level plan are
  // needed by each row.
  EXPECT_TRUE(HasPrefab(row.modle)) << where;
  EXPECT_TRUE(HasPrefab(row.crashEffect)) << where;
  ExpectPlan(row.levelPlanPoolID, where);
}

// Points the package at the test data and watches the log through each test. The capture is a
// member, so it exists before SetUp runs and also sees errors logged while tables are read. A test
// can therefore fail in TearDown although all of its own expectations held, for example when a
// parser skipped a bad piece and logged it.
class SampleCoherence : public ::testing::Test {
 protected:
  void SetUp() override { engine::Package::SetRoot(VELMORAN_TEST_PACKAGE); }
  engine::LogCapture capture_;
  void TearDown() override { EXPECT_EQ(capture_.CountLevel(engine::LogLevel::Error), 0u); }
};

// Goes through the four part tables and then the holes. Weapons, assist weapons and wheels share
// ExpectSkillColumns; bodies lack that call and have their prefabs, refreshFrame and plan checked
// here one by one.
TEST_F(SampleCoherence, PartsNameTheirModelsPlansAiSkillsAndCategories) {
  for (const Component_CarBodyLib* body : Component_CarBodyLibManager::Instance().getAllList()) {
    const std::string where = "body " + std::to_string(body->componentID);
    EXPECT_TRUE(PrefabPathManager::Instance().getPrefabPath(body->modle, PrefabPathManager::PrefabPathType::id)) << where;
    EXPECT_TRUE(HasPrefab(body->deathEffect) && HasPrefab(body->crashEffect)) << where;
    EXPECT_GE(body->refreshFrame, 1) << where;
    // The AI group is looked up as a list, and one row with the group id is enough to pass.
    EXPECT_FALSE(AI_CarBodyStateMachineManager::Instance()
                     .getAI_CarBodyStateMachineList(body->aIGroupID, AI_CarBodyStateMachineManager::AI_CarBodyStateMachineType::groupID)
                     .empty())
        << where;
    ExpectPlan(body->levelPlanPool, where);
    // The first argument is the big category and must fit the table being walked: 1 here, then 2,
    // 3 and 4 in the loops below.
    ExpectPartsOrder(1, body->subType, where);
  }
  for (const Component_WeaponLib* weapon : Component_WeaponLibManager::Instance().getAllList()) {
    const std::string where = "weapon " + std::to_string(weapon->componentID);
    ExpectSkillColumns(*weapon, where);
    EXPECT_FALSE(AI_WeaponStateMachineManager::Instance()
                     .getAI_WeaponStateMachineList(weapon->aIGroupID, AI_WeaponStateMachineManager::AI_WeaponStateMachineType::groupID)
                     .empty())
        << where;
    ExpectPartsOrder(2, weapon->subType, where);
  }
  for (const Component_AssitWeaponLib* assist : Component_AssitWeaponLibManager::Instance().getAllList()) {
    const std::string where = "assist weapon " + std::to_string(assist->componentID);
    ExpectSkillColumns(*assist, where);
    EXPECT_FALSE(AI_AssisWeaponStateMachineManager::Instance()
                     .getAI_AssisWeaponStateMachineList(assist->aIGroupID,
                                                        AI_AssisWeaponStateMachineManager::AI_AssisWeaponStateMachineType::groupID)
                     .empty())
        << where;
    ExpectPartsOrder(3, assist->subType, where);
  }
  for (const Component_WheelLib* wheel : Component_WheelLibManager::Instance().getAllList()) {
    const std::string where = "wheel " + std::to_string(wheel->componentID);
    ExpectSkillColumns(*wheel, where);
    EXPECT_TRUE(HasPrefab(wheel->slideMarkOnCement)) << where;
    EXPECT_FALSE(AI_WheelStateMachineManager::Instance()
                     .getAI_WheelStateMachineList(wheel->aIGroupID, AI_WheelStateMachineManager::AI_WheelStateMachineType::groupID)
                     .empty())
        << where;
    ExpectPartsOrder(4, wheel->subType, where);
  }
  for (const Public_HolePool* hole : Public_HolePoolManager::Instance().getAllList()) {
    // path is a number that points into PrefabPath, not a path text.
    EXPECT_TRUE(HasPrefab(hole->path)) << "hole " << hole->holeSign;
  }
}

TEST_F(SampleCoherence, SkillsImpactsBuffsAndTrapsNameRowsThatExist) {
  for (const Skill_SkillBase* skill : Skill_SkillBaseManager::Instance().getAllList()) {
    const std::string where = "skill " + std::to_string(skill->skillID);
    ExpectIds(skill->impactID, HasImpact, where);
    // skillLogicArgv6 is read as a list of impact ids only for logic types 1 and 2; for other
    // types its content is not judged here.
    if (skill->skillLogicType == 1 || skill->skillLogicType == 2) ExpectIds(skill->skillLogicArgv6, HasImpact, where);
  }
  for (const Skill_SkillImpact* impact : Skill_SkillImpactManager::Instance().getAllList()) {
    const std::string where = "impact " + std::to_string(impact->impactID);
    // The target filter is required for each impact, whereas the buff, trap and calculation lists
    // may name nothing with "-1".
    EXPECT_TRUE(HasFilter(impact->targetFilterID)) << where;
    ExpectIds(impact->bUFFID, HasBuff, where + " bUFFID");
    ExpectIds(impact->trapID, HasTrap, where + " trapID");
    ExpectIds(impact->calcID, HasCalc, where + " calcID");
  }
  for (const Skill_Buff* buff : Skill_BuffManager::Instance().getAllList()) {
    ExpectIds(buff->calcID, HasCalc, "buff " + std::to_string(buff->buffID));
  }
  for (const Skill_TargetFilter* filter : Skill_TargetFilterManager::Instance().getAllList()) {
    // Here 0 stands for no buff, unlike the "-1" of the id lists, so -1 in this column would be
    // looked up and fail.
    if (filter->removeBuffCarrier != 0) { EXPECT_TRUE(HasBuff(filter->removeBuffCarrier)) << "filter " << filter->filterID; }
  }
  for (const Skill_Trap* trap : Skill_TrapManager::Instance().getAllList()) {
    const std::string where = "trap " + std::to_string(trap->trapID);
    EXPECT_TRUE(HasFilter(trap->affectTargetFilterOn)) << where;
    ExpectIds(trap->callBuffID, HasBuff, where);
    ExpectIds(trap->calcID, HasCalc, where);
    // The voice cell may hold a member name or a number, and both become a row type.
    const auto sound = SoundRowTypeFromName(trap->voice);
    // Ends the test before an empty optional is dereferenced below; the traps after this one are
    // then not checked.
    ASSERT_TRUE(sound) << where;
    // A voice that parses may still lack a row, since a bare number is accepted without being
    // looked up: "12345" becomes row type 12345. Hence the second check against the Sound table.
    EXPECT_TRUE(SoundManager::Instance().getSound(static_cast<int>(*sound), SoundManager::SoundType::id)) << where;
  }
}

TEST_F(SampleCoherence, AiStatesNameConditionsThatExist) {
  // The state names are compared as exact text, so a change of case or a new body state has to be
  // entered here too.
  const std::set<std::string> bodyStates = {"Chase", "Decelerate", "Flick", "Reverse"};
  for (const AI_CarBodyStateMachine* row : AI_CarBodyStateMachineManager::Instance().getAllList()) {
    EXPECT_TRUE(bodyStates.count(row->logicStringEnum)) << row->id;
    // The four columns are conditions tied to the four states above; -1 passes through
    // HasCondition.
    for (int id : {row->chase, row->decelerate, row->flick, row->reverse}) EXPECT_TRUE(HasCondition(id)) << row->id;
  }
  // A generic lambda, because the three part tables have different row types with the same column
  // names. The table name is passed along since a row id alone would not tell which table failed.
  auto partStates = [](const auto& rows, const char* table) {
    for (const auto* row : rows) {
      EXPECT_TRUE(row->logicStringEnum == "Attack" || row->logicStringEnum == "StandBy") << table << " " << row->id;
      EXPECT_TRUE(HasCondition(row->attack) && HasCondition(row->standBy)) << table << " " << row->id;
    }
  };
  partStates(AI_WeaponStateMachineManager::Instance().getAllList(), "AI_WeaponStateMachine");
  partStates(AI_AssisWeaponStateMachineManager::Instance().getAllList(), "AI_AssisWeaponStateMachine");
  partStates(AI_WheelStateMachineManager::Instance().getAllList(), "AI_WheelStateMachine");
}

TEST_F(SampleCoherence, EveryBattlefieldScriptIsWhole) {
  const Copy_EventManager& events = Copy_EventManager::Instance();
  const Copy_BehaviorManager& behaviors = Copy_BehaviorManager::Instance();
  // Collects the behaviours of a group that belong to one battlefield. The lookup goes by group id
  // alone, so rows of another battlefield with the same group id have to be filtered out;
  // otherwise a script could pass on rows that are not its own.
  auto group = [&](int fuben, int id) {
    std::vector<const Copy_Behavior*> rows;
    for (const Copy_Behavior* row : behaviors.getCopy_BehaviorList(id, Copy_BehaviorManager::Copy_BehaviorType::behaviorGroupID)) {
      if (row->fubenID == fuben) rows.push_back(row);
    }
    return rows;
  };
  // A set, so a battlefield with many events is walked once in the loop below.
  std::set<int> battlefields;
  for (const Copy_Event* event : events.getAllList()) battlefields.insert(event->fubenID);
  // The quick match and every tournament degree's battlefields have scripts.
  EXPECT_TRUE(battlefields.count(1001));
  for (const Champion_Degree* degree : Champion_DegreeManager::Instance().getAllList()) {
    // Both entrances of a degree must occur as the fubenID of some event.
    EXPECT_TRUE(battlefields.count(degree->entranceID) && battlefields.count(degree->singleEntranceID)) << degree->degree;
  }
  for (int fuben : battlefields) {
    int first = 0;
    for (const Copy_Event* event : events.getCopy_EventList(fuben, Copy_EventManager::Copy_EventType::fubenID)) {
      const std::string where = "event " + std::to_string(event->id);
      // Adds 1 for each event flagged as the first one; the sum is judged after the loop over the
      // battlefield's events.
      first += event->whetherFirstEvent == 1;
      EXPECT_FALSE(group(fuben, event->leadBehaviorID).empty()) << where;
      // With logic 6 the argument names a trigger, unless it is "-1". The column is text, so it is
      // compared as text and handed to the lookup unparsed.
      if (event->eventLogicID == 6 && event->eventArg0 != "-1") {
        EXPECT_TRUE(Copy_TriggerManager::Instance().getCopy_Trigger(event->eventArg0, Copy_TriggerManager::Copy_TriggerType::triggerID))
            << where;
      }
      for (const Copy_Behavior* row : group(fuben, event->leadBehaviorID)) {
        const std::string at = where + " behaviour " + std::to_string(row->id);
        // Logic 2 points to another behaviour group, which must have rows in the same battlefield.
        // The argument is a text column and stoi throws if it does not start with a number, which
        // also fails the test.
        if (row->behaviorLogicID == 2) { EXPECT_FALSE(group(fuben, std::stoi(row->behaviorArg1)).empty()) << at; }
        // Logic 13 names an event. It must exist and also belong to this battlefield: an event 5
        // with another fubenID would pass the first check and fail the second.
        if (row->behaviorLogicID == 13) {
          const Copy_Event* added = events.getCopy_Event(row->behaviorArg0, Copy_EventManager::Copy_EventType::id);
          ASSERT_NE(added, nullptr) << at;
          EXPECT_EQ(added->fubenID, fuben) << at;
        }
        if (row->behaviorLogicID == 17) {
          // Logic 17 names two pools of born positions, in arguments 0 and 2, and each needs at
          // least one row.
          for (const ZmText& pool : {row->behaviorArg0, row->behaviorArg2}) {
            EXPECT_FALSE(Copy_BornPositionPoolManager::Instance()
                             .getCopy_BornPositionPoolList(pool, Copy_BornPositionPoolManager::Copy_BornPositionPoolType::poolID)
                             .empty())
                << at;
          }
        }
        if (row->behaviorLogicID == 18) ExpectIds(row->behaviorArg8, HasCalc, at);
      }
    }
    // Exactly one event must be flagged: a sum of 0 leaves the battlefield without a first event,
    // and 2 gives it two.
    EXPECT_EQ(first, 1) << "battlefield " << fuben;
  }
}

TEST_F(SampleCoherence, MetaTablesNameRowsThatExist) {
  for (const ChestGet* chest : ChestGetManager::Instance().getAllList()) EXPECT_TRUE(HasPrefab(chest->mod)) << chest->chestType;
  for (const ErrorMessage* error : ErrorMessageManager::Instance().getAllList()) EXPECT_TRUE(HasText(error->text)) << error->errorid;
  for (const Champion_MileStone* milestone : Champion_MileStoneManager::Instance().getAllList()) {
    EXPECT_TRUE(HasText(milestone->mileStoneNameIndex)) << milestone->mileStoneID;
  }
  for (const Champion_Degree* degree : Champion_DegreeManager::Instance().getAllList()) {
    const std::string where = "degree " + std::to_string(degree->degree);
    EXPECT_TRUE(HasText(degree->degreeNameIndex)) << where;
    EXPECT_TRUE(Champion_MileStoneManager::Instance().getChampion_MileStone(
        degree->mileStoneID, Champion_MileStoneManager::Champion_MileStoneType::mileStoneID))
        << where;
    // The optional is tested for a value only; a cell with fewer than three integers gives none
    // and logs an error as well.
    EXPECT_TRUE(ParseTeamEdge(*degree)) << where;
    // A missing drop is skipped with an Error line, so an echelon is empty when none of its drops
    // gave an entry. If just one of two drops is missing the list is not empty, and it is the
    // error count in TearDown that fails the test.
    for (const auto& echelon : ReadDegreeRewards(*degree)) EXPECT_FALSE(echelon.empty()) << where;
  }
  for (const DropLib* drop : DropLibManager::Instance().getAllList()) {
    // Malformed entries never reach the switch, because the parser drops them, but each logs an
    // error that TearDown counts.
    for (const DropPreviewEntry& entry : ParseDropPreview(*drop)) {
      const std::string where = "drop " + std::to_string(drop->id);
      // Item types 1 to 4 pick the part table in which the id must have a row. The one other type
      // accepted is 101, whose id is not looked up, so an entry like "101,0,500" passes.
      switch (entry.itemType) {
        case 1: EXPECT_TRUE(Component_CarBodyLibManager::Instance().getComponent_CarBodyLib(entry.id, Component_CarBodyLibManager::Component_CarBodyLibType::componentID)) << where; break;
        case 2: EXPECT_TRUE(Component_WeaponLibManager::Instance().getComponent_WeaponLib(entry.id, Component_WeaponLibManager::Component_WeaponLibType::componentID)) << where; break;
        case 3: EXPECT_TRUE(Component_AssitWeaponLibManager::Instance().getComponent_AssitWeaponLib(entry.id, Component_AssitWeaponLibManager::Component_AssitWeaponLibType::componentID)) << where; break;
        case 4: EXPECT_TRUE(Component_WheelLibManager::Instance().getComponent_WheelLib(entry.id, Component_WheelLibManager::Component_WheelLibType::componentID)) << where; break;
        default: EXPECT_EQ(entry.itemType, 101) << where;
      }
    }
  }
  // Every sound the code names has its row and a clip path behind the prefix.
#define VM_SOUND_ROW(name, value)                                                                           \
  if (value != 0) {                                                                                         \
    const Sound* sound = SoundManager::Instance().getSound(value, SoundManager::SoundType::id);             \
    ASSERT_NE(sound, nullptr) << #name;                                                                     \
    EXPECT_TRUE(SoundResourcePath(*sound)) << #name;                                                        \
  }
  // Expands to one block per named row. The braces give each block its own sound variable, and
  // rows with value 0 are left out. A missing row ends the test at that name, while a path shorter
  // than the prefix only adds a failure.
  VELMORAN_SOUND_ROWS(VM_SOUND_ROW)
#undef VM_SOUND_ROW
  for (const char* name : {"minute_gold", "rotate_once", "rotate_speed"}) {
    EXPECT_TRUE(ConstantManager::Instance().getConstant(name, ConstantManager::ConstantType::name)) << name;
  }
}

TEST_F(SampleCoherence, StartingKitAndGuideNameRowsThatExist) {
  const Component_Start* kit = Component_StartManager::Instance().getComponent_Start(1, Component_StartManager::Component_StartType::id);
  // Everything below reads the kit's columns, so the test cannot go on without row 1.
  ASSERT_NE(kit, nullptr);
  EXPECT_TRUE(GUIEventManager::Instance().getGUIEvent(kit->newbieFirstEvent, GUIEventManager::GUIEventType::eventID));
  EXPECT_TRUE(Component_CarBodyLibManager::Instance().getComponent_CarBodyLib(
      kit->initCarBodyID, Component_CarBodyLibManager::Component_CarBodyLibType::componentID));
  for (const ZmText& installed : {kit->installedWeaponId, kit->installedAssitId, kit->installedWheelId}) {
    // The three installed columns share one form, pairs of hole and part such as
    // "301:4001,302:4001".
    for (std::string_view pair : ZmSplit(installed, ',')) {
      const std::vector<std::string_view> parts = ZmSplit(pair, ':');
      // Guards parts[0] below: a piece without a colon, or with two, ends the test here.
      ASSERT_EQ(parts.size(), 2u) << installed;
      // The hole is looked up by its sign, as the text it has in the cell.
      EXPECT_TRUE(Public_HolePoolManager::Instance().getPublic_HolePool(parts[0], Public_HolePoolManager::Public_HolePoolType::holeSign))
          << installed;
    }
  }

  const GUIBehaviorManager& behaviors = GUIBehaviorManager::Instance();
  for (const GUIEvent* event : GUIEventManager::Instance().getAllList()) {
    const std::string where = "guide event " + std::to_string(event->eventID);
    // The rows are kept because the loop below checks the same group's arguments one by one.
    const auto rows = behaviors.getGUIBehaviorList(event->pointToBehaviorGroupID, GUIBehaviorManager::GUIBehaviorType::behaviorGroupID);
    EXPECT_FALSE(rows.empty()) << where;
    // For logic 8 the first argument is a trigger id; events with other logic have no argument
    // checked.
    if (event->eventLogicID == 8) {
      EXPECT_TRUE(GUITriggerManager::Instance().getGUITrigger(event->eventArgv1, GUITriggerManager::GUITriggerType::triggerID)) << where;
    }
    for (const GUIBehavior* row : rows) {
      // The logic number decides which table behaviorLogicArgv1 points into: 8 and 10 a guide
      // object, 9 and 15 a guide event, 23 a chest by its chestType. Arguments under other logic
      // numbers are not looked up.
      const int logic = row->behaviorLogicID;
      if (logic == 8 || logic == 10) {
        EXPECT_TRUE(GUIObjManager::Instance().getGUIObj(row->behaviorLogicArgv1, GUIObjManager::GUIObjType::objID)) << where;
      }
      if (logic == 9 || logic == 15) {
        EXPECT_TRUE(GUIEventManager::Instance().getGUIEvent(row->behaviorLogicArgv1, GUIEventManager::GUIEventType::eventID)) << where;
      }
      if (logic == 23) {
        EXPECT_TRUE(ChestGetManager::Instance().getChestGet(row->behaviorLogicArgv1, ChestGetManager::ChestGetType::chestType)) << where;
      }
    }
  }
  for (const GUIObj* obj : GUIObjManager::Instance().getAllList()) {
    // objArgv8 is read as a list of pages only for objects of type 4.
    if (obj->objType != 4) continue;
    for (std::string_view page : ZmSplit(obj->objArgv8, ';')) {
      const std::vector<std::string_view> fields = ZmSplit(page, ',');
      // Stops before fields[1] is read from a page that is too short. Pages are split at ";" and
      // their fields at ",", so a ";" at the end of the cell matters if it yields an empty page.
      ASSERT_EQ(fields.size(), 3u) << obj->objID;
      EXPECT_TRUE(fields[1] == "-1" || HasText(fields[1])) << obj->objID;  // "-1": a page without text
    }
  }
}

}  // namespace
