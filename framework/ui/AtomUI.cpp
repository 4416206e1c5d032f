/*
 * Connects game screens to the GameManager: registry entries go to it, and clicks are bound
 * through one chain. The short overloads add the default click sound, the Transform ones reduce to
 * the object, and all end in the GameObject form with a sound id. That form hands ZmUIBase a list
 * of two callbacks, the caller's and ReportClick, so the guide hears of a click after the caller
 * has handled it.
 */
#include "framework/ui/AtomUI.h"

#include "engine/core/World.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"

namespace {
// The manager as it is, without creating it (for destroy hooks at shut-down).
GameManager* ExistingManager() {
  return engine::World::FindObjectsOfType<GameManager>(true).empty() ? nullptr : Atom::GMR();
}
}  // namespace

void AtomUI::RegisterUI() {
  if (GameManager* gm = GMR()) gm->RegisterUI(this);
}

void AtomUI::UnRegisterUI() {
  if (GameManager* gm = ExistingManager()) gm->UnRegisterUI(this);
}

void AtomUI::ReportClick(const ClickData& data) {
  GameManager::SetWaitingToTap(-1.0f);
  if (GameManager* gm = GMR())
    if (auto guide = gm->BeginnerGuideSystem()) guide->CheckGuideUICallback(data.go.Get());
}

void AtomUI::AddUIClickListener(engine::GameObject* go, ClickDelegate del, int type, float forbidTime,
                                VoidDelegate perDel) {
  // List order is run order. With the two swapped, the guide would be told of the click before del
  // had changed anything.
  std::vector<ClickDelegate> list{std::move(del), ClickDelegate(this, &AtomUI::ReportClick)};
  VoidDelegate sound = VoidDelegate::FromFunction([type] {
    if (GameManager* gm = Atom::GMR()) gm->PlaySound(type);
  });
  // The class name is needed: the overloads declared in AtomUI hide those of the base, and none of
  // them takes a list.
  ZmUIBase::AddUIClickListener(go, std::move(list), forbidTime, std::move(sound), std::move(perDel));
}

void AtomUI::AddUIClickListener(engine::Transform* tran, ClickDelegate del, int type, float forbidTime,
                                VoidDelegate perDel) {
  if (tran) AddUIClickListener(tran->gameObject(), std::move(del), type, forbidTime, std::move(perDel));
}

void AtomUI::AddUIClickListener(engine::Transform* tran, ClickDelegate del, float forbidTime, VoidDelegate perDel) {
  AddUIClickListener(tran, std::move(del), kDefaultClickSound, forbidTime, std::move(perDel));
}

void AtomUI::AddUIClickListener(engine::GameObject* go, ClickDelegate del, float forbidTime, VoidDelegate perDel) {
  GameManager::SetWaitingToTap(-1.0f);
  AddUIClickListener(go, std::move(del), kDefaultClickSound, forbidTime, std::move(perDel));
}

