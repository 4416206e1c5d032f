#pragma once
// The chest part of the player-state store: the four chest slots by position 1
// to 4, the crowns in the server's order and the chest and crown win streaks.
// The store forwards every operation under the same name; screens hold the same
// MyChest objects the slots hold, so a status change is seen by every reader.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/BaseEntity.h"
#include "net/MsgFwd.h"
#include "state/CacheRecords.h"

class CacheChestEntity : public BaseEntity {
 public:
  static constexpr int CHEST_COUNT = 4;

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// The chest of slot 1 to 4 (none when empty); none for any other position.
  std::shared_ptr<MyChest> GetMyChestByPosition(int position) const;
  /// Stores the chest (none empties the slot) at 1 to 4; any other position is ignored.
  void SetMyChestByPosition(int position, std::shared_ptr<MyChest> chest);
  /// The chest of the first occupied slot with that primary id, or none.
  std::shared_ptr<MyChest> GetMyChestByPrimaryId(int primaryId) const;
  /// Replaces the chest of the first occupied slot with that primary id; nothing when none.
  void SetMyChestByPrimaryId(int primaryId, std::shared_ptr<MyChest> chest);
  /// Number of occupied slots, 0 to 4.
  int GetMyChestCount() const;
  /// True when an occupied slot holds a chest with no crown on it.
  bool HaveChestWithOutCrown() const;

  /// The first crown with that primary id, or none.
  std::shared_ptr<MyCrown> GetMyCrownByPrimaryId(int primaryId) const;
  /// The first crown not in use, or none.
  std::shared_ptr<MyCrown> GetMyCrownWithNotUse() const;
  /// Replaces the first crown with the same primary id at its index, or appends the crown.
  void SetMyCrown(std::shared_ptr<MyCrown> crown);
  /// Removes the first crown with that primary id; nothing when absent.
  void RemoveMyCrownByPrimaryId(int primaryId);
  /// Makes the list the crown list.
  void ResetAllMyCrown(std::vector<std::shared_ptr<MyCrown>> crowns);
  const std::vector<std::shared_ptr<MyCrown>>& MyCrowns() const { return _myCrowns; }

  /// An accepted unlock: the reply's chest replaces the slot of its own position, or, when that
  /// is not 1 to 4, the slot holding the same chest. A refusal or a reply without its chest
  /// changes nothing.
  void HandleUnlockChestRsp(const Msg::SC_RETURN_UNLOCK_MSG_2502& msg);

  /// The win streaks last told by the server.
  std::int32_t winCrownCount = 0;
  std::int32_t winChestCount = 0;

 private:
  // The slots belong to this entity, so the store made after a dropped connection (perhaps
  // for another account) starts with four empty slots.
  std::array<std::shared_ptr<MyChest>, CHEST_COUNT> _myChests;
  std::vector<std::shared_ptr<MyCrown>> _myCrowns;
};
