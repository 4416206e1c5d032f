// The guide's actions: 3D highlights through the render camera, guide objects,
// waiting events, progress records, the finish and the gift chest.
#include <string>

#include "battle/OutlinePostEffectCmdBuffer.h"
#include "battle/RenderCameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameLayers.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "guide/BeginnerGuideEventManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbySystem.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "screens/QuickMatchUISystem.h"
#include "state/CacheSystem.h"

namespace {

constexpr const char* kRenderCameraPath = "TempBeginnerGuideRes/RenderCamera";

// Reports the guide's progress. The number is the id of a recorded event, or 0 when
// BeginnerGuideFinishedFunc ends the guide.
void SendProgress(int beginner) {
  Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105 msg;
  msg.set_beginner(beginner);
  Atom::SendMsg(msg);
}

}  // namespace

engine::GameObject* BeginnerGuideSystem::LobbyLoot() {
  auto lobby = Open<LobbySystem>();
  return lobby ? lobby->lootTrans.Get() : nullptr;
}
engine::GameObject* BeginnerGuideSystem::LobbyCar() {
  auto lobby = Open<LobbySystem>();
  return lobby ? lobby->lobbyCarParentTrans.Get() : nullptr;
}
engine::GameObject* BeginnerGuideSystem::QuickMatchEnemyCar() {
  auto quickMatch = Open<QuickMatchUISystem>();
  return quickMatch ? quickMatch->_enemyCarParentTrans.Get() : nullptr;
}
engine::GameObject* BeginnerGuideSystem::QuickMatchMyCar() {
  auto quickMatch = Open<QuickMatchUISystem>();
  return quickMatch ? quickMatch->_myCarParentTrans.Get() : nullptr;
}

// The argument number counts from 1, as in the row's fields: 1 blames behaviorLogicArgv1 and 2
// blames behaviorLogicArgv2.
void BeginnerGuideSystem::BehaviorError(const GUIBehavior& row, int argument) {
  engine::Log::Error("行为配置错误！behaviorGroup" + std::to_string(row.behaviorGroupID) + " behaviorId" +
                     std::to_string(row.behaviorLogicID) + " [BehaviorArg" + std::to_string(argument) + "] ERROR！");
}

// Reads the row's first argument as an integer. A failed parse is logged here, so callers just
// return on an empty result, and a real 0 stays distinct from a failure.
std::optional<int> BeginnerGuideSystem::IntArg(const GUIBehavior& row) {
  int value = 0;
  if (!ZmParseInt(row.behaviorLogicArgv1, value)) {
    BehaviorError(row, 1);
    return std::nullopt;
  }
  return value;
}

// Shows a 3D object on the guide's canvas: a second camera on the pose of the 3D camera draws only
// the target's layer into RTSucker, and a RawImage displays that texture. Argument 1 picks the
// node through TransformDic, and argument 2 is a path below it, or "-1" for the node itself.
void BeginnerGuideSystem::LoadOutlineFunc(const GUIBehavior& row) {
  auto kind = IntArg(row);
  if (!kind) return;
  auto getter = TransformDic.find(static_cast<TransformType>(*kind));
  engine::GameObject* node = getter == TransformDic.end() ? nullptr : getter->second();
  if (!node || node->IsDestroyed()) return BehaviorError(row, 1);
  engine::GameObject* target = node;
  if (row.behaviorLogicArgv2 != "-1") {
    target = node->Find(row.behaviorLogicArgv2);
    if (!target) return BehaviorError(row, 2);
  }
  engine::Camera* camera3D = CacheSystem() ? CacheSystem()->Camera3D() : nullptr;
  if (!camera3D) {
    engine::Log::Error("BeginnerGuideSystem: no 3D camera to highlight from");
    return;
  }
  // The render camera is loaded on first use and reused by later highlights.
  if (!camera3DPrivate.Get()) {
    engine::GameObject* made = DynamicLoadObject(kRenderCameraPath, nullptr, std::nullopt, true);
    camera3DPrivate = made ? made->GetComponent<engine::Camera>() : nullptr;
    if (!camera3DPrivate.Get()) return;
  }
  engine::Camera* render = camera3DPrivate.Get();
  render->CopyFrom(*camera3D);
  engine::Transform& own = render->transform();
  own.SetPositionAndRotation(camera3D->transform().Position(), camera3D->transform().Rotation());
  own.SetParent(&camera3D->transform(), true);
  std::uint32_t mask = 1u << (static_cast<unsigned>(target->Layer()) & 31u);
  if (target->Layer() == kCarLayer) mask |= 1u << kCarPartsLayer;
  // Mask and texture are set after CopyFrom, so the copied camera settings cannot replace them.
  // For a target on layer 8 the mask is 1 << 8 = 256; a car also gets the bit of its parts layer.
  render->cullingMask = static_cast<int>(mask);
  render->targetTexture = RTSucker;
  if (auto* sync = render->gameObject()->GetComponent<RenderCameraScript>()) sync->startSync(camera3D);
  // The image may be gone along with its canvas, so the canvas is loaded again and the image is
  // checked once more before use.
  if (!Obj3DTo2D.Get() || Obj3DTo2D.Get()->IsDestroyed()) LoadBeginnerCanvas();
  if (engine::RawImage* image = Obj3DTo2D.Get()) {
    image->color = engine::Color(1, 1, 1, 1);
    image->mainTexture = RTSucker;
  }
}

void BeginnerGuideSystem::UnloadOutlineFunc(const GUIBehavior&) {
  if (engine::Camera* camera3D = CacheSystem() ? CacheSystem()->Camera3D() : nullptr)
    if (auto* outline = camera3D->gameObject()->GetComponent<OutlinePostEffectCmdBuffer>()) outline->targetObject(nullptr);
  // The image is only made transparent. It and the render camera stay, and the next highlight sets
  // the colour back to opaque white.
  if (engine::RawImage* image = Obj3DTo2D.Get()) image->color = engine::Color(0, 0, 0, 0);
}

void BeginnerGuideSystem::LoadObjFunc(const GUIBehavior& row) {
  auto id = IntArg(row);
  if (!id) return;
  const GUIObj* obj = GUIObjManager::Instance().getGUIObj(*id, GUIObjManager::GUIObjType::objID);
  // Cleared before the lookup result is checked, so an unknown id does not leave the previous
  // object's row behind.
  TempGUIObj.reset();
  if (!obj) return BehaviorError(row, 1);
  TempGUIObj = *obj;
  // The handler gets its own copy, so it may change TempGUIObj without altering the row it is
  // working on. A type without a handler only fills TempGUIObj.
  const GUIObj kept = *obj;
  auto handler = _ObjDic.find(static_cast<GUIObjType>(kept.objType));
  if (handler != _ObjDic.end()) (this->*handler->second)(kept);
}

void BeginnerGuideSystem::AddEventFunc(const GUIBehavior& row) {
  auto id = IntArg(row);
  if (!id) return;
  AddBeginnerEvent(*id);
  // The id sent comes from TempGUIEvent as it stands after AddBeginnerEvent, and only when its
  // ifRecord is 1.
  if (TempGUIEvent && TempGUIEvent->ifRecord == 1) SendProgress(TempGUIEvent->eventID);
}

void BeginnerGuideSystem::UnloadObjFunc(const GUIBehavior& row) {
  auto id = IntArg(row);
  if (!id) return;
  auto it = BeginnerGuideObjs.find(*id);
  if (it == BeginnerGuideObjs.end()) return;
  engine::Log::Info("卸载对象:" + std::string(row.behaviorLogicArgv1));
  // The list is taken out and its entry erased before anything is destroyed, so code run by the
  // destruction already finds the id gone. An id with no entry is not an error.
  const auto objects = std::move(it->second);
  BeginnerGuideObjs.erase(it);
  for (const auto& handle : objects)
    if (engine::GameObject* g = handle.Get(); g && !g->IsDestroyed()) engine::GameObject::Destroy(g);
}

void BeginnerGuideSystem::RemoveEventFunc(const GUIBehavior& row) {
  if (auto id = IntArg(row)) RemoveBeginnerEvent(*id);
}

void BeginnerGuideSystem::BeginnerGuideFinishedFunc(const GUIBehavior&) {
  SendProgress(0);
  // The triggered events and their counter are emptied first, so RecomputeLayerMask runs on the
  // cleared state.
  activeUITriggeredBeginnerEvent.clear();
  HasUITriggeredTypeEvent = 0;
  RecomputeLayerMask();
  BeginnerGuideEvManager->Clear();
  BeginnerGuideSwitch = false;
}

void BeginnerGuideSystem::CameraTransitionFunc(const GUIBehavior&) {}

// Only sends the chest id from argument 1; the guide's own state does not change here.
void BeginnerGuideSystem::ChestGiveawayFunc(const GUIBehavior& row) {
  auto chest = IntArg(row);
  if (!chest) return;
  Msg::CS_NEW_PLAYER_GUIDE_MSG_1505 msg;
  msg.set_chestid(*chest);
  Atom::SendMsg(msg);
}
