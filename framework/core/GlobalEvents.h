#pragma once
// Global events: identifiers, and the listener list of one identifier.
#include <cstdint>
#include <vector>

#include "engine/core/Values.h"
#include "framework/core/ZmBehaviour.h"

enum class Global_Event : std::int32_t {
  GE_LoadScene_Finished = 0,
  GE_InstallComponent = 1,
  GE_UnInstallComponent = 2,
  GE_UpdateComponentRotation = 3,
  GE_UpdateItemBagData = 4,
  GE_DeleteItemBagData = 5,
  GE_SaleItemBagData = 6,
  GE_CreateCar = 7,
  GE_ChangeBattleCar = 8,
  GE_UpdateCarProperty = 9,
  GE_ChangeCarName = 10,
  GE_EnterFastMatch = 11,
  GE_EnterTournament = 12,
  GE_UpdateMoneyData = 13,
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
