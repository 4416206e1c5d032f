/*
 * Drives the beginner guide as a chain of events and behaviour groups taken from tables.
 * AddBeginnerEvent either keeps an event in the waiting list or hands it to the event manager for
 * polling. The Check callbacks report clicks, views, network messages and model taps to FireFirst,
 * which runs the group of the first matching event and then drops that event. A group's behaviours
 * can add further events, which continues the chain. Init must come first, since it fills the
 * dispatch tables and creates the event manager. The waiting list, its counter and the tap layer
 * mask have to change together.
 */
#include "guide/BeginnerGuideSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "guide/BeginnerGuideEventManager.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace {

constexpr const char* kCanvasPath = "TempBeginnerGuideRes/BeginnerGuideCanvas";
constexpr const char* kRenderCameraPath = "TempBeginnerGuideRes/RenderCamera";

// Null when the table has no such event.
const GUIEvent* EventRow(int eventID) {
  return GUIEventManager::Instance().getGUIEvent(eventID, GUIEventManager::GUIEventType::eventID);
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The root's own name is not tested.
engine::GameObject* FindDescendant(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->transform().Children()) {
    if (child->gameObject()->Name() == name) return child->gameObject();
    if (engine::GameObject* found = FindDescendant(child->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

BeginnerGuideSystem::BeginnerGuideSystem() = default;
// Defined in this source, where BeginnerGuideEventManager is a complete type, as destroying the
// owned manager requires.
BeginnerGuideSystem::~BeginnerGuideSystem() = default;

void BeginnerGuideSystem::Init() {
  BeginnerGuideSwitch = true;
  ThisThreeDModelCallbackLayerMask = 0;
  HasUITriggeredTypeEvent = 0;
  engine::Log::Info("Beginner Guide System Init");
  // The tables must be filled before any event is added or any group runs, because a kind that is
  // not found in them is skipped silently.
  InitGuideDic();
  BeginnerGuideObjs.clear();
  LoadBeginnerCanvas();
  activeUITriggeredBeginnerEvent.clear();
  // A new manager starts with empty lists, so polled entries from an earlier Init do not carry
  // over.
  BeginnerGuideEvManager = std::make_unique<BeginnerGuideEventManager>(this);
  // The camera's render target is kept for later use; RTSucker is left as it was if the prefab or
  // its camera cannot be had.
  if (engine::GameObject* renderCamera = DynamicLoadObject(kRenderCameraPath))
    if (auto* camera = renderCamera->GetComponent<engine::Camera>()) RTSucker = camera->targetTexture;
}

void BeginnerGuideSystem::InitGuideDic() {
  // Holds addresses, not values, so a transform assigned later is seen through the table.
  TransformDic = {{TransformType::LobbyLoot, &LobbyLoot},
                  {TransformType::LobbyCar, &LobbyCar},
                  {TransformType::QuickMatchEnemyCar, &QuickMatchEnemyCar},
                  {TransformType::QuickMatchMyCar, &QuickMatchMyCar}};
  // Maps behaviorLogicID to the member function that Step2NextGroup calls with the row.
  _behaviorDic = {{BehaviorType::LoadOutline, &BeginnerGuideSystem::LoadOutlineFunc},
                  {BehaviorType::UnloadOutline, &BeginnerGuideSystem::UnloadOutlineFunc},
                  {BehaviorType::LoadObj, &BeginnerGuideSystem::LoadObjFunc},
                  {BehaviorType::AddEvent, &BeginnerGuideSystem::AddEventFunc},
                  {BehaviorType::UnloadObj, &BeginnerGuideSystem::UnloadObjFunc},
                  {BehaviorType::RemoveEvent, &BeginnerGuideSystem::RemoveEventFunc},
                  {BehaviorType::BeginnerGuideFinished, &BeginnerGuideSystem::BeginnerGuideFinishedFunc},
                  {BehaviorType::CameraTransition, &BeginnerGuideSystem::CameraTransitionFunc},
                  {BehaviorType::ChestGiveaway, &BeginnerGuideSystem::ChestGiveawayFunc}};
  _ObjDic = {{GUIObjType::Mask, &BeginnerGuideSystem::MaskFunc},
             {GUIObjType::ClickIndicator, &BeginnerGuideSystem::ClickIndicatorFunc},
             {GUIObjType::SlideIndicator, &BeginnerGuideSystem::SlideIndicatorFunc},
             {GUIObjType::Guide, &BeginnerGuideSystem::GuideFunc},
             {GUIObjType::VoiceAudio, &BeginnerGuideSystem::VoiceAudioFunc}};
  // True means the event waits in activeUITriggeredBeginnerEvent for a callback; false means the
  // event manager polls it. A new kind needs an entry here, and a polled one also needs a factory
  // in the manager.
  activeEvDic = {{GUIEventType::UITriggered, true},
                 {GUIEventType::UIViewLoaded, true},
                 {GUIEventType::MSGReceived, true},
                 {GUIEventType::ClickOn3DModel, true},
                 {GUIEventType::QuickMatchVictoryCountFunc, false},
                 {GUIEventType::CGStartPlaying, false},
                 {GUIEventType::CGDonePlaying, false},
                 {GUIEventType::TriggerFired, false},
                 {GUIEventType::UIViewUnloaded, true},
                 {GUIEventType::CounterReachTarget, false},
                 {GUIEventType::ChestCountFunc, false}};
}

void BeginnerGuideSystem::Update() {
  // The manager exists only after Init.
  if (BeginnerGuideEvManager) BeginnerGuideEvManager->UpdateEvent();
}

// Also called again by the guide object functions when CanvasMissing reports that the canvas has
// gone, so it sets every handle into the canvas anew.
void BeginnerGuideSystem::LoadBeginnerCanvas() {
  engine::GameObject* canvasObject = DynamicLoadObject(kCanvasPath, nullptr, std::nullopt, true);
  top = canvasObject;
  if (!canvasObject) return;
  // The player state is asked only once it exists: the canvas made at start-up, before it, lives
  // only in the sign-in scene, which never shows guide objects.
  if (auto cache = Open<::CacheSystem>()) cache->PutOnUiCamera(canvasObject);
  GuideParent = FindDescendant(canvasObject, "GuideUIParent");
  MaskParent = FindDescendant(canvasObject, "MaskParent");
  // Cleared first, so that a canvas without this holder does not leave a reference into the
  // previous one.
  Obj3DTo2D = nullptr;
  engine::GameObject* holder = FindDescendant(canvasObject, "Obj3DTo2D");
  if (holder && !holder->transform().Children().empty()) {
    engine::GameObject* first = holder->transform().Children().front()->gameObject();
    Obj3DTo2D = first->GetComponent<engine::RawImage>();
    const auto* scaler = canvasObject->GetComponent<engine::CanvasScaler>();
    if (Obj3DTo2D && scaler) {
      // The image is sized to the scaler's reference resolution, so it covers the canvas's design
      // area.
      engine::RectTransform& rect = Obj3DTo2D->rectTransform();
      rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, scaler->referenceResolution.x);
      rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, scaler->referenceResolution.y);
    }
  }
}

std::shared_ptr<BaseSystem> BeginnerGuideSystem::OpenSystem(const std::string& typeName) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  // The name comes from a table cell, so it is checked against the registered systems before
  // GetSystem is asked.
  for (const std::string& name : gm->SystemNames())
    if (name == typeName) return gm->GetSystem(name);
  return nullptr;
}

// GuideParent stands for the whole canvas: an empty handle or a destroyed object both mean it must
// be loaded again.
bool BeginnerGuideSystem::CanvasMissing() const { return !GuideParent.Get() || GuideParent.Get()->IsDestroyed(); }

// ---- events -------------------------------------------------------------------------------

void BeginnerGuideSystem::InitEvent(int eventID) {
  // The guide starts only if this ID equals newbieFirstEvent of the Component_Start row with id 1.
  // Another ID, or no such row, switches the guide off, after which FireFirst matches nothing and
  // AddGuideObjs records nothing.
  initEventID = eventID;
  engine::Log::Info("BeginnerGuideSystem InitEvent:" + std::to_string(eventID));
  const Component_Start* start =
      Component_StartManager::Instance().getComponent_Start(1, Component_StartManager::Component_StartType::id);
  if (start && eventID == start->newbieFirstEvent) {
    AddBeginnerEvent(eventID);
  } else {
    BeginnerGuideSwitch = false;
  }
}

void BeginnerGuideSystem::AddBeginnerEvent(int eventID) {
  engine::Log::Info("eventID:" + std::to_string(eventID));
  const GUIEvent* row = EventRow(eventID);
  // Emptied before the row is tested, so an unknown event does not leave the previous one in
  // place.
  TempGUIEvent.reset();
  if (!row) return;
  TempGUIEvent = *row;
  engine::Log::Info("TempGUIEvent.eventLogicID:" + std::to_string(row->eventLogicID));
  auto kind = activeEvDic.find(static_cast<GUIEventType>(row->eventLogicID));
  if (kind == activeEvDic.end()) return;
  if (!kind->second) {
    // Polled events are not entered in the waiting list and do not count in
    // HasUITriggeredTypeEvent.
    BeginnerGuideEvManager->AddEventTrigger(eventID);
    return;
  }
  // An event waits at most once; adding it again changes neither the list nor the counter.
  for (const auto& [id, waiting] : activeUITriggeredBeginnerEvent)
    if (id == eventID) return;
  activeUITriggeredBeginnerEvent.emplace_back(eventID, *row);
  if (kind->first == GUIEventType::ClickOn3DModel) {
    // Called only to log a bad layer; the mask itself is rebuilt from the list on the next line.
    TapLayerOf(*row, true);
    RecomputeLayerMask();
  }
  engine::Log::Info("HasUITriggeredTypeEvent Add:" + std::to_string(HasUITriggeredTypeEvent));
  // Keeps the counter equal to the length of the waiting list. The callbacks use zero as their
  // early exit.
  ++HasUITriggeredTypeEvent;
}

void BeginnerGuideSystem::RemoveBeginnerEvent(int eventID) {
  auto it = std::find_if(activeUITriggeredBeginnerEvent.begin(), activeUITriggeredBeginnerEvent.end(),
                         [eventID](const auto& entry) { return entry.first == eventID; });
  // Removing an event that is not waiting does nothing. Fire relies on this, since the group it
  // has just run may already have removed the event, and a second decrement would put the counter
  // wrong.
  if (it == activeUITriggeredBeginnerEvent.end()) return;
  engine::Log::Info("HasUITriggeredTypeEvent Remove:" + std::to_string(HasUITriggeredTypeEvent));
  --HasUITriggeredTypeEvent;
  activeUITriggeredBeginnerEvent.erase(it);
  // After the erase, so that the removed event's layer is no longer counted.
  RecomputeLayerMask();
}

void BeginnerGuideSystem::RemoveBeginnerEvent(const GUIEvent& row) { RemoveBeginnerEvent(row.eventID); }

std::vector<int> BeginnerGuideSystem::WatchedEventIds() const {
  std::vector<int> ids;
  for (const auto& entry : activeUITriggeredBeginnerEvent) ids.push_back(entry.first);
  return ids;
}

// Yields a layer from 0 to 31, the bits of the 32-bit mask; shifting by 32 or more would be
// undefined. "8" gives 8, while "32" or text gives nothing.
std::optional<int> BeginnerGuideSystem::TapLayerOf(const GUIEvent& row, bool logBad) {
  int layer = -1;
  if (ZmParseInt(row.eventArgv1, layer) && layer >= 0 && layer < 32) return layer;
  // Such an event still waits, but no tap reaches it.
  if (logBad) engine::Log::Error("GUIEvent配置错误！eventID:" + std::to_string(row.eventID) + " [eventArgv1] ERROR！");
  return std::nullopt;
}

void BeginnerGuideSystem::RecomputeLayerMask() {
  // From the events still waiting: a dropped tap event no longer narrows the lobby's taps.
  std::uint32_t mask = 0;
  // Waiting taps on layers 8 and 9 give 256 + 512 = 768. With no usable tap event the mask is 0.
  for (const auto& [id, row] : activeUITriggeredBeginnerEvent)
    if (row.eventLogicID == static_cast<int>(GUIEventType::ClickOn3DModel))
      if (auto layer = TapLayerOf(row, false)) mask |= 1u << *layer;
  ThisThreeDModelCallbackLayerMask = static_cast<int>(mask);
}

// Runs the group's behaviours one after another in the order the table returns them. An unknown
// group ID gives no rows and so has no effect beyond the log line.
void BeginnerGuideSystem::Step2NextGroup(int groupId) {
  engine::Log::Info("行为组ID:" + std::to_string(groupId));
  // Copies of the rows: a group may load tables or finish the guide while it runs.
  std::vector<GUIBehavior> rows;
  for (const GUIBehavior* row :
       GUIBehaviorManager::Instance().getGUIBehaviorList(groupId, GUIBehaviorManager::GUIBehaviorType::behaviorGroupID))
    rows.push_back(*row);
  for (const GUIBehavior& row : rows) {
    if (row.behaviorLogicID == -1) engine::Log::Info("PageTurn~~~~~");
    auto handler = _behaviorDic.find(static_cast<BehaviorType>(row.behaviorLogicID));
    // Rows whose behaviorLogicID has no handler are passed over, and the rest of the group still
    // runs.
    if (handler != _behaviorDic.end()) (this->*handler->second)(row);
  }
}

void BeginnerGuideSystem::Fire(const GUIEvent& row) {
  const GUIEvent fired = row;  // the entry goes when the group has run
  // The group runs while the event is still listed, so behaviours that add events append behind
  // it; the entry is then found again by ID, not by position.
  Step2NextGroup(fired.pointToBehaviorGroupID);
  RemoveBeginnerEvent(fired);
}

// Fires at most one event per call, the earliest added that matches, and tells whether one fired.
bool BeginnerGuideSystem::FireFirst(GUIEventType kind, const std::function<bool(const GUIEvent&)>& matches) {
  if (!BeginnerGuideSwitch || HasUITriggeredTypeEvent == 0) return false;
  for (const auto& [id, row] : activeUITriggeredBeginnerEvent) {
    if (row.eventLogicID != static_cast<int>(kind) || !matches(row)) continue;
    Fire(row);
    // The loop must end here: Fire changes the list, which invalidates the iteration and the row
    // reference.
    return true;
  }
  return false;
}

// Builds the path from the root down, such as "Canvas/Panel/Button". The walk goes upwards, so the
// names are collected first and joined in reverse. A null object gives an empty path.
std::string BeginnerGuideSystem::PathOf(engine::GameObject* go) {
  std::vector<const std::string*> names;
  for (engine::GameObject* g = go; g; g = g->Parent()) names.push_back(&g->Name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += **it;
  }
  return path;
}

void BeginnerGuideSystem::CheckGuideUICallback(engine::GameObject* go) {
  if (!go || !BeginnerGuideSwitch || HasUITriggeredTypeEvent == 0) return;
  PathToGameObj = PathOf(go);
  const std::string name = go->Name();
  // Lets a row written for the guide's copy, "GuideUIParent/Button(Clone)", match a click on an
  // object named "Button".
  const std::string cloneForm = "GuideUIParent/" + name + "(Clone)";
  // First pass: rows with "-1" in eventArgv2 name one control by its full path or by the clone
  // form.
  FireFirst(GUIEventType::UITriggered, [&](const GUIEvent& row) {
    return row.eventArgv2 == "-1" && (row.eventArgv1 == PathToGameObj || row.eventArgv1 == cloneForm);
  });
  // Always, also after the first pass fired: it sees the events that pass's group added.
  const std::size_t slash = PathToGameObj.rfind('/');
  const std::string parentPath = slash == std::string::npos ? std::string() : PathToGameObj.substr(0, slash);
  const std::string index = std::to_string(go->transform().SiblingIndex());
  // Second pass: rows that pick a child by index. For the third child at "Canvas/List/Item",
  // eventArgv1 "Canvas/List" with eventArgv2 "2" matches. So does an object named "Item2" with
  // "Item" and "2", the name PlaceIndicator gives an indexed copy.
  FireFirst(GUIEventType::UITriggered, [&](const GUIEvent& row) {
    if (row.eventArgv2 == "-1") return false;
    return (row.eventArgv1 == parentPath && row.eventArgv2 == index) ||
           name == std::string(row.eventArgv1) + std::string(row.eventArgv2);
  });
}

void BeginnerGuideSystem::CheckGuideUIViewLoadedCallback(const std::string& UIViewTypeName, const std::string&) {
  engine::Log::Info("UIViewTypeName:" + UIViewTypeName);
  FireFirst(GUIEventType::UIViewLoaded, [&](const GUIEvent& row) { return row.eventArgv1 == UIViewTypeName; });
}

void BeginnerGuideSystem::CheckGuideUIViewUnloadedCallback(const std::string& UIViewTypeName, const std::string&) {
  engine::Log::Info("UIViewTypeName:" + UIViewTypeName);
  FireFirst(GUIEventType::UIViewUnloaded, [&](const GUIEvent& row) { return row.eventArgv1 == UIViewTypeName; });
}

void BeginnerGuideSystem::CheckGuideNetCallback(const std::string& typeName) {
  // Recorded before the switch is tested, so the last message and the count stay current even when
  // the guide is off.
  lastNetMessage = typeName;
  ++netMessageCount;
  if (!BeginnerGuideSwitch || HasUITriggeredTypeEvent == 0) return;
  TempForParseMsgName.clear();
  for (std::string_view piece : ZmSplit(typeName, '_')) TempForParseMsgName.emplace_back(piece);
  // The last piece after "_" is the message ID, so a name ending in "_1024" is compared as "1024".
  const std::string id = TempForParseMsgName.empty() ? std::string() : TempForParseMsgName.back();
  FireFirst(GUIEventType::MSGReceived, [&](const GUIEvent& row) { return row.eventArgv1 == id; });
}

void BeginnerGuideSystem::CheckGuideClickOnCar(int layer) {
  lastClickOnCarLayer = layer;
  ++clickOnCarCount;
  // Compared as text: layer 9 fires a row whose eventArgv1 is exactly "9".
  const std::string text = std::to_string(layer);
  FireFirst(GUIEventType::ClickOn3DModel, [&](const GUIEvent& row) { return row.eventArgv1 == text; });
}

void BeginnerGuideSystem::AddGuideObjs(int id, engine::GameObject* obj) {
  // While the guide is switched off, objects are not recorded here, and GuideObjs will not return
  // them.
  if (!BeginnerGuideSwitch || !obj) return;
  // One ID may collect several objects, such as a pointer, its copied control and the NPC; the
  // first use creates the list.
  BeginnerGuideObjs[id].emplace_back(obj);
}

// Objects may have been destroyed since they were recorded, so each handle is checked and dead
// ones are left out. An unknown ID gives an empty list and, through find, adds no entry.
std::vector<engine::GameObject*> BeginnerGuideSystem::GuideObjs(int id) const {
  std::vector<engine::GameObject*> out;
  if (auto it = BeginnerGuideObjs.find(id); it != BeginnerGuideObjs.end())
    for (const auto& handle : it->second)
      if (engine::GameObject* g = handle.Get(); g && !g->IsDestroyed()) out.push_back(g);
  return out;
}
