#include "state/CacheCommonUiEntity.h"

#include <algorithm>

void CacheCommonUiEntity::ShowTips(const std::string& content) {
  lastTip = content;
  ++tipCount;
}

void CacheCommonUiEntity::ShowConfirmPanel(ConfirmType type, const std::string& content, OnUiBtnClick onUiBtnClick) {
  confirmType = type;
  confirmContent = content;
  confirmCallback = std::move(onUiBtnClick);
}

void CacheCommonUiEntity::ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, OnUiBtnClick onUiBtnClick,
                                             bool isPlayBoxAnimation) {
  rewards = rewardItems;
  rewardCallback = std::move(onUiBtnClick);
  rewardAnimation = isPlayBoxAnimation;
}

void CacheCommonUiEntity::ForbidForClick(float time, float alpha, bool notShowAnything) {
  forbidTime = std::min(time, 1000.0f);
  forbidAlpha = alpha;
  forbidHidden = notShowAnything;
}

void CacheCommonUiEntity::BlackCover() { blackCover = true; }

void CacheCommonUiEntity::CloseBlackCover() { blackCover = false; }
