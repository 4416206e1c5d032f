#pragma once
// Panels that screen systems load, items inside panels, and scene views that
// systems own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/AtomUI.h"
#include "state/CacheCommonUiEntity.h"
#include "state/RewardItem.h"

class BaseSystem;

class BaseUIView : public AtomUI {
 public:
  /// Called by BaseSystem::AddView when the owning system adds the panel.
  virtual void InitSystem(BaseSystem* system) { (void)system; }

  // The common pop-ups, through CacheSystem.
  void ShowTips(const std::string& content);
  void ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                        CacheCommonUiEntity::OnUiBtnClick onUiBtnClick);
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick,
                          bool isPlayBoxAnimation);
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything);
  /// The opaque black waiting cover (the pop-up layer's black cover).
  void BlackWaiting();
  void CloseBlackWaiting();
};

class BaseUIItem : public AtomUI {
 public:
  /// For the item's own use.
  bool isFired = false;
  /// Items override it to finish what they show.
  virtual void OnEnd() {}
};

/// A scene view owned by a system (cameras, the lobby character, car-part views); never in the
/// manager's UI registry.
class BaseView : public AtomUI {
 public:
  int id = 0;
  /// Its system (not owned).
  std::weak_ptr<BaseSystem> system;
  /// Its sub-views (not owned).
  std::vector<engine::Handle<BaseView>> views;

  void RegisterUI() override {}
  void UnRegisterUI() override {}
  /// Appends a view not yet listed and gives it this view's system.
  void AddSubView(BaseView* view);
  /// Removes a listed view; a stranger logs "This view has been removed before!".
  void RemoveSubView(BaseView* view);
};
