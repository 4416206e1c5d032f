/*
 * Builds the description through which the store sees each row class: a table name plus the name,
 * type, writer and reader of every field. Each Table() keeps its description in a function-local
 * static, built on the first call and returned by reference from then on. A derived class passes
 * in its base's Table(), so asking for BodyTable first completes ZmSQLTable, CarBase and
 * ComponentTable in that order, and no description depends on static initialisation order between
 * source files. The RecordTable() overrides return these same objects.
 */
#include "framework/data/ZmSqlRows.h"

// The column name is the field's own name, so it is spelt once.
#define ZM_FIELD(Class, field) MakeSqlField(#field, &Class::field)

// The null base ends every chain here. Since inherited fields follow a class's own, guid is the
// last column of each table.
const ZmSqlTableInfo& ZmSQLTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo("ZmSQLTable", {ZM_FIELD(ZmSQLTable, guid)}, nullptr);
  return info;
}

const ZmSqlTableInfo& CarBase::Table() {
  // The list must keep the wanted column order: componentID, assembled, isNew, randomAttrIDs, then
  // the inherited guid.
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "CarBase",
      {ZM_FIELD(CarBase, componentID), ZM_FIELD(CarBase, assembled), ZM_FIELD(CarBase, isNew),
       ZM_FIELD(CarBase, randomAttrIDs)},
      &ZmSQLTable::Table());
  return info;
}

const ZmSqlTableInfo& ComponentTable::Table() {
  static const ZmSqlTableInfo info =
      MakeSqlTableInfo("ComponentTable", {ZM_FIELD(ComponentTable, holeID)}, &CarBase::Table());
  return info;
}

const ZmSqlTableInfo& BodyTable::Table() {
  // Two levels of inheritance add up: the four fields here, then holeID, then componentID,
  // assembled, isNew and randomAttrIDs, then guid, which makes ten columns.
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "BodyTable",
      {ZM_FIELD(BodyTable, wheelHoleIDs), ZM_FIELD(BodyTable, weaponHoleIDs), ZM_FIELD(BodyTable, assistHoleIDs),
       ZM_FIELD(BodyTable, colorsListIndex)},
      &ComponentTable::Table());
  return info;
}

const ZmSqlTableInfo& WheelTable::Table() {
  // The empty list leaves just the inherited columns, holeID to guid, under a table name of its
  // own.
  static const ZmSqlTableInfo info = MakeSqlTableInfo("WheelTable", {}, &ComponentTable::Table());
  return info;
}

const ZmSqlTableInfo& WeaponTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo("WeaponTable", {}, &ComponentTable::Table());
  return info;
}

const ZmSqlTableInfo& AssistTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo("AssistTable", {}, &ComponentTable::Table());
  return info;
}

const ZmSqlTableInfo& CarTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "CarTable",
      {ZM_FIELD(CarTable, carIndex), ZM_FIELD(CarTable, carName), ZM_FIELD(CarTable, bodyGuid),
       ZM_FIELD(CarTable, wheelsListGuid), ZM_FIELD(CarTable, weaponsListGuid), ZM_FIELD(CarTable, assistsListGuid)},
      &ZmSQLTable::Table());
  return info;
}

const ZmSqlTableInfo& BoxTable::Table() {
  // The member's C++ type picks the codec: unlockTime becomes Int64, crownGuid Text and the other
  // four Int32. Changing a type in the class therefore changes the column type too.
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "BoxTable",
      {ZM_FIELD(BoxTable, boxID), ZM_FIELD(BoxTable, boxType), ZM_FIELD(BoxTable, boxIndex),
       ZM_FIELD(BoxTable, status), ZM_FIELD(BoxTable, unlockTime), ZM_FIELD(BoxTable, crownGuid)},
      &ZmSQLTable::Table());
  return info;
}

const ZmSqlTableInfo& CrownTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "CrownTable", {ZM_FIELD(CrownTable, crownID), ZM_FIELD(CrownTable, status)}, &ZmSQLTable::Table());
  return info;
}

const ZmSqlTableInfo& MatchTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "MatchTable",
      {ZM_FIELD(MatchTable, behemothID), ZM_FIELD(MatchTable, powerLevel), ZM_FIELD(MatchTable, winCount)},
      &ZmSQLTable::Table());
  return info;
}

const ZmSqlTableInfo& OutPutTable::Table() {
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "OutPutTable",
      {ZM_FIELD(OutPutTable, saveDbTime), ZM_FIELD(OutPutTable, boxProbabilityList),
       ZM_FIELD(OutPutTable, boxSequenceList), ZM_FIELD(OutPutTable, boxIdList)},
      &ZmSQLTable::Table());
  return info;
}

const ZmSqlTableInfo& UserTable::Table() {
  // The macro turns each member name into the column name, so renaming a member also renames its
  // column.
  static const ZmSqlTableInfo info = MakeSqlTableInfo(
      "UserTable",
      {ZM_FIELD(UserTable, money),          ZM_FIELD(UserTable, continuousWin),
       ZM_FIELD(UserTable, accumulationWin), ZM_FIELD(UserTable, accumulationWinBox),
       ZM_FIELD(UserTable, roomLv),         ZM_FIELD(UserTable, matchBehemothID),
       ZM_FIELD(UserTable, matchNo),        ZM_FIELD(UserTable, matchCarGuid),
       ZM_FIELD(UserTable, enemyPowerLevel), ZM_FIELD(UserTable, winPowerLevel),
       ZM_FIELD(UserTable, outputGuid),     ZM_FIELD(UserTable, carList),
       ZM_FIELD(UserTable, bodyList),       ZM_FIELD(UserTable, weaponList),
       ZM_FIELD(UserTable, assistList),     ZM_FIELD(UserTable, wheelList),
       ZM_FIELD(UserTable, boxList),        ZM_FIELD(UserTable, crownList),
       ZM_FIELD(UserTable, boxGuideList)},
      &ZmSQLTable::Table());
  return info;
}
