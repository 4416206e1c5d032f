#pragma once
// Global events: identifiers, and the listener list of one identifier.
#include <cstdint>
#include <vector>

#include "engine/core/Values.h"
#include "framework/core/ZmBehaviour.h"

// Each id with the values its raisers pass, in order (int32 unless named; `type` is an
// EComponent_Type; a guid is an instance id).
enum class Global_Event : std::int32_t {
  GE_LoadScene_Finished = 0,       // none: the car list is stored (after login)
  GE_InstallComponent = 1,         // {carGuid, type, partGuid}
  GE_UnInstallComponent = 2,       // {carGuid, type, partGuid, holeId} (holeId -1 for a body)
  GE_UpdateComponentRotation = 3,  // {carGuid, type, holeId, partGuid, angle}
  GE_UpdateItemBagData = 4,        // {goodsType, goodsGuid}
  GE_DeleteItemBagData = 5,        // never raised
  GE_SaleItemBagData = 6,          // {std::vector<SaleItem> sold, std::vector<RewardItem> rewards}
  GE_CreateCar = 7,                // {carGuid}
  GE_ChangeBattleCar = 8,          // none: the battle car is stored
  GE_UpdateCarProperty = 9,        // none: a part was installed or removed on the server
  GE_ChangeCarName = 10,           // {carGuid}
  GE_EnterFastMatch = 11,          // {std::shared_ptr<const Msg::SC_ROLE_FAST_MATCH_JOIN_MSG_2400>}
  GE_EnterTournament = 12,         // never raised
  GE_UpdateMoneyData = 13,         // {std::shared_ptr<const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>}
};

/// The listeners of one identifier, in registration order; equal listeners are refused.
class GlobalEventCollection {
 public:
  using Listener = ZmBehaviour::ParamsDelegate;
  /// Appends the listener unless an equal one is registered (that logs the duplicate error 100 times).
  void RegisteredEvent(const Listener& listener);
  /// Calls the listeners registered now with the values; ones added meanwhile wait for the next dispatch.
  void DispatchEvent(const engine::Values& values);
  /// Removes the first equal listener; nothing when there is none.
  void RemoveEvent(const Listener& listener);
  /// Number of listeners.
  int Count() const { return static_cast<int>(_eventList.size()); }
  /// Empties the list.
  void Destory() { _eventList.clear(); }

 private:
  std::vector<Listener> _eventList;
};
