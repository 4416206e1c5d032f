/*
 * Maps sound names to ids and back by scanning one table, expanded from the same
 * VELMORAN_SOUND_ROWS list as the enum, so names and members stay in step.
 */
#include "tables/meta/MetaTables.h"

namespace {

struct SoundName {
  std::string_view name;
  Sound::SoundRowType id;
};

constexpr SoundName kSoundNames[] = {
#define VM_ROW_NAME(name, value) {#name, Sound::SoundRowType::name},
    VELMORAN_SOUND_ROWS(VM_ROW_NAME)
#undef VM_ROW_NAME
};

}  // namespace

std::optional<Sound::SoundRowType> SoundRowTypeFromName(std::string_view text) {
  for (const SoundName& entry : kSoundNames) {
    if (entry.name == text) return entry.id;
  }
  int value = 0;
  // The number need not be a listed id: "123" gives 123, for which SoundRowTypeName returns none.
  if (ZmParseInt(text, value)) return static_cast<Sound::SoundRowType>(value);
  return std::nullopt;
}

std::optional<std::string_view> SoundRowTypeName(Sound::SoundRowType id) {
  for (const SoundName& entry : kSoundNames) {
    if (entry.id == id) return entry.name;
  }
  return std::nullopt;
}
