#pragma once
// The beginner guide: a table-driven step engine. A step is a GUIEvent row that
// waits for something (a click, a screen shown or hidden, a server message, a tap
// on the lobby scene, a count or a timer); when it happens the group of GUIBehavior
// rows it points to runs and the event is dropped. Every screen reports its showing
// and hiding, every bound click and every received message to it; the lobby camera
// reads its switch and tap mask. It starts only for a role whose stored progress is
// the first guide event, and never comes back once finished.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "framework/core/BaseSystem.h"
#include "tables/guide/GuideTables.h"


class BeginnerGuideEventManager;

class BeginnerGuideSystem : public BaseSystem {
 public:
  /// The event kinds (GUIEvent.eventLogicID).
  enum class GUIEventType {
    UITriggered = 1,
    UIViewLoaded = 2,
    MSGReceived = 3,
    ClickOn3DModel = 4,
    QuickMatchVictoryCountFunc = 5,
    CGStartPlaying = 6,
    CGDonePlaying = 7,
    TriggerFired = 8,
    UIViewUnloaded = 9,
    CounterReachTarget = 10,
    ChestCountFunc = 11,
  };
  /// The actions (GUIBehavior.behaviorLogicID).
  enum class BehaviorType {
    LoadOutline = 1,
    UnloadOutline = 2,
    LoadObj = 8,
    AddEvent = 9,
    UnloadObj = 10,
    RemoveEvent = 15,
    BeginnerGuideFinished = 19,
    CameraTransition = 20,
    ChestGiveaway = 23,
  };
  /// The guide objects (GUIObj.objType).
  enum class GUIObjType { Mask = 1, ClickIndicator = 2, SlideIndicator = 3, Guide = 4, VoiceAudio = 5 };
  /// The 3D highlight targets (LoadOutline's first argument).
  enum class TransformType { LobbyLoot = 1, LobbyCar = 2, QuickMatchEnemyCar = 3, QuickMatchMyCar = 4 };

  BeginnerGuideSystem();
  ~BeginnerGuideSystem() override;

  void Init() override;
  /// Tests the polled events and timers once per frame, whatever the switch.
  void Update() override;
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// Told after every bound click, after the click's own callback.
  void CheckGuideUICallback(engine::GameObject* go);
  /// Told when a screen (ObjName empty) or one of its pop-up parts has been shown.
  void CheckGuideUIViewLoadedCallback(const std::string& UIViewTypeName, const std::string& ObjName);
  /// Told when a screen or one of its pop-up parts has been hidden.
  void CheckGuideUIViewUnloadedCallback(const std::string& UIViewTypeName, const std::string& ObjName);
  /// Told after every received message, with its full type name.
  void CheckGuideNetCallback(const std::string& typeName);
  /// Told once per login, when the lobby scene has loaded, with the role's stored guide progress:
  /// the guide runs only when it is the first guide event, else it is off for good.
  void InitEvent(int eventID);
  /// Told after a routed tap on the lobby scene, with the layer of the object hit.
  void CheckGuideClickOnCar(int layer);

  /// Runs the group's actions in file order (a group without rows does nothing).
  void Step2NextGroup(int groupId);
  /// Makes the event wait: watched kinds here, polled kinds in the event manager.
  void AddBeginnerEvent(int eventID);
  /// Drops a watched event (polled events and timers stay).
  void RemoveBeginnerEvent(int eventID);
  void RemoveBeginnerEvent(const GUIEvent& row);
  /// Registers a scene object made for the guide object objID (only while the guide runs).
  void AddGuideObjs(int id, engine::GameObject* obj);
  /// (Re)loads the guide canvas.
  void LoadBeginnerCanvas();

  /// True while the guide runs.
  bool IsBeginnerGuideSwitchOn() const { return BeginnerGuideSwitch; }
  /// The layers that waiting tap-on-3D events listen to (one bit per layer); 0 while none waits.
  int ThreeDModelCallbackLayerMask() const { return ThisThreeDModelCallbackLayerMask; }
  /// How many watched events wait.
  int WatchedEventCount() const { return HasUITriggeredTypeEvent; }
  /// The ids of the watched events in the order they were added.
  std::vector<int> WatchedEventIds() const;
  /// The polled events and timers.
  BeginnerGuideEventManager& EventManager() { return *BeginnerGuideEvManager; }
  /// The scene objects registered under a guide object's id that still exist.
  std::vector<engine::GameObject*> GuideObjs(int id) const;
  /// The guide canvas, its parents of guide objects and masks, and the image of 3D highlights.
  engine::GameObject* Canvas() const { return top.Get(); }
  engine::GameObject* GuideUIParent() const { return GuideParent.Get(); }
  engine::GameObject* GuideMaskParent() const { return MaskParent.Get(); }
  engine::RawImage* HighlightImage() const { return Obj3DTo2D.Get(); }
  /// The camera that renders highlighted 3D objects (none before the first highlight).
  engine::Camera* HighlightCamera() const { return camera3DPrivate.Get(); }
  const std::shared_ptr<engine::RenderTexture>& HighlightTexture() const { return RTSucker; }

  /// The layer the last routed lobby tap hit (-1 before any), and how many were told.
  int LastClickOnCarLayer() const { return lastClickOnCarLayer; }
  int ClickOnCarCount() const { return clickOnCarCount; }
  /// The progress InitEvent was told last, or -1 before it was told.
  int InitEventID() const { return initEventID; }
  /// The type name of the last received message the guide was told of, and how many it was told of.
  const std::string& LastNetMessage() const { return lastNetMessage; }
  int NetMessageCount() const { return netMessageCount; }

 private:
  using BehaviorHandler = void (BeginnerGuideSystem::*)(const GUIBehavior&);
  using ObjHandler = void (BeginnerGuideSystem::*)(const GUIObj&);

  void InitGuideDic();
  // The first watched event of the kind that matches; fires it and reports whether one fired.
  bool FireFirst(GUIEventType kind, const std::function<bool(const GUIEvent&)>& matches);
  void Fire(const GUIEvent& row);
  // The tap mask from the still-waiting tap events (layers 0 to 31 only).
  void RecomputeLayerMask();
  static std::optional<int> TapLayerOf(const GUIEvent& row, bool logBad);
  std::string PathOf(engine::GameObject* go);
  bool CanvasMissing() const;

  // Actions.
  void LoadOutlineFunc(const GUIBehavior& row);
  void UnloadOutlineFunc(const GUIBehavior& row);
  void LoadObjFunc(const GUIBehavior& row);
  void AddEventFunc(const GUIBehavior& row);
  void UnloadObjFunc(const GUIBehavior& row);
  void RemoveEventFunc(const GUIBehavior& row);
  void BeginnerGuideFinishedFunc(const GUIBehavior& row);
  void CameraTransitionFunc(const GUIBehavior& row);
  void ChestGiveawayFunc(const GUIBehavior& row);
  static void BehaviorError(const GUIBehavior& row, int argument);
  static std::optional<int> IntArg(const GUIBehavior& row);

  // Guide objects.
  void MaskFunc(const GUIObj& row);
  void ClickIndicatorFunc(const GUIObj& row);
  void SlideIndicatorFunc(const GUIObj& row);
  void GuideFunc(const GUIObj& row);
  void VoiceAudioFunc(const GUIObj& row);
  // The view named by the row's type names (objArgv7 system, objArgv6 view), or none with the error line.
  engine::GameObject* ViewOf(const GUIObj& row);
  void PlaceIndicator(const GUIObj& row, engine::Handle<engine::GameObject> pointer,
                      engine::Handle<engine::GameObject> target, engine::Handle<engine::GameObject> view,
                      engine::Vector2 pointerPos, int childIndex, bool sideNpc);

  // The system of that type name while the manager holds it (a name it does not hold finds nothing).
  static std::shared_ptr<BaseSystem> OpenSystem(const std::string& typeName);
  template <class System>
  static std::shared_ptr<System> Open() {
    return std::dynamic_pointer_cast<System>(OpenSystem(engine::PlainTypeName<System>()));
  }

  // The highlight targets.
  static engine::GameObject* LobbyLoot();
  static engine::GameObject* LobbyCar();
  static engine::GameObject* QuickMatchEnemyCar();
  static engine::GameObject* QuickMatchMyCar();

  bool BeginnerGuideSwitch = true;
  engine::Handle<engine::GameObject> GuideParent;
  engine::Handle<engine::GameObject> MaskParent;
  engine::Handle<engine::RawImage> Obj3DTo2D;
  /// The watched events by eventID, in the order they were added.
  std::vector<std::pair<int, GUIEvent>> activeUITriggeredBeginnerEvent;
  int HasUITriggeredTypeEvent = 0;
  std::unique_ptr<BeginnerGuideEventManager> BeginnerGuideEvManager;
  std::map<BehaviorType, BehaviorHandler> _behaviorDic;
  std::map<GUIObjType, ObjHandler> _ObjDic;
  std::map<int, std::vector<engine::Handle<engine::GameObject>>> BeginnerGuideObjs;
  std::map<GUIEventType, bool> activeEvDic;
  std::map<TransformType, std::function<engine::GameObject*()>> TransformDic;
  engine::Handle<engine::Camera> camera3DPrivate;
  engine::Handle<engine::GameObject> top;
  std::shared_ptr<engine::RenderTexture> RTSucker;
  std::vector<std::string> TempForParseMsgName;
  std::optional<GUIEvent> TempGUIEvent;
  std::optional<GUIObj> TempGUIObj;
  int ThisThreeDModelCallbackLayerMask = 0;
  std::string PathToGameObj;

  std::string lastNetMessage;
  int netMessageCount = 0;
  int initEventID = -1;
  int lastClickOnCarLayer = -1;
  int clickOnCarCount = 0;
};
