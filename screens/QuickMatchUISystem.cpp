#include "screens/QuickMatchUISystem.h"

#include "net/Messages.h"

void QuickMatchUISystem::HandleRefreshMatch(const std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_REFRESH_MSG_2403>& msg) {
  opponent = std::shared_ptr<const Msg::TARGET_CAR_INFO>(msg, &msg->targetcarinfo());
}
