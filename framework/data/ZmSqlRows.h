/*
 * Gives each row class public members with defaults, a static Table() and a RecordTable()
 * override. Code that holds just a ZmSQLTable reference calls RecordTable() to get the description
 * of the record's actual class. The functions in that description cast the record down to the
 * class that declared the field, so a description may be used only with records of its own class
 * or of one derived from it.
 */
#pragma once
// The row classes of the local record store. Fields are in column order; the
// inherited ones follow, with `guid` last. Texts and lists start absent unless a
// default is given.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/ZmSQLTable.h"

using ZmSqlIntList = std::optional<std::vector<std::int32_t>>;
using ZmSqlTextList = std::optional<std::vector<std::string>>;

// Fields shared by ComponentTable and the rows derived from it. A member listed in this class's
// Table() becomes a column in all of their tables.
class CarBase : public ZmSQLTable {
 public:
  std::int32_t componentID = 0;
  std::int32_t assembled = 0;
  // Reading a NULL cell leaves a number untouched, so a new record filled from NULL keeps this 1.
  std::int32_t isNew = 1;
  ZmSqlIntList randomAttrIDs;

  static const ZmSqlTableInfo& Table();
  // Each further derived class needs its own override. Without it, its records would be described
  // by the base's table and their added fields would be neither written nor read.
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class ComponentTable : public CarBase {
 public:
  std::int32_t holeID = 0;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class BodyTable : public ComponentTable {
 public:
  ZmSqlIntList wheelHoleIDs;
  ZmSqlIntList weaponHoleIDs;
  ZmSqlIntList assistHoleIDs;
  ZmSqlIntList colorsListIndex;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

// Adds no fields; the class exists so that its records get a separate description and table name.
class WheelTable : public ComponentTable {
 public:
  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class WeaponTable : public ComponentTable {
 public:
  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class AssistTable : public ComponentTable {
 public:
  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class CarTable : public ZmSQLTable {
 public:
  std::int32_t carIndex = 0;
  // Starts present, so an untouched record binds a text here, while bodyGuid starts absent and
  // binds std::monostate.
  std::optional<std::string> carName = std::string();
  std::optional<std::string> bodyGuid;
  ZmSqlTextList wheelsListGuid;
  ZmSqlTextList weaponsListGuid;
  ZmSqlTextList assistsListGuid;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class BoxTable : public ZmSQLTable {
 public:
  std::int32_t boxID = 0;
  std::int32_t boxType = 0;
  std::int32_t boxIndex = 0;
  std::int32_t status = 0;
  // 64 bits wide, so it can hold values above 2147483647, the limit of the 32-bit fields beside
  // it.
  std::int64_t unlockTime = 0;
  std::optional<std::string> crownGuid;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class CrownTable : public ZmSQLTable {
 public:
  std::int32_t crownID = 0;
  std::int32_t status = 0;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class MatchTable : public ZmSQLTable {
 public:
  std::int32_t behemothID = 0;
  double powerLevel = 0;
  std::int32_t winCount = 0;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class OutPutTable : public ZmSQLTable {
 public:
  std::int64_t saveDbTime = 0;
  // Starts absent, and an absent list is written as the JSON text null, not as an SQL NULL.
  ZmSqlIntList boxProbabilityList;
  ZmSqlIntList boxSequenceList;
  ZmSqlTextList boxIdList;

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};

class UserTable : public ZmSQLTable {
 public:
  std::int32_t money = 0;
  std::int32_t continuousWin = 0;
  std::int32_t accumulationWin = 0;
  std::int32_t accumulationWinBox = 0;
  std::int32_t roomLv = 1;
  std::int32_t matchBehemothID = 1;
  std::int32_t matchNo = 0;
  std::optional<std::string> matchCarGuid = std::string();
  double enemyPowerLevel = -1;
  double winPowerLevel = -1;
  std::optional<std::string> outputGuid = std::string();
  // Unlike the lists of OutPutTable, these start present and are written as [] when untouched. The
  // default does not guarantee presence after a load, because a NULL cell makes a list absent, so
  // test before dereferencing.
  ZmSqlTextList carList = std::vector<std::string>();
  ZmSqlTextList bodyList = std::vector<std::string>();
  ZmSqlTextList weaponList = std::vector<std::string>();
  ZmSqlTextList assistList = std::vector<std::string>();
  ZmSqlTextList wheelList = std::vector<std::string>();
  ZmSqlTextList boxList = std::vector<std::string>();
  ZmSqlTextList crownList = std::vector<std::string>();
  ZmSqlIntList boxGuideList = std::vector<std::int32_t>();

  static const ZmSqlTableInfo& Table();
  const ZmSqlTableInfo& RecordTable() const override { return Table(); }
};
