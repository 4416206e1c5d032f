#pragma once
// The panel of the loot screen and the lobby's chest machine: the four chest slots with their
// models in rising and sinking sockets, the machine's lock, unlocking, unlock and crown
// containers, the drag of an unlocked chest into the coin slot, the drag of a crown onto a
// chest, the per-second countdown of the selected unlocking chest and the opening sequence
// (coin into the slot, camera flight, reward pop-up).
#include <array>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseUIView.h"
#include "net/MsgFwd.h"

class LootUISystem;

class LootUIView : public BaseUIView {
 public:
  static constexpr int kSlots = 4;
  static constexpr float kClickCoolDown = 0.5f;
  static constexpr const char* kCrownFirstConfirm = "你需要先对皇冠进行操作！";
  static constexpr const char* kAbandonConfirm =
      "当前有未使用的皇冠，退出则视为放弃未该皇冠，是否确定放弃皇冠？";
  static constexpr const char* kUseCrownConfirm = "是否确定将当前皇冠贴在选定硬币上？";
  static constexpr const char* kCoverCrownConfirm =
      "当前选定的硬币已经有一个皇冠了，继续贴将会覆盖之前的皇冠!被覆盖的皇冠会消失。";

  LootUIView();
  void ZmInit() override;
  void ZmUpdate() override {}
  /// Keeps the system and finds and binds the machine's objects.
  void InitSystem(BaseSystem* system) override;

  void InitPlayerData();
  void InitData() { InitPlayerData(); }
  void InitNowCrownStatue();
  void InitSelectChestStatue();
  void ChangeChestScreen();
  void HideChestScreen();
  void PlayChestTween(bool isShowing, int index);
  void ConfigOpenChestFx(int chestIndex, int crownIndex);
  void ShowOpenChestAndGetReward(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg);
  void ShowUseCrown(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg);
  void CheckNeedAbandonCrownForExit();
  /// The crown gate: while a crown must be dealt with first, asks for it and gives true.
  bool CheckIsNeedUesCrown();

  void OnChestSelectBtn(const ClickData& data);
  void OnUnlockBtnClick(const ClickData& data);
  void OnUnlockByDiamondClick(const ClickData& data);
  void OnFastForwardBtnClick(const ClickData& data);
  void OnReturnBtnClick(const ClickData& data);
  void OnDragChestStart(int index);
  void OnDragChest(engine::PointerEventData& event);
  void OnDragChestEnd(engine::PointerEventData& event);
  void OnDragCrownStart(engine::PointerEventData& event);
  void OnDragCrown(engine::PointerEventData& event);
  void OnDragCrownEnd(engine::PointerEventData& event);
  void UpdateChestUnlockingTime();

  /// The chest model shown in slot index, or none.
  engine::GameObject* ChestModel(int index) const { return _chestGos[index].Get(); }
  engine::GameObject* DragChest() const { return _dragChestInstantGo.Get(); }
  engine::GameObject* DragCrown() const { return _dragCrownInstantGo.Get(); }
  /// Where a chest must be dropped (the coin slot seen at depth 7), in world space.
  engine::Vector3 ChestDropPoint() const;

  /// Largest distance of a dropped chest from the drop point, and of a dropped crown from a
  /// chest button (world units).
  float _maxUseChestDis = 0.5f;
  float _maxUseCrownDis = 4.0f;

 private:
  /// An opening waits for its reply: the drag copy is its coin, which stays in the machine.
  bool CoinWaitsForReply() const;
  void CraeteDragItem();
  void DropChestBack();
  void DropCrownBack();
  void OpenChestCameraAnimation(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg);
  engine::GameObject* Machine(const std::string& path) const;

  std::weak_ptr<LootUISystem> _lootUiSystem;
  engine::Handle<engine::GameObject> _returnBtnGo;
  std::array<engine::Handle<engine::GameObject>, kSlots> _chestBtnGos;
  std::array<engine::Handle<engine::GameObject>, kSlots> _chestSocketTranss;
  std::array<engine::Handle<engine::GameObject>, kSlots> _chestPosTranss;
  std::array<engine::Handle<engine::GameObject>, kSlots> _chestGos;
  int _nowDragIndex = -1;
  engine::Handle<engine::GameObject> _dragChestInstantGo;
  engine::Handle<engine::GameObject> _lockScreen;
  engine::Handle<engine::GameObject> _unlockingScreen;
  engine::Handle<engine::GameObject> _unlockScreen;
  engine::Handle<engine::GameObject> _useCrownScreen;
  engine::Handle<engine::GameObject> _unlockBtn;
  engine::Handle<engine::GameObject> _unlockByDiamondBtn;
  engine::Handle<engine::GameObject> _skipTimeBtn;
  engine::Handle<engine::Text> _lockedTimeText;
  engine::Handle<engine::Text> _unlockingTimeText;
  engine::Handle<engine::Text> _unlockingCostText;
  engine::Vector3 _touBiKouPos{};
  engine::Handle<engine::Text> _moneyCountText;
  engine::Handle<engine::Text> _diamondCountText;
  engine::Handle<engine::GameObject> _notUseCrownBtn;
  engine::Handle<engine::GameObject> _notUseCrownIconGo;
  engine::Handle<engine::GameObject> _dragCrownInstantGo;
  engine::Handle<engine::RectTransform> _dragCrownInstantRectTrans;
  engine::Handle<engine::RectTransform> _anchorRectTrans;
};
