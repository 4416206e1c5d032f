#include "vehicle/PropertyClassify.h"

#include <cstdint>

#include "vehicle/AttrCalulateUtility.h"

namespace {

// Inputs are merged in and out again; two's-complement wrapping keeps that an exact
// inverse even where a sum leaves the 32-bit range.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void PropertyClassify::Calc(std::int32_t param) {
  // The integer sums are taken in 64 bits so that no input can overflow them.
  const float x = static_cast<float>(static_cast<std::int64_t>(param) + Base);
  float r;
  if (NonLinearPercent >= 0) {
    const float percent = static_cast<float>(static_cast<std::int64_t>(LinearPercent) + NonLinearPercent);
    r = x * (percent / 10000.0f + 1.0f);
  } else {
    r = x * (static_cast<float>(LinearPercent) / 10000.0f + 1.0f) /
        (static_cast<float>(NonLinearPercent) / -10000.0f + 1.0f);
  }
  Result = AttrCalulateUtility::RoundToInt(r, "attribute bucket");
}

void PropertyClassify::Merge(const PropertyClassify& mergeClassify, bool isInstall) {
  AddInputs(mergeClassify, isInstall);
  Calc(0);
}

void PropertyClassify::AddInputs(const PropertyClassify& other, bool isInstall) {
  const PropertyClassify m = other;  // other may be this very bucket
  if (isInstall) {
    Base = WrapAdd(Base, m.Base);
    LinearPercent = WrapAdd(LinearPercent, m.LinearPercent);
    NonLinearPercent = WrapAdd(NonLinearPercent, m.NonLinearPercent);
  } else {
    Base = WrapSub(Base, m.Base);
    LinearPercent = WrapSub(LinearPercent, m.LinearPercent);
    NonLinearPercent = WrapSub(NonLinearPercent, m.NonLinearPercent);
  }
}
