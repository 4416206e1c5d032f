#pragma once
// The client's one copy of the player's state as the game server last told it:
// the role with money and cars, the owned items, the chest slots, crowns and
// win streaks, the total of quick-match wins, the server-time offset and the
// lobby bookkeeping; the front of the shared pop-ups; and the one place where a
// server error code becomes a tip. Only server messages change the player's
// state: each message's handler calls one entry point below. Most members
// forward to one of the four cache entities, which the store owns as plain
// members (never added, never ticked). Nothing is kept on the device.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/BaseSystem.h"
#include "net/MsgFwd.h"
#include "state/CacheChestEntity.h"
#include "state/CacheCommonUiEntity.h"
#include "state/CacheItemEntity.h"
#include "state/CacheRecords.h"
#include "state/CacheUserEntity.h"

namespace engine {
class Camera;
}

class CacheSystem : public BaseSystem {
 public:
  /// How the lobby is to be entered next.
  enum class EnterLobbyType { GameStart = 0, QuickMatch = 1, QuickMatchWinReward = 2, ChampionMatch = 3 };
  /// The number of chest slots.
  static constexpr int CHEST_COUNT = CacheChestEntity::CHEST_COUNT;

  CacheSystem();

  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

 private:
  // Declared first: the entities are made before the fields below that refer to them.
  std::shared_ptr<CacheItemEntity> _cacheItemEntity;
  std::shared_ptr<CacheUserEntity> _cacheUserEntity;
  std::shared_ptr<CacheChestEntity> _cacheChestEntity;
  std::shared_ptr<CacheCommonUiEntity> _cacheCommonUiEntity;

 public:
  /// Device milliseconds minus server milliseconds at the last heartbeat reply (0 before the first).
  std::int64_t OffsetTime = 0;
  /// Garage slot (VehicleData::index) of the car the lobby shows.
  std::int32_t currentCarIndexSelected = 0;
  EnterLobbyType enterLobbyType = EnterLobbyType::GameStart;
  /// The player's total of quick-match wins as last told.
  std::int32_t QuickMatchTotalWinCount = 0;
  /// The role record held by the user entity: the same object for the store's whole life.
  UserData& User;

  // ---- role and money ----
  void HandleRoleInfoRsp(const Msg::SC_ROLE_INFO_MSG_2100& msg);
  void HandleUpdateMoneyRsp(const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102& msg);

  // ---- cars (CacheUserEntity) ----
  std::shared_ptr<VehicleData> GetCarByIndex(int index) const { return _cacheUserEntity->GetCarByIndex(index); }
  std::shared_ptr<VehicleData> GetCarByGuid(int guid) const { return _cacheUserEntity->GetCarByGuid(guid); }
  std::shared_ptr<VehicleData> GetBattleCar() const { return _cacheUserEntity->GetBattleCar(); }
  void HandleRoleCarListRspMsg(const Msg::SC_ROLE_CAR_LIST_MSG_2200& msg) { _cacheUserEntity->HandleRoleCarListRspMsg(msg); }
  void HandleCreateRoleCarRspMsg(const Msg::SC_CREATE_ROLE_CAR_MSG_2201& msg) {
    _cacheUserEntity->HandleCreateRoleCarRspMsg(msg);
  }
  void HandleUpdateRoleCarRspMsg(const Msg::SC_UPDATE_ROLE_CAR_MSG_2202& msg) {
    _cacheUserEntity->HandleUpdateRoleCarRspMsg(msg);
  }
  void HandleChangeCarNameRspMsg(const Msg::SC_CHANGE_CAR_NAME_MSG_2206& msg) {
    _cacheUserEntity->HandleChangeCarNameRspMsg(msg);
  }
  void HandleChangeBattleCarRspMsg(const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207& msg) {
    _cacheUserEntity->HandleChangeBattleCarRspMsg(msg);
  }
  void HandleInstallComponentRspMsg(const Msg::SC_INSTALL_COMPONENT_MSG_2203& msg) {
    _cacheUserEntity->HandleInstallComponentRspMsg(msg);
  }
  void HandleUnInstallComponentRspMsg(const Msg::SC_UNINSTALL_COMPONENT_MSG_2204& msg) {
    _cacheUserEntity->HandleUnInstallComponentRspMsg(msg);
  }
  void HandleRotateComponentRspMsg(const Msg::SC_UPDATE_ANGLE_MSG_2205& msg) {
    _cacheUserEntity->HandleRotateComponentRspMsg(msg);
  }
  void HandleCheckComponentRspMsg(const Msg::SC_ROLE_GOODS_SEE_MSG_2303& msg) {
    _cacheUserEntity->HandleCheckComponentRspMsg(msg);
  }
  void SendChangeBattleCarMsg(int carGuid, int carIndex) { _cacheUserEntity->SendChangeBattleCarMsg(carGuid, carIndex); }

  // ---- items (CacheItemEntity) ----
  std::optional<std::string> GetItemName(ItemType itemType, std::int32_t subType) const {
    return _cacheItemEntity->GetItemName(itemType, subType);
  }
  std::optional<std::string> GetItemDes(ItemType itemType, std::int32_t subType) const {
    return _cacheItemEntity->GetItemDes(itemType, subType);
  }
  std::string GetItemIcon(ItemType itemType, std::int32_t itemID) const { return _cacheItemEntity->GetItemIcon(itemType, itemID); }
  ItemDataList GetBagList(BagType bagType) const { return _cacheItemEntity->GetBagList(bagType); }
  ItemDataList* GetItemList(ItemType itemType) { return _cacheItemEntity->GetItemList(itemType); }
  ItemData* GetItemData(ItemType itemType, std::int32_t itemGuid) const {
    return _cacheItemEntity->GetItemData(itemType, itemGuid);
  }
  void SortItemListByTime(ItemDataList* list) const { _cacheItemEntity->SortItemListByTime(list); }
  void SortItemList(ItemDataList* list) const { _cacheItemEntity->SortItemList(list); }
  RewardData GetChampionRewardImg(ItemType itemType, std::int32_t id) const {
    return _cacheItemEntity->GetChampionRewardImg(itemType, id);
  }
  void HandleSyncItemRspMsg(const Msg::SC_ROLE_GOODS_LIST_MSG_2300& msg) { _cacheItemEntity->HandleSyncItemRspMsg(msg); }
  void HandleAddOrUpdateItemRspMsg(const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302& msg) {
    _cacheItemEntity->HandleAddOrUpdateItemRspMsg(msg);
  }
  void HandleDeleteItemRspMsg(const Msg::SC_DELETE_ROLE_GOODS_MSG_2301& msg) { _cacheItemEntity->HandleDeleteItemRspMsg(msg); }
  void HandleSaleItemRspMsg(const Msg::SC_SELL_GOODS_MSG_2305& msg) { _cacheItemEntity->HandleSaleItemRspMsg(msg); }
  void SendSaleItemMsg(BagType bagType, ItemType itemType, std::int32_t itemID, std::int32_t count) {
    _cacheItemEntity->SendSaleItemMsg(bagType, itemType, itemID, count);
  }
  void SendSaleItemListMsg(BagType bagType, const ItemDataList& items) { _cacheItemEntity->SendSaleItemListMsg(bagType, items); }
  void SendCheckComponentMsg(ItemType itemType, std::int32_t itemID) { _cacheItemEntity->SendCheckComponentMsg(itemType, itemID); }

  // ---- chests, crowns and win streaks (CacheChestEntity) ----
  /// Rebuilds the four slots: each from the first entry of its position, or empty.
  void HandleChestListMsg(const Msg::SC_ROLE_CHEST_LIST_MSG_2500& msg);
  /// Replaces the crown list, in message order.
  void HandleCrownListMsg(const Msg::SC_ROLE_CROWN_MSG_2501& msg);
  /// An accepted unlock stored at the reply chest's own slot (see CacheChestEntity).
  void HandleUnlockChestRsp(const Msg::SC_RETURN_UNLOCK_MSG_2502& msg) { _cacheChestEntity->HandleUnlockChestRsp(msg); }
  void SetMyChestByPosition(int position, std::shared_ptr<MyChest> chest) {
    _cacheChestEntity->SetMyChestByPosition(position, std::move(chest));
  }
  std::shared_ptr<MyChest> GetMyChestByPosition(int position) const { return _cacheChestEntity->GetMyChestByPosition(position); }
  std::shared_ptr<MyChest> GetMyChestByPrimaryId(int primaryId) const {
    return _cacheChestEntity->GetMyChestByPrimaryId(primaryId);
  }
  void SetMyChestByPrimaryId(int primaryId, std::shared_ptr<MyChest> chest) {
    _cacheChestEntity->SetMyChestByPrimaryId(primaryId, std::move(chest));
  }
  int GetMyChestCount() const { return _cacheChestEntity->GetMyChestCount(); }
  std::shared_ptr<MyCrown> GetMyCrownByPrimaryId(int primaryId) const {
    return _cacheChestEntity->GetMyCrownByPrimaryId(primaryId);
  }
  std::shared_ptr<MyCrown> GetMyCrownWithNotUse() const { return _cacheChestEntity->GetMyCrownWithNotUse(); }
  void SetMyCrown(std::shared_ptr<MyCrown> crown) { _cacheChestEntity->SetMyCrown(std::move(crown)); }
  void RemoveMyCrownByPrimaryId(int primaryId) { _cacheChestEntity->RemoveMyCrownByPrimaryId(primaryId); }
  void ResetAllMyCrown(std::vector<std::shared_ptr<MyCrown>> crowns) { _cacheChestEntity->ResetAllMyCrown(std::move(crowns)); }
  /// The crowns in the order of the last crown list.
  const std::vector<std::shared_ptr<MyCrown>>& MyCrowns() const { return _cacheChestEntity->MyCrowns(); }
  bool HaveChestWithOutCrown() const { return _cacheChestEntity->HaveChestWithOutCrown(); }
  std::int32_t WinChestCount() const { return _cacheChestEntity->winChestCount; }
  void WinChestCount(std::int32_t value) { _cacheChestEntity->winChestCount = value; }
  std::int32_t WinCrownCount() const { return _cacheChestEntity->winCrownCount; }
  void WinCrownCount(std::int32_t value) { _cacheChestEntity->winCrownCount = value; }

  // ---- common pop-ups (CacheCommonUiEntity) ----
  void ShowTips(const std::string& content) { _cacheCommonUiEntity->ShowTips(content); }
  void ShowConfirmPanel(CacheCommonUiEntity::ConfirmType type, const std::string& content,
                        CacheCommonUiEntity::OnUiBtnClick onUiBtnClick) {
    _cacheCommonUiEntity->ShowConfirmPanel(type, content, std::move(onUiBtnClick));
  }
  void ShowGetRewardPanel(const std::vector<RewardItem>& rewardItems, CacheCommonUiEntity::OnUiBtnClick onUiBtnClick,
                          bool isPlayBoxAnimation) {
    _cacheCommonUiEntity->ShowGetRewardPanel(rewardItems, std::move(onUiBtnClick), isPlayBoxAnimation);
  }
  void ForbidForClick(float forbidTime, float alpha, bool notShowAnything) {
    _cacheCommonUiEntity->ForbidForClick(forbidTime, alpha, notShowAnything);
  }
  void BlackCover() { _cacheCommonUiEntity->BlackCover(); }
  void CloseBlackCover() { _cacheCommonUiEntity->CloseBlackCover(); }

  // ---- server errors ----
  /// The error code's text shown as a tip (its parameters are not read); an unknown code is
  /// logged and shows nothing.
  void ShowServerErrorCode(const Msg::SC_ROLE_ERROR_TIPS_MSG_2106& msg);
  void ShowServerErrorCode(const std::string& errorId);

  // ---- cameras ----
  /// The camera tagged "3DCamera" / "UICamera", looked up again once the kept one is gone.
  engine::Camera* Camera3D();
  engine::Camera* CameraUi();
  /// Draws a panel's canvas with the UI camera (a panel without a canvas is left as it is).
  void PutOnUiCamera(engine::GameObject* panel);

 private:
  engine::Handle<engine::Camera> _camera3D;
  engine::Handle<engine::Camera> _cameraUi;
};
