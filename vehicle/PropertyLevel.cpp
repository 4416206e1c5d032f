/*
 * Keeps the buckets of one level in a map ordered by number and folds them into one result.
 * Writing or merging buckets does not refresh the level's own Result, which stays as it was until
 * Calc runs with the value of the level below.
 */
#include "vehicle/PropertyLevel.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "vehicle/AttrCalulateUtility.h"

namespace {

constexpr EProperty_Classify kFirstClassify = EProperty_Classify::PC_Num0;
constexpr EProperty_Classify kEndClassify = EProperty_Classify::PC_MAX;

}  // namespace

void PropertyLevel::SetPropertyClassify(const std::shared_ptr<PropertyClassify>& value, Operate_Type opType) {
  if (!value) {
    engine::Log::Error("设置层级的分类时，分类对象为null");
    return;
  }
  const EProperty_Classify key = value->EClassify;
  auto it = m_PropertyClassifyDic.find(key);
  if (it == m_PropertyClassifyDic.end()) {
    it = m_PropertyClassifyDic.emplace(key, value).first;
  } else if (opType == Operate_Type::OT_Absolute) {
    // The map now shares the caller's object instead of a copy, so a later relative write to this
    // number changes that object too.
    it->second = value;
  } else if (opType == Operate_Type::OT_Relative) {
    it->second->AddInputs(*value, true);
  }
  // Bucket 0 takes the level below, so only the level formula computes it.
  if (key != kFirstClassify) it->second->Calc(0);
}

PropertyClassify& PropertyLevel::GetPropertyClassify(EProperty_Classify eClassify) {
  auto it = m_PropertyClassifyDic.find(eClassify);
  if (it == m_PropertyClassifyDic.end())
    it = m_PropertyClassifyDic.emplace(eClassify, std::make_shared<PropertyClassify>(eClassify)).first;
  return *it->second;
}

void PropertyLevel::Merge(const PropertyLevel* mergeLevel, bool isInstall) {
  if (mergeLevel == nullptr) return;
  const ClassifyMap& theirs = mergeLevel->m_PropertyClassifyDic;
  for (auto it = theirs.lower_bound(kFirstClassify); it != theirs.end() && it->first < kEndClassify; ++it) {
    GetPropertyClassify(it->first).Merge(*it->second, isInstall);
  }
}

void PropertyLevel::Calc(std::int32_t upperResult) {
  std::int64_t sum = upperResult;
  // Starting at upper_bound skips bucket 0, which is applied last. With upperResult 100 and bucket
  // results 20 and 5 the sum is 125; a bucket 0 with Base 10 and LinearPercent 2000 then gives
  // (125 + 10) x 1.2 = 162.
  for (auto it = m_PropertyClassifyDic.upper_bound(kFirstClassify);
       it != m_PropertyClassifyDic.end() && it->first < kEndClassify; ++it)
    sum += it->second->Result;
  PropertyClassify& first = GetPropertyClassify(kFirstClassify);
  first.Calc(AttrCalulateUtility::SaturateToInt(sum));
  Result = first.Result;
}
