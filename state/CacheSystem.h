#pragma once
// The client's copy of the player's state as the server last told it, the
// server-time offset, and the front for the shared pop-ups.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/BaseSystem.h"
#include "state/CacheCommonUiEntity.h"

class CacheSystem : public BaseSystem {
 public:
  CacheSystem();

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// Device milliseconds minus server milliseconds at the last heartbeat reply (0 before the first).
  std::int64_t OffsetTime = 0;

  // The pop-up front (see CacheCommonUiEntity).
  void ShowTips(const std::string& content) { cacheCommonUiEntity->ShowTips(content); }
  void ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                        CacheCommonUiEntity::OnUiBtnClick onUiBtnClick) {
    cacheCommonUiEntity->ShowConfirmPanel(type, content, std::move(onUiBtnClick));
  }
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick,
                          bool isPlayBoxAnimation) {
    cacheCommonUiEntity->ShowGetRewardPanel(rewardItems, std::move(onUiBtnClick), isPlayBoxAnimation);
  }
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything) {
    cacheCommonUiEntity->ForbidForClick(forbidTime, alpha, notShowAnything);
  }
  void BlackCover() { cacheCommonUiEntity->BlackCover(); }
  void CloseBlackCover() { cacheCommonUiEntity->CloseBlackCover(); }
  CacheCommonUiEntity& CommonUi() { return *cacheCommonUiEntity; }

 private:
  // A plain member, never added to a system: nothing ticks it.
  std::shared_ptr<CacheCommonUiEntity> cacheCommonUiEntity;
};
