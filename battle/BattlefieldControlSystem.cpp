/*
 * Drives the script of one battlefield from its table rows. PreProcess takes in the battlefield
 * id, the cars and perhaps a fight, Init fills the dispatch table and starts the opening event,
 * and Update then polls the live events. Step2NextGroup turns a group id into handler calls, and a
 * handler may add further events to the same list, which is how the script moves on. PreProcess
 * has to come before Init, because the id selects the opening event. The fight may be absent until
 * the battle scene has loaded, so code here tests for it first.
 */
#include "battle/BattlefieldControlSystem.h"

#include "battle/BattlefieldEvent.h"
#include "engine/log/Log.h"
#include "framework/ui/BaseUIView.h"

void BattlefieldControlSystem::PreProcess(const engine::Values& values) {
  // Each value is taken only if ValueAt yields a pointer; otherwise the member keeps what it had.
  if (const int* id = engine::ValueAt<int>(values, 0)) _battlefieldId = *id;
  if (const auto* car = engine::ValueAt<std::shared_ptr<VehicleData>>(values, 1)) _myCar = *car;
  if (const auto* car = engine::ValueAt<std::shared_ptr<VehicleData>>(values, 2)) _enemyCar = *car;
  if (values.size() >= 4)
    if (const auto* battle = engine::ValueAt<std::shared_ptr<BattleSystem>>(values, 3)) battleSystem = *battle;
}

void BattlefieldControlSystem::Init() {
  using Self = BattlefieldControlSystem;
  // The table is held by the runner itself, so its entries must not keep it alive.
  auto put = [this](BehaviorType kind, void (Self::*handler)(const Copy_Behavior&)) {
    // Assigning by key means a repeated Init replaces the entries instead of adding to them.
    _behaviorDic[kind] = BehaviorDelegate(this, handler).Weakened();
  };
  put(BehaviorType::UiControl, &Self::HandleUiControl);
  put(BehaviorType::LoadScene, &Self::HandleLoadScene);
  put(BehaviorType::PlayMusic, &Self::HandlePlayMusic);
  put(BehaviorType::PlaySound, &Self::HandlePlaySound);
  put(BehaviorType::PlayCg, &Self::HandlePlayCg);
  put(BehaviorType::StartBattle, &Self::HandleStartBattle);
  put(BehaviorType::CameraControl, &Self::HandleCameraControl);
  put(BehaviorType::PlayCameraAnimation, &Self::HandlePlayCameraAnimation);
  put(BehaviorType::PauseCameraAnimation, &Self::HandlePauseCameraAnimation);
  put(BehaviorType::BreakCameraAnimation, &Self::HandleBreakCameraAnimation);
  put(BehaviorType::ProgressControl, &Self::HandleProgressControl);
  put(BehaviorType::ComponentControl, &Self::HandleComponentControl);
  put(BehaviorType::AddEvent, &Self::HandleAddEvent);
  put(BehaviorType::EnterTemporaryBattlefield, &Self::HandleEnterTemporaryBattlefield);
  put(BehaviorType::WinStatus, &Self::HandleWinStatus);
  put(BehaviorType::AddDieList, &Self::HandleAddDieList);
  put(BehaviorType::LoadPlayers, &Self::HandleLoadPlayers);
  put(BehaviorType::NarrowDown, &Self::HandleNarrowDown);
  put(BehaviorType::SlingShot, &Self::HandleSlingShot);
  put(BehaviorType::StopWatchCountdown, &Self::HandleStopWatchCountdown);
  put(BehaviorType::StopWatchInit, &Self::HandleStopWatchInit);
  put(BehaviorType::ChampionResult, &Self::HandleChampionResult);
  put(BehaviorType::ChampionShowInfo, &Self::HandleChampionShowInfo);

  // The stopwatch list and slingshot flags are reset before the opening event starts, so anything
  // its rows set is not wiped afterwards.
  UIItems.clear();
  isSlingShotFinish = false;
  isSlingShotDone = false;

  const auto rows = Copy_EventManager::Instance().getCopy_EventList(_battlefieldId,
                                                                     Copy_EventManager::Copy_EventType::fubenID);
  for (const Copy_Event* row : rows) {
    // Only the first row marked as a first event is started; the break leaves any later marked
    // ones unused. If none is marked, the list stays empty and nothing runs.
    if (row->whetherFirstEvent != BattlefieldEvent::IS_FIRST_EVENT) continue;
    auto event = std::make_shared<BattlefieldEvent>(row->id, this);
    AddEvent(event);
    event->Excute();
    break;
  }
}

void BattlefieldControlSystem::Update() {
  // Read the size anew each time: firing may add events and remove the one that fired.
  for (std::size_t i = 0; i < _eventList.size(); ++i) {
    // The copied pointer keeps the event alive through UpdateEvent, even when it removes itself
    // from the list and the list held the last other share.
    const std::shared_ptr<BattlefieldEvent> event = _eventList[i];
    event->UpdateEvent();
  }
  if (battleSystem &&
      (battleSystem->status == BattleSystem::Status::None || battleSystem->status == BattleSystem::Status::End)) {
    // Runs on every Update while the status is None or End, so OnEnd must bear repeated calls.
    // Handles whose stopwatch is gone give null and are passed over.
    for (const auto& item : UIItems)
      if (BaseUIItem* stopwatch = item.Get()) stopwatch->OnEnd();
  }
}

void BattlefieldControlSystem::Step2NextGroup(int groupId) {
  const auto rows = Copy_BehaviorManager::Instance().getCopy_BehaviorList(
      groupId, Copy_BehaviorManager::Copy_BehaviorType::behaviorGroupID);
  for (const Copy_Behavior* row : rows) {
    // A group id may be shared between battlefields, so rows of the others are left out here.
    if (row->fubenID != _battlefieldId) continue;
    auto it = _behaviorDic.find(static_cast<BehaviorType>(row->behaviorLogicID));
    // A logic id without an entry in the table, such as 0, is skipped without a log line. Rows are
    // run one after another, so a later row can rely on what an earlier one did at once, but not
    // on a scene load it merely started.
    if (it != _behaviorDic.end()) it->second(*row);
  }
}

void BattlefieldControlSystem::AddEvent(const std::shared_ptr<BattlefieldEvent>& event) { _eventList.push_back(event); }

void BattlefieldControlSystem::RemoveEvent(const BattlefieldEvent* event) {
  for (auto it = _eventList.begin(); it != _eventList.end(); ++it) {
    if (it->get() == event) {
      _eventList.erase(it);
      // Erasing invalidates the iterator, so the loop must end here. An event that is not in the
      // list is simply ignored.
      return;
    }
  }
}

void BattlefieldControlSystem::RemoveEventById(int id) {
  for (auto it = _eventList.begin(); it != _eventList.end(); ++it) {
    // Several live events may share an id; the later ones stay in the list.
    if ((*it)->_eventId == id) {
      _eventList.erase(it);
      return;
    }
  }
}

std::string BattlefieldControlSystem::ArgSuffix(int n) { return " [BehaviorArg" + std::to_string(n) + "] ERROR！"; }

const ZmText& BattlefieldControlSystem::ArgCell(const Copy_Behavior& row, int n) {
  const ZmText* args[] = {&row.behaviorArg0,  &row.behaviorArg1,  &row.behaviorArg2,  &row.behaviorArg3,
                          &row.behaviorArg4,  &row.behaviorArg5,  &row.behaviorArg6,  &row.behaviorArg7,
                          &row.behaviorArg8,  &row.behaviorArg9,  &row.behaviorArg10, &row.behaviorArg11,
                          &row.behaviorArg12, &row.behaviorArg13, &row.behaviorArg14, &row.behaviorArg15,
                          &row.behaviorArg16, &row.behaviorArg17, &row.behaviorArg18};
  // The index is not checked, so n has to be within 0 to 18. The reference points into the row
  // itself, not the local array, and lasts as long as the row.
  return *args[n];
}

std::string BattlefieldControlSystem::BehaviorErrorText(const Copy_Behavior& row, const std::string& suffix,
                                                        bool shortPrefix) {
  // For group 12, logic id 8 and ArgSuffix(0), the text ends in "behaviorGroup12 behaviorId8
  // [BehaviorArg0] ERROR！"; the short form drops only the leading words. A suffix must bring its
  // own leading space.
  return std::string(shortPrefix ? "" : "行为配置错误！") + "behaviorGroup" + std::to_string(row.behaviorGroupID) +
         " behaviorId" + std::to_string(row.behaviorLogicID) + suffix;
}
