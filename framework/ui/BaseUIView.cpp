/*
 * Passes a panel's pop-up requests on to CacheSystem and keeps the sub-view lists of scene views.
 * The pop-up methods share WithCache, so without a cache system a request is dropped silently and
 * its button callback is never handed on.
 */
#include "framework/ui/BaseUIView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "state/CacheSystem.h"

namespace {
// fn runs before WithCache returns, which is why the callers' lambdas may capture their parameters
// by reference and move the callback out of them.
template <class F>
void WithCache(F&& fn) {
  if (auto cache = Atom::CacheSystem()) fn(*cache);
}
}  // namespace

void BaseUIView::ShowTips(const std::string& content) {
  WithCache([&](::CacheSystem& c) { c.ShowTips(content); });
}

void BaseUIView::ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                                  CacheCommonUiEntity::OnUiBtnClick onUiBtnClick) {
  WithCache([&](::CacheSystem& c) { c.ShowConfirmPanel(type, content, std::move(onUiBtnClick)); });
}

void BaseUIView::ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems,
                                    CacheCommonUiEntity::OnUiBtnClick onUiBtnClick, bool isPlayBoxAnimation) {
  WithCache([&](::CacheSystem& c) { c.ShowGetRewardPanel(rewardItems, std::move(onUiBtnClick), isPlayBoxAnimation); });
}

void BaseUIView::ForbidForClick(float forbidTime, float alpha, bool notShowAnything) {
  WithCache([&](::CacheSystem& c) { c.ForbidForClick(forbidTime, alpha, notShowAnything); });
}

void BaseUIView::BlackWaiting() {
  WithCache([](::CacheSystem& c) { c.BlackCover(); });
}

void BaseUIView::CloseBlackWaiting() {
  WithCache([](::CacheSystem& c) { c.CloseBlackCover(); });
}

void BaseView::AddSubView(BaseView* view) {
  if (!view) return;
  for (const auto& v : views)
    if (v.Get() == view) return;
  views.emplace_back(view);
  // Copies the system as it stands now. A sub-view added before this view got its own system, in
  // BaseSystem::AddView, keeps an empty pointer.
  view->system = system;
}

void BaseView::RemoveSubView(BaseView* view) {
  // The null test matters because a handle whose view is gone also gives null; without it, a null
  // argument would match such an entry and erase it.
  auto it = std::find_if(views.begin(), views.end(), [view](const auto& v) { return view && v.Get() == view; });
  if (it == views.end()) {
    engine::Log::Error("This view has been removed before!");
    return;
  }
  views.erase(it);
}
