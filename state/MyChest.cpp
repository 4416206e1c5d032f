// A chest slot's countdown against the server clock, and the crown records.
#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "framework/core/UtilsSystem.h"
#include "net/Messages.h"
#include "state/CacheRecords.h"
#include "state/CacheSystem.h"
#include "state/TimeEntity.h"

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// Milliseconds from now to the end time on the device clock (end + offset - now), held at the
// ends of the 64-bit range for an end time no real countdown has.
std::int64_t MillisecondsLeft(std::int64_t endServerTime) {
  auto cache = Atom::CacheSystem();
  const std::int64_t offset = cache ? cache->OffsetTime : 0;
  return SaturatingAdd(SaturatingAdd(endServerTime, offset), -TimeEntity::NowTimeStamp());
}

}  // namespace

MyChest::MyChest(const Msg::ROLE_CHEST_INFO& info)
    : ChestPrimaryId(info.chestprimaryid()),
      ChestTemplateId(info.chesttemplateid()),
      Position(info.pisiton()),
      Status(static_cast<ChestStatus>(info.state())),
      CrownPrimaryId(info.crownprimaryid()),
      ChestLib(ChestGetManager::Instance().getChestGet(info.chesttemplateid(), ChestGetManager::ChestGetType::chestType)) {
  UnlockingTimestamp(info.openingmills());
  if (!ChestLib) {
    engine::Log::Error("ChestGet 表里没有 chestType:" + std::to_string(ChestTemplateId) +
                       " 的数据，宝箱的开启时间按0秒计算");
  }
}

bool MyChest::IsUnlocked() const {
  switch (Status) {
    case ChestStatus::Unlocked: return true;
    // No end time puts the end at the epoch: unlocked at once.
    case ChestStatus::Unlocking: return MillisecondsLeft(_unlockingTimestamp) <= 0;
    default: return false;
  }
}

// The countdown in 64 bits and never below 0: a chest whose end has passed (until a screen flips
// it) or a far-off end shows a sound time and price instead of a wrapped or negative one.
std::int32_t MyChest::RemainingSeconds() const {
  if (Status == ChestStatus::Unlocking && _unlockingTimestamp != 0) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(MillisecondsLeft(_unlockingTimestamp) / 1000, 0, kInt32Max));
  }
  return ChestLib ? std::max(ChestLib->time, 0) : 0;
}

std::string MyChest::TimeStr() const {
  TimeEntity::TimeFormatType format;
  if (Status == ChestStatus::Locked) format = TimeEntity::TimeFormatType::DayHourMinSecCN;
  else if (Status == ChestStatus::Unlocking) format = TimeEntity::TimeFormatType::DayHourMinSecEN;
  else return "";
  auto utils = UtilsSystem();
  return utils ? utils->SetTimeFromSeconds(RemainingSeconds())->ToString(format) : "";
}

std::int32_t MyChest::OpenCost() const {
  const std::int64_t minutes = (std::int64_t{RemainingSeconds()} - 1) / 60 + 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{MinuteGold()} * minutes, kInt32Min, kInt32Max));
}

// The Constant table loads once per run, so the price per minute stays the same for the run.
std::int32_t MyChest::MinuteGold() {
  const Constant* row = ConstantManager::Instance().getConstant("minute_gold", ConstantManager::ConstantType::name);
  if (!row) {
    engine::Log::Error("Constant 表里没有 minute_gold 的数据，开箱价格按0计算");
    return 0;
  }
  return row->intArgv;
}

MyCrown::MyCrown(const Msg::ROLE_CROWM_INFO& info)
    : CrownPrimaryId(info.crownprimaryid()),
      CrownTemplateId(info.templateid()),
      IsUsed(info.pisiton() >= 1 && info.pisiton() <= 4),
      CrownLib(CrownManager::Instance().getCrown(info.templateid(), CrownManager::CrownType::crownID)) {
  if (!CrownLib) engine::Log::Error("Crown 表里没有 crownID:" + std::to_string(CrownTemplateId) + " 的数据");
}
