#pragma once
// The player-state store's front to the shared pop-up layer: tips,
// confirmations, rewards, the click blocker and the black cover. Until the
// layer's panel exists, the front keeps what it was asked to show, so the
// game and its tests can read it.
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/BaseEntity.h"
#include "state/RewardItem.h"

class CacheCommonUiEntity : public BaseEntity {
 public:
  enum class ConfirmType { NoticeNeedClick = 0, ChoseYesOrNo = 1 };
  /// The callback of the confirmation and reward pop-ups.
  using OnUiBtnClick = engine::Delegate<void(bool isOk)>;

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  void ShowTips(const std::string& content);
  void ShowConfirmPanel(ConfirmType type, const std::string& content, OnUiBtnClick onUiBtnClick);
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, OnUiBtnClick onUiBtnClick,
                          bool isPlayBoxAnimation);
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything);
  void BlackCover();
  void CloseBlackCover();

  // What was asked for last.
  const std::string& LastTip() const { return lastTip; }
  int TipCount() const { return tipCount; }
  ConfirmType LastConfirmType() const { return confirmType; }
  const std::string& LastConfirmContent() const { return confirmContent; }
  const OnUiBtnClick& LastConfirmCallback() const { return confirmCallback; }
  const std::vector<RewardItem>& LastRewards() const { return rewards; }
  float LastForbidTime() const { return forbidTime; }
  bool BlackCoverShown() const { return blackCover; }

 private:
  std::string lastTip;
  int tipCount = 0;
  ConfirmType confirmType = ConfirmType::NoticeNeedClick;
  std::string confirmContent;
  OnUiBtnClick confirmCallback;
  std::vector<RewardItem> rewards;
  OnUiBtnClick rewardCallback;
  bool rewardAnimation = false;
  float forbidTime = 0;
  float forbidAlpha = 0;
  bool forbidHidden = false;
  bool blackCover = false;
};
