#pragma once
// The screen system of the loot (chest) screen. Its reply handlers run whenever the system
// exists, also while it is hidden.
#include <memory>

#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"

class LootUISystem : public BaseUISystem {
 public:
  /// How the chest screen was reached; its only parameter.
  enum class EnterType { FromLobby = 0, FromQuickMatch = 1 };

  void ShowUISystem() override {}
  void HideUISystem() override {}

  void OnUnlockChest(const std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502>& msg) { unlock = msg; }
  void OnOpenChest(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg) { open = msg; }
  void OnAddCrownToChest(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg) { addCrown = msg; }
  void OnAdabdonCrownMsg(const std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508>& msg) { abandon = msg; }

  // The last reply of each kind.
  std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502> unlock;
  std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504> open;
  std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505> addCrown;
  std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508> abandon;
};
