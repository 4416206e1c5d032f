#pragma once
// The one pop-up layer every screen shares, on the template
// "Prefabs/UI/Common_Panel": a click blocker with time-outs, the black waiting
// cover, a confirmation with one or two buttons, a self-closing tip and the
// reward pop-up. Each pop-up is a child panel loaded on first use and reused;
// the blocker and the cover always lie above the other pop-ups. The layer
// belongs to its scene: a scene load removes it with everything it shows and
// every pending time-out. Reached only through the player state's pop-up front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/BaseUIView.h"
#include "state/CacheCommonUiEntity.h"
#include "state/RewardItem.h"

class CommonUiView : public BaseUIView {
 public:
  /// The longest a single block request lasts, in seconds.
  static constexpr float MAX_BLOCK_TIME = 1000.0f;
  /// The most cards one showing holds once stacked rewards are spread.
  static constexpr std::size_t MAX_REWARD_CARDS = 100;

  CommonUiView();
  /// Renders the layer's canvas with the UI camera.
  void ZmInit() override;
  void ZmUpdate() override {}

  /// Shows the blocker; it catches every click until the latest-expiring request has run out
  /// (each request lasts min(forbidTime, MAX_BLOCK_TIME) seconds of scaled time). The
  /// background is black at alpha; notShowAnything hides its indicator.
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything);
  /// Shows the opaque black waiting cover until CloseWaitingCover.
  void ShowWaitingCover();
  void CloseWaitingCover();
  /// Shows the confirmation: yes (and no for ChoseYesOrNo) close it and then call the callback
  /// with true (false). A new confirmation replaces the buttons' earlier handlers.
  void ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                        CacheCommonUiEntity::OnUiBtnClick onUiBtnClick);
  /// Shows the tip; it hides 1 second after the latest call.
  void ShowTips(const std::string& content);
  /// Spreads every stacked part reward of a copy of the list into single cards (at most
  /// MAX_REWARD_CARDS in all), then shows them one by one and then all together (a single card goes straight to
  /// the overview), after a 2-second chest opening when isPlayBoxAnimation. OK closes it and
  /// calls the callback with false.
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick,
                          bool isPlayBoxAnimation);

  /// Block requests not yet expired.
  int ForbidCount() const { return _forbidCount; }

  // Internal operations.
  void CloseForbidPanel();
  void CloseConfirmPanel();
  void CloseTipsPanel();
  void ShowGetRewardPanels(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick);
  /// The one-card page for index below the list's length, else the overview.
  void ShowGetReward(std::size_t index);
  /// Fills a card with the reward: name, number, stars; then plays its "show" tweens.
  void ConfigRewardItem(engine::GameObject* card, const RewardItem& item);
  /// Shows the star objects up to starLevel and hides the others.
  void SetRewarStart(engine::GameObject* card, int starLevel);
  /// Moves the blocker and then the waiting cover (where they exist) to the top.
  void SetForbidAndWaitingTop();

 private:
  /// Loads a pop-up under the layer, covering it; none when the template is missing.
  engine::GameObject* LoadPanel(const char* path);
  /// The end of a chest opening: the chest goes and its rewards are shown.
  void FinishBoxAnimation(const std::vector<RewardItem>& rewardItems, const CacheCommonUiEntity::OnUiBtnClick& onUiBtnClick);

  engine::Handle<engine::RectTransform> _forbidPanel;
  engine::Handle<engine::RectTransform> _waitingCoverPanel;
  engine::Handle<engine::GameObject> _forbidContainersGo;
  engine::Handle<engine::Image> _forbidBgImage;
  int _forbidCount = 0;
  engine::Handle<engine::GameObject> _confirmPanel;
  engine::Handle<engine::Text> _confirmInfo;
  engine::Handle<engine::Button> _yesBtn;
  engine::Handle<engine::Button> _noBtn;
  engine::Handle<engine::GameObject> _tipsPanel;
  engine::Handle<engine::Text> _tipsText;
  engine::Handle<engine::GameObject> _getRewardPanel;
  engine::Handle<engine::GameObject> _showOneRewardTrans;
  engine::Handle<engine::GameObject> _showAllRewardTrans;
  engine::Handle<engine::GameObject> _oneRewardItemTrans;
  engine::Handle<engine::GameObject> _allRewardItemTrans;
  engine::Handle<engine::Button> _nextBtn;
  engine::Handle<engine::Button> _skipBtn;
  engine::Handle<engine::Button> _okBtn;
  engine::Handle<engine::GameObject> _openBoxAnimationPanel;
  engine::Handle<engine::GameObject> _openBoxGo;
  /// The cards of the reward pop-up being shown, and its callback (an opening still under way
  /// keeps its own).
  std::vector<RewardItem> _rewardItems;
  CacheCommonUiEntity::OnUiBtnClick _rewardCallback;
};
