#pragma once
// The behaviour base of every UI object. It binds a button's clicks to a list
// of callbacks with a per-button-name debounce and the button's optional tween
// group, plays named tween groups when the object starts and whenever it is
// enabled, can block all of its own clicks for a while, and binds pointer-down,
// pointer-up and drag listeners through the object's event trigger.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/EventData.h"
#include "framework/core/ZmBehaviour.h"
#include "framework/ui/ClickData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ZmUIBase : public ZmBehaviour {
 public:
  /// A click callback.
  using ClickDelegate = engine::Delegate<void(const ClickData&)>;
  /// A pointer-event callback.
  using PointerDelegate = engine::Delegate<void(engine::PointerEventData&)>;

  /// The tween group played once when the object starts (none: nothing; empty: the unnamed-empty group).
  std::optional<std::string> startTweenGroup;
  /// The tween group played every time the object is enabled.
  std::optional<std::string> onEnableTweenGroup;
  /// When set, enabling the object blocks all its clicks for forbidDuration.
  bool forbidClick = false;
  /// True while all clicks bound through this object are blocked.
  bool isForbidAllBt = false;
  /// Scaled seconds of the block that forbidClick starts.
  float forbidDuration = 0.0f;
  /// Whether the object registers itself in ZmUIManager.
  bool isRegister = true;
  /// The per-button block: button name -> blocked.
  std::unordered_map<std::string, bool> forbidBtDic;

  void RegisterUI() override;
  void UnRegisterUI() override;
  void UIStart() override;
  void UIOnEnable() override;

  /// Blocks every click bound through this object for forbidTime scaled seconds.
  void ForBidAllBtClick(float forbidTime);

  /// Binds a click of the transform's object to del.
  void AddUIClickListener(engine::Transform* tran, ClickDelegate del, float forbidTime, VoidDelegate soundDel = {},
                          VoidDelegate preDel = {});
  /// Binds a click of go (its button, added when missing) to the callbacks: after the blocks,
  /// soundDel, then preDel, then the name is blocked for forbidTime scaled seconds, the button's
  /// tween group plays, and the callbacks run now or after its close delay.
  void AddUIClickListener(engine::GameObject* go, std::vector<ClickDelegate> dels, float forbidTime,
                          VoidDelegate soundDel = {}, VoidDelegate preDel = {});

  // Pointer listeners through the object's event trigger.
  static void AddUIPressDownListener(engine::GameObject* go, PointerDelegate del);
  static void AddUIPressDownListener(engine::Transform* tran, PointerDelegate del);
  static void AddUIPressUpListener(engine::GameObject* go, PointerDelegate del);
  static void AddUIPressUpListener(engine::Transform* tran, PointerDelegate del);
  static void AddUIDragStartListener(engine::GameObject* go, PointerDelegate del);
  static void AddUIDragStartListener(engine::Transform* tran, PointerDelegate del);
  static void AddUIDragListener(engine::GameObject* go, PointerDelegate del);
  static void AddUIDragListener(engine::Transform* tran, PointerDelegate del);
  static void AddUIDragEndListener(engine::GameObject* go, PointerDelegate del);
  static void AddUIDragEndListener(engine::Transform* tran, PointerDelegate del);
  /// Adds del to every entry of that kind of go's event trigger (added when missing), or one
  /// new entry of that kind when there is none.
  static void AddUIListener(engine::EventTriggerType type, engine::GameObject* go, PointerDelegate del);

 private:
  struct Binding;
  static void OnBoundClick(const std::shared_ptr<Binding>& binding);
  static void RunCallbacks(const std::vector<ClickDelegate>& dels, const ClickData& data);
  void ReleaseAllBt();
  void ReleaseBtName(const std::any& name);
  void RunClosedClick(const std::any& click);
};
