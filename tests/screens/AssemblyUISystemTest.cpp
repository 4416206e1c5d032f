// The garage against the local game server, as a player drives it: the car tapped on the main
// screen, categories, holes and list entries tapped at their screen points, and every change
// going through the server before the panel and the showroom car follow.
#include <signal.h>

#include <sstream>

#include "battle/OutlinePostEffectCmdBuffer.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/AssemblyUISystem.h"
#include "screens/ItemBagUISystem.h"
#include "screens/AssemblyUIView.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/SaleUISystem.h"
#include "support/CommonPanel.h"
#include "support/Finger.h"
#include "support/PictureProbe.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/PropertyUnit.h"
#include "vehicle/RotatingPartComponent.h"
#include "vehicle/VehicleData.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

using View = AssemblyUIView;
constexpr const char* kPanel = "Assembly_Panel/";
std::string P(const std::string& path) { return kPanel + path; }
const std::string kDetail = "Anchor/B/B2/Chariots_message/Chariots_message_base/Mask/Animation_Root/";

// What the player state says of a car and what its showroom car carries, one line per hole:
// "kind hole=guid@angle". Both sides must read the same.
std::string StoredParts(const VehicleData& car) {
  std::ostringstream out;
  if (car.bodyData) out << "body " << car.bodyData->guid << "\n";
  if (car.componentsDataList) {
    for (const auto& [kind, parts] : *car.componentsDataList)
      for (const auto& p : parts) out << static_cast<int>(kind) << " " << p->holeID << "=" << p->guid << "@" << p->rotation << "\n";
  }
  return out.str();
}
std::string ShownParts(const LobbyVehicleEntity& car) {
  std::ostringstream out;
  if (car.m_BodyComponent) out << "body " << car.m_BodyComponent->Installed().m_Guid << "\n";
  auto list = [&out](EComponent_Type kind, const auto& parts) {
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& p : parts) {
      std::ostringstream line;
      line << static_cast<int>(kind) << " " << p->Installed().m_HoleID << "=" << p->Installed().m_Guid << "@";
      if (auto* turning = dynamic_cast<const RotatingPartComponent*>(p.get())) line << turning->m_CurrentRotation;
      else line << 0;
      lines.emplace_back(p->Installed().m_HoleID, line.str());
    }
    std::sort(lines.begin(), lines.end());
    for (const auto& [hole, text] : lines) out << text << "\n";
  };
  list(EComponent_Type::CT_Weapon, car.m_WeaponComponentList);
  list(EComponent_Type::CT_Assist, car.m_AssistComponentList);
  list(EComponent_Type::CT_Wheel, car.m_WheelComponentList);
  return out.str();
}

class AssemblyUISystemTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    pumpInRealTime = true;
    StartServer(TablesWithoutCrowns());
    ASSERT_TRUE(SignIn("mechanic"));
    cache = gm->CacheSystem();
    Frames(1.6f);  // the main screen's camera swing has ended
    OpenFromMain();
  }

  // The screen point of the shown car's body, where the finger presses the car.
  engine::Vector2 CarOnScreen() {
    engine::GameObject* root = Lobby()->GetCurrentShowCar()->m_RootTransform.Get();
    const engine::Vector3 s = Camera3D()->WorldToScreenPoint(root->transform().Position() + engine::Vector3{0, 0.55f, 0});
    return FingerAt(root, {s.x, s.y});
  }
  void OpenFromMain() {
    TapAt(CarOnScreen());
    garage = gm->GetSystem<AssemblyUISystem>();
    ASSERT_NE(garage, nullptr) << "the tap on the car did not open the garage";
    view = garage->View();
    ASSERT_NE(view, nullptr);
    Frames(1.2f);  // the camera's framing
  }
  // The assembly page on a category, through a tap on the car and then the category button.
  void OpenCategory(const std::string& button) {
    if (view->m_CurPage != View::EUI_Page_Type::UPT_Assemble) {
      TapAt(CarOnScreen());
      ASSERT_EQ(view->m_CurPage, View::EUI_Page_Type::UPT_Assemble);
      Frames(1.2f);
    }
    Tap(P("Anchor/L/L2/" + button));
    Frames(1.2f);  // past the click block
  }
  engine::GameObject* Entry(int guid) { return view->FindUIGridObject(guid); }
  bool Shown(const std::string& path) {
    engine::GameObject* go = At(P(path));
    return go && go->ActiveInHierarchy();
  }
  // Waits for the server's answer to show on the showroom car.
  bool AwaitCar(const std::function<bool(const LobbyVehicleEntity&)>& done) {
    return Pump([&] {
      auto car = Lobby()->GetCurrentShowCar();
      return car && done(*car);
    });
  }
  VehicleData& Car0() { return *cache->GetCarByIndex(0); }
  std::shared_ptr<ItemData> Loose(ItemType type) {
    for (const auto& item : *cache->GetItemList(type))
      if (item->componentData && item->componentData->installCarId <= 0) return item;
    return nullptr;
  }
  void ExpectCarAgrees() {
    auto shown = Lobby()->GetCurrentShowCar();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->carData, nullptr);
    EXPECT_EQ(ShownParts(*shown), StoredParts(*shown->carData));
    // The header's figures are the showroom car's totals once their count-up has ended.
    Frames(0.6f);
    EXPECT_EQ(TextAt(P("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_heart_num")),
              std::to_string(shown->m_EntityProperty->Hp()));
    EXPECT_EQ(TextAt(P("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_fight_num")),
              std::to_string(shown->m_EntityProperty->Attack()));
  }
  // On the weapon page: the empty second hole, then a loose weapon chosen for it.
  std::shared_ptr<ItemData> ChooseALooseWeaponForTheEmptyHole() {
    Tap(P("Anchor/R/R2/Button_hole2"));
    Frames(0.6f);
    std::shared_ptr<ItemData> part = Loose(ItemType::Weapon);
    EXPECT_NE(part, nullptr);
    if (!part) return nullptr;
    TapAt(FingerOn(Entry(part->guid)));
    Frames(0.6f);
    return part;
  }
  static bool Interactable(engine::GameObject* go) {
    auto* s = go ? go->GetComponent<engine::Selectable>() : nullptr;
    return s && s->interactable;
  }
  // The detail panel's size as drawn: the runs of its base's colour along a row just inside its
  // full size's top edge and a column just inside its right edge, where no child is drawn. The
  // base is nearly opaque: what lies behind it (the car, the black backdrop) tints it a little.
  engine::Vector2 DrawnDetailSize() {
    engine::GameObject* base = At(P("Anchor/B/B2/Chariots_message/Chariots_message_base"));
    if (!base) return {};
    const engine::Color colour = base->GetComponent<engine::Image>()->color;
    const engine::Vector2 c = engine::ScreenCenterOf(base);
    const engine::Picture picture = engine::DrawFrame();
    const auto run = [&](engine::Vector2 from, engine::Vector2 step) {
      const auto base = [&](engine::Vector2 at) { return picture_probe::SameColour(picture.At(at), colour, 0.1f); };
      if (!base(from)) return 0.0f;
      float length = 1;
      for (engine::Vector2 at = from + step; length < 1000 && base(at); at = at + step)
        ++length;
      return length;
    };
    const engine::Vector2 top{c.x, c.y + 137}, right{c.x + 147, c.y};
    return {std::max(0.0f, run(top, {1, 0}) + run(top, {-1, 0}) - 1), std::max(0.0f, run(right, {0, 1}) + run(right, {0, -1}) - 1)};
  }

  std::shared_ptr<CacheSystem> cache;
  std::shared_ptr<AssemblyUISystem> garage;
  AssemblyUIView* view = nullptr;
};

TEST_F(AssemblyUISystemTest, TheCarTapOpensTheHomePageWithTheCarsFiguresAndMoney) {
  EXPECT_EQ(view->m_CurPage, View::EUI_Page_Type::UPT_Home);
  EXPECT_EQ(view->m_CurrentSelectCarGuid, Car0().guid);
  EXPECT_TRUE(Shown("Anchor/L/L1/Button_myChariot01/Button_myChariot01_selected"));
  EXPECT_FALSE(Shown("Anchor/L/L1/Button_myChariot02/Button_myChariot02_selected"));
  EXPECT_FALSE(Shown("Anchor/L/L2"));
  auto* name = At(P("Anchor/B/B1/Chariot_name/name_mask/Text_chariot_name/InputField"))->GetComponent<engine::InputField>();
  EXPECT_EQ(name->GetText(), Car0().name);
  ExpectCarAgrees();
  const EntityProperty& p = *Lobby()->GetCurrentShowCar()->m_EntityProperty;
  EXPECT_EQ(TextAt(P("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_energy_num01")), "/");
  EXPECT_EQ(TextAt(P("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_energy_num01/Text_energy_used")),
            std::to_string(p.EnergyMax()));
  EXPECT_EQ(TextAt(P("Anchor/T/Image_ChariotMessage/Text_ChariotMessage_energy_num01/Text_ChariotMessage_energy_num02")),
            std::to_string(p.ElectricityMax()));
  // Money and diamonds are the role's, and follow a money update.
  EXPECT_EQ(TextAt(P("Anchor/T/Title/Image_Title_bg/Text_money_num")), std::to_string(cache->User.gold));
  EXPECT_EQ(TextAt(P("Anchor/T/Title/Image_Title_bg/Text_diamond_num")), std::to_string(cache->User.diamond));
  cache->User.diamond = 77;
  gm->DispatcherGlobalEvent(Global_Event::GE_UpdateMoneyData, {});
  EXPECT_EQ(TextAt(P("Anchor/T/Title/Image_Title_bg/Text_diamond_num")), "77");
}

// Money and diamonds in the title bar each carry their currency's icon, clear of the number.
TEST_F(AssemblyUISystemTest, TheTitleBarsCountersCarryTheirCurrencysIcons) {
  const engine::Picture picture = engine::DrawFrame();
  const struct {
    const char* number;
    const char* sprite;
  } counters[] = {{"Text_money_num", "Icon_Other_Coin"}, {"Text_diamond_num", "Icon_Other_Diamond"}};
  for (const auto& c : counters) {
    engine::GameObject* number = At(P(std::string("Anchor/T/Title/Image_Title_bg/") + c.number));
    ASSERT_NE(number, nullptr) << c.number;
    engine::GameObject* icon = number->Find("Icon");
    ASSERT_NE(icon, nullptr) << c.number;
    // The number is drawn from its box's left edge; the icon stands before it.
    picture_probe::ExpectIcon(picture, Lobby()->iconSpriteAtlas.get(), c.sprite, icon, number);
  }
}

// The showroom car turned as a player turns it: a drag across the car swings the camera a quarter
// round it, and a wheel the body hid shows its colour at its place in the picture.
TEST_F(AssemblyUISystemTest, AQuarterTurnByAFingersDragBringsAHiddenWheelIntoSight) {
  auto car = Lobby()->GetCurrentShowCar();
  ASSERT_NE(car, nullptr);
  engine::Camera* camera = Camera3D();
  const engine::Vector3 target = Lobby()->LobbyCamera()->CurrentTarget();
  const auto inPicture = [](const engine::Vector3& s) {
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < engine::Device::ScreenWidth() && s.y < engine::Device::ScreenHeight();
  };
  // A wheel whose place in the picture shows something else (the body before it).
  const engine::Picture before = engine::DrawFrame();
  std::shared_ptr<WheelComponent> hidden;
  for (const auto& wheel : car->m_WheelComponentList) {
    engine::Renderer* r = picture_probe::RendererOf(wheel->Installed().m_ComponentMeshRoot.Get());
    ASSERT_NE(r, nullptr) << "wheel of hole " << wheel->Installed().m_HoleID << " has nothing drawn";
    const engine::Vector3 s = camera->WorldToScreenPoint(r->WorldBoundsCenter());
    if (inPicture(s) && !picture_probe::Lit(before.At({s.x, s.y}), r->sharedMaterial->color)) {
      hidden = wheel;
      break;
    }
  }
  ASSERT_NE(hidden, nullptr) << "every wheel shows before the turn";
  engine::Vector3 from = camera->transform().Position() - target;
  from.y = 0;

  FingerDrag(car->m_RootTransform.Get(), {-270, 0}, 9, kStep);
  Frames(1.0f);

  engine::Vector3 to = camera->transform().Position() - Lobby()->LobbyCamera()->CurrentTarget();
  to.y = 0;
  EXPECT_NEAR(engine::Vector3::Angle(from, to), 90, 12) << "the drag did not turn the camera a quarter round";
  engine::Renderer* r = picture_probe::RendererOf(hidden->Installed().m_ComponentMeshRoot.Get());
  const engine::Vector3 s = camera->WorldToScreenPoint(r->WorldBoundsCenter());
  ASSERT_TRUE(inPicture(s)) << "the wheel of hole " << hidden->Installed().m_HoleID << " left the picture";
  const engine::Picture after = engine::DrawFrame();
  EXPECT_TRUE(picture_probe::Lit(after.At({s.x, s.y}), r->sharedMaterial->color))
      << "the wheel of hole " << hidden->Installed().m_HoleID << " does not show at " << engine::Vector2{s.x, s.y}.ToString();
}

TEST_F(AssemblyUISystemTest, CategoriesHolesAndANewItemsSelection) {
  OpenCategory("Button_weapon");
  ASSERT_EQ(view->m_CurrentSelectUIType, View::EUI_Component_Type::UCT_Weapon);
  const std::vector<std::int32_t>& holes = Car0().bodyData->weaponHoleIDs;
  ASSERT_GE(holes.size(), 2u);
  // One button per weapon hole; the occupied first hole is chosen and shows its part.
  for (std::size_t i = 0; i < view->HoleButtons().size(); ++i)
    EXPECT_EQ(view->HoleButtons()[i]->ActiveSelf(), i < holes.size()) << i;
  EXPECT_EQ(view->m_CurrentSelectHoleID, holes[0]);
  BaseVehicleComponent* installed = garage->GetCarComponent(EComponent_Type::CT_Weapon, holes[0]);
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, installed->Installed().m_Guid);
  EXPECT_EQ(TextAt(P(kDetail + "Button_equip/Text_equip")), "卸载");
  EXPECT_TRUE(Shown("Anchor/R/R2/Button_hole1/Button_hole1_Selected"));
  // The installed item is outlined, not previewed.
  auto* outline = Camera3D()->gameObject()->GetComponent<OutlinePostEffectCmdBuffer>();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->targetObject(), installed->Installed().m_ComponentMeshRoot.Get());
  EXPECT_EQ(garage->PreviewComponent(), nullptr);
  EXPECT_TRUE(Shown(std::to_string(installed->Installed().m_Guid).insert(0, "Anchor/B/B2/Chariots_list/Scrollview/grid/") + "/Image_checked"));

  // The empty second hole; then a new weapon: 1303, its preview in that hole, the detail open.
  Tap(P("Anchor/R/R2/Button_hole2"));
  EXPECT_EQ(view->m_CurrentSelectHoleID, holes[1]);
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, -1);
  std::shared_ptr<ItemData> fresh = Loose(ItemType::Weapon);
  ASSERT_NE(fresh, nullptr);
  ASSERT_TRUE(fresh->isNew);
  Frames(0.6f);
  const int seen = SentCount(1303);
  ASSERT_NE(Entry(fresh->guid), nullptr);
  EXPECT_TRUE(Entry(fresh->guid)->Find("Image_new")->ActiveSelf());
  TapAt(FingerOn(Entry(fresh->guid)));
  EXPECT_EQ(SentCount(1303), seen + 1);
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, fresh->guid);
  ASSERT_NE(garage->PreviewComponent(), nullptr);
  EXPECT_EQ(garage->PreviewComponent()->Installed().m_HoleID, holes[1]);
  EXPECT_EQ(TextAt(P(kDetail + "Button_equip/Text_equip")), "安装");
  EXPECT_TRUE(Shown(kDetail + "Button_sell"));
  // The server's item update takes the new mark away.
  ASSERT_TRUE(Pump([&] { return !Entry(fresh->guid)->Find("Image_new")->ActiveSelf(); }));
  EXPECT_FALSE(fresh->isNew);

  // A second tap deselects: preview gone, detail closing.
  Frames(0.6f);
  TapAt(FingerOn(Entry(fresh->guid)));
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, -1);
  EXPECT_EQ(garage->PreviewComponent(), nullptr);
  EXPECT_TRUE(view->m_IsPlayingQuitTween);
}

TEST_F(AssemblyUISystemTest, TheListsEntriesShowTheirPartsIcons) {
  OpenCategory("Button_weapon");
  engine::GameObject* list = At(P("Anchor/B/B2/Chariots_list/Scrollview"));
  ASSERT_NE(list, nullptr);
  const engine::Rect seen = engine::ScreenRectOf(list);
  const engine::Picture picture = engine::DrawFrame();
  int probed = 0;
  for (engine::Transform* child : list->Find("grid")->transform().Children()) {
    engine::GameObject* entry = child->gameObject();
    const ItemData* item = cache->GetItemData(ItemType::Weapon, std::stoi(entry->Name()));
    ASSERT_NE(item, nullptr) << entry->Name();
    engine::GameObject* icon = entry->Find("Image_chariotComponentIcon");
    const engine::Rect r = engine::ScreenRectOf(icon);
    if (!entry->ActiveInHierarchy() || r.x < seen.x || r.xMax() > seen.xMax()) continue;  // scrolled out of sight
    // The chosen entry is lit by its selection mark.
    if (item->guid == view->m_CurrentSelectComponentGuid) continue;
    // The sprite the weapon's row names, in that sprite's colour.
    const std::string sprite = CacheItemEntity::GetCarWeaponLib(item->id)->icon;
    const engine::Color wanted = picture_probe::SpriteColourOn(Lobby()->iconSpriteAtlas.get(), sprite, icon);
    EXPECT_TRUE(picture_probe::SameColour(picture_probe::IconColour(picture, icon), wanted))
        << entry->Name() << " " << sprite << ": " << picture_probe::IconColour(picture, icon).ToString();
    ++probed;
  }
  EXPECT_GE(probed, 2);
}

TEST_F(AssemblyUISystemTest, EquipGoesThroughTheServerAndTheFiguresFollow) {
  OpenCategory("Button_weapon");
  const std::int32_t hole = Car0().bodyData->weaponHoleIDs[1];
  std::shared_ptr<ItemData> part = ChooseALooseWeaponForTheEmptyHole();
  ASSERT_NE(part, nullptr);
  const EntityProperty& before = *Lobby()->GetCurrentShowCar()->m_EntityProperty;
  const int attack = before.Attack();
  Tap(P(kDetail + "Button_equip"));
  EXPECT_EQ(SentCount(1203), 1);
  ASSERT_TRUE(AwaitCar([&](const LobbyVehicleEntity& car) {
    for (const auto& w : car.m_WeaponComponentList)
      if (w->Installed().m_HoleID == hole && w->Installed().m_Guid == part->guid) return true;
    return false;
  }));
  ASSERT_TRUE(Pump([&] { return Shown("Anchor/C/C1"); })) << "no property tip";
  const int gain = Lobby()->GetCurrentShowCar()->m_EntityProperty->Attack() - attack;
  ASSERT_GT(gain, 0);
  EXPECT_EQ(TextAt(P("Anchor/C/C1/Text_ChangeAtt")), "+" + std::to_string(gain));
  EXPECT_TRUE(Shown("Anchor/C/C1/Text_ChangeAtt/Image_ChangeAtt_Fight"));
  EXPECT_FALSE(Shown("Anchor/C/C1/Text_ChangeAtt/Image_ChangeAtt_Heart"));
  // The tip goes by itself.
  Frames(AssemblyUIView::kTipSeconds + 0.1f);
  EXPECT_FALSE(Shown("Anchor/C/C1"));
  // The preview gave way to the real part; the entry, the button and the hole show it installed.
  EXPECT_EQ(garage->PreviewComponent(), nullptr);
  EXPECT_TRUE(Entry(part->guid)->Find("Image_checked")->ActiveSelf());
  EXPECT_EQ(TextAt(P(kDetail + "Button_equip/Text_equip")), "卸载");
  EXPECT_FALSE(Shown(kDetail + "Button_sell"));
  EXPECT_TRUE(At(P("Anchor/R/R2/Button_hole2/Button_hole2_equipped"))->GetComponent<engine::Image>()->Enabled());
  ExpectCarAgrees();

  // And off again: 1204, the hole empty on both sides.
  Frames(0.6f);
  Tap(P(kDetail + "Button_equip"));
  EXPECT_EQ(SentCount(1204), 1);
  ASSERT_TRUE(AwaitCar([&](const LobbyVehicleEntity& car) {
    for (const auto& w : car.m_WeaponComponentList)
      if (w->Installed().m_HoleID == hole) return false;
    return true;
  }));
  ExpectCarAgrees();
}

TEST_F(AssemblyUISystemTest, NotEnoughElectricityShowsTheTipAndSendsNothing) {
  OpenCategory("Button_weapon");
  Tap(P("Anchor/R/R2/Button_hole2"));
  Frames(0.6f);
  std::shared_ptr<ItemData> part = Loose(ItemType::Weapon);
  ASSERT_NE(part, nullptr);
  TapAt(FingerOn(Entry(part->guid)));
  // Seen: the server's record of the item (which brings fresh figures) has arrived.
  ASSERT_TRUE(Pump([&] { return !part->isNew; }));
  const EntityProperty& car = *Lobby()->GetCurrentShowCar()->m_EntityProperty;
  // The sample weapons use no energy: this one is given a figure, as a heavier weapon would carry.
  PropertyUnit& energy = part->componentData->property->AddProperty(EProperty_Type::PT_Energy);
  // An empty hole counts 0 for the old part: capacity - used fits exactly, one more does not.
  struct Case {
    int energy;
    int sent;
    bool tip;
  };
  const int room = car.ElectricityMax() - car.EnergyMax();
  for (const Case& c : {Case{room + 1, 0, true}, Case{room, 1, false}}) {
    SCOPED_TRACE(c.energy);
    energy.Result = c.energy;
    const int before = SentCount(1203);
    Tap(P(kDetail + "Button_equip"));
    EXPECT_EQ(SentCount(1203) - before, c.sent);
    EXPECT_EQ(Shown("Anchor/C/C2"), c.tip);
    // A tip goes by itself before the next case.
    Frames(AssemblyUIView::kTipSeconds + 0.1f);
    EXPECT_FALSE(Shown("Anchor/C/C2"));
  }
}

TEST_F(AssemblyUISystemTest, RotateTurnsThePartAndGivesTheButtonBack) {
  OpenCategory("Button_weapon");
  const std::int32_t hole = Car0().bodyData->weaponHoleIDs[0];
  auto* weapon = dynamic_cast<WeaponComponent*>(garage->GetCarComponent(EComponent_Type::CT_Weapon, hole));
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(Shown(kDetail + "Button_rotation")) << "the starting weapon does not turn";
  engine::GameObject* button = At(P(kDetail + "Button_rotation"));
  const int next = weapon->GetNextRotateAngle();
  Tap(P(kDetail + "Button_rotation"));
  EXPECT_EQ(SentCount(1205), 1);
  EXPECT_FALSE(Interactable(button));
  ASSERT_TRUE(Pump([&] { return weapon->m_CurrentRotation == next; })) << "the part never turned";
  // Back after rotate_speed frames at 30 a second and 50 ms more.
  ASSERT_TRUE(Pump([&] { return Interactable(button); }, 40));
  ExpectCarAgrees();

  // A turn left unanswered gives the button back after its time-out.
  ASSERT_EQ(kill(server->pid, SIGSTOP), 0);
  Frames(0.6f);
  Tap(P(kDetail + "Button_rotation"));
  EXPECT_EQ(SentCount(1205), 2);
  EXPECT_FALSE(Interactable(button));
  Frames(1.8f);
  EXPECT_FALSE(Interactable(button));
  Frames(0.3f);
  EXPECT_TRUE(Interactable(button));
  kill(server->pid, SIGCONT);
}

TEST_F(AssemblyUISystemTest, AReplyLateInTheTimeOutKeepsTheRotateButtonUntilTheTurnHasEnded) {
  OpenCategory("Button_weapon");
  auto* weapon = dynamic_cast<WeaponComponent*>(garage->GetCarComponent(EComponent_Type::CT_Weapon, Car0().bodyData->weaponHoleIDs[0]));
  ASSERT_NE(weapon, nullptr);
  engine::GameObject* button = At(P(kDetail + "Button_rotation"));
  ASSERT_NE(button, nullptr);
  const int next = weapon->GetNextRotateAngle();
  // The server answers just before the click's time-out runs out.
  ASSERT_EQ(kill(server->pid, SIGSTOP), 0);
  Tap(P(kDetail + "Button_rotation"));
  ASSERT_EQ(SentCount(1205), 1);
  Frames(AssemblyUIView::kRotationTimeout - 0.25f);
  ASSERT_EQ(kill(server->pid, SIGCONT), 0);
  // The reply has arrived by the next frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Pump([&] { return weapon->m_TargetRotation == next; })) << "no rotation event";
  // From the event on, the button stays away while the part turns, and comes back after.
  const bool early = Interactable(button);
  EXPECT_FALSE(early) << "the button was free when the turn began";
  bool freedMidTurn = false;
  for (int i = 0; i < 60 && !Interactable(button); ++i) {
    engine::Engine::Frame(kStep);
    if (Interactable(button) && weapon->m_CurrentRotation != weapon->m_TargetRotation) freedMidTurn = true;
  }
  EXPECT_FALSE(freedMidTurn);
  EXPECT_TRUE(Interactable(button));
  EXPECT_EQ(weapon->m_CurrentRotation, next);
}

TEST_F(AssemblyUISystemTest, RenameGoesThroughTheServer) {
  Type(P("Anchor/B/B1/Chariot_name/name_mask/Text_chariot_name/InputField"), "\b\b\b\b\b\b\b\b\b\b\b\b新车名");
  Tap(P("Anchor/B/B1/Chariot_name/Button_chariot_name"));
  EXPECT_EQ(SentCount(1206), 1);
  ASSERT_TRUE(Pump([&] { return Car0().name == "新车名"; }));
  Frames(0.1f);
  EXPECT_EQ(testing_support::CommonPanelText("Common_ConfirmUI/Info"), AssemblyUIView::kRenamedNotice);
}

TEST(AssemblyUIViewNames, ANameHoldsEighteenBytesOfUtf8) {
  struct Case {
    std::string text;
    char32_t added;
    char32_t expected;
  };
  const Case cases[] = {
      {"", U'a', U'a'},
      {"abcdefghijklmnopq", U'r', U'r'},      // 18 bytes
      {"abcdefghijklmnopqr", U's', U'\0'},     // 19
      {"一二三四五", U'六', U'六'},            // six CJK characters fill it
      {"一二三四五六", U'a', U'\0'},
      {"abcdefghijklmnop", U'一', U'\0'},      // 16 + 3
  };
  for (const Case& c : cases) EXPECT_EQ(AssemblyUIView::OnValidateInput(c.text, 0, c.added), c.expected) << c.text;
}

TEST_F(AssemblyUISystemTest, AnEmptySlotOpensTheBodyListAndABodyThereCreatesACar) {
  ASSERT_EQ(cache->GetCarByIndex(1), nullptr);
  Tap(P("Anchor/L/L1/Button_myChariot02"));
  ASSERT_TRUE(Pump([&] { return view->m_CurrentSelectUIType == View::EUI_Component_Type::UCT_Body; }));
  EXPECT_EQ(view->m_CurPage, View::EUI_Page_Type::UPT_Assemble);
  EXPECT_EQ(view->m_CurrentSelectCarGuid, -1);
  Frames(1.4f);
  // Parts need a body first.
  Tap(P("Anchor/L/L2/Button_weapon"));
  EXPECT_EQ(testing_support::ShownTip(), AssemblyUIView::kNoBodyTip);
  EXPECT_EQ(view->m_CurrentSelectUIType, View::EUI_Component_Type::UCT_Body);
  Frames(1.2f);
  // The first slot's body is listed as on car 1; chosen, it cannot be taken off or sold.
  const std::int32_t firstBody = Car0().bodyData->guid;
  EXPECT_TRUE(Entry(firstBody)->Find("Image_occupying")->ActiveSelf());
  EXPECT_EQ(TextAt(P("Anchor/B/B2/Chariots_list/Scrollview/grid/" + std::to_string(firstBody) + "/Image_occupying/Text_occupying")),
            "已装配在1车");
  TapAt(FingerOn(Entry(firstBody)));
  Frames(0.6f);
  EXPECT_FALSE(Shown(kDetail + "Button_equip"));
  EXPECT_FALSE(Shown(kDetail + "Button_sell"));
  std::shared_ptr<ItemData> body = Loose(ItemType::Body);
  ASSERT_NE(body, nullptr);
  TapAt(FingerOn(Entry(body->guid)));
  Frames(0.6f);
  EXPECT_TRUE(Shown(kDetail + "Button_equip"));
  // Tried on the garage's own preview car; the showroom is not touched.
  ASSERT_NE(garage->PreviewComponent(), nullptr);
  EXPECT_EQ(garage->PreviewCarEntity()->m_BodyComponent, nullptr);
  Frames(0.6f);
  Tap(P(kDetail + "Button_equip"));
  EXPECT_EQ(SentCount(1201), 1);
  EXPECT_EQ(SentCount(1203), 0);
  ASSERT_TRUE(Pump([&] { return cache->GetCarByIndex(1) != nullptr; }));
  const VehicleData& car = *cache->GetCarByIndex(1);
  EXPECT_EQ(car.bodyData->guid, body->guid);
  EXPECT_FALSE(car.name.empty());
  EXPECT_EQ(view->m_CurrentSelectCarGuid, car.guid);
  ASSERT_NE(Lobby()->GetCarByGuid(car.guid), nullptr);
  ExpectCarAgrees();

  // Leaving with the new car chosen makes it the battle car, and the main screen comes back.
  Frames(1.2f);
  Tap(P("Anchor/T/Title/Button_Return_L"));
  EXPECT_EQ(SentCount(1207), 1);
  ASSERT_TRUE(Pump([&] { return cache->User.battleCarGuid == car.guid; }));
  EXPECT_FALSE(garage->Panel()->ActiveSelf());
  EXPECT_TRUE(gm->GetSystem<MainUISystem>()->Panel()->ActiveSelf());
}

TEST_F(AssemblyUISystemTest, CloseRules) {
  struct Case {
    const char* name;
    std::function<void()> before;
    int sent1207;
  };
  const Case cases[] = {
      {"home page, the battle car", [] {}, 0},
      {"assembly page", [this] { OpenCategory("Button_wheel"); }, 0},
      {"an empty slot", [this] {
         Tap(P("Anchor/L/L1/Button_myChariot03"));
         ASSERT_TRUE(Pump([&] { return view->m_CurrentSelectUIType == View::EUI_Component_Type::UCT_Body; }));
         Frames(1.4f);
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!garage->Panel()->ActiveSelf()) {
      Frames(1.6f);
      OpenFromMain();
    }
    c.before();
    Tap(P("Anchor/T/Title/Button_Return_L"));
    EXPECT_EQ(SentCount(1207), c.sent1207);
    EXPECT_FALSE(garage->Panel()->ActiveSelf());
    EXPECT_TRUE(gm->GetSystem<MainUISystem>()->Panel()->ActiveSelf());
    EXPECT_EQ(garage->m_SelectItemID, -1);
  }
}

TEST_F(AssemblyUISystemTest, OpenedForABagItemItLandsOnItAndClosesBackToTheBagPage) {
  // Back to the main screen first, as the bag would hide the garage's opener.
  Tap(P("Anchor/T/Title/Button_Return_L"));
  Frames(1.2f);
  std::shared_ptr<ItemData> part = Loose(ItemType::Assist);
  ASSERT_NE(part, nullptr);
  gm->HideUISystem<MainUISystem>();
  gm->ShowUISystem<AssemblyUISystem>({AssemblyUISystem::OpenAssmblyUiType::BagItemUi, BagType::Component, ItemType::Assist,
                                      ItemType::Assist, part->guid});
  Frames(0.6f);
  EXPECT_EQ(view->m_CurPage, View::EUI_Page_Type::UPT_Assemble);
  EXPECT_EQ(view->m_CurrentSelectUIType, View::EUI_Component_Type::UCT_Assist);
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, part->guid);
  ASSERT_NE(garage->PreviewComponent(), nullptr);
  Frames(0.6f);
  // Close leaves from the assembly page too, back to the bag on the page it was left from.
  Tap(P("Anchor/T/Title/Button_Return_L"));
  EXPECT_TRUE(HasSystem("ItemBagUISystem"));
  EXPECT_FALSE(garage->Panel()->ActiveSelf());
  EXPECT_EQ(garage->PreviewComponent(), nullptr);
  EXPECT_EQ(garage->m_SelectBagType, BagType::Invaild);
  EXPECT_EQ(garage->m_SelectItemID, -1);
  // Opened again from the main screen, it is the main screen's garage again.
  gm->ShowUISystem<AssemblyUISystem>({AssemblyUISystem::OpenAssmblyUiType::MainUi});
  Frames(0.6f);
  EXPECT_EQ(garage->openAssmblyUiType, AssemblyUISystem::OpenAssmblyUiType::MainUi);
  EXPECT_EQ(view->m_CurPage, View::EUI_Page_Type::UPT_Home);
}

TEST_F(AssemblyUISystemTest, TheSellButtonSellsThePartThroughTheDialogAndItsEntryShrinksAway) {
  OpenCategory("Button_wheel");
  std::shared_ptr<ItemData> part = Loose(ItemType::Wheel);
  ASSERT_NE(part, nullptr);
  const int guid = part->guid;
  ASSERT_NE(Entry(guid), nullptr);
  const std::size_t entries = view->ComponentGrid()->transform().ChildCount();
  const int gold = cache->User.gold;
  TapAt(FingerOn(Entry(guid)));
  Frames(0.6f);
  ASSERT_TRUE(Shown(kDetail + "Button_sell"));
  Tap(P(kDetail + "Button_sell"));
  Frames(0.1f);
  // The dialog opens over the garage on this part, with its price.
  ASSERT_TRUE(Shown("SaleUI/Sale01"));
  EXPECT_FALSE(Shown("SaleUI/Sale02"));
  const std::string price = std::to_string(SaleUISystem::GetCosts(ItemType::Wheel, part->id));
  EXPECT_EQ(TextAt(P("SaleUI/Sale01/Acquisition/Sure/Text_Sure/SureReward/Reward01/Reward_Num")), price);
  part.reset();
  Tap(P("SaleUI/Sale01/Button/Button_Ensure"));
  EXPECT_EQ(SentCount(1305), 1);
  // The reply: the dialog and the detail close, the entry shrinks away, the reward shows.
  ASSERT_TRUE(Pump([&] { return cache->GetItemData(ItemType::Wheel, guid) == nullptr; }));
  EXPECT_FALSE(Shown("SaleUI"));
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, -1);
  ASSERT_TRUE(Pump([&] { return Entry(guid) == nullptr; })) << "the sold entry stayed";
  EXPECT_EQ(view->ComponentGrid()->transform().ChildCount(), entries - 1);
  EXPECT_TRUE(testing_support::CommonPanelChild("Common_GetRewardUI")->ActiveInHierarchy());
  EXPECT_TRUE(Pump([&] { return cache->User.gold == gold + std::stoi(price); }));
  Frames(0.6f);
  EXPECT_FALSE(Shown("Anchor/B/B2/Chariots_message"));
}

TEST_F(AssemblyUISystemTest, TheDetailPanelGoesWithTheSelectionAndItsButtonsActOnlyOnOne) {
  const std::string root = "Anchor/B/B2/Chariots_message";
  OpenCategory("Button_weapon");
  // The installed weapon of the first hole, chosen with the page, is deselected: while the
  // panel shrinks, its rotate button turns nothing, and then the panel is gone.
  ASSERT_TRUE(Shown(kDetail + "Button_rotation"));
  const int installed = view->m_CurrentSelectComponentGuid;
  ASSERT_GT(installed, 0);
  TapAt(FingerOn(Entry(installed)));
  ASSERT_EQ(view->m_CurrentSelectComponentGuid, -1);
  Tap(P(kDetail + "Button_rotation"));
  EXPECT_EQ(SentCount(1205), 0);
  Frames(0.6f);
  EXPECT_FALSE(Shown(root));

  // A loose weapon for the empty hole, deselected: its sell button opens no dialog.
  std::shared_ptr<ItemData> part = ChooseALooseWeaponForTheEmptyHole();
  ASSERT_NE(part, nullptr);
  ASSERT_TRUE(Shown(root));
  TapAt(FingerOn(Entry(part->guid)));
  Tap(P(kDetail + "Button_sell"));
  Frames(0.1f);
  EXPECT_FALSE(HasSystem("SaleUISystem"));
  Frames(0.6f);
  EXPECT_FALSE(Shown(root));

  // Closed from the assembly page with a part chosen, the garage comes back without its detail:
  // an empty slot's body page shows none.
  Tap(P("Anchor/R/R2/Button_hole1"));
  Frames(0.6f);
  ASSERT_EQ(view->m_CurrentSelectComponentGuid, installed);
  ASSERT_TRUE(Shown(root));
  Tap(P("Anchor/T/Title/Button_Return_L"));
  ASSERT_FALSE(garage->Panel()->ActiveSelf());
  Frames(1.6f);
  OpenFromMain();
  Tap(P("Anchor/L/L1/Button_myChariot02"));
  ASSERT_TRUE(Pump([&] { return view->m_CurrentSelectUIType == View::EUI_Component_Type::UCT_Body; }));
  Frames(1.4f);
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, -1);
  EXPECT_FALSE(Shown(root));
  EXPECT_EQ(SentCount(1201), 0);
  EXPECT_EQ(SentCount(1203), 0);
}

TEST_F(AssemblyUISystemTest, ACategoryTapBlocksInputWithoutTheIndicator) {
  TapAt(CarOnScreen());
  ASSERT_EQ(view->m_CurPage, View::EUI_Page_Type::UPT_Assemble);
  Frames(1.2f);
  Tap(P("Anchor/L/L2/Button_wheel"));
  ASSERT_TRUE(testing_support::ABlockerIsShown());
  for (engine::GameObject* blocker : testing_support::CommonPanelBlockers()) {
    if (blocker->ActiveInHierarchy()) {
      EXPECT_FALSE(blocker->Find("Containers")->ActiveInHierarchy());
    }
  }
  Frames(1.2f);
  EXPECT_FALSE(testing_support::ABlockerIsShown());
}

TEST_F(AssemblyUISystemTest, WhatTheGarageBuiltIsWhatAFreshSignInAfterAServerRestartShows) {
  // A weapon into the empty hole and the first weapon turned once.
  OpenCategory("Button_weapon");
  std::shared_ptr<ItemData> part = ChooseALooseWeaponForTheEmptyHole();
  ASSERT_NE(part, nullptr);
  Tap(P(kDetail + "Button_equip"));
  ASSERT_TRUE(Pump([&] { return Entry(part->guid)->Find("Image_checked")->ActiveSelf(); }));
  Frames(1.2f);
  Tap(P("Anchor/R/R2/Button_hole1"));
  Frames(0.6f);
  auto* weapon = dynamic_cast<WeaponComponent*>(garage->GetCarComponent(EComponent_Type::CT_Weapon, Car0().bodyData->weaponHoleIDs[0]));
  ASSERT_NE(weapon, nullptr);
  const int next = weapon->GetNextRotateAngle();
  Tap(P(kDetail + "Button_rotation"));
  ASSERT_TRUE(Pump([&] { return weapon->m_CurrentRotation == next; }));
  Frames(0.5f);
  ExpectCarAgrees();
  const std::string built = StoredParts(Car0());

  // The server restarts; the client drops its connection and signs in afresh.
  StartServer(TablesWithoutCrowns());
  // Closed, the connection's heartbeat watchdog sends the client back to the login screen.
  gm->NetSystem()->CloseNetEnv();
  garage.reset();
  view = nullptr;
  ASSERT_TRUE(Pump([&] {
    return HasSystem("LoginUISystem") && !engine::SceneManager::IsLoading() && !HasSystem("LobbySystem") &&
           At("Login_Panel/Anchor/C/InputAccount") != nullptr;
  })) << "no login screen";
  Frames(0.5f);
  // The login screen offers the last account; the same account is typed afresh.
  Type("Login_Panel/Anchor/C/InputAccount", std::string(20, '\b'));
  ASSERT_TRUE(SignIn("mechanic"));
  cache = gm->CacheSystem();
  Frames(1.6f);
  ASSERT_EQ(StoredParts(Car0()), built);
  OpenFromMain();
  ExpectCarAgrees();
}

TEST_F(AssemblyUISystemTest, TheFramingHeightComesFromTheBodysRenderersAndStaysWithoutAny) {
  auto camera = Lobby()->LobbyCamera();
  BodyComponent* body = Lobby()->GetCurrentShowCar()->m_BodyComponent.get();
  engine::GameObject* meshRoot = body->Installed().m_ComponentMeshRoot.Get();
  const auto renderers = meshRoot->GetComponentsInChildren<engine::Renderer>();
  ASSERT_FALSE(renderers.empty());
  float sum = 1;
  for (engine::Renderer* r : renderers) sum += r->WorldBoundsCenter().y;
  garage->ResetCameraLookAtTarget(nullptr, true);
  EXPECT_NEAR(camera->dragLookAtTarget.y, sum / renderers.size() * 0.666f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->radius, body->bodyLib->subType == 3 ? 7.5f : 6.0f);
  // A body without renderers has nothing to average: the height stays as it was.
  for (engine::Renderer* r : renderers) engine::GameObject::Destroy(r);
  engine::Engine::Frame(kStep);
  camera->dragLookAtTarget.y = 1.25f;
  garage->ResetCameraLookAtTarget(nullptr, true);
  EXPECT_FLOAT_EQ(camera->dragLookAtTarget.y, 1.25f);
}

TEST_F(AssemblyUISystemTest, ATapOnTheCarPicksTheCategoryAndHoleNearIt) {
  OpenCategory("Button_weapon");
  LobbyVehicleEntity& car = *Lobby()->GetCurrentShowCar();
  BodyComponent& body = *car.m_BodyComponent;
  auto worldOf = [&](EComponent_Type kind, std::int32_t hole) {
    return body.Installed().m_ComponentRootGo->transform().TransformPoint(*body.InstallPosDic.at(kind).Find(hole));
  };
  const VehicleData& data = Car0();
  struct Case {
    const char* name;
    engine::Vector3 point;
    View::EUI_Component_Type category;
    std::int32_t hole;
  };
  const Case cases[] = {
      {"the empty weapon hole, on the weapon page", worldOf(EComponent_Type::CT_Weapon, data.bodyData->weaponHoleIDs[1]),
       View::EUI_Component_Type::UCT_Weapon, data.bodyData->weaponHoleIDs[1]},
      {"an assist hole with its part", worldOf(EComponent_Type::CT_Assist, data.bodyData->assistHoleIDs[0]),
       View::EUI_Component_Type::UCT_Assist, data.bodyData->assistHoleIDs[0]},
      {"far from every hole", body.Installed().m_ComponentRootGo->transform().TransformPoint({0, 5, 0}), View::EUI_Component_Type::UCT_Body,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    garage->OnClickCarModel(c.point);
    EXPECT_EQ(view->m_CurrentSelectUIType, c.category);
    EXPECT_EQ(view->m_CurrentSelectHoleID, c.hole);
    Frames(0.6f);
  }
}

TEST_F(AssemblyUISystemTest, ChoosingAnotherItemWhileTheDetailClosesReopensItAfterTheClosing) {
  OpenCategory("Button_weapon");
  Tap(P("Anchor/R/R2/Button_hole2"));
  Frames(0.6f);
  std::vector<std::shared_ptr<ItemData>> loose;
  for (const auto& item : *cache->GetItemList(ItemType::Weapon))
    if (item->componentData->installCarId <= 0) loose.push_back(item);
  ASSERT_GE(loose.size(), 2u);
  TapAt(FingerOn(Entry(loose[0]->guid)));
  Frames(0.6f);
  ASSERT_TRUE(view->m_IsOpenDetailUI);
  // Deselected: the detail closes for half a second, the equip button resting meanwhile.
  TapAt(FingerOn(Entry(loose[0]->guid)));
  EXPECT_TRUE(view->m_IsPlayingQuitTween);
  EXPECT_FALSE(Interactable(At(P(kDetail + "Button_equip"))));
  // Another item during the closing opens the detail only after it: 0.5 s, then 0.5 s more.
  TapAt(FingerOn(Entry(loose[1]->guid)));
  EXPECT_EQ(view->m_CurrentSelectComponentGuid, loose[1]->guid);
  EXPECT_TRUE(view->m_IsPlayingEnterTween);
  Frames(0.6f);
  EXPECT_FALSE(view->m_IsPlayingQuitTween);
  EXPECT_TRUE(Interactable(At(P(kDetail + "Button_equip"))));
  EXPECT_FALSE(view->m_IsOpenDetailUI);
  Frames(0.5f);
  EXPECT_TRUE(view->m_IsOpenDetailUI);
  EXPECT_FALSE(view->m_IsPlayingEnterTween);
}

// Each time the detail panel is open it is drawn at its full size, 300x280 at the test's
// screen: also when it opens again after a closing has shrunk it, and after an install.
TEST_F(AssemblyUISystemTest, TheDetailPanelIsDrawnAtItsFullSizeWheneverItIsOpen) {
  OpenCategory("Button_weapon");
  std::shared_ptr<ItemData> part;
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the first hole's weapon, chosen with the page", [] {}},
      {"a loose weapon for the empty hole, after the first one's closing",
       [&] {
         part = ChooseALooseWeaponForTheEmptyHole();
         ASSERT_NE(part, nullptr);
       }},
      {"that weapon installed",
       [&] {
         Tap(P(kDetail + "Button_equip"));
         ASSERT_TRUE(Pump([&] { return Entry(part->guid)->Find("Image_checked")->ActiveSelf(); }));
       }},
      {"the first hole chosen again", [&] { Tap(P("Anchor/R/R2/Button_hole1")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    ASSERT_TRUE(Pump([&] { return view->m_IsOpenDetailUI && !view->m_IsPlayingEnterTween; }, 90)) << "the detail did not open";
    // The template's size; at the test's screen a canvas unit is a pixel.
    const engine::Vector2 drawn = DrawnDetailSize();
    EXPECT_NEAR(drawn.x, 300, 2);
    EXPECT_NEAR(drawn.y, 280, 2);
  }
}

// A turn announced for another car, hole or part leaves the chosen part's rotate button as it
// is; only the chosen part's own turn keeps it away until the turn has had its time.
TEST_F(AssemblyUISystemTest, OnlyTheChosenPartsTurnTakesItsRotateButtonAway) {
  OpenCategory("Button_weapon");
  const std::vector<std::int32_t>& holes = Car0().bodyData->weaponHoleIDs;
  ASSERT_EQ(view->m_CurrentSelectHoleID, holes[0]);
  auto* weapon = dynamic_cast<WeaponComponent*>(garage->GetCarComponent(EComponent_Type::CT_Weapon, holes[0]));
  ASSERT_NE(weapon, nullptr);
  engine::GameObject* button = At(P(kDetail + "Button_rotation"));
  ASSERT_TRUE(Interactable(button));
  const std::int32_t car = Car0().guid;
  const std::int32_t guid = weapon->Installed().m_Guid;
  struct Case {
    const char* name;
    std::int32_t car, hole, guid;
    bool takesIt;
  };
  const Case cases[] = {
      {"another car", car + 1, holes[0], guid, false},
      {"another hole", car, holes[1], guid, false},
      {"another part", car, holes[0], guid + 100, false},
      {"the chosen part", car, holes[0], guid, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As the cache announces a changed angle; the chosen part is told the angle it has.
    gm->DispatcherGlobalEvent(Global_Event::GE_UpdateComponentRotation,
                              {c.car, EComponent_Type::CT_Weapon, c.hole, c.guid, static_cast<std::int32_t>(weapon->m_CurrentRotation)});
    EXPECT_EQ(Interactable(button), !c.takesIt);
    ASSERT_TRUE(Pump([&] { return Interactable(button); }, 40));
  }
}

// A wheel taken off: its hole button loses the "equipped" mark at once, the other holes keep
// theirs, and once the garage has closed the empty hole shows nothing on the main screen or on
// the quick-match screen.
TEST_F(AssemblyUISystemTest, ARemovedWheelTakesItsMarkAlongAndLeavesNothingInItsHole) {
  OpenCategory("Button_wheel");
  const std::vector<std::int32_t>& holes = Car0().bodyData->wheelHoleIDs;
  ASSERT_GE(holes.size(), 2u);
  ASSERT_EQ(view->m_CurrentSelectHoleID, holes[0]);
  auto mark = [&](int button) {
    const std::string name = "Button_hole" + std::to_string(button);
    return At(P("Anchor/R/R2/" + name + "/" + name + "_equipped"))->GetComponent<engine::Image>();
  };
  ASSERT_TRUE(mark(1)->Enabled());
  ASSERT_EQ(TextAt(P(kDetail + "Button_equip/Text_equip")), "卸载");
  Tap(P(kDetail + "Button_equip"));
  ASSERT_TRUE(AwaitCar([&](const LobbyVehicleEntity& car) {
    for (const auto& w : car.m_WheelComponentList)
      if (w->Installed().m_HoleID == holes[0]) return false;
    return true;
  }));
  EXPECT_TRUE(Pump([&] { return !mark(1)->Enabled(); }, 30)) << "the emptied hole still reads equipped";
  EXPECT_TRUE(mark(2)->Enabled());

  // In the garage the empty hole shows its marker where the wheel was.
  std::shared_ptr<LobbyVehicleEntity> car = Lobby()->GetCurrentShowCar();
  engine::GameObject* marker = nullptr;
  for (const auto& m : car->m_ProjectorList[EComponent_Type::CT_Wheel])
    if (m.Get() && m->Name() == std::to_string(holes[0])) marker = m.Get();
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(Pump([&] { return picture_probe::RendererOf(marker) != nullptr; }, 30)) << "no marker in the garage";
  engine::Renderer* drawn = picture_probe::RendererOf(marker);
  const engine::Color colour = drawn->sharedMaterial->color;
  // Whether the marker's colour shows at its place in the picture, which must lie on the screen.
  const auto seen = [&] {
    const engine::Vector3 s = Camera3D()->WorldToScreenPoint(drawn->WorldBoundsCenter());
    const engine::Vector2 at{s.x, static_cast<float>(engine::Device::ScreenHeight()) - s.y};
    EXPECT_TRUE(s.z > 0 && at.x >= 0 && at.y >= 0 && at.x < engine::Device::ScreenWidth() && at.y < engine::Device::ScreenHeight())
        << "the hole lies out of the picture at " << at.ToString();
    return picture_probe::FoundAround(engine::DrawFrame(), at, 6, colour);
  };
  EXPECT_TRUE(seen()) << "the probe does not see the marker in the garage";

  // Closed: the main screen's car has nothing in that hole.
  Frames(0.6f);
  Tap(P("Anchor/T/Title/Button_Return_L"));
  ASSERT_TRUE(Pump([&] { return gm->GetSystem<MainUISystem>()->Panel()->ActiveSelf(); }));
  ASSERT_TRUE(Pump([&] { return !Lobby()->LobbyCamera()->IsInMove(); }));
  EXPECT_FALSE(marker->ActiveInHierarchy()) << "main screen";
  EXPECT_FALSE(seen()) << "main screen";
  // Nor has it on the quick-match screen.
  Frames(0.6f);
  Tap("Main_Panel/Anchor/R/Ani_root/Button_QuickMatch");
  ASSERT_TRUE(Pump([&] {
    auto quick = HasSystem("QuickMatchUISystem") ? gm->GetSystem<QuickMatchUISystem>() : nullptr;
    return quick && quick->EnemyCarEntity() && quick->Stage()->ActiveSelf();
  })) << "no quick-match screen";
  ASSERT_TRUE(Pump([&] { return !Lobby()->LobbyCamera()->IsInMove(); }));
  EXPECT_FALSE(marker->ActiveInHierarchy()) << "quick-match screen";
  EXPECT_FALSE(seen()) << "quick-match screen";
}

}  // namespace
