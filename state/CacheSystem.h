#pragma once
// The client's copy of the player's state as the server last told it, the
// server-time offset, and the front for the shared pop-ups.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <array>
#include <map>
#include <utility>

#include "framework/core/BaseSystem.h"
#include "net/Messages.h"
#include "state/CacheCommonUiEntity.h"
#include "state/CacheRecords.h"

class CacheSystem : public BaseSystem {
 public:
  CacheSystem();

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// How the next lobby is entered.
  enum class EnterLobbyType { GameStart = 0, QuickMatch = 1, QuickMatchWinReward = 2, ChampionMatch = 3 };

  /// Device milliseconds minus server milliseconds at the last heartbeat reply (0 before the first).
  std::int64_t OffsetTime = 0;
  /// The role record.
  UserData User;
  /// The player's total quick-match wins.
  std::int32_t QuickMatchTotalWinCount = 0;
  /// The last chest and crown win streaks.
  std::int32_t WinChestCount = 0;
  std::int32_t WinCrownCount = 0;
  EnterLobbyType enterLobbyType = EnterLobbyType::GameStart;
  /// Garage slot (VehicleData::index) of the car the lobby shows.
  std::int32_t currentCarIndexSelected = 0;

  // ---- what the server messages change (CacheSystemHandlers.cpp) ----
  void HandleRoleInfoRsp(const Msg::SC_ROLE_INFO_MSG_2100& msg);
  void HandleUpdateMoneyRsp(const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102& msg);
  void HandleRoleCarListRspMsg(const Msg::SC_ROLE_CAR_LIST_MSG_2200& msg);
  /// Adds the car, then raises GE_CreateCar and GE_InstallComponent for its body.
  void HandleCreateRoleCarRspMsg(const Msg::SC_CREATE_ROLE_CAR_MSG_2201& msg);
  void HandleUpdateRoleCarRspMsg(const Msg::SC_UPDATE_ROLE_CAR_MSG_2202& msg);
  void HandleInstallComponentRspMsg(const Msg::SC_INSTALL_COMPONENT_MSG_2203& msg);
  void HandleUnInstallComponentRspMsg(const Msg::SC_UNINSTALL_COMPONENT_MSG_2204& msg);
  void HandleRotateComponentRspMsg(const Msg::SC_UPDATE_ANGLE_MSG_2205& msg);
  void HandleChangeCarNameRspMsg(const Msg::SC_CHANGE_CAR_NAME_MSG_2206& msg);
  void HandleChangeBattleCarRspMsg(const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207& msg);
  void HandleSyncItemRspMsg(const Msg::SC_ROLE_GOODS_LIST_MSG_2300& msg);
  void HandleDeleteItemRspMsg(const Msg::SC_DELETE_ROLE_GOODS_MSG_2301& msg);
  void HandleAddOrUpdateItemRspMsg(const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302& msg);
  void HandleCheckComponentRspMsg(const Msg::SC_ROLE_GOODS_SEE_MSG_2303& msg);
  void HandleSaleItemRspMsg(const Msg::SC_SELL_GOODS_MSG_2305& msg);
  void HandleChestListMsg(const Msg::SC_ROLE_CHEST_LIST_MSG_2500& msg);
  void HandleCrownListMsg(const Msg::SC_ROLE_CROWN_MSG_2501& msg);
  /// Shows the error text of the code as a tip; an unknown code is logged and shows nothing.
  void ShowServerErrorCode(const std::string& code);
  void ShowServerErrorCode(const Msg::SC_ROLE_ERROR_TIPS_MSG_2106& msg) { ShowServerErrorCode(msg.messgecode()); }

  /// The held cars by instance id, as the server last sent them.
  const std::map<std::int32_t, Msg::ROLE_CAR_INFO>& Cars() const { return cars; }
  const Msg::ROLE_CAR_INFO* GetCar(std::int32_t carInstanceId) const;
  /// The held goods by (goods type, instance id).
  const std::map<std::pair<ItemType, std::int32_t>, ItemData>& Items() const { return items; }
  /// The owned item of that type and guid, or none.
  const ItemData* GetItemData(ItemType type, std::int32_t guid) const;
  /// The chest of slot 1 to 4, or none.
  const std::optional<MyChest>& GetMyChestByPosition(int position) const;
  const std::vector<MyCrown>& Crowns() const { return crowns; }

  // The pop-up front (see CacheCommonUiEntity).
  void ShowTips(const std::string& content) { cacheCommonUiEntity->ShowTips(content); }
  void ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                        CacheCommonUiEntity::OnUiBtnClick onUiBtnClick) {
    cacheCommonUiEntity->ShowConfirmPanel(type, content, std::move(onUiBtnClick));
  }
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick,
                          bool isPlayBoxAnimation) {
    cacheCommonUiEntity->ShowGetRewardPanel(rewardItems, std::move(onUiBtnClick), isPlayBoxAnimation);
  }
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything) {
    cacheCommonUiEntity->ForbidForClick(forbidTime, alpha, notShowAnything);
  }
  void BlackCover() { cacheCommonUiEntity->BlackCover(); }
  void CloseBlackCover() { cacheCommonUiEntity->CloseBlackCover(); }
  CacheCommonUiEntity& CommonUi() { return *cacheCommonUiEntity; }

 private:
  void AddOrUpdateCar(const Msg::ROLE_CAR_INFO& car);
  void ApplyGoods(const Msg::ROLE_GOODS_INFO& goods);

  // A plain member, never added to a system: nothing ticks it.
  std::shared_ptr<CacheCommonUiEntity> cacheCommonUiEntity;
  std::map<std::int32_t, Msg::ROLE_CAR_INFO> cars;
  std::map<std::pair<ItemType, std::int32_t>, ItemData> items;
  std::array<std::optional<MyChest>, 4> chests;
  std::vector<MyCrown> crowns;
};
