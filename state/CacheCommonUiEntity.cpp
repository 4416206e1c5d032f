/*
 * Forwards pop-up requests to one cached view, which is checked again on every call. Each public
 * method goes through Check, which returns the cached view or loads the prefab anew; if that gives
 * no view, the request is dropped and its callback is not called from here.
 */
#include "state/CacheCommonUiEntity.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/ClientConstData.h"
#include "screens/CommonUiView.h"

CommonUiView* CacheCommonUiEntity::Check() {
  CommonUiView* view = _commonUiView.Get();
  // A non-null handle is not enough: the component or its game object may already be marked
  // destroyed, and then the layer is loaded again.
  if (view && !view->IsDestroyed() && !view->gameObject()->IsDestroyed()) return view;
  _commonUiView.Reset();
  engine::GameObject* go = DynamicLoadObject(ClientConstData::CommonUI, nullptr, std::nullopt, true);
  if (!go) return nullptr;
  _commonUiView = go->GetComponent<CommonUiView>();
  if (!_commonUiView) {
    engine::Log::Error(std::string(ClientConstData::CommonUI) + " 上没有 CommonUiView");
    // An object without the component is destroyed so that repeated attempts don't pile up copies.
    engine::GameObject::Destroy(go);
  }
  return _commonUiView.Get();
}

void CacheCommonUiEntity::ShowTips(const std::string& content) {
  if (CommonUiView* view = Check()) view->ShowTips(content);
}

void CacheCommonUiEntity::ShowConfirmPanel(ConfirmType type, const std::string& content, OnUiBtnClick onUiBtnClick) {
  if (CommonUiView* view = Check()) view->ShowConfirmPanel(type, content, std::move(onUiBtnClick));
}

void CacheCommonUiEntity::ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, OnUiBtnClick onUiBtnClick,
                                             bool isPlayBoxAnimation) {
  if (CommonUiView* view = Check()) view->ShowGetRewardPanel(rewardItems, std::move(onUiBtnClick), isPlayBoxAnimation);
}

void CacheCommonUiEntity::ForbidForClick(float forbidTime, float alpha, bool notShowAnything) {
  if (CommonUiView* view = Check()) view->ForbidForClick(forbidTime, alpha, notShowAnything);
}

void CacheCommonUiEntity::BlackCover() {
  if (CommonUiView* view = Check()) view->ShowWaitingCover();
}

void CacheCommonUiEntity::CloseBlackCover() {
  if (CommonUiView* view = Check()) view->CloseWaitingCover();
}
