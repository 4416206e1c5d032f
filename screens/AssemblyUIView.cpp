/*
 * Drives the garage panel: it finds the panel's objects and binds the clicks, then keeps the
 * chosen slot, category, hole and part in step with what is shown. A choice flows downward: a slot
 * loads its car data and lobby entity, a category fills the part list, and a hole picks out the
 * installed part and moves the camera. Renames go out through the system, and the panel takes the
 * new name when the reply is relayed. ZmInit must run before the data and selection methods, which
 * work on the handles it fills. Delayed and lobby callbacks hold weak references and test them
 * first.
 */
#include "screens/AssemblyUIView.h"

#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "framework/tween/ZmTweenValues.h"
#include "framework/ui/PanelLookup.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbySystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/AssemblyUISystem.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicSystem.h"
#include "vehicle/VehicleData.h"

namespace {

using panel_lookup::ChildAt;
using panel_lookup::ComponentAt;
using panel_lookup::NumberAfter;
using panel_lookup::SetActive;
using panel_lookup::SetText;

// Kept above kBackResetSeconds, so that the reset Back queues for one second later runs before
// clicks are let through again.
constexpr float kBackBlock = 1.1f;
constexpr float kSlotBlock = 1.3f;
constexpr float kBackResetSeconds = 1.0f;
constexpr int kCancelSound = 10001;

}  // namespace

// The decoration button's number and the invalid and limit values have no vehicle part type and
// become CT_Invalid.
EComponent_Type AssemblyUIView::GetComponentTypeByUIType(EUI_Component_Type ct) {
  switch (ct) {
    case EUI_Component_Type::UCT_Body: return EComponent_Type::CT_VehicleBody;
    case EUI_Component_Type::UCT_Weapon: return EComponent_Type::CT_Weapon;
    case EUI_Component_Type::UCT_Assist: return EComponent_Type::CT_Assist;
    case EUI_Component_Type::UCT_Wheel: return EComponent_Type::CT_Wheel;
    default: return EComponent_Type::CT_Invalid;
  }
}

// Part types without a category button become UCT_Invaild, which SelectComponentType turns away
// because its number lies outside 1 to 4.
AssemblyUIView::EUI_Component_Type AssemblyUIView::GetComponentUIType(EComponent_Type type) {
  switch (type) {
    case EComponent_Type::CT_VehicleBody: return EUI_Component_Type::UCT_Body;
    case EComponent_Type::CT_Weapon: return EUI_Component_Type::UCT_Weapon;
    case EComponent_Type::CT_Assist: return EUI_Component_Type::UCT_Assist;
    case EComponent_Type::CT_Wheel: return EUI_Component_Type::UCT_Wheel;
    default: return EUI_Component_Type::UCT_Invaild;
  }
}

std::string AssemblyUIView::UITypeName(EUI_Component_Type ct) {
  switch (ct) {
    case EUI_Component_Type::UCT_Invaild: return "UCT_Invaild";
    case EUI_Component_Type::UCT_Body: return "UCT_Body";
    case EUI_Component_Type::UCT_Weapon: return "UCT_Weapon";
    case EUI_Component_Type::UCT_Assist: return "UCT_Assist";
    case EUI_Component_Type::UCT_Wheel: return "UCT_Wheel";
    case EUI_Component_Type::UCT_Max: return "UCT_Max";
  }
  // Reached only by a number that has no enumerator; 42, for example, is logged as "42".
  return std::to_string(static_cast<int>(ct));
}

// A system of another type leaves the link as it was. The garage system must already be owned by a
// shared_ptr when this runs, because shared_from_this depends on that owner.
void AssemblyUIView::InitSystem(BaseSystem* system) {
  if (auto* garage = dynamic_cast<AssemblyUISystem*>(system))
    m_AssembleUISystem = std::static_pointer_cast<AssemblyUISystem>(garage->shared_from_this());
}

// Needs the lobby entity, its body and the cached data together, since a slot can have data while
// the lobby has no entity for it yet. Callers dereference m_CurrentCarEntity and m_BodyComponent
// right after this test, so no part of it can be dropped.
bool AssemblyUIView::HasCar() const { return m_CurrentCarEntity && m_CurrentCarEntity->m_BodyComponent && m_CurrentCarData; }

bool AssemblyUIView::IsEmptyCar() const { return !HasCar(); }

// ---- finding and binding -----------------------------------------------------------------

void AssemblyUIView::ZmInit() {
  // The paths below are the template's object names; a renamed object leaves its handle empty, and
  // the code that uses the handles has to tolerate that.
  engine::GameObject* root = gameObject();
  m_trfTopRoot_Page = root->Find("Anchor/T");
  m_trfLeftRoot_Page1 = root->Find("Anchor/L/L1");
  m_trfLeftRoot_Page2 = root->Find("Anchor/L/L2");
  m_trfRightRoot_Page2 = root->Find("Anchor/R/R2");
  m_trfBottomRoot_Page1 = root->Find("Anchor/B/B1");
  m_trfBottomRoot_Page2 = root->Find("Anchor/B/B2");
  m_trfBottomRoot_Page3 = root->Find("Anchor/B/B3");
  m_trfCenterRoot_Page1 = root->Find("Anchor/C/C1");
  m_trfCenterRoot_Page2 = root->Find("Anchor/C/C2");
  m_inputName = ComponentAt<engine::InputField>(m_trfBottomRoot_Page1.Get(), "Chariot_name/name_mask/Text_chariot_name/InputField");
  _moneyCountText = ComponentAt<engine::Text>(m_trfTopRoot_Page.Get(), "Title/Image_Title_bg/Text_money_num");
  _diamondCountText = ComponentAt<engine::Text>(m_trfTopRoot_Page.Get(), "Title/Image_Title_bg/Text_diamond_num");
  m_trfCarHp = root->Find("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_heart_num");
  m_trfCarAttack = root->Find("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_fight_num");
  m_trfCarEnergy = root->Find("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_energy_num01");
  engine::GameObject* electricity = ChildAt(m_trfCarEnergy, "Text_ChariotMessage_energy_num02");
  // The order is hit points, attack, energy, electricity, and UpdateEntityUIProperty fills its
  // values in the same order. Change both together or the figures swap places.
  const std::array<engine::GameObject*, 4> figures{m_trfCarHp.Get(), m_trfCarAttack.Get(), m_trfCarEnergy.Get(), electricity};
  for (std::size_t i = 0; i < figures.size(); ++i) {
    m_figureTweens[i] = figures[i] ? figures[i]->GetComponent<ZmTweenNumber>() : nullptr;
    // The end value of one count is the start of the next, so a zero here makes the first figures
    // count up from 0.
    if (ZmTweenNumber* tween = m_figureTweens[i].Get()) tween->to = 0;
  }
  m_Detail.Bind(m_trfBottomRoot_Page2.Get());
  m_PartList.Bind(m_trfBottomRoot_Page2.Get());
  m_trfButtonBack = root->Find("Anchor/TL/Button_Return_S");

  // The three button lists are filled only while empty, so running this again does not append the
  // same buttons twice.
  if (m_ButtonCarList.empty()) {
    for (const char* name : {"Button_myChariot01", "Button_myChariot02", "Button_myChariot03"})
      if (engine::GameObject* go = ChildAt(m_trfLeftRoot_Page1, name)) m_ButtonCarList.emplace_back(go);
  }
  // A button that is not found is still stored, as an empty handle, because dropping it would
  // shift the ones after it away from their category numbers.
  if (m_ButtonComponentsList.empty()) {
    // A button's position equals its category number; 0 is the decoration button.
    for (const char* name : {"Button_decorate", "Button_body", "Button_weapon", "Button_assist", "Button_wheel"})
      m_ButtonComponentsList.emplace_back(ChildAt(m_trfLeftRoot_Page2, name));
  }
  // Hole buttons are numbered from 1, and the root's child count serves as the upper bound;
  // numbers without a button are passed over.
  if (m_ButtonCarHoleList.empty() && m_trfRightRoot_Page2) {
    const int count = static_cast<int>(m_trfRightRoot_Page2->transform().ChildCount());
    for (int i = 1; i <= count; ++i)
      if (engine::GameObject* go = ChildAt(m_trfRightRoot_Page2, "Button_hole" + std::to_string(i)))
        m_ButtonCarHoleList.emplace_back(go);
  }
  m_PartList.ClearSelectedMarks();
  SetActive(m_Detail.Root(), false);
  if (engine::InputField* input = m_inputName.Get()) input->onValidateInput = &AssemblyUIView::OnValidateInput;
  InitEventListener();
}

// The category buttons pass 0 as their click sound because SelectComponentType plays the
// category's own install sound. Their list may hold empty handles, hence the test that the other
// two loops do without.
void AssemblyUIView::InitEventListener() {
  for (const GoHandle& button : m_ButtonComponentsList)
    if (button) AddUIClickListener(button.Get(), ClickDelegate(this, &AssemblyUIView::ButtonClicked_SelectComponentType), 0, kClickCoolDown);
  for (const GoHandle& button : m_ButtonCarList)
    AddUIClickListener(button.Get(), ClickDelegate(this, &AssemblyUIView::ButtonClicked_SelectCar), kDefaultClickSound, kClickCoolDown);
  for (const GoHandle& button : m_ButtonCarHoleList)
    AddUIClickListener(button.Get(), ClickDelegate(this, &AssemblyUIView::ButtonClicked_SelectCarHole), kDefaultClickSound, kClickCoolDown);
  // Lets the single buttons below be absent from the template: a null object is skipped and gets
  // no listener.
  auto bind = [this](engine::GameObject* go, void (AssemblyUIView::*handler)(const ClickData&), int sound) {
    if (go) AddUIClickListener(go, ClickDelegate(this, handler), sound, kClickCoolDown);
  };
  bind(ChildAt(m_trfBottomRoot_Page1, "Chariot_name/Button_chariot_name"), &AssemblyUIView::ButtonClicked_ChangeName, kDefaultClickSound);
  bind(m_Detail.EquipButton(), &AssemblyUIView::ButtonClicked_Equip, kDefaultClickSound);
  bind(m_Detail.RotationButton(), &AssemblyUIView::ButtonClicked_Rotation, kDefaultClickSound);
  bind(m_Detail.SellButton(), &AssemblyUIView::ButtonClicked_Sell, kDefaultClickSound);
  bind(ChildAt(m_Detail.AnimationRoot(), "Button_message_detail"), &AssemblyUIView::ButtonClicked_OpenDetail, 10003);
  bind(gameObject()->Find("Anchor/TL/Button_Return_S"), &AssemblyUIView::ButtonClicked_Back, kCancelSound);
  bind(gameObject()->Find("Anchor/T/Title/Button_Return_L"), &AssemblyUIView::ButtonClicked_Closed, kCancelSound);
}

// ---- data, pages and slots ---------------------------------------------------------------

void AssemblyUIView::InitData(ItemType itemType, std::int32_t useItemID) {
  // Opens the slot last chosen in the cache, then either the home page, when no item was handed
  // over, or the assembly page with the item's category and entry selected. The car must be loaded
  // first, since the category choice checks its holes.
  auto cache = CacheSystem();
  InitCar(cache ? cache->currentCarIndexSelected : 0);
  InitPlayerData();
  if (itemType == ItemType::Invaild) {
    SelectUIPage(EUI_Page_Type::UPT_Home);
    return;
  }
  SelectUIPage(EUI_Page_Type::UPT_Assemble);
  // The item type's number is reused as the part type's number, so the two enums have to agree for
  // the four part kinds. Hole 0 is the starting hole.
  SelectComponentType(GetComponentUIType(static_cast<EComponent_Type>(static_cast<int>(itemType))), 0);
  // Choosing hole 0 may already have selected this very item, if it is installed there; then it is
  // not selected a second time.
  if (m_CurrentSelectComponentGuid != useItemID) {
    if (engine::GameObject* entry = FindUIGridObject(useItemID)) SelectComponent(entry, -1);
  }
  // The scroll waits half a second and looks the entry up again by its guid instead of keeping the
  // pointer, since the list may have been rebuilt in between.
  engine::Handle<AssemblyUIView> self(this);
  Invoke(VoidDelegate::FromFunction([self, useItemID] {
           if (AssemblyUIView* view = self.Get()) view->CenterToSelected(view->FindUIGridObject(useItemID));
         }),
         0.5f);
}

void AssemblyUIView::InitPlayerData() { UpdateMoney(); }

void AssemblyUIView::UpdateMoney() {
  auto cache = CacheSystem();
  if (!cache) return;
  panel_lookup::SetText(_moneyCountText, std::to_string(cache->User.gold));
  panel_lookup::SetText(_diamondCountText, std::to_string(cache->User.diamond));
}

// Asking for the page already shown does nothing, so whoever needs the full switch must make
// m_CurPage differ first, as ButtonClicked_Closed does on leaving.
void AssemblyUIView::SelectUIPage(EUI_Page_Type pageType) {
  if (pageType == m_CurPage) return;
  if (pageType == EUI_Page_Type::UPT_Assemble) {
    SetActive(m_trfLeftRoot_Page2, true);
    SetActive(m_trfRightRoot_Page2, true);
    SetActive(m_trfBottomRoot_Page2, true);
    SetActive(m_PartList.ScrollView(), true);
    SetActive(m_trfButtonBack, true);
    PlayTweenGroup(gameObject(), "assembly_change1");
  } else if (pageType == EUI_Page_Type::UPT_Home) {
    if (HasCar()) m_CurrentCarEntity->ShowComponentHole(EComponent_Type::CT_VehicleBody, true);
    SetActive(m_trfLeftRoot_Page1, true);
    SetActive(m_trfBottomRoot_Page1, true);
    SetActive(m_PartList.ScrollView(), false);
    SetActive(m_trfButtonBack, false);
    // The assembly page's roots go with it; the template plays them out with "assembly_change2".
    SetActive(m_trfLeftRoot_Page2, false);
    SetActive(m_trfRightRoot_Page2, false);
    SetActive(m_trfBottomRoot_Page2, false);
  }
  m_CurPage = pageType;
}

// Loads everything the view holds about one slot. An empty slot gets guid -1, an empty name and
// figures that run down to 0. The data comes from the cache and the entity from the lobby by guid,
// so data without an entity is possible and HasCar is then false. The page, category and hole ID
// are left for the caller to handle.
void AssemblyUIView::InitCar(int index) {
  m_CurrentSelectCarIndex = index;
  // The part of the last car's hole is not this car's.
  m_CurrentSelectHoleComponent = nullptr;
  auto cache = CacheSystem();
  m_CurrentCarData = cache ? cache->GetCarByIndex(index) : nullptr;
  std::string name;
  if (m_CurrentCarData) {
    m_CurrentSelectCarGuid = m_CurrentCarData->guid;
    auto system = System();
    LobbySystem* lobby = system ? system->Lobby() : nullptr;
    m_CurrentCarEntity = lobby ? lobby->GetCarByGuid(m_CurrentSelectCarGuid) : nullptr;
    m_CurrentCarModel = m_CurrentCarEntity ? m_CurrentCarEntity->m_RootTransform.Get() : nullptr;
    name = m_CurrentCarData->name;
  } else {
    m_CurrentSelectCarGuid = -1;
    m_CurrentCarModel = nullptr;
    m_CurrentCarEntity.reset();
  }
  // The name, slot mark and figures come last because UpdateEntityUIProperty reads the entity set
  // above.
  SetCarName(name);
  SelectCarUI(index);
  UpdateEntityUIProperty();
}

// Writes the field without raising its change event, so a name set by code does not pass for the
// player's typing.
void AssemblyUIView::SetCarName(const std::string& name) {
  if (engine::InputField* input = m_inputName.Get()) input->SetTextWithoutNotify(name);
}

// A button's position in the list is its slot. The mark is a child named after the button: slot 1
// lights "Button_myChariot02_selected".
void AssemblyUIView::SelectCarUI(int index) {
  for (std::size_t i = 0; i < m_ButtonCarList.size(); ++i) {
    engine::GameObject* button = m_ButtonCarList[i].Get();
    if (button) SetActive(button->Find(button->Name() + "_selected"), static_cast<int>(i) == index);
  }
}

void AssemblyUIView::ButtonClicked_SelectCar(const ClickData& cd) {
  ForbidForClick(kSlotBlock, 0, false);
  engine::GameObject* go = cd.go.Get();
  if (!go) return;
  // The 16 characters of "Button_myChariot" are skipped: "Button_myChariot02" gives 2, and slots
  // count from 0, so slot 1 is selected.
  if (std::optional<int> number = NumberAfter(go->Name(), 16)) SelectCar(*number - 1);
}

void AssemblyUIView::SelectCar(int index) {
  // The view switches to the slot before the lobby is asked to, because the callback below decides
  // by HasCar whether to frame the car or to start a new one.
  InitCar(index);
  auto system = System();
  LobbySystem* lobby = system ? system->Lobby() : nullptr;
  if (!lobby) return;
  engine::Handle<AssemblyUIView> self(this);
  lobby->SelectCar(index, ZmBehaviour::VoidDelegate::FromFunction([self] {
                     AssemblyUIView* view = self.Get();
                     auto garage = view ? view->System() : nullptr;
                     if (!garage) return;
                     if (view->HasCar()) {
                       garage->ChangeCameraWithCarBody(false, view->m_CurrentCarEntity->m_BodyComponent.get(), true);
                     } else {
                       // An empty slot can only begin with a body, so the player is taken straight
                       // to the body list. The -1 stands for no hole, as a body is not mounted in
                       // one.
                       view->SelectUIPage(EUI_Page_Type::UPT_Assemble);
                       view->SelectComponentType(EUI_Component_Type::UCT_Body, -1);
                     }
                   }),
                   true);
}

// Reloads the slot so the view picks up the entity of the newly built car. The body category with
// -1 hides the hole buttons and clears the projector choice; the markers on the new car are then
// shown.
void AssemblyUIView::CreateCar(const VehicleData& vehicleData) {
  InitCar(vehicleData.index);
  InitCarHole(EUI_Component_Type::UCT_Body, -1);
  if (HasCar()) m_CurrentCarEntity->ShowComponentHole(EComponent_Type::CT_VehicleBody, true);
}

// Counts each figure from the value last aimed at to the new one: hit points going from 300 to 360
// run 300 to 360, and choosing an empty slot next runs 360 to 0.
void AssemblyUIView::UpdateEntityUIProperty() {
  std::array<std::int32_t, 4> values{0, 0, 0, 0};
  if (HasCar() && m_CurrentCarEntity->m_EntityProperty) {
    const EntityProperty& p = *m_CurrentCarEntity->m_EntityProperty;
    values = {p.Hp(), p.Attack(), p.EnergyMax(), p.ElectricityMax()};
  }
  if (engine::GameObject* energy = m_trfCarEnergy.Get())
    if (auto* label = energy->GetComponent<engine::Text>()) label->text = "/";
  for (std::size_t i = 0; i < m_figureTweens.size(); ++i) {
    ZmTweenNumber* tween = m_figureTweens[i].Get();
    if (!tween) continue;
    tween->from = tween->to;
    tween->to = values[i];
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

// Shows one difference, with attack taking precedence. Attack 80 to 95 with hit points 500 to 450
// shows "+15" beside the fight icon; with attack unchanged it shows "-50" beside the heart. The
// two earlier values must have been recorded before the request was sent.
void AssemblyUIView::ShowPropertyChangeUI(std::int32_t hpBeforeOp, std::int32_t attackBeforeOp) {
  if (!HasCar() || !m_CurrentCarEntity->m_EntityProperty) return;
  const EntityProperty& p = *m_CurrentCarEntity->m_EntityProperty;
  // Subtracted in 64 bits, since the difference of two 32-bit values may not fit in 32.
  const std::int64_t hpDiff = static_cast<std::int64_t>(p.Hp()) - hpBeforeOp;
  const std::int64_t attackDiff = static_cast<std::int64_t>(p.Attack()) - attackBeforeOp;
  if (hpDiff == 0 && attackDiff == 0) return;
  const bool showsAttack = attackDiff != 0;
  const std::int64_t shown = showsAttack ? attackDiff : hpDiff;
  engine::GameObject* label = ChildAt(m_trfCenterRoot_Page1, "Text_ChangeAtt");
  SetText(label, (shown > 0 ? "+" : "") + std::to_string(shown));
  if (label) {
    SetActive(label->Find("Image_ChangeAtt_Fight"), showsAttack);
    SetActive(label->Find("Image_ChangeAtt_Heart"), !showsAttack);
  }
  ShowTip(m_trfCenterRoot_Page1, _propertyTipRequest);
}

// The counter tells a stale timer from the latest one. Shown twice in quick succession, the
// requests are 1 and 2: the first timer finds 2 and leaves the tip alone, the second hides it. The
// counter must be a member of this view, because the timer reads it through a pointer.
void AssemblyUIView::ShowTip(const GoHandle& tip, int& request) {
  SetActive(tip, true);
  PlayTweenGroup(tip.Get(), "assembly_tips");
  // The template's tween only grows the tip in; it goes after as long as the shared tip stays,
  // counted from the last time it was shown.
  const int shown = ++request;
  int* latest = &request;  // a member of this view, read only while the view lives
  engine::Handle<AssemblyUIView> self(this);
  Invoke(VoidDelegate::FromFunction([self, tip, latest, shown] {
           if (self.Get() && *latest == shown) SetActive(tip, false);
         }),
         kTipSeconds);
}

// The limit is in UTF-8 bytes, not characters: an ASCII letter takes one and a common Chinese
// character three, so names in Chinese hold fewer characters. Returning the null character refuses
// the typed one; the text already entered stays.
char32_t AssemblyUIView::OnValidateInput(const std::string& text, int, char32_t addedChar) {
  const std::string next = text + engine::CodePointsToUtf8(std::u32string(1, addedChar));
  return next.size() <= static_cast<std::size_t>(kNameByteLimit) ? addedChar : U'\0';
}

// Only sends the request. The view's stored name is refreshed by OnUpdateCarName once the reply
// has been applied.
void AssemblyUIView::ButtonClicked_ChangeName(const ClickData&) {
  auto system = System();
  engine::InputField* input = m_inputName.Get();
  if (!m_CurrentCarData || !system || !input) return;
  system->SendChangeNameMsg(m_CurrentCarData->guid, input->GetText());
}

// Ignores a rename of a car other than the selected one. The name is read from the cached data
// rather than from the event, so that data must be updated before the event is relayed.
void AssemblyUIView::OnUpdateCarName(const engine::Values& param) {
  const std::int32_t* guid = engine::ValueAt<std::int32_t>(param, 0);
  if (!guid || *guid != m_CurrentSelectCarGuid) return;
  ShowConfirmPanel(CacheCommonUiEntity::ConfirmType::NoticeNeedClick, kRenamedNotice, {});
  if (m_CurrentCarData) SetCarName(m_CurrentCarData->name);
}

void AssemblyUIView::ButtonClicked_Back(const ClickData&) {
  engine::Log::Info("ButtonClicked_Back");
  ForbidForClick(kBackBlock, 0, true);
  if (m_CurPage != EUI_Page_Type::UPT_Assemble) return;
  // The part is put away while the hole ID and category still describe it; the delayed reset below
  // overwrites both.
  UnSelectComponent(m_CurrentSelectHoleID, true);
  PlayTweenGroup(gameObject(), "assembly_change2");
  auto system = System();
  if (HasCar()) {
    if (system) {
      system->ChangeCameraWithCarBody(true, nullptr, true);
      // Hole -1 matches no mount, so no projector stays selected on the home page.
      system->SelectProjector(-1, m_CurrentCarEntity.get(), EComponent_Type::CT_VehicleBody);
    }
  } else if (LobbySystem* lobby = system ? system->Lobby() : nullptr) {
    // Leaving an empty slot falls back to slot 0. Here the view is switched inside the lobby's
    // callback, and the camera is set after it.
    engine::Handle<AssemblyUIView> self(this);
    lobby->SelectCar(0, ZmBehaviour::VoidDelegate::FromFunction([self] {
                       AssemblyUIView* view = self.Get();
                       if (!view) return;
                       view->InitCar(0);
                       if (auto garage = view->System()) garage->ChangeCameraWithCarBody(true, nullptr, true);
                     }),
                     true);
  }
  engine::Handle<AssemblyUIView> self(this);
  // The page's roots stay active for this second so that "assembly_change2" can be seen; hiding
  // them at once would cut it off.
  Invoke(VoidDelegate::FromFunction([self] {
           AssemblyUIView* view = self.Get();
           if (!view) return;
           view->m_IsOpenDetailUI = false;
           view->m_IsOpenDetailInfoUI = false;
           view->m_CurrentSelectHoleID = 0;
           // Without this, choosing the same category on the next visit to the page would be
           // dropped by SelectComponentType as already selected.
           view->m_CurrentSelectUIType = EUI_Component_Type::UCT_Invaild;
           view->SelectUIPage(EUI_Page_Type::UPT_Home);
           view->DestroyComponentsListUI();
         }),
         kBackResetSeconds);
}

void AssemblyUIView::ButtonClicked_Closed(const ClickData&) {
  engine::Log::Info("ButtonClicked_Closed");
  auto system = System();
  if (!HasCar()) {
    if (LobbySystem* lobby = system ? system->Lobby() : nullptr) {
      // The callback needs the system alone and holds it weakly, so a pending lobby switch neither
      // keeps it alive nor touches it after it is gone.
      std::weak_ptr<AssemblyUISystem> garage = system;
      lobby->SelectCar(0, ZmBehaviour::VoidDelegate::FromFunction([garage] {
                         if (auto s = garage.lock()) s->ChangeCameraWithCarBody(false, nullptr, false);
                       }),
                       true);
    }
  }
  ForbidForClick(kBackBlock, 0, false);
  if (m_CurPage == EUI_Page_Type::UPT_Assemble) {
    // The assembly page is left at once, as Back would after its second: the player leaves the
    // garage from either page.
    UnSelectComponent(m_CurrentSelectHoleID, false);
    // The detail goes at once, not by its closing tween: the next visit starts without it.
    HideDetailUI();
    // Cleared by hand because this path does not use Back's delayed reset; stale values would
    // carry over into the next visit.
    m_CurrentSelectHoleID = 0;
    m_CurrentSelectUIType = EUI_Component_Type::UCT_Invaild;
    SelectUIPage(EUI_Page_Type::UPT_Home);
    DestroyComponentsListUI();
  }
  // The hole markers stay in the garage. Hidden after the page change, which shows the home
  // page's markers of every empty hole.
  if (HasCar()) m_CurrentCarEntity->ShowComponentHole(EComponent_Type::CT_VehicleBody, false);
  if (m_CurPage == EUI_Page_Type::UPT_Home && system) {
    system->OpenSystemUI(m_CurrentSelectCarGuid, m_CurrentSelectCarIndex);
    // Marks the view as on no page. A further close click then does not leave twice, and the next
    // InitData gets past the same-page test in SelectUIPage and sets up the home page again.
    m_CurPage = EUI_Page_Type::UPT_Invaild;
  }
}

void AssemblyUIView::ResetCarRotation() {
  if (!m_CurrentCarModel) {
    auto cache = CacheSystem();
    m_CurrentCarData = cache ? cache->GetCarByIndex(0) : nullptr;
    return;
  }
  m_CurrentCarModel->transform().SetLocalEulerAngles({0, 0, 0});
}

// ---- categories and holes ----------------------------------------------------------------

void AssemblyUIView::ButtonClicked_SelectComponentType(const ClickData& cd) {
  ForbidForClick(kBackBlock, 0, true);
  // With no part remembered, SelectCarHole does not mistake the installed part for one already
  // selected and picks its entry in the list.
  m_CurrentSelectComponentGuid = -1;
  engine::GameObject* go = cd.go.Get();
  const std::string name = go ? go->Name() : "";
  // A body has no hole and passes -1; the other categories start at their first hole. The
  // decoration button matches no name here, so its click selects nothing.
  if (name == "Button_body") SelectComponentType(EUI_Component_Type::UCT_Body, -1);
  else if (name == "Button_weapon") SelectComponentType(EUI_Component_Type::UCT_Weapon, 0);
  else if (name == "Button_wheel") SelectComponentType(EUI_Component_Type::UCT_Wheel, 0);
  else if (name == "Button_assist") SelectComponentType(EUI_Component_Type::UCT_Assist, 0);
}

// Switches the category in a fixed order: checks, clearing the old selection, list, holes,
// markers. A refusal returns before anything is changed, so the earlier category stays selected
// when the car has no body or no hole of the wanted kind.
void AssemblyUIView::SelectComponentType(EUI_Component_Type ct, int defaultSelectHoleIndex) {
  const int number = static_cast<int>(ct);
  if (number < 1 || number > 4 || ct == m_CurrentSelectUIType) return;
  const EComponent_Type type = GetComponentTypeByUIType(ct);
  auto system = System();
  if (ct == EUI_Component_Type::UCT_Body) {
    if (HasCar() && system) system->ChangeCameraWithCarBody(false, nullptr, false);
  } else {
    if (!HasCar()) {
      ShowTips(kNoBodyTip);
      return;
    }
    const auto& positions = m_CurrentCarEntity->m_BodyComponent->InstallPosDic;
    auto it = positions.find(type);
    if (it == positions.end() || it->second.Empty()) {
      ShowTips(kNoHoleTip);
      return;
    }
  }
  // Must come before the category is overwritten, while the hole ID and category still belong to
  // the part being put away.
  UnSelectComponent(m_CurrentSelectHoleID, true);
  // A rotation left unanswered does not keep its button away from the next part.
  m_Detail.SetRotationInteractable(true);
  SetComponentTypeUI(ct);
  m_CurrentSelectUIType = ct;
  // The list has to be refreshed before the holes: InitCarHole ends in SelectCarHole, which
  // searches the list for the installed part's entry.
  UpdateComponentListUI();
  InitCarHole(ct, defaultSelectHoleIndex);
  if (HasCar()) m_CurrentCarEntity->ShowComponentHole(type, true);
  PlayInstallSound(type);
}

// Compares list position with category number, so weapon, number 2, lights
// "Button_weapon_Selected". The suffix has a capital S here, unlike the slot buttons'.
void AssemblyUIView::SetComponentTypeUI(EUI_Component_Type ct) {
  for (std::size_t i = 0; i < m_ButtonComponentsList.size(); ++i) {
    engine::GameObject* button = m_ButtonComponentsList[i].Get();
    if (button) SetActive(button->Find(button->Name() + "_Selected"), static_cast<int>(i) == static_cast<int>(ct));
  }
}

// Switches the image component rather than its object. For "Button_hole3" the image sits on the
// child "Button_hole3_equipped"; a button without it is left alone.
void AssemblyUIView::SetHoleEquippedMark(engine::GameObject* holeButton, bool equipped) {
  if (!holeButton) return;
  if (auto* image = ComponentAt<engine::Image>(holeButton, holeButton->Name() + "_equipped")) image->SetEnabled(equipped);
}

void AssemblyUIView::InitCarHole(EUI_Component_Type cptType, int defaultSelectHoleIndex) {
  const EComponent_Type type = GetComponentTypeByUIType(cptType);
  // Null for the body or when there is no car, which hides every hole button in the loop below.
  const std::vector<std::int32_t>* holes =
      cptType != EUI_Component_Type::UCT_Body && HasCar() ? AssemblyUISystem::HoleList(m_CurrentCarData.get(), type) : nullptr;
  for (std::size_t i = 0; i < m_ButtonCarHoleList.size(); ++i) {
    engine::GameObject* button = m_ButtonCarHoleList[i].Get();
    if (!button) continue;
    SetActive(button->Find(button->Name() + "_Selected"), false);
    // Button i stands for entry i of the car's hole list, not for a hole ID. With two weapon
    // holes, buttons 1 and 2 appear and the rest are hidden.
    if (holes && i < holes->size()) {
      const bool installed = AssemblyUISystem::GetCarComponent(m_CurrentCarData.get(), type, (*holes)[i]) != nullptr;
      SetHoleEquippedMark(button, installed);
      if (installed) PlayTweenGroup(button, "assembly_equip");
      button->SetActive(true);
    } else {
      button->SetActive(false);
    }
  }
  PlayTweenGroup(m_trfRightRoot_Page2.Get(), "assembly_change1");
  // Comes after the loop because the loop clears the selected marks and this sets the new one.
  SelectCarHole(defaultSelectHoleIndex);
}

void AssemblyUIView::ButtonClicked_SelectCarHole(const ClickData& cd) {
  engine::GameObject* go = cd.go.Get();
  if (!go) return;
  // The 11 characters of "Button_hole" are skipped: "Button_hole3" gives 3 and so index 2.
  if (std::optional<int> number = NumberAfter(go->Name(), 11)) SelectCarHole(*number - 1);
}

// Turns a position in the car's hole list into a hole ID and selects it. With holes {21, 22},
// index 1 gives 22, while -1 or 2 gives -1. The old ID is kept aside before being overwritten,
// because the part to be put away is the one in the old hole.
void AssemblyUIView::SelectCarHole(int index) {
  const EComponent_Type type = CurrentType();
  const std::vector<std::int32_t>* holes = HasCar() ? AssemblyUISystem::HoleList(m_CurrentCarData.get(), type) : nullptr;
  const std::int32_t holeID = holes && index >= 0 && index < static_cast<int>(holes->size()) ? (*holes)[index] : -1;
  const std::int32_t previous = m_CurrentSelectHoleID;
  m_CurrentSelectHoleID = holeID;
  m_CurrentSelectHoleIndex = index;
  auto system = System();
  if (system) system->SelectProjector(holeID, m_CurrentCarEntity.get(), type);
  // A negative index means no hole: the projector choice is already cleared, and there is no
  // button to mark or camera position to take.
  if (index < 0) return;
  BaseVehicleComponent* installed = system ? system->GetCarComponent(type, holeID) : nullptr;
  // Choosing the same hole again skips this, so its part and rotation button stay as they are.
  if (previous != holeID) {
    UnSelectComponent(previous, installed == nullptr);
    m_CurrentSelectHoleComponent = nullptr;
    m_Detail.ShowRotationButton(false);
    m_Detail.SetRotationInteractable(true);
  }
  if (installed) {
    m_CurrentSelectHoleComponent = installed;
    engine::GameObject* entry = FindUIGridObject(installed->Installed().m_Guid);
    // Skipped when the part is already the selected one, which avoids selecting its entry twice.
    if (entry && installed->Installed().m_Guid != m_CurrentSelectComponentGuid) SelectComponent(entry, previous);
  }
  SelectButtonCarHoleUI(index);
  UpdateCameraByHoleID(m_CurrentSelectHoleID);
}

void AssemblyUIView::SelectButtonCarHoleUI(int index) {
  for (std::size_t i = 0; i < m_ButtonCarHoleList.size(); ++i) {
    engine::GameObject* button = m_ButtonCarHoleList[i].Get();
    if (button) SetActive(button->Find(button->Name() + "_Selected"), static_cast<int>(i) == index);
  }
}

// Moves the lobby camera to the view configured for a hole. A hole without a table row leaves the
// camera where it is; a malformed coordinate is logged and replaced by zero, and the move still
// takes place.
void AssemblyUIView::UpdateCameraByHoleID(std::int32_t holeID) {
  if (holeID == -1) return;
  const Public_HolePool* row =
      Public_HolePoolManager::Instance().getPublic_HolePool(holeID, Public_HolePoolManager::Public_HolePoolType::holeSign);
  if (!row) return;
  engine::Vector3 mount;
  if (!UtilsSystem::GetPosFromStr(std::string(row->holeCoordinate), mount)) {
    engine::Log::Error("Public_HolePool表 孔ID" + std::to_string(holeID) + "的HoleCoordinate配置错误！！！！！");
    mount = {0, 0, 0};
  }
  engine::Vector3 cameraPos;
  if (!UtilsSystem::GetPosFromStr(std::string(row->cameraFlowing), cameraPos)) {
    engine::Log::Error("Public_HolePool表 孔ID" + std::to_string(holeID) + "的CameraFlowing配置错误！！！！！");
    cameraPos = {0, 0, 0};
  }
  auto system = System();
  LobbySystem* lobby = system ? system->Lobby() : nullptr;
  std::shared_ptr<LobbyCameraEntity> camera = lobby ? lobby->LobbyCamera() : nullptr;
  if (!camera) return;
  // The table gives the mount in the car's own space. For a car standing unrotated and unscaled at
  // {5, 0, 0}, the mount {0, 1, 0} becomes {5, 1, 0}, so the target follows a car that has been
  // moved or turned. The camera offset is passed on as read.
  const engine::Vector3 target = m_CurrentCarModel ? m_CurrentCarModel->transform().TransformPoint(mount) : mount;
  camera->ChangeTo(target, cameraPos, false, 1.0f);
}

void AssemblyUIView::OnClickCarModel(const engine::Vector3& point) {
  auto system = System();
  if (!system || !m_CurrentCarEntity) return;
  // While a new body is being previewed, taps on the car are ignored, so they cannot switch the
  // category away from it.
  if (system->PreviewComponent() && m_CurrentSelectUIType == EUI_Component_Type::UCT_Body) return;
  // The home page starts with no type, the assembly page with the current one. GetClickInfo starts
  // from this value; without the logic system it stays unchanged.
  EComponent_Type type = m_CurPage == EUI_Page_Type::UPT_Home ? EComponent_Type::CT_Invalid : CurrentType();
  std::int32_t holeID = 0;
  if (auto logic = LogicSystem()) logic->GetClickInfo(*m_CurrentCarEntity, point, type, holeID);
  const EUI_Component_Type category = GetComponentUIType(type);
  // A body tap has no hole and gives -1, the same value GetHoleIndex returns for a hole that is
  // not in the car's list.
  const int index = type == EComponent_Type::CT_VehicleBody ? -1 : AssemblyUISystem::GetHoleIndex(m_CurrentCarData.get(), type, holeID);
  if (m_CurPage == EUI_Page_Type::UPT_Home) SelectUIPage(EUI_Page_Type::UPT_Assemble);
  engine::Log::Info("m_CurrentSelectUIType:" + UITypeName(m_CurrentSelectUIType) + " selectIndex:" + std::to_string(index));
  // SelectComponentType ignores the category already open, so a tap on another hole of the same
  // kind has to go to SelectCarHole directly. For a new category the tapped hole is passed as the
  // starting one.
  if (category != m_CurrentSelectUIType) SelectComponentType(category, index);
  else if (category != EUI_Component_Type::UCT_Body) SelectCarHole(index);
}
