#pragma once
// The loot (chest) screen: the four chest slots and the crowns. It starts the countdown of a
// locked chest, opens an unlocked one for free (dragged into the machine's coin slot) or an
// unlocking one for diamonds, places a crown not in use on a chest and gives up crowns not in
// use when the player leaves. It applies the chest and crown replies to the player state
// itself; its reply handlers run whenever the system exists, also while it is hidden.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Values.h"
#include "engine/math/Math.h"
#include "framework/ui/BaseUISystem.h"
#include "net/MsgFwd.h"
#include "screens/LootUIView.h"

class LobbySystem;
class MyChest;
class MyCrown;

class LootUISystem : public BaseUISystem {
 public:
  /// How the chest screen was reached; its only parameter.
  enum class EnterType { FromLobby = 0, FromQuickMatch = 1 };

  /// Socket positions inside the panel (raised when selected, else lowered).
  static constexpr engine::Vector3 SHOW_CHEST_POS{0, -70, 0};
  static constexpr engine::Vector3 HIDE_CHEST_POS{0, -90, 0};
  /// The three camera moves of an opening (world positions, seconds).
  static constexpr engine::Vector3 OpenChestCameraPos_01{9.53f, 5.45f, -1.67f};
  static constexpr engine::Vector3 OpenChestCameraTarget_01{18.83f, 3.78f, -3.31f};
  static constexpr float OpenChestTime_01 = 2.5f;
  static constexpr engine::Vector3 OpenChestCameraPos_02{8.86f, 4.96f, -1.55f};
  static constexpr engine::Vector3 OpenChestCameraTarget_02{16.95f, 8.79f, -2.98f};
  static constexpr float OpenChestTime_02 = 0.2f;
  static constexpr engine::Vector3 OpenChestCameraPos_03{6.27f, 3.08f, -1.09f};
  static constexpr engine::Vector3 OpenChestCameraTarget_03{19.23f, 6.61f, -3.37f};
  static constexpr float OpenChestTime_03 = 0.8f;
  /// Local rotation of a slot's first claw when closed; the second gets its mirror.
  static constexpr engine::Vector3 closeStatus{0, 0, 36};
  /// Seconds of the click block when a chest action is refused while an opening is in flight.
  static constexpr float kBusyBlock = 1.0f;

  void Init() override;
  /// values[0]: the EnterType.
  void PreProcess(const engine::Values& values) override;
  void ShowUISystem() override;
  void HideUISystem() override;
  void OnDestroy() override;

  // Replies, from the message handlers.
  void OnUnlockChest(const std::shared_ptr<const Msg::SC_RETURN_UNLOCK_MSG_2502>& msg);
  void OnOpenChest(const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& msg);
  void OnAddCrownToChest(const std::shared_ptr<const Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>& msg);
  void OnAdabdonCrownMsg(const std::shared_ptr<const Msg::SC_ABANDON_CROWN_REQ_2508>& msg);

  // Used by the view.
  void OnSelectChest(int index, bool canSameClickHide);
  /// Asks to start the selected chest's countdown. False, with nothing sent, while an opening is
  /// in flight.
  bool UnlockChest();
  /// Asks to open the chest of slot nowOpenIndex (for diamonds when isUseMoney). False, with the
  /// request not sent, while another opening is in flight.
  bool OpenChest(const std::shared_ptr<MyChest>& chest, int nowOpenIndex, bool isUseMoney);
  void OnOpenChestEnd();
  /// Asks to put the crown not in use on the chest. False, with nothing sent, while an opening is
  /// in flight.
  bool AddCrownToChest(int chestPrimaryId);
  /// A chest without a crown and a crown not in use: the crown must be dealt with first.
  bool IsNeedUseCrown() const;
  /// An opening is waiting for its reply.
  bool IsOpening() const { return _nowOpenIndex != -1; }
  void SendAbandonCrownMsg();
  void CloseSystem();

  void InitData();
  void InitCrownStatue();
  void InitSelectChestStatue();
  void GE_EnterFastMatchListener(const engine::Values& args);
  void GE_UpdateMoneyDataListener(const engine::Values& args);

  LootUIView* View() const { return _lootUiView.Get(); }
  engine::GameObject* Panel() const { return panel.Get(); }
  EnterType Enter() const { return _enterType; }
  /// The last opening reply (its rewards are the ones shown), or none.
  const std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504>& LastOpenReply() const { return _lastOpenReply; }

  engine::Handle<engine::GameObject> lootTrans;
  std::shared_ptr<LobbySystem> lobbySystem;
  std::shared_ptr<MyChest> nowSelectedChest;
  int nowSelectedIndex = -1;
  engine::Handle<engine::GameObject> openChestMachineFxGo;
  std::shared_ptr<MyCrown> nowShowCrowm;

 private:
  /// True, with a warning naming the action, while an opening waits for its reply.
  bool RefusedWhileOpening(const char* action) const;

  engine::Handle<engine::GameObject> panel;
  engine::Handle<LootUIView> _lootUiView;
  int _nowOpenIndex = -1;
  int _nowOpenCrownIndex = -1;
  int _abandonCrownId = -1;
  EnterType _enterType = EnterType::FromLobby;
  std::shared_ptr<const Msg::SC_CHEST_REWARD_INFO_MSG_2504> _lastOpenReply;
};
