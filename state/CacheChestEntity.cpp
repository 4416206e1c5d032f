/*
 * Keeps the player's chests in a fixed array of slots and the crowns in a growing list. The
 * lookups hand out the stored shared pointers, while a setter swaps the pointer in its slot, so a
 * reader who fetched the former object goes on holding that one. A slot can be reached by position
 * or by primary id; the unlock reply tries the position first and falls back to the id.
 */
#include "state/CacheChestEntity.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "net/Messages.h"

namespace {

// Positions count from 1 but the array from 0, so the accessors subtract one after this test:
// position 4 reads index 3, while 0 and 5 are turned away here.
bool IsSlot(int position) { return position >= 1 && position <= CacheChestEntity::CHEST_COUNT; }

}  // namespace

std::shared_ptr<MyChest> CacheChestEntity::GetMyChestByPosition(int position) const {
  return IsSlot(position) ? _myChests[static_cast<std::size_t>(position - 1)] : nullptr;
}

void CacheChestEntity::SetMyChestByPosition(int position, std::shared_ptr<MyChest> chest) {
  if (IsSlot(position)) _myChests[static_cast<std::size_t>(position - 1)] = std::move(chest);
}

std::shared_ptr<MyChest> CacheChestEntity::GetMyChestByPrimaryId(int primaryId) const {
  for (const auto& chest : _myChests)
    if (chest && chest->ChestPrimaryId == primaryId) return chest;
  return nullptr;
}

void CacheChestEntity::SetMyChestByPrimaryId(int primaryId, std::shared_ptr<MyChest> chest) {
  for (auto& slot : _myChests) {
    if (slot && slot->ChestPrimaryId == primaryId) {
      slot = std::move(chest);
      return;
    }
  }
}

int CacheChestEntity::GetMyChestCount() const {
  return static_cast<int>(std::count_if(_myChests.begin(), _myChests.end(), [](const auto& c) { return c != nullptr; }));
}

bool CacheChestEntity::HaveChestWithOutCrown() const {
  // A crown id of -1 marks a chest without a crown. Empty slots are skipped, so four empty slots
  // give false.
  return std::any_of(_myChests.begin(), _myChests.end(), [](const auto& c) { return c && c->CrownPrimaryId == -1; });
}

std::shared_ptr<MyCrown> CacheChestEntity::GetMyCrownByPrimaryId(int primaryId) const {
  for (const auto& crown : _myCrowns)
    if (crown && crown->CrownPrimaryId == primaryId) return crown;
  return nullptr;
}

std::shared_ptr<MyCrown> CacheChestEntity::GetMyCrownWithNotUse() const {
  for (const auto& crown : _myCrowns)
    if (crown && !crown->IsUsed) return crown;
  return nullptr;
}

void CacheChestEntity::SetMyCrown(std::shared_ptr<MyCrown> crown) {
  if (!crown) return;
  for (auto& held : _myCrowns) {
    if (held && held->CrownPrimaryId == crown->CrownPrimaryId) {
      // Replacing in place keeps the crown's index, and with it the order that
      // GetMyCrownWithNotUse searches.
      held = std::move(crown);
      return;
    }
  }
  _myCrowns.push_back(std::move(crown));
}

void CacheChestEntity::RemoveMyCrownByPrimaryId(int primaryId) {
  auto it = std::find_if(_myCrowns.begin(), _myCrowns.end(),
                         [primaryId](const auto& c) { return c && c->CrownPrimaryId == primaryId; });
  if (it != _myCrowns.end()) _myCrowns.erase(it);
}

void CacheChestEntity::ResetAllMyCrown(std::vector<std::shared_ptr<MyCrown>> crowns) { _myCrowns = std::move(crowns); }

// The reply's own position decides the slot, not the chest selected on the loot screen: the
// player may have selected another chest while the request was on its way.
void CacheChestEntity::HandleUnlockChestRsp(const Msg::SC_RETURN_UNLOCK_MSG_2502& msg) {
  if (!msg.issucess()) return;
  if (!msg.has_chest()) {
    engine::Log::Warning("HandleUnlockChestRsp: the accepted unlock has no chest; ignored");
    return;
  }
  auto chest = std::make_shared<MyChest>(msg.chest());
  int position = chest->Position;
  if (!IsSlot(position)) {
    // Zero can stand for "no slot found" because real positions start at 1. A reply with position
    // 0 for a chest held in slot 3 ends with 3 here.
    position = 0;
    for (int p = 1; p <= CHEST_COUNT; ++p) {
      const auto& held = _myChests[static_cast<std::size_t>(p - 1)];
      if (held && held->ChestPrimaryId == chest->ChestPrimaryId) {
        position = p;
        break;
      }
    }
  }
  if (position == 0) {
    engine::Log::Warning("HandleUnlockChestRsp: chest " + std::to_string(chest->ChestPrimaryId) + " at position " +
                         std::to_string(chest->Position) + " is in no slot; ignored");
    return;
  }
  SetMyChestByPosition(position, std::move(chest));
}
