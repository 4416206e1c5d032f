/*
 * Fills the garage's part panel from the item the view has selected, sets its three buttons, and
 * runs its opening and closing tweens. Show writes the figures and texts, then hands over to
 * ShowEquip and ShowSell, which read the selected hole, type and car from the view. SetVisible
 * plays a tween group and lets a delayed call on the view flip the state flags, so the flags tell
 * callers whether the panel is open, opening or closing. Delayed calls hold the view by handle and
 * reach the panel through it, because either may be gone when they run.
 */
#include "screens/AssemblyPartDetail.h"

#include "engine/ui/Selectable.h"
#include "framework/ui/PanelLookup.h"
#include "screens/AssemblyUISystem.h"
#include "screens/AssemblyUIView.h"
#include "state/CacheSystem.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/PropertyUnit.h"
#include "vehicle/VehicleData.h"

namespace {

using panel_lookup::ChildAt;
using panel_lookup::SetActive;
using panel_lookup::SetText;
using VoidDelegate = ZmBehaviour::VoidDelegate;

// Both directions use this delay before their flags change. An opening asked for 0.2 s into a
// closing starts its tween at 0.7 s and counts as open at 1.2 s.
constexpr float kDetailTweenSeconds = 0.5f;

// A null object, or one without a Selectable, is passed over, so callers can hand in an unbound
// button.
void SetInteractable(engine::GameObject* go, bool interactable) {
  if (auto* button = go ? go->GetComponent<engine::Selectable>() : nullptr) button->interactable = interactable;
}

}  // namespace

// The order matters: root_, animationRoot_ and messageRoot_ are each the starting point of lookups
// further down. The paths are the object names in the panel's layout, so a renamed object must be
// renamed here too.
void AssemblyPartDetail::Bind(engine::GameObject* bottomRoot) {
  root_ = ChildAt(bottomRoot, "Chariots_message");
  specialAttRoot_ = ChildAt(root_, "Image_specialAtt");
  animationRoot_ = ChildAt(root_, "Chariots_message_base/Mask/Animation_Root");
  messageRoot_ = ChildAt(animationRoot_, "Message");
  hp_ = ChildAt(messageRoot_, "Text_message_heart_Num");
  attack_ = ChildAt(messageRoot_, "Text_message_attack_now");
  energy_ = ChildAt(messageRoot_, "Text_message_energy_now");
  name_ = ChildAt(animationRoot_, "Text_chariots_name");
  description_ = ChildAt(animationRoot_, "Text_message_detail");
  equip_ = ChildAt(animationRoot_, "Button_equip");
  rotation_ = ChildAt(animationRoot_, "Button_rotation");
  sell_ = ChildAt(animationRoot_, "Button_sell");
}

void AssemblyPartDetail::Show(EComponent_Type cptType, std::int32_t kind) {
  SetActive(root_, true);
  auto cache = AssemblyUIView::CacheSystem();
  // The item comes from the view's selected guid, while its type comes from the caller; both must
  // describe the same item for the lookup to find it.
  ItemData* item = cache ? cache->GetItemData(AssemblyUIView::ItemTypeOf(cptType), view_.m_CurrentSelectComponentGuid) : nullptr;
  if (!item) return;
  const ComponentProperty* property = item->componentData ? item->componentData->property.get() : nullptr;
  // A property the part lacks gives null here and 0 in result below, so the figures can be written
  // without testing each one; the has... flags decide which of them are seen.
  auto unit = [property](EProperty_Type t) { return property ? property->GetProperty(t) : nullptr; };
  auto result = [&unit](EProperty_Type t) { const PropertyUnit* u = unit(t); return u ? u->Result : 0; };
  // A body shows electricity in the energy field, the other types show energy. The same choice
  // serves the icon, the visibility and the number.
  const EProperty_Type energyType =
      cptType == EComponent_Type::CT_VehicleBody ? EProperty_Type::PT_Electricity : EProperty_Type::PT_Energy;
  const bool hasHp = unit(EProperty_Type::PT_HpMax) || unit(EProperty_Type::PT_HpMaxAdd);
  const bool hasAttack = unit(EProperty_Type::PT_Attack) != nullptr;
  const bool hasEnergy = unit(energyType) != nullptr;
  engine::GameObject* message = messageRoot_.Get();
  if (message) {
    SetActive(message->Find("Image_message_icon_heart"), hasHp);
    SetActive(message->Find("Image_message_icon_attack"), hasAttack);
    SetActive(message->Find("Image_message_icon_energy"), hasEnergy);
    // These three texts are switched off on each Show, so nothing they displayed before stays
    // beside the new part's figures.
    for (const char* name : {"Text_message_heart_Add", "Text_message_attack_Add", "Text_message_energy_Add"})
      SetActive(message->Find(name), false);
  }
  SetActive(hp_, hasHp);
  SetActive(attack_, hasAttack);
  SetActive(energy_, hasEnergy);
  SetText(hp_.Get(), std::to_string(result(EProperty_Type::PT_HpMax)));
  SetText(attack_.Get(), std::to_string(result(EProperty_Type::PT_Attack)));
  SetText(energy_.Get(), std::to_string(result(energyType)));
  if (engine::GameObject* special = specialAttRoot_.Get()) {
    SetText(special->Find("Text_specialAtt_num"), std::to_string(result(EProperty_Type::PT_HpMaxAdd)));
    special->SetActive(false);
  }
  // Name and description are looked up separately by item type and kind; one that is not found
  // leaves its label as it was.
  if (std::optional<std::string> name = cache->GetItemName(item->itemType, kind)) SetText(name_.Get(), *name);
  if (std::optional<std::string> des = cache->GetItemDes(item->itemType, kind)) SetText(description_.Get(), *des);
  ShowEquip(*item);
  ShowSell();
}

// Starts from the state of an item that is not installed, with the install label and no rotate
// button, and then changes it if the item sits in the selected hole.
void AssemblyPartDetail::ShowEquip(const ItemData& itemData) {
  engine::GameObject* equip = equip_.Get();
  engine::GameObject* label = equip ? equip->Find("Text_equip") : nullptr;
  SetText(label, "安装");
  SetActive(rotation_, false);
  BaseVehicleComponent* shown = view_.SelectedHolePart();
  const EComponent_Type type = view_.CurrentType();
  const VehicleData* car = view_.m_CurrentCarData.get();
  // The car's data must have a part in the selected hole, and the part on the model there must
  // carry this item's guid. If the hole holds guid 7 and item 9 is chosen, the label stays on
  // install.
  if (car && AssemblyUISystem::GetCarComponent(car, type, view_.m_CurrentSelectHoleID) && shown &&
      shown->Installed().m_Guid == itemData.guid) {
    SetText(label, "卸载");
    // Bodies and wheels get no rotate button, nor does a weapon or assist part whose rotation type
    // is -1.
    if ((type == EComponent_Type::CT_Weapon || type == EComponent_Type::CT_Assist) && shown->GetRotationType() != -1)
      SetActive(rotation_, true);
  }
  // The body of the first garage slot's car cannot be taken off.
  auto cache = AssemblyUIView::CacheSystem();
  std::shared_ptr<VehicleData> first = cache ? cache->GetCarByIndex(0) : nullptr;
  // The category shown must be bodies as well as the guid matching, and with no first car or no
  // body on it the button stays available.
  const bool firstBody = view_.m_CurrentSelectUIType == AssemblyUIView::EUI_Component_Type::UCT_Body && first &&
                         first->bodyData && first->bodyData->guid == itemData.guid;
  SetActive(equip, !firstBody);
}

void AssemblyPartDetail::ShowSell() {
  auto cache = AssemblyUIView::CacheSystem();
  auto system = view_.System();
  ItemData* item = cache ? cache->GetItemData(AssemblyUIView::ItemTypeOf(view_.CurrentType()), view_.m_CurrentSelectComponentGuid) : nullptr;
  const ItemComponentData* part = item && item->componentData ? &*item->componentData : nullptr;
  // GetAssembledCarIndex returns -1 for a part on no car, so any slot number, 0 included, hides
  // the button.
  SetActive(sell_, system && system->GetAssembledCarIndex(part) == -1);
}

// Moves the panel between closed, opening, open and closing by the view's flags. A request to open
// while opening, or to close while closing, returns without effect, so a tween is not started
// twice.
void AssemblyPartDetail::SetVisible(bool visible, bool isPlayTween) {
  engine::Handle<AssemblyUIView> self(&view_);
  engine::GameObject* root = root_.Get();
  if (visible) {
    if (view_.m_IsPlayingEnterTween) return;
    view_.m_IsPlayingEnterTween = true;
    auto opened = [self] {
      if (AssemblyUIView* view = self.Get()) {
        view->m_IsPlayingEnterTween = false;
        view->m_IsOpenDetailUI = true;
      }
    };
    // A tween group plays only on active objects: the root is shown before its opening grows it
    // back from the size a closing left it at.
    if (view_.m_IsPlayingQuitTween) {
      // During a closing the opening is put off by a full tween time, and the enter flag set above
      // is already true. The closing's own delayed call sees that flag and leaves the root active.
      view_.Invoke(VoidDelegate::FromFunction([self, opened] {
                     AssemblyUIView* view = self.Get();
                     if (!view) return;
                     engine::GameObject* root = view->m_Detail.Root();
                     SetActive(root, true);
                     AssemblyUIView::PlayTweenGroup(root, "assembly_detail1open");
                     view->Invoke(VoidDelegate::FromFunction(opened), kDetailTweenSeconds);
                   }),
                   kDetailTweenSeconds);
    } else {
      SetActive(root, true);
      AssemblyUIView::PlayTweenGroup(root, "assembly_detail1open");
      view_.Invoke(VoidDelegate::FromFunction(opened), kDetailTweenSeconds);
    }
    return;
  }
  if (view_.m_IsPlayingQuitTween) return;
  if (!isPlayTween) {
    Hide();
    return;
  }
  // The description is tested first because ToggleInfo leaves m_IsOpenDetailUI as it is: with both
  // flags true, the group that closes the extended panel has to win.
  const char* group = view_.m_IsOpenDetailInfoUI ? "assembly_detail3close"
                      : view_.m_IsOpenDetailUI   ? "assembly_detail1close"
                                                 : nullptr;
  // Neither part is open, so there is no tween to play and the flags stay untouched.
  if (!group) return;
  // Taken now, since m_IsOpenDetailInfoUI may change before the delayed call reads it.
  const bool clearsInfo = view_.m_IsOpenDetailInfoUI;
  view_.m_IsPlayingQuitTween = true;
  AssemblyUIView::PlayTweenGroup(root, group);
  // The install button does not react while the panel shrinks; the delayed call gives it back.
  SetInteractable(equip_.Get(), false);
  view_.Invoke(VoidDelegate::FromFunction([self, clearsInfo] {
                 AssemblyUIView* view = self.Get();
                 if (!view) return;
                 SetInteractable(view->m_Detail.EquipButton(), true);
                 view->m_IsPlayingQuitTween = false;
                 view->m_IsOpenDetailUI = false;
                 if (clearsInfo) view->m_IsOpenDetailInfoUI = false;
                 // The closing tween only shrinks the panel: it goes, with its buttons, unless an
                 // item chosen meanwhile opens it again.
                 if (!view->m_IsPlayingEnterTween) SetActive(view->m_Detail.Root(), false);
               }),
               kDetailTweenSeconds);
}

void AssemblyPartDetail::Hide() {
  view_.m_IsPlayingQuitTween = false;
  view_.m_IsOpenDetailUI = false;
  view_.m_IsOpenDetailInfoUI = false;
  SetActive(root_, false);
}

void AssemblyPartDetail::ToggleInfo() {
  // The tween is picked from the old state, so this must come before the flag is flipped.
  AssemblyUIView::PlayTweenGroup(root_.Get(), view_.m_IsOpenDetailInfoUI ? "assembly_detail2close" : "assembly_detail2open");
  view_.m_IsOpenDetailInfoUI = !view_.m_IsOpenDetailInfoUI;
}

void AssemblyPartDetail::SetRotationInteractable(bool interactable) {
  if (interactable) ++rotationRequest_;  // a pending time-out no longer applies
  SetInteractable(rotation_.Get(), interactable);
}

void AssemblyPartDetail::ShowRotationButton(bool shown) { SetActive(rotation_, shown); }

// The button must be the bound rotation button, because the time-out gives back rotation_ and not
// the object passed in.
void AssemblyPartDetail::HoldRotationButton(engine::GameObject* button, float seconds) {
  SetInteractable(button, false);
  // Each hold takes a new number. If a first hold takes 1 and a second takes 2 before it ends, the
  // first time-out compares 1 with 2 and does nothing, and the second one releases.
  const int request = ++rotationRequest_;
  engine::Handle<AssemblyUIView> self(&view_);
  view_.Invoke(VoidDelegate::FromFunction([self, request] {
                 if (AssemblyUIView* view = self.Get()) view->m_Detail.ReleaseRotationButton(request);
               }),
               seconds);
}

void AssemblyPartDetail::ReleaseRotationButton(int request) {
  if (request == rotationRequest_) SetRotationInteractable(true);
}
