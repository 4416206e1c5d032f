/*
 * Runs one attribute through its levels in ascending order, each present level taking the result
 * of the one before it as input. Table rows and buff modifiers are first turned into a bucket and
 * then follow the same path as a ready-made one. SetProperty and Merge finish by calling Calc;
 * code that edits a level obtained from GetPropertyLevel must call Calc itself, or Result stays
 * old.
 */
#include "vehicle/PropertyUnit.h"

#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/AttrCalulateUtility.h"

namespace {

constexpr EProperty_Level kFirstLevel = EProperty_Level::PL_Level0;
constexpr EProperty_Level kEndLevel = EProperty_Level::PL_MAX;

// One bucket of a table row or buff modifier: the percentage goes to the linear side
// for mode 0 and to the non-linear side for any other mode.
std::shared_ptr<PropertyClassify> MakeClassify(int classify, int base, int percent, int calculateMode) {
  auto bucket = std::make_shared<PropertyClassify>(static_cast<EProperty_Classify>(classify));
  bucket->Base = base;
  if (calculateMode == 0)
    bucket->LinearPercent = percent;
  else
    bucket->NonLinearPercent = percent;
  return bucket;
}

}  // namespace

PropertyLevel& PropertyUnit::GetPropertyLevel(EProperty_Level eLevel) { return m_PropertyLevelDic[eLevel]; }

void PropertyUnit::SetProperty(EProperty_Level eLevel, const std::shared_ptr<PropertyClassify>& classify,
                               Operate_Type opType) {
  GetPropertyLevel(eLevel).SetPropertyClassify(classify, opType);
  Calc(eLevel);
}

void PropertyUnit::SetProperty(const Public_AttrBaseColl& attrBaseLib, Operate_Type opType) {
  SetProperty(static_cast<EProperty_Level>(attrBaseLib.calculateLv),
              MakeClassify(attrBaseLib.lvClass, attrBaseLib.fixedValue, AttrCalulateUtility::TruncToInt(attrBaseLib.percent),
                           attrBaseLib.calculateMode),
              opType);
}

void PropertyUnit::SetProperty(const BuffProperty& buff, Operate_Type opType) {
  SetProperty(static_cast<EProperty_Level>(buff._level),
              MakeClassify(buff._classify, buff._base, buff._percent, buff._calculateMode), opType);
}

void PropertyUnit::Merge(const PropertyUnit* mergeUnit, bool isInstall) {
  if (mergeUnit == nullptr) return;
  const LevelMap& theirs = mergeUnit->m_PropertyLevelDic;
  for (auto it = theirs.lower_bound(kFirstLevel); it != theirs.end() && it->first < kEndLevel; ++it) {
    GetPropertyLevel(it->first).Merge(&it->second, isInstall);
    // Merging computes a touched bucket 0 without the level below and leaves the level's Result
    // old, so this call is needed to bring in the lower result and carry the change upward.
    Calc(it->first);
  }
}

void PropertyUnit::Calc(EProperty_Level eLevel) {
  std::int32_t upper = 0;
  for (auto it = m_PropertyLevelDic.lower_bound(kFirstLevel); it != m_PropertyLevelDic.end() && it->first < kEndLevel;
       ++it) {
    // A level below eLevel is not recomputed but still supplies its stored Result. With levels 0
    // and 2 present, a call for level 2 feeds it level 0's stored value, since the absent level 1
    // is simply passed over.
    if (it->first >= eLevel) it->second.Calc(upper);
    upper = it->second.Result;
  }
  Result = upper;
}
