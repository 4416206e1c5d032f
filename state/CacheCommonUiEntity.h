#pragma once
// The player-state store's front to the shared pop-up layer: every tip,
// confirmation, reward panel, click blocker and black cover goes through it.
// It loads the layer ("Prefabs/UI/Common_Panel") on the first request in a
// scene, and again once a scene load has destroyed it, then hands the call on
// unchanged; no screen holds the layer.
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/core/BaseEntity.h"
#include "state/RewardItem.h"

class CommonUiView;

class CacheCommonUiEntity : public BaseEntity {
 public:
  enum class ConfirmType { NoticeNeedClick = 0, ChoseYesOrNo = 1 };
  /// The callback of the confirmation and reward pop-ups.
  using OnUiBtnClick = engine::Delegate<void(bool isOk)>;

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// A tip that hides 1 s after the latest one.
  void ShowTips(const std::string& content);
  /// A confirmation with yes only or yes and no; the callback gets whether yes was chosen.
  void ShowConfirmPanel(ConfirmType type, const std::string& content, OnUiBtnClick onUiBtnClick);
  /// The rewards, every stacked part reward spread into single cards (the caller's list is
  /// left as it is).
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, OnUiBtnClick onUiBtnClick, bool isPlayBoxAnimation);
  /// Blocks every click until min(forbidTime, 1000) seconds after the latest-expiring request.
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything);
  /// The opaque black waiting cover, until CloseBlackCover.
  void BlackCover();
  void CloseBlackCover();

 private:
  /// The layer of the current scene, loaded when there is none; none when it cannot be loaded.
  CommonUiView* Check();

  engine::Handle<CommonUiView> _commonUiView;
};
