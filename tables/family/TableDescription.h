/*
 * Holds only preprocessor text: a list of tables and, for each table, one VELMORAN_FILE_ macro
 * with its file name and one VELMORAN_COLUMNS_ macro that calls its argument once per column. A
 * user passes its own macro as X, receives a table name, and can paste that name onto the two
 * prefixes to reach the file and the columns, so the name must be spelled alike in all three
 * places. The number in the list states the length of the column list a second time, and the two
 * must change together. Column names also reach ordinary code, such as ChestLib->time and
 * ConstantType::name in the chest code, so a rename has to follow them there.
 */
#pragma once
// The one description of every configuration table: its file in the package
// folder "Pulsek" and its columns in file order, each a cell type (int, float
// or string) and the column's name exactly as the file has it. The row records,
// managers and column enumerations of tables/*/ and the packer's header check
// are all made from these lists, so a table is its list and nothing else.
//
// VELMORAN_TABLES(X) calls X(Table, column count) for every member.

#define VELMORAN_TABLES(X)           \
  X(AI_AIStateMachineCondition, 11)  \
  X(AI_AssisWeaponStateMachine, 5)   \
  X(AI_CarBodyStateMachine, 7)       \
  X(AI_WeaponStateMachine, 5)        \
  X(AI_WheelStateMachine, 5)         \
  X(BagTypes, 2)                     \
  X(Champion_Degree, 38)             \
  X(Champion_MileStone, 4)           \
  X(ChestGet, 12)                    \
  X(Component_AssitWeaponLib, 50)    \
  X(Component_CarBodyLib, 46)        \
  X(Component_Start, 12)             \
  X(Component_WeaponLib, 51)         \
  X(Component_WheelLib, 76)          \
  X(Constant, 5)                     \
  X(ConstantCarName, 2)              \
  X(Copy_Actor, 5)                   \
  X(Copy_Base, 6)                    \
  X(Copy_Behavior, 23)               \
  X(Copy_BornPositionPool, 4)        \
  X(Copy_Event, 10)                  \
  X(Copy_Trigger, 14)                \
  X(Crown, 7)                        \
  X(DropLib, 3)                      \
  X(ErrorMessage, 3)                 \
  X(GUIBehavior, 6)                  \
  X(GUIEvent, 13)                    \
  X(GUIObj, 15)                      \
  X(GUITrigger, 11)                  \
  X(ItemTypes, 6)                    \
  X(NewChest, 5)                     \
  X(PartsOrder, 10)                  \
  X(PrefabPath, 2)                   \
  X(Public_AttrBaseColl, 11)         \
  X(Public_BodyHole, 4)              \
  X(Public_HolePool, 25)             \
  X(Public_LevelPlanPool, 7)         \
  X(QualityIcon, 3)                  \
  X(Skill_Buff, 30)                  \
  X(Skill_Calculate, 15)             \
  X(Skill_SkillBase, 20)             \
  X(Skill_SkillImpact, 39)           \
  X(Skill_TargetFilter, 7)           \
  X(Skill_Trap, 13)                  \
  X(Sound, 9)                        \
  X(UI_Text, 3)

// ---- skill and AI tables ------------------------------------------------------

#define VELMORAN_FILE_AI_AIStateMachineCondition "d9c2fddb-40d3-3318-b443-d8aa657083dd.pulsek"
// Apart from id, each column is a string cell, even one that sounds numeric, such as speedValue. A
// row therefore delivers text, and turning it into numbers is up to the code that reads the row.
#define VELMORAN_COLUMNS_AI_AIStateMachineCondition(C) \
  C(int, id) C(string, currentStateDuration) C(string, zAxisPositiveCurrent) C(string, zAxisNegativeCurrent) \
  C(string, speedValue) C(string, distanceValue) C(string, positionForceCentroid) C(string, frontForceCentroid) \
  C(string, crashWithWall) C(string, crashWithRoleDuration) C(string, noHurtDuration)

// AssisWeapon is spelled differently from the AssitWeapon of the part library. Each spelling is
// part of macro and table names, so a change here has to reach the table list, both macros and
// AITables.h together.
#define VELMORAN_FILE_AI_AssisWeaponStateMachine "6673a86c-f711-3fb0-9da1-a15981b2d583.pulsek"
#define VELMORAN_COLUMNS_AI_AssisWeaponStateMachine(C) \
  C(int, id) C(int, groupID) C(string, logicStringEnum) C(int, attack) C(int, standBy)

// The body table has chase, decelerate, flick and reverse where the other three state machines
// have attack and standBy: 3 + 4 = 7 columns against 3 + 2 = 5. Code written for attack or standBy
// does not compile against a body row.
#define VELMORAN_FILE_AI_CarBodyStateMachine "ca72167d-8c5f-36b3-b96b-0ead5830408a.pulsek"
#define VELMORAN_COLUMNS_AI_CarBodyStateMachine(C) \
  C(int, id) C(int, groupID) C(string, logicStringEnum) C(int, chase) C(int, decelerate) C(int, flick) C(int, reverse)

// The columns equal those of the assist weapon and wheel state machines, but each table has its
// own list. A column added here does not appear in the other two, and only this table's count goes
// up.
#define VELMORAN_FILE_AI_WeaponStateMachine "de728fe6-c311-361a-b309-48cd7f6348ad.pulsek"
#define VELMORAN_COLUMNS_AI_WeaponStateMachine(C) \
  C(int, id) C(int, groupID) C(string, logicStringEnum) C(int, attack) C(int, standBy)

// Same layout as the weapon state machine, so mixing up the two files would pass a check of column
// names and types; the file name alone tells them apart.
#define VELMORAN_FILE_AI_WheelStateMachine "64ff5b08-2484-3ad0-bd7e-85c441a07837.pulsek"
#define VELMORAN_COLUMNS_AI_WheelStateMachine(C) \
  C(int, id) C(int, groupID) C(string, logicStringEnum) C(int, attack) C(int, standBy)

#define VELMORAN_FILE_Skill_Buff "29249540-dd34-3358-82d2-a3af59513f15.pulsek"
// Twenty columns come before the ten buffLogicIDAttr strings, which makes 30. buffLogicIDAttrN is
// column 20 + N, and each is a column with its own name, so code can't step through them by index
// without a mapping of its own.
#define VELMORAN_COLUMNS_Skill_Buff(C)                                                                       \
  C(int, id) C(int, buffID) C(int, buffPriority) C(float, duration) C(float, buffGap) C(string, calcID)     \
  C(int, workImmediately) C(int, buffOrDebuff) C(int, buffClass) C(int, stackType) C(int, stackTime)        \
  C(int, buffStacks) C(int, eBuffType) C(string, eBuffClass) C(string, immuClass) C(int, sameClassLiveWay)  \
  C(int, diffClassLiveWay) C(int, visible) C(int, stillLiveWhenCasterDead) C(int, buffLogicID)              \
  C(string, buffLogicIDAttr1) C(string, buffLogicIDAttr2) C(string, buffLogicIDAttr3)                       \
  C(string, buffLogicIDAttr4) C(string, buffLogicIDAttr5) C(string, buffLogicIDAttr6)                       \
  C(string, buffLogicIDAttr7) C(string, buffLogicIDAttr8) C(string, buffLogicIDAttr9)                       \
  C(string, buffLogicIDAttr10)

#define VELMORAN_FILE_Skill_Calculate "19e3547b-841a-3fcd-a2ed-3d690dedc61e.pulsek"
// The columns objType, fixType, fixTypeArgv, fixDirection and fixValue each have an immediate twin
// of the same cell type. atkCoeff, velocityPI and velocityPIArgv have none. Note that fixTypeArgv
// is an int while velocityPIArgv is a string.
#define VELMORAN_COLUMNS_Skill_Calculate(C)                                                                  \
  C(int, id) C(int, dcID) C(int, objType) C(int, fixType) C(int, fixTypeArgv) C(int, fixDirection)          \
  C(float, fixValue) C(float, atkCoeff) C(int, velocityPI) C(string, velocityPIArgv) C(int, immediateObjType) \
  C(int, immediateFixType) C(int, immediateFixTypeArgv) C(int, immediateFixDirection)                       \
  C(float, immediateFixValue)

#define VELMORAN_FILE_Skill_SkillBase "37c649ad-e9f3-3124-a4b8-52c72398fbca.pulsek"
// The arguments count from 1, so skillLogicArgvN is column 10 + N: the first is column 11 and the
// tenth is column 20, the last one.
#define VELMORAN_COLUMNS_Skill_SkillBase(C)                                                                  \
  C(int, id) C(int, skillID) C(string, skillGroup) C(float, initSkillCD) C(float, skillCD) C(int, filterID)  \
  C(string, impactID) C(string, releaseEffect) C(string, releaseEffectPosition) C(int, skillLogicType)      \
  C(string, skillLogicArgv1) C(string, skillLogicArgv2) C(string, skillLogicArgv3) C(string, skillLogicArgv4) \
  C(string, skillLogicArgv5) C(string, skillLogicArgv6) C(string, skillLogicArgv7) C(string, skillLogicArgv8) \
  C(string, skillLogicArgv9) C(string, skillLogicArgv10)

#define VELMORAN_FILE_Skill_SkillImpact "bdc89f61-ea64-3dcb-848a-292dce5bf578.pulsek"
// Nine columns and thirty arguments make 39, with impactLogicArgvN at column 9 + N. The case of
// bUFFID counts: buffID, as Skill_Buff spells it, does not name this column.
#define VELMORAN_COLUMNS_Skill_SkillImpact(C)                                                                \
  C(int, id) C(int, impactID) C(int, targetFilterID) C(float, duration) C(float, impactGap) C(string, bUFFID) \
  C(string, trapID) C(string, calcID) C(int, impactLogicType)                                               \
  C(string, impactLogicArgv1) C(string, impactLogicArgv2) C(string, impactLogicArgv3)                       \
  C(string, impactLogicArgv4) C(string, impactLogicArgv5) C(string, impactLogicArgv6)                       \
  C(string, impactLogicArgv7) C(string, impactLogicArgv8) C(string, impactLogicArgv9)                       \
  C(string, impactLogicArgv10) C(string, impactLogicArgv11) C(string, impactLogicArgv12)                    \
  C(string, impactLogicArgv13) C(string, impactLogicArgv14) C(string, impactLogicArgv15)                    \
  C(string, impactLogicArgv16) C(string, impactLogicArgv17) C(string, impactLogicArgv18)                    \
  C(string, impactLogicArgv19) C(string, impactLogicArgv20) C(string, impactLogicArgv21)                    \
  C(string, impactLogicArgv22) C(string, impactLogicArgv23) C(string, impactLogicArgv24)                    \
  C(string, impactLogicArgv25) C(string, impactLogicArgv26) C(string, impactLogicArgv27)                    \
  C(string, impactLogicArgv28) C(string, impactLogicArgv29) C(string, impactLogicArgv30)

#define VELMORAN_FILE_Skill_TargetFilter "85c046c2-bce3-36ab-b22d-8110b711f36e.pulsek"
// hP is the one string among int columns, so a numeric comparison with it needs the text parsed
// first.
#define VELMORAN_COLUMNS_Skill_TargetFilter(C) \
  C(int, id) C(int, filterID) C(int, camp) C(string, hP) C(int, death) C(int, removeBuffCarrier) C(int, removeBuffType)

#define VELMORAN_FILE_Skill_Trap "8c513419-809d-3f15-aa6a-3daa1b98e532.pulsek"
// trapShape and trapPosition are ints, but trapScale and trapRotation are strings, so these four
// neighbours can't be read in one way.
#define VELMORAN_COLUMNS_Skill_Trap(C)                                                                       \
  C(int, id) C(int, trapID) C(int, affectTargetFilterOn) C(float, duration) C(float, buffGap)               \
  C(string, callBuffID) C(string, calcID) C(int, trapShape) C(int, trapPosition) C(string, trapScale)       \
  C(string, trapRotation) C(string, effect) C(string, voice)

// ---- meta tables ------------------------------------------------------------------

#define VELMORAN_FILE_BagTypes "fa7b03fe-993d-30d9-952a-ad227c846f4a.pulsek"
// A list this short fits on one line. Once a list wraps, each line but the last must end in a
// backslash; without it the macro stops there and the next line is compiled as stray code.
#define VELMORAN_COLUMNS_BagTypes(C) C(int, id) C(int, type)

#define VELMORAN_FILE_Champion_Degree "6bf921f6-26b6-30a7-bd4b-387ef8e4e37d.pulsek"
// The lower and upper limits come in pairs with different cell types: float for power and
// passPower, int for bossPower. Code shared between them has to allow for the conversion.
#define VELMORAN_COLUMNS_Champion_Degree(C)                                                                  \
  C(int, id) C(int, degree) C(string, degreeNameIndex) C(int, mileStoneID) C(int, standardRobotCount)       \
  C(float, powerLowerLimit) C(float, powerUpperLimit) C(float, passPowerLowerLimit)                         \
  C(float, passPowerUpperLimit) C(int, repairTime) C(int, matchTime) C(string, defenseReward)               \
  C(int, defenseLimit) C(int, bossPowerLowerLimit) C(int, bossPowerUpperLimit) C(string, bossBattleNameIndex) \
  C(int, rankGroupID) C(string, promotionCurReward) C(int, badgeInit) C(int, badgeRewardCount)              \
  C(int, badgeDeductionCount) C(int, clearTime) C(int, promotionCurNeedWinCount)                            \
  C(int, promotableRankRanking) C(int, nextDegree) C(string, teamEdge) C(string, teamReward)                \
  C(int, maxPlayer) C(int, entranceID) C(int, singleEntranceID) C(int, standardRefreshTime) C(int, stepMin) \
  C(int, stepMax) C(string, passRobotRange) C(int, boxGroupID) C(int, reward) C(int, robotNameGroup)        \
  C(int, whetherRobotCome)

#define VELMORAN_FILE_Champion_MileStone "260b0742-6fd2-3ba2-a7c4-827e633e040a.pulsek"
// Champion_Degree has an int column mileStoneID too. If rows of the two tables are matched by it,
// both must keep the same cell type.
#define VELMORAN_COLUMNS_Champion_MileStone(C) \
  C(int, id) C(int, mileStoneID) C(string, mileStoneNameIndex) C(string, descriptionIndex)

#define VELMORAN_FILE_ChestGet "a052974d-d15b-392c-a51b-8c9e92ef1594.pulsek"
// MyChest finds its row by chestType, not by id, and reads time as seconds. A negative time counts
// as 0 there, and so does a missing row. The server's end time takes the place of this column once
// a chest is unlocking and has such an end time.
#define VELMORAN_COLUMNS_ChestGet(C)                                                                  \
  C(int, id) C(int, chestType) C(int, way) C(string, icon) C(string, name) C(int, mod) C(string, message) \
  C(int, time) C(int, min) C(int, max) C(int, start) C(int, add)

#define VELMORAN_FILE_Constant "d830692c-d1c2-3bfe-b004-57db50d92198.pulsek"
// Rows are found by the text in name, and the reader picks the value column itself: a number put
// in floatArgv stays unseen by code that reads intArgv. The chest price takes intArgv of the row
// minute_gold, per started minute: with 5 there, 90 seconds cost (90 - 1) / 60 + 1 = 2 minutes, so
// 10. Without that row the price is 0.
#define VELMORAN_COLUMNS_Constant(C) \
  C(int, id) C(string, name) C(int, intArgv) C(float, floatArgv) C(string, stringArgv)

#define VELMORAN_FILE_ConstantCarName "e82b4bc3-a01f-3b4d-8c51-1a8e328f486b.pulsek"
// Has a name column like Constant but no value columns, so here the name is itself the content of
// the row.
#define VELMORAN_COLUMNS_ConstantCarName(C) C(int, id) C(string, name)

#define VELMORAN_FILE_Crown "1dd59b72-85d3-3ab6-b262-455b74bc64b8.pulsek"
// MyCrown looks its row up by crownID, using the template id from the server record, and not by
// id. When no row matches, it logs an error and is still constructed, so code that uses its
// CrownLib has to test it first.
#define VELMORAN_COLUMNS_Crown(C) \
  C(int, id) C(int, crownID) C(int, amount) C(string, icon) C(string, name) C(string, des) C(int, change)

#define VELMORAN_FILE_DropLib "c9d276ab-d6a5-30bb-90b7-3080a448f44f.pulsek"
// The list fixes only that dropContent and preview are text; what stands inside them is not
// described or checked here.
#define VELMORAN_COLUMNS_DropLib(C) C(int, id) C(string, dropContent) C(string, preview)

#define VELMORAN_FILE_ErrorMessage "2c396260-8242-3288-aa16-da6c82712d25.pulsek"
// errorid is a string, all in lower case, so a numeric code must be turned into text before it is
// compared with this column.
#define VELMORAN_COLUMNS_ErrorMessage(C) C(int, id) C(string, errorid) C(string, text)

#define VELMORAN_FILE_ItemTypes "8a02d8ed-c309-341a-bc81-e2ea5da41dd5.pulsek"
// type and itemType are two separate int columns. Taking one for the other compiles without
// complaint, so check which one a lookup means.
#define VELMORAN_COLUMNS_ItemTypes(C) \
  C(int, id) C(int, type) C(int, itemType) C(int, priority) C(string, parameter1) C(string, parameter2)

#define VELMORAN_FILE_NewChest "f1874458-a794-30aa-bfa3-ce81edfe4116.pulsek"
// Shares only id and icon with ChestGet. There is no chestType or time here, so the lookup in
// MyChest can't simply be pointed at this table.
#define VELMORAN_COLUMNS_NewChest(C) C(int, id) C(int, quality) C(string, icon) C(string, prefab) C(int, drop)

#define VELMORAN_FILE_QualityIcon "98651a89-5d8b-3b7b-b4ec-ca6d6a52b2e9.pulsek"
#define VELMORAN_COLUMNS_QualityIcon(C) C(int, id) C(int, qualityID) C(string, icon)

#define VELMORAN_FILE_Sound "f0da0ead-0fd6-31d2-a976-1e7dbdff103a.pulsek"
// soundtName and volueme are the names code has to use. The cell types are int, float and string,
// with none for a flag, so isLoop is an int, as are the other is... columns in these lists.
#define VELMORAN_COLUMNS_Sound(C)                                                                      \
  C(int, id) C(string, soundtName) C(string, soundPath) C(float, volueme) C(int, channelPriority)     \
  C(int, isLoop) C(int, delay) C(int, curMaxPlayingCount) C(int, priority)

#define VELMORAN_FILE_UI_Text "3f43a661-a88c-3fd6-becd-169b8abd327a.pulsek"
// A further text column beside text_CN would raise the count in VELMORAN_TABLES from 3 to 4 and
// must stand at the same place here as in the file.
#define VELMORAN_COLUMNS_UI_Text(C) C(int, id) C(string, textName) C(string, text_CN)

// ---- vehicle-part tables ------------------------------------------------------------

#define VELMORAN_FILE_Component_AssitWeaponLib "85d64fe4-7f38-3d26-834c-d2c0fbc4a399.pulsek"
// The Enter and Crash columns form two matching sets. Within each, calcID comes before callTrapID
// and callBuffID here, but after them in the weapon and wheel libraries. All three are strings, so
// a run of columns copied from one list to another would put cells under the wrong names without
// any type showing it.
#define VELMORAN_COLUMNS_Component_AssitWeaponLib(C)                                                         \
  C(int, id) C(int, componentID) C(int, isWork) C(int, subType) C(int, littleType) C(string, icon)          \
  C(int, modle) C(string, useGrid) C(int, anchorType) C(string, anchorPosition) C(string, selfRotation)     \
  C(int, componentQuality) C(int, componentStarLevel) C(int, levelPlanPoolID) C(int, refreshFrame)          \
  C(int, aIGroupID) C(int, extraPropertyLibID) C(float, quality) C(float, orientationWidth)                 \
  C(int, zLineRotate) C(int, crashObjectType) C(float, playWeakCoefficient) C(int, isCarHurt)               \
  C(string, onceItemDelEffectPath) C(int, isReleaseType) C(int, skillID) C(int, isCheckEnter)               \
  C(float, colliderActiveCDEnter) C(int, filterIDEnter) C(string, calcIDEnter) C(string, callTrapIDEnter)   \
  C(string, callBuffIDEnter) C(int, isCheckCrash) C(float, colliderActiveCDCrash) C(int, filterIDCrash)     \
  C(string, calcIDCrash) C(string, callTrapIDCrash) C(string, callBuffIDCrash) C(float, checkCD)           \
  C(int, crashEffect) C(string, crashEffectPosition) C(int, hitEffect) C(int, attackWay)                    \
  C(string, attackWayAttr1) C(string, attackWayAttr2) C(string, attackWayAttr3) C(int, rotateType)          \
  C(int, assembleID) C(int, sale) C(int, whetherRay)

#define VELMORAN_FILE_Component_CarBodyLib "25512178-279c-3111-bedc-ed15db8d91b0.pulsek"
// Differs from the other three part libraries in two shared places: modle is a string here and an
// int there, and the level plan column is levelPlanPool, without the ID ending. Code written once
// for all part rows needs a separate case for bodies.
#define VELMORAN_COLUMNS_Component_CarBodyLib(C)                                                             \
  C(int, id) C(int, componentID) C(int, isWork) C(int, subType) C(int, componentQuality)                    \
  C(int, componentStarLevel) C(int, levelPlanPool) C(string, wnANum) C(string, wnAWeight)                   \
  C(int, weaponPoolID) C(int, assistPoolID) C(string, wheelHoleGroupID) C(string, wheelHoleWeight)          \
  C(int, specialPointerID) C(string, icon) C(string, modle) C(int, deathEffect)                             \
  C(string, deathEffectPosition) C(int, crashEffect) C(int, softOrHard) C(int, extraPropertyLibID)          \
  C(int, refreshFrame) C(int, aIGroupID) C(float, quality) C(string, massCenterOffset)                      \
  C(string, fPCoordinate) C(float, observeDistance) C(int, steeringAssistOn) C(int, tractionControlOn)      \
  C(float, airResisCoff) C(float, mAXSpeed) C(float, downForce) C(float, engineSpeedBoundary)               \
  C(float, playWeakCoefficient) C(int, leftLightTrail) C(int, rightLightTrail) C(string, engineSound)       \
  C(string, exhaustSound) C(string, brakeAirOutSound) C(string, backFireSound) C(string, velmoranSound)     \
  C(string, gratingSound) C(string, carDeathSound) C(int, fuwenGroupID) C(int, talentGroupID) C(int, sale)

#define VELMORAN_FILE_Component_Start "aafab296-9b31-3dfc-8beb-7903c0675aac.pulsek"
// carBodyID is a string but initCarBodyID is an int. Weapons, assist weapons and wheels each have
// two string columns, one plain and one beginning with installed; the plain names end in ID and
// the installed ones in Id.
#define VELMORAN_COLUMNS_Component_Start(C)                                                                  \
  C(int, id) C(int, level) C(string, carBodyID) C(int, initCarBodyID) C(string, weaponID)                   \
  C(string, installedWeaponId) C(string, assitWeaponID) C(string, installedAssitId) C(string, wheelID)      \
  C(string, installedWheelId) C(int, goldCoins) C(int, newbieFirstEvent)

#define VELMORAN_FILE_Component_WeaponLib "61c2f848-1086-319c-b952-670ebba3b4b0.pulsek"
// Compared with the assist weapon library, this list lacks attackWay, its three attributes and
// whetherRay, and adds meshName, cartoon1, cartoon2, weaponType, effectLocation and Base: 50 - 5 +
// 6 = 51. Base keeps its capital letter, and code must write it so.
#define VELMORAN_COLUMNS_Component_WeaponLib(C)                                                              \
  C(int, id) C(int, componentID) C(int, isWork) C(int, subType) C(int, littleType) C(string, icon)          \
  C(int, modle) C(string, meshName) C(string, cartoon1) C(string, cartoon2) C(string, useGrid)              \
  C(int, anchorType) C(string, anchorPosition) C(string, selfRotation) C(int, componentQuality)             \
  C(int, componentStarLevel) C(int, levelPlanPoolID) C(int, refreshFrame) C(int, aIGroupID)                 \
  C(int, extraPropertyLibID) C(int, weaponType) C(float, quality) C(float, orientationWidth)                \
  C(int, zLineRotate) C(int, crashObjectType) C(float, playWeakCoefficient) C(int, isCarHurt)               \
  C(string, onceItemDelEffectPath) C(int, isReleaseType) C(int, skillID) C(int, isCheckEnter)               \
  C(float, colliderActiveCDEnter) C(int, filterIDEnter) C(string, callTrapIDEnter) C(string, callBuffIDEnter) \
  C(string, calcIDEnter) C(int, isCheckCrash) C(float, colliderActiveCDCrash) C(int, filterIDCrash)         \
  C(string, callTrapIDCrash) C(string, callBuffIDCrash) C(string, calcIDCrash) C(float, checkCD)           \
  C(int, crashEffect) C(string, crashEffectPosition) C(int, hitEffect) C(int, effectLocation)               \
  C(int, rotateType) C(int, Base) C(int, assembleID) C(int, sale)

#define VELMORAN_FILE_Component_WheelLib "674b902a-e6a6-38c1-97af-abd0bd77ba85.pulsek"
// The widest list, and the easiest to upset: from steeringSensitivity to fubenWeakCoefficient,
// columns 17 to 43, stand 27 floats in a row. Swapping two of them changes neither the count nor a
// type, so only a comparison of names can reveal it.
#define VELMORAN_COLUMNS_Component_WheelLib(C)                                                               \
  C(int, id) C(int, componentID) C(int, isWork) C(int, subType) C(string, icon) C(string, useGrid)          \
  C(int, anchorType) C(string, anchorPosition) C(int, modle) C(int, componentQuality)                       \
  C(int, componentStarLevel) C(int, levelPlanPoolID) C(int, extraPropertyLibID)                             \
  C(float, playWeakCoefficient) C(int, isCarHurt) C(float, quality) C(float, steeringSensitivity)           \
  C(float, mAXRotateAngle) C(float, slideRateFront) C(float, slideRateSide) C(float, drivePower)            \
  C(float, backPower) C(float, stopPower) C(float, parkPower) C(float, parkWheelSideAffectFront)            \
  C(float, parkWheelSideAffect) C(float, wheelRadius) C(float, wheelRatio) C(float, hangDistance)           \
  C(float, hangElasticForce) C(float, hangRatio) C(float, hangStaticStretchDegree)                          \
  C(float, wheelZongJiLixishu) C(float, wheelZongJiHuaxishu) C(float, wheelZongPingLixishu)                 \
  C(float, wheelZongPingHuaxishu) C(float, wheelZongGang) C(float, wheelHengJiLixishu)                      \
  C(float, wheelHengJiHuaxishu) C(float, wheelHengPingLixishu) C(float, wheelHengPingHuaxishu)              \
  C(float, wheelHengGang) C(float, fubenWeakCoefficient) C(int, slideMarkOnCement) C(int, slideMarkOnSoil)  \
  C(string, tyreHowlingOnCement) C(string, runOnCementSound) C(string, tyreHowlingOnSoil)                   \
  C(string, runOnSoilSound) C(string, tyreHowlingOnWetCement) C(string, runOnWetCementSound)                \
  C(int, refreshFrame) C(int, aIGroupID) C(string, onceItemDelEffectPath) C(int, isReleaseType)             \
  C(int, skillID) C(int, isCheckEnter) C(float, colliderActiveCDEnter) C(int, filterIDEnter)                \
  C(string, callTrapIDEnter) C(string, callBuffIDEnter) C(string, calcIDEnter) C(int, isCheckCrash)         \
  C(float, colliderActiveCDCrash) C(int, filterIDCrash) C(string, callTrapIDCrash)                          \
  C(string, callBuffIDCrash) C(string, calcIDCrash) C(float, checkCD) C(int, crashEffect)                   \
  C(string, crashEffectPosition) C(int, hitEffect) C(int, fuwenGroupID) C(int, talentGroupID)               \
  C(int, assembleID) C(int, sale)

#define VELMORAN_FILE_PartsOrder "2aaefff0-a602-3295-b936-4de1cf0084fc.pulsek"
// smallOrder and littleOrder go with small and littleType, but big has no order column of its own.
#define VELMORAN_COLUMNS_PartsOrder(C)                                                                 \
  C(int, id) C(int, big) C(int, small) C(int, littleType) C(int, smallOrder) C(int, littleOrder)      \
  C(string, name) C(string, partsDes) C(string, path) C(string, parameter1)

#define VELMORAN_FILE_PrefabPath "2777bde3-8493-3d94-8ee0-33b98fa9a1bf.pulsek"
// path is a string here and in PartsOrder but an int in Public_HolePool. An equal column name does
// not promise an equal type in another table.
#define VELMORAN_COLUMNS_PrefabPath(C) C(int, id) C(string, path)

#define VELMORAN_FILE_Public_AttrBaseColl "0c06eb82-210c-30fc-9145-d61d4c207ad7.pulsek"
// percent is a float and fixedValue an int, and each row has both cells. A fractional amount can
// be held only in percent.
#define VELMORAN_COLUMNS_Public_AttrBaseColl(C)                                                        \
  C(int, id) C(int, attrID) C(string, ability) C(int, componentType) C(int, subclassType)             \
  C(int, abilityType) C(int, calculateMode) C(int, calculateLv) C(int, lvClass) C(float, percent)     \
  C(int, fixedValue)

#define VELMORAN_FILE_Public_BodyHole "f9adfe6f-faf9-30e7-ad7c-d10d3cd0aacc.pulsek"
// weaponPool and assitWeaponPool are strings, whereas weaponPoolID and assistPoolID of the body
// library are ints. Comparing values across the two tables needs a conversion.
#define VELMORAN_COLUMNS_Public_BodyHole(C) \
  C(int, id) C(int, carBodyPool) C(string, weaponPool) C(string, assitWeaponPool)

#define VELMORAN_FILE_Public_HolePool "95e7688d-91ad-3c69-92af-88aecb99b70c.pulsek"
// Coordinates, rotations and scales are string cells, with no column per axis, so a reader has to
// take such a text apart itself. suspensionModel is an int, but the coordinate, rotation and scale
// that follow it are strings as well.
#define VELMORAN_COLUMNS_Public_HolePool(C)                                                                  \
  C(int, id) C(int, poolID) C(int, holeSign) C(int, coupleHole) C(string, hateHole) C(int, weight)          \
  C(int, holeType) C(string, holeTypeAttr1) C(string, holeTypeAttr2) C(string, holeCoordinate)              \
  C(string, cameraCoor) C(string, holeRotation) C(string, partsRotation) C(string, partsScale)              \
  C(int, haloID) C(int, path) C(string, cameraFlowing) C(int, suspensionModel)                              \
  C(string, suspensionCoordinate) C(string, suspensionRotation) C(string, suspensionScale)                  \
  C(int, holePosition) C(string, startRotation) C(string, rotationLimit) C(int, assembleID)

#define VELMORAN_FILE_Public_LevelPlanPool "6d88301b-ac78-3c57-8176-04c5e3afc224.pulsek"
// The part libraries name a level plan pool in an int column, the same type as poolID here. id,
// poolID and level are three separate columns, so a row's id should not be taken for its pool or
// its level.
#define VELMORAN_COLUMNS_Public_LevelPlanPool(C)                                                        \
  C(int, id) C(int, poolID) C(int, level) C(int, levelUpExperience) C(string, levelUpConsume)          \
  C(int, attrCollID) C(string, skillPositionAndID)

// ---- level tables -----------------------------------------------------------------

#define VELMORAN_FILE_Copy_Actor "c939adb4-b1df-3fed-816a-aa755fec4899.pulsek"
// Four ints stand in a row before fightName. Passing realID where actorID is meant compiles, so
// the name is the only guard.
#define VELMORAN_COLUMNS_Copy_Actor(C) \
  C(int, id) C(int, realID) C(int, actorID) C(int, actorGroup) C(string, fightName)

#define VELMORAN_FILE_Copy_Base "2617137e-e961-390d-9d72-162df30f7fa5.pulsek"
// fubenID is the second column and an int here, in Copy_Behavior and in Copy_Event. Copy_Actor,
// Copy_BornPositionPool and Copy_Trigger have no column of that name.
#define VELMORAN_COLUMNS_Copy_Base(C)                                                                  \
  C(int, id) C(int, fubenID) C(int, mAXBulletNum) C(string, introTXT) C(string, introPicPath)         \
  C(string, cameraInitialPosition)

#define VELMORAN_FILE_Copy_Behavior "22c167b8-4965-31aa-81ab-b1bafff760ff.pulsek"
// The arguments count from 0, so behaviorArg0 to behaviorArg18 are nineteen columns, and 4 + 19 =
// 23. behaviorArgN is column 5 + N; taking the highest number for the count would give one too
// few.
#define VELMORAN_COLUMNS_Copy_Behavior(C)                                                                    \
  C(int, id) C(int, fubenID) C(int, behaviorGroupID) C(int, behaviorLogicID) C(string, behaviorArg0)        \
  C(string, behaviorArg1) C(string, behaviorArg2) C(string, behaviorArg3) C(string, behaviorArg4)           \
  C(string, behaviorArg5) C(string, behaviorArg6) C(string, behaviorArg7) C(string, behaviorArg8)           \
  C(string, behaviorArg9) C(string, behaviorArg10) C(string, behaviorArg11) C(string, behaviorArg12)        \
  C(string, behaviorArg13) C(string, behaviorArg14) C(string, behaviorArg15) C(string, behaviorArg16)       \
  C(string, behaviorArg17) C(string, behaviorArg18)

#define VELMORAN_FILE_Copy_BornPositionPool "e5219968-dfde-35a4-938c-5c467a2346b5.pulsek"
// As in Public_HolePool, poolID and weight are ints beside the row id, and the position is a
// single string.
#define VELMORAN_COLUMNS_Copy_BornPositionPool(C) \
  C(int, id) C(int, poolID) C(int, weight) C(string, bornCoordinate)

#define VELMORAN_FILE_Copy_Event "8ba2d8f0-41ae-3054-8cd6-1cd08a1b41e1.pulsek"
// The arguments stand in the middle of the row. A fourth one after eventArg2 would move
// leadBehaviorID from column 7 to 8 and shift all that follow, so the list and the file have to
// change together.
#define VELMORAN_COLUMNS_Copy_Event(C)                                                                       \
  C(int, id) C(int, fubenID) C(int, eventLogicID) C(string, eventArg0) C(string, eventArg1)                 \
  C(string, eventArg2) C(int, leadBehaviorID) C(int, ifCircleEvent) C(float, loopSleepTime)                 \
  C(int, whetherFirstEvent)

#define VELMORAN_FILE_Copy_Trigger "ba407398-8c1f-36a0-978a-299c542d56c0.pulsek"
// A search for the word trigger passes over tiggerAffectFuben, so look for the exact name. The
// eight arguments start at 0 in column 7 and end the row: 6 + 8 = 14.
#define VELMORAN_COLUMNS_Copy_Trigger(C)                                                                     \
  C(int, id) C(int, triggerID) C(int, triggerType) C(int, tiggerAffectFuben)                                \
  C(int, whetherTriggeRepeatAffect) C(int, whetherSpecialEffect) C(string, triggerArg0)                     \
  C(string, triggerArg1) C(string, triggerArg2) C(string, triggerArg3) C(string, triggerArg4)               \
  C(string, triggerArg5) C(string, triggerArg6) C(string, triggerArg7)

// ---- guide tables -----------------------------------------------------------------

#define VELMORAN_FILE_GUIBehavior "c225a313-bc55-356b-8016-fd8f558325ac.pulsek"
// Arguments count from 1 here but from 0 in Copy_Behavior: the first is behaviorLogicArgv1 in
// column 4, against behaviorArg0 in column 5 there.
#define VELMORAN_COLUMNS_GUIBehavior(C)                                                                \
  C(int, id) C(int, behaviorGroupID) C(int, behaviorLogicID) C(string, behaviorLogicArgv1)            \
  C(string, behaviorLogicArgv2) C(string, behaviorLogicArgv3)

#define VELMORAN_FILE_GUIEvent "121bcbaa-27e3-38e5-ab39-d4b55c157698.pulsek"
// Five int columns and eight string arguments make 13; eventArgvN is column 5 + N. Copy_Event
// names its arguments eventArg and counts them from 0, so code can't be carried over by changing
// the table name alone.
#define VELMORAN_COLUMNS_GUIEvent(C)                                                                         \
  C(int, id) C(int, eventID) C(int, pointToBehaviorGroupID) C(int, ifRecord) C(int, eventLogicID)           \
  C(string, eventArgv1) C(string, eventArgv2) C(string, eventArgv3) C(string, eventArgv4)                   \
  C(string, eventArgv5) C(string, eventArgv6) C(string, eventArgv7) C(string, eventArgv8)

#define VELMORAN_FILE_GUIObj "97d247e9-1a5f-3013-8f2f-be02bbaadbce.pulsek"
// Three ints and twelve string arguments make 15, with objArgvN at column 3 + N.
#define VELMORAN_COLUMNS_GUIObj(C)                                                                           \
  C(int, id) C(int, objID) C(int, objType) C(string, objArgv1) C(string, objArgv2) C(string, objArgv3)      \
  C(string, objArgv4) C(string, objArgv5) C(string, objArgv6) C(string, objArgv7) C(string, objArgv8)       \
  C(string, objArgv9) C(string, objArgv10) C(string, objArgv11) C(string, objArgv12)

#define VELMORAN_FILE_GUITrigger "cddfbb40-3cd7-3db2-aa6b-840e4db1e821.pulsek"
// Unlike the other guide tables, the arguments count from 0, as in Copy_Trigger. triggerArg0 is
// column 4 here and column 7 there, so the names carry over between the two tables but the
// positions do not.
#define VELMORAN_COLUMNS_GUITrigger(C)                                                                       \
  C(int, id) C(int, triggerID) C(int, triggerType) C(string, triggerArg0) C(string, triggerArg1)            \
  C(string, triggerArg2) C(string, triggerArg3) C(string, triggerArg4) C(string, triggerArg5)               \
  C(string, triggerArg6) C(string, triggerArg7)
