#pragma once
// The screen system of the quick-match screen.
#include <memory>

#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"

class QuickMatchUISystem : public BaseUISystem {
 public:
  void ShowUISystem() override {}
  void HideUISystem() override {}

  /// A new opponent from the refresh reply: it replaces the shown one.
  void HandleRefreshMatch(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg);
  /// The opponent shown, or none.
  const std::shared_ptr<const Msg::TARGET_CAR_INFO>& Opponent() const { return opponent; }

 private:
  std::shared_ptr<const Msg::TARGET_CAR_INFO> opponent;
};
