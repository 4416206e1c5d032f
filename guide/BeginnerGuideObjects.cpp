// The guide objects: the dimming mask, the pointer on a control with a clickable copy
// of that control above the mask, the NPC with its speech bubble, and voice lines.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "framework/tween/ZmTweener.h"
#include "framework/ui/BaseUIView.h"
#include "guide/BeginnerGuideSystem.h"
#include "guide/GuideNPCUIItem.h"

namespace {

// Seconds between loading the pointer and placing it on its control.
constexpr float kIndicatorDelay = 0.3f;

void ObjError(const GUIObj& row, int argument) {
  engine::Log::Error("GuiObj配置错误！objID:" + std::to_string(row.objID) + " [objArgv" + std::to_string(argument) +
                     "] ERROR！");
}

bool Offset(const ZmText& cell, engine::Vector2& out) { return Base::TryParseMultiDimsData(std::string(cell), out); }

engine::GameObject* LoadTemplate(const ZmText& path) {
  return Base::DynamicLoadObject(std::string(path), nullptr, std::nullopt, true);
}

// The scale is set after the parent, so the child shows at exactly the parent's scale whatever its
// template held.
void ParentKeepingLocal(engine::GameObject* child, engine::GameObject* parent) {
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalScale(engine::Vector3::One());
}

// Where a control of a screen is, read only once the screens are laid out: a panel loaded in
// this frame (as the quick-match screen is, in the frame of its reply) and the guide's own
// canvas still hold their design-pixel positions until the layout pass puts them on the UI
// camera, and a guide object placed by those would land far off the screen.
engine::Vector3 LaidOutPosition(const engine::GameObject& go) {
  // Forces the layout pass now; the position read on the next line depends on it.
  engine::EventSystem::UpdateLayout();
  return go.transform().Position();
}

// Pages "number,textKey,group" separated by ";". A bad entry is logged and left out; the first
// of two entries with one number is kept.
std::map<int, NPCDialogueContent> ParsePages(const GUIObj& row) {
  std::map<int, NPCDialogueContent> pages;
  for (std::string_view entry : ZmSplit(row.objArgv8, ';')) {
    // An empty piece, such as one after a closing ";", is not an error.
    if (entry.empty()) continue;
    const auto fields = ZmSplit(entry, ',');
    int page = 0, group = -1;
    // The field count is tested first because the other tests index into the fields. "1,hello,20"
    // gives page 1 with text key "hello" and group 20, while "1,hello" is logged and skipped.
    if (fields.size() != 3 || !ZmParseInt(fields[0], page) || !ZmParseInt(fields[2], group) || fields[1].empty()) {
      engine::Log::Error("GuiObj配置错误！objID:" + std::to_string(row.objID) + " [objArgv8] ERROR！ \"" +
                         std::string(entry) + "\"");
      continue;
    }
    // emplace does not overwrite, so its false result is what reveals a repeated page number.
    if (!pages.emplace(page, NPCDialogueContent{std::string(fields[1]), group}).second)
      engine::Log::Error("GuiObj配置错误！objID:" + std::to_string(row.objID) + " [objArgv8] ERROR！ page " +
                         std::to_string(page) + " twice");
  }
  return pages;
}

}  // namespace

// Finds the screen a row refers to: objArgv7 names the system and objArgv6 the view inside it.
// Null means the error has been logged already, so callers just return.
engine::GameObject* BeginnerGuideSystem::ViewOf(const GUIObj& row) {
  std::shared_ptr<BaseSystem> system = OpenSystem(std::string(row.objArgv7));
  if (!system) {
    ObjError(row, 7);
    return nullptr;
  }
  BaseUIView* view = system->GetView(std::string(row.objArgv6));
  if (!view) {
    ObjError(row, 6);
    return nullptr;
  }
  return view->gameObject();
}

void BeginnerGuideSystem::MaskFunc(const GUIObj& row) {
  engine::Log::Info("加载蒙版" + std::to_string(row.objID));
  engine::GameObject* mask = LoadTemplate(row.objArgv1);
  if (!mask) return ObjError(row, 1);
  // Recorded before the alpha is parsed, so a mask whose objArgv3 is bad is still found under its
  // objID.
  AddGuideObjs(row.objID, mask);
  // The canvas must exist before MaskParent is read below, since loading it is what sets that
  // handle.
  if (CanvasMissing()) LoadBeginnerCanvas();
  float alpha = 0;
  if (!ZmParseFloat(row.objArgv3, alpha)) {
    engine::Log::Error("GUIObj配置错误！objID" + std::to_string(row.objID) + " [objArgv3] ERROR！");
    return;
  }
  // Only the alpha is replaced; the template's colour stays.
  if (auto* image = mask->GetComponent<engine::Image>()) image->color.a = alpha;
  if (engine::GameObject* parent = MaskParent.Get()) ParentKeepingLocal(mask, parent);
}

void BeginnerGuideSystem::ClickIndicatorFunc(const GUIObj& row) {
  engine::Log::Info("加载点击指示器" + std::to_string(row.objID));
  engine::GameObject* pointer = LoadTemplate(row.objArgv1);
  if (!pointer) return ObjError(row, 1);
  engine::Vector2 pointerPos;
  if (!Offset(row.objArgv5, pointerPos)) return ObjError(row, 5);
  engine::GameObject* view = ViewOf(row);
  if (!view) return;
  int childIndex = 0;
  // -1 means the control at objArgv4 itself; another value selects one of its direct children.
  if (!ZmParseInt(row.objArgv12, childIndex)) return ObjError(row, 12);
  engine::GameObject* target = view->Find(row.objArgv4);
  // With three children, index 2 gives the last one, while 3 or -2 gives null and is reported as a
  // bad objArgv4.
  if (target && childIndex != -1) {
    const auto& children = target->transform().Children();
    target = childIndex >= 0 && childIndex < static_cast<int>(children.size())
                 ? children[static_cast<std::size_t>(childIndex)]->gameObject()
                 : nullptr;
  }
  if (!target) return ObjError(row, 4);
  // The side NPC needs its anchor, offset and template together, so "-1" in any one of the three
  // cells turns it off.
  const bool sideNpc = row.objArgv8 != "-1" && row.objArgv9 != "-1" && row.objArgv10 != "-1";
  // The rest once the screen has settled; it ends without effect when the target has gone.
  std::weak_ptr<Base> self = shared_from_this();
  // The caller's row is a reference that may be gone when the delayed call runs, hence the copy.
  const GUIObj kept = row;
  // Handles instead of raw pointers, because the screen can be closed during the delay and its
  // objects destroyed.
  engine::Handle<engine::GameObject> pointerHandle(pointer), targetHandle(target), viewHandle(view);
  Invoke(ZmBehaviour::VoidDelegate::FromFunction([self, kept, pointerHandle, targetHandle, viewHandle, pointerPos,
                                                  childIndex, sideNpc] {
           // The weak pointer keeps the pending call from prolonging the system's life; once the
           // system is gone, the call does nothing.
           auto guide = std::dynamic_pointer_cast<BeginnerGuideSystem>(self.lock());
           if (!guide) return;
           guide->PlaceIndicator(kept, pointerHandle, targetHandle, viewHandle, pointerPos, childIndex, sideNpc);
         }),
         kIndicatorDelay);
}

// Second half of ClickIndicatorFunc, run after the delay. It clones the control onto the guide
// canvas, hangs the pointer on the clone and, if asked, adds the NPC beside it.
void BeginnerGuideSystem::PlaceIndicator(const GUIObj& row, engine::Handle<engine::GameObject> pointerHandle,
                                         engine::Handle<engine::GameObject> targetHandle,
                                         engine::Handle<engine::GameObject> viewHandle, engine::Vector2 pointerPos,
                                         int childIndex, bool sideNpc) {
  engine::GameObject* pointer = pointerHandle.Get();
  engine::GameObject* target = targetHandle.Get();
  engine::GameObject* view = viewHandle.Get();
  if (!pointer || pointer->IsDestroyed() || !target || target->IsDestroyed() || !view || view->IsDestroyed()) {
    // The pointer is not yet in BeginnerGuideObjs, so it has to be destroyed here or nothing would
    // remove it with the guide objects.
    if (pointer && !pointer->IsDestroyed()) engine::GameObject::Destroy(pointer);
    return;
  }
  // Position and size are read from the original first, because the copy gets a new parent and has
  // to be put back to these values.
  const engine::Vector3 worldPos = LaidOutPosition(*target);
  auto* targetRect = target->GetComponent<engine::RectTransform>();
  const engine::Vector2 size = targetRect ? targetRect->Size() : engine::Vector2{};
  auto* targetButton = target->GetComponent<engine::Button>();

  engine::GameObject* copy = engine::Resources::Instantiate(*target);
  // A tween copied along with the control could otherwise go on changing the copy after it is
  // placed.
  for (ZmTweener* tween : copy->GetComponents<ZmTweener>()) tween->SetEnabled(false);
  // Siblings may share one name, so the index is appended: "Item" with child 2 becomes "Item2".
  // CheckGuideUICallback accepts that form, comparing the name with eventArgv1 followed by
  // eventArgv2.
  if (childIndex != -1) copy->SetName(std::string(row.objArgv4) + std::to_string(childIndex));
  pointer->transform().SetParent(&copy->transform(), false);
  if (CanvasMissing()) LoadBeginnerCanvas();
  if (engine::GameObject* parent = GuideParent.Get()) ParentKeepingLocal(copy, parent);
  // Must follow the change of parent, which keeps local values and so would shift the world
  // position.
  copy->transform().SetPosition(worldPos);
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
    // The size is set explicitly, since anchors that stretch would resolve against the new parent
    // and give another size.
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
  }
  // One click event for both: a click on the copy runs the target's bindings.
  if (targetButton) copy->GetOrAddComponent<engine::Button>()->onClick = targetButton->onClick;

  // "-1" means no extra decoration on the copy.
  if (row.objArgv2 != "-1") {
    engine::GameObject* extra = LoadTemplate(row.objArgv2);
    if (!extra) return ObjError(row, 2);
    engine::Vector2 offset;
    if (!Offset(row.objArgv3, offset)) return ObjError(row, 3);
    ParentKeepingLocal(extra, copy);
    extra->transform().SetLocalPosition({offset.x, offset.y, 0});
  }
  // The offset is relative to the copy, so the pointer follows the control wherever the screen
  // puts it.
  pointer->transform().SetLocalPosition({pointerPos.x, pointerPos.y, 0});
  // Pointer and copy share one objID, so a lookup of that ID returns both.
  AddGuideObjs(row.objID, pointer);
  AddGuideObjs(row.objID, copy);

  if (!sideNpc) return;
  engine::GameObject* anchor = view->Find(row.objArgv8);
  if (!anchor) return ObjError(row, 8);
  engine::GameObject* npc = LoadTemplate(row.objArgv10);
  if (!npc) return ObjError(row, 10);
  engine::Vector2 offset;
  if (!Offset(row.objArgv9, offset)) return ObjError(row, 9);
  if (engine::GameObject* parent = GuideParent.Get()) ParentKeepingLocal(npc, parent);
  // World position first, then the offset in canvas units. An anchored position of (100, 50) with
  // offset (-20, 10) ends at (80, 60).
  npc->transform().SetPosition(LaidOutPosition(*anchor));
  if (auto* rect = npc->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(rect->AnchoredPosition() + offset);
  AddGuideObjs(row.objID, npc);
}

void BeginnerGuideSystem::SlideIndicatorFunc(const GUIObj&) {}

void BeginnerGuideSystem::GuideFunc(const GUIObj& row) {
  engine::Log::Info("加载指导员" + std::to_string(row.objID));
  engine::GameObject* view = ViewOf(row);
  if (!view) return;
  engine::GameObject* anchor = view->Find(row.objArgv1);
  if (!anchor) return ObjError(row, 1);
  engine::Vector2 offset;
  if (!Offset(row.objArgv2, offset)) return ObjError(row, 2);
  engine::GameObject* npc = LoadTemplate(row.objArgv3);
  if (!npc) return ObjError(row, 3);
  // Parsed before the NPC is placed; bad pages are left out and do not stop the NPC from
  // appearing.
  const std::map<int, NPCDialogueContent> pages = ParsePages(row);
  if (CanvasMissing()) LoadBeginnerCanvas();
  if (engine::GameObject* parent = GuideParent.Get()) ParentKeepingLocal(npc, parent);
  // Placed after the parent is set, so the local position read below is relative to GuideParent,
  // where the offset applies.
  npc->transform().SetPosition(LaidOutPosition(*anchor));
  const engine::Vector3 world = npc->transform().Position();
  engine::Log::Info("GuideNPC.transform.position:" + world.ToString());
  engine::Vector3 local = npc->transform().LocalPosition();
  engine::Log::Info("GuideNPC.transform.localPosition:" + local.ToString());
  npc->transform().SetLocalPosition({local.x + offset.x, local.y + offset.y, local.z});
  // The handle tells whether the NPC still exists after InitGuideNPCUI; one that is gone is not
  // recorded.
  engine::Handle<engine::GameObject> held(npc);
  if (auto* bubble = npc->GetComponent<GuideNPCUIItem>()) bubble->InitGuideNPCUI(pages);
  if (engine::GameObject* still = held.Get()) AddGuideObjs(row.objID, still);
}

void BeginnerGuideSystem::VoiceAudioFunc(const GUIObj& row) {
  engine::GameObject* voice = LoadTemplate(row.objArgv1);
  if (!voice) return ObjError(row, 1);
  float volume = 0;
  if (!ZmParseFloat(row.objArgv2, volume)) return ObjError(row, 2);
  AddGuideObjs(row.objID, voice);
  // The voice is moved to the manager's position when there is one; otherwise it stays where the
  // template put it.
  if (GameManager* gm = GameManager::Instance())
    if (engine::GameObject* manager = gm->gameObject()) voice->transform().SetPosition(manager->transform().Position());
  if (auto* source = voice->GetComponent<engine::AudioSource>()) {
    // Set before Play so that the line starts at the configured volume.
    source->volume = volume;
    source->Play();
  }
}
