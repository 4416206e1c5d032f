// The lobby system against the local game server: the showroom cars made for
// the role's cars, the shown car and its switch, and the screen each way into
// the lobby opens.
#include <algorithm>
#include <cmath>

#include "RoleCarProto.pb.h"
#include "engine/render/Render.h"
#include "lobby/CarShowEffectTween.h"
#include "lobby/LobbyCharacterEntity.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyVehicleEntity.h"
#include "lobby/LobbyView.h"
#include "screens/LootUISystem.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "support/CommonPanel.h"
#include "tables/meta/MetaTables.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/WeaponComponent.h"

namespace {

using testing_support::ABlockerIsShown;

class LobbySystemTest : public LobbyFixture {
 protected:
  engine::GameObject* CarRoot(std::int32_t guid) {
    engine::GameObject* parent = engine::World::FindByName("carParent");
    return parent ? parent->Find("car_" + std::to_string(guid)) : nullptr;
  }

  // The garage's way to a second car: the server makes it from the role's free body.
  std::shared_ptr<VehicleData> CreateSecondCar() {
    auto cache = gm->CacheSystem();
    const ItemDataList* bodies = cache->GetItemList(ItemType::Body);
    if (!bodies) return nullptr;
    for (const auto& body : *bodies) {
      if (!body->componentData || body->componentData->installCarId != -1) continue;
      Msg::CS_CREATE_ROLE_CAR_MSG_1201 create;
      create.set_carbodyid(body->guid);
      create.set_carname("Second");
      create.set_cargridid(1);
      gm->NetSystem()->SendMsg(create);
      break;
    }
    if (!Pump([&] { return cache->User.carsList.size() == 2; })) return nullptr;
    return cache->User.carsList[1];
  }

  // What a fight's end does: the lobby scene again, and a new lobby system in it.
  void ReenterLobby(CacheSystem::EnterLobbyType type) {
    gm->RemoveSystem<MainUISystem>();
    gm->RemoveSystem<LootUISystem>();
    gm->RemoveSystem<QuickMatchUISystem>();
    gm->RemoveSystem<LobbySystem>();
    gm->CacheSystem()->enterLobbyType = type;
    bool loaded = false;
    gm->LoadSceneAsync("LobbyScene", GameManager::OnLoadSceneCompleted::FromFunction([&] { loaded = true; }));
    ASSERT_TRUE(Pump([&] { return loaded; }));
    gm->AddSystem<LobbySystem>();  // no frame yet: the server's reply comes in a frame
  }
};

TEST_F(LobbySystemTest, SignInBuildsTheRolesCarsAndShowsOnlyTheBattleCar) {
  StartServer(TablesWithoutCrowns());
  ASSERT_TRUE(SignIn("showroom"));
  auto lobby = Lobby();
  auto cache = gm->CacheSystem();
  const auto battle = cache->GetBattleCar();
  ASSERT_NE(battle, nullptr);
  ASSERT_EQ(lobby->m_LobbyVehicleEntities.size(), cache->User.carsList.size());
  for (const auto& car : cache->User.carsList) {
    engine::GameObject* root = CarRoot(car->guid);
    ASSERT_NE(root, nullptr) << car->guid;
    EXPECT_EQ(root->ActiveSelf(), car->guid == battle->guid);
    EXPECT_EQ(lobby->GetCarByGuid(car->guid)->m_RootTransform.Get(), root);
  }
  EXPECT_EQ(cache->currentCarIndexSelected, battle->index);
  EXPECT_EQ(lobby->GetCurrentShowCar()->guid, battle->guid);
  EXPECT_EQ(lobby->GetCarByGuid(987654), nullptr);
  // The scene carries its own view on its 3D root.
  ASSERT_NE(engine::World::FindByName("3DRoot"), nullptr);
  EXPECT_NE(engine::World::FindByName("3DRoot")->GetComponent<LobbyView>(), nullptr);
  // No free crown: the main screen, the character under its parent, the chest machine put away.
  EXPECT_TRUE(HasSystem("MainUISystem"));
  EXPECT_FALSE(HasSystem("LootUISystem"));
  ASSERT_NE(lobby->LobbyCharacter()->_characterGo.Get(), nullptr);
  EXPECT_EQ(lobby->LobbyCharacter()->_characterGo->Parent(), lobby->_lobbyPlayerParentTrans.Get());
  ASSERT_NE(lobby->lootTrans.Get(), nullptr);
  EXPECT_FALSE(lobby->lootTrans->ActiveSelf());
  EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_ui"));
  EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("MY_multi_battle"));
  // The shown car stands whole once its sweep has run; the showroom sees its heartbeat.
  Frames(1.0f);
  CarShowEffectTween* sweep = lobby->GetCurrentShowCar()->m_BodyComponent->m_BodyView->carShowEffectTween.Get();
  ASSERT_NE(sweep, nullptr);
  EXPECT_FLOAT_EQ(sweep->value(), CarShowEffectTween::kShownHeight);
  ASSERT_FALSE(sweep->Materials().empty());
  EXPECT_FLOAT_EQ(sweep->Materials().front()->GetFloat("_MaskYOffset"), CarShowEffectTween::kShownHeight);
  EXPECT_TRUE(Pump([&] { return SentCount(1003) > 0; }));
}

TEST_F(LobbySystemTest, TheLobbysAtlasesHoldASpriteOfItsOwnColourForEveryIconTheTablesName) {
  StartServer(TablesWithoutCrowns());
  ASSERT_TRUE(SignIn("atlases"));
  auto lobby = Lobby();
  ASSERT_NE(lobby->iconSpriteAtlas, nullptr);
  ASSERT_NE(lobby->factorySpriteAtlas, nullptr);
  EXPECT_EQ(lobby->iconSpriteAtlas->Path(), "Atlas/Icon_Atlas");
  EXPECT_EQ(lobby->factorySpriteAtlas->Path(), "Atlas/Factory_Atlas");

  // The currencies and the crown are shown beside counters and prices, named by no row.
  std::vector<std::string> icons = {"Icon_Other_Coin", "Icon_Other_Diamond", "Icon_Other_Crown"};
  auto add = [&icons](const auto& rows) {
    for (const auto* row : rows) icons.push_back(row->icon);
  };
  add(Component_CarBodyLibManager::Instance().getAllList());
  add(Component_WeaponLibManager::Instance().getAllList());
  add(Component_AssitWeaponLibManager::Instance().getAllList());
  add(Component_WheelLibManager::Instance().getAllList());
  add(ChestGetManager::Instance().getAllList());
  add(NewChestManager::Instance().getAllList());
  ASSERT_GT(icons.size(), 10u);
  for (const std::string& icon : icons) EXPECT_NE(lobby->iconSpriteAtlas->GetSprite(icon), nullptr) << icon;
  ASSERT_GT(QualityIconManager::Instance().Count(), 0u);
  for (const auto* row : QualityIconManager::Instance().getAllList())
    EXPECT_NE(lobby->factorySpriteAtlas->GetSprite(row->icon), nullptr) << row->icon;

  // Every sprite is told apart from the others of its atlas by its colour.
  for (const auto& atlas : {lobby->iconSpriteAtlas, lobby->factorySpriteAtlas}) {
    const std::vector<std::string> names = atlas->SpriteNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::optional<engine::Color> a = atlas->GetSprite(names[i])->PictureColor();
      ASSERT_TRUE(a.has_value()) << names[i];
      for (std::size_t j = 0; j < i; ++j) {
        const engine::Color b = *atlas->GetSprite(names[j])->PictureColor();
        const float apart = std::max({std::fabs(a->r - b.r), std::fabs(a->g - b.g), std::fabs(a->b - b.b)});
        EXPECT_GT(apart, 0.1f) << names[i] << " and " << names[j];
      }
    }
  }
}

TEST_F(LobbySystemTest, SelectCarSweepsTheShownCarAwayAndTheChosenOneIn) {
  StartServer(TablesWithoutCrowns());
  ASSERT_TRUE(SignIn("switcher"));
  auto lobby = Lobby();
  auto cache = gm->CacheSystem();
  const auto first = cache->GetBattleCar();
  const auto second = CreateSecondCar();
  ASSERT_NE(second, nullptr);
  lobby->CreateCar(second->guid, second->index);
  ASSERT_NE(CarRoot(second->guid), nullptr);
  EXPECT_FALSE(CarRoot(second->guid)->ActiveSelf());
  Frames(1.5f);  // taps on the scene open again

  int finished = 0;
  const auto count = LobbySystem::OnChangeCarFinish::FromFunction([&] { ++finished; });
  lobby->SelectCar(first->index, count);  // already shown: nothing at all
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(GameManager::WaitingToTap);

  lobby->SelectCar(second->index, count, true);
  EXPECT_EQ(cache->currentCarIndexSelected, second->index);
  EXPECT_TRUE(GameManager::WaitingToTap);
  Frames(0.4f);
  EXPECT_TRUE(CarRoot(first->guid)->ActiveSelf());
  EXPECT_EQ(finished, 0);
  Frames(0.1f);  // the hide sweep has ended: the callback comes as the show sweep starts
  EXPECT_FALSE(CarRoot(first->guid)->ActiveSelf());
  EXPECT_TRUE(CarRoot(second->guid)->ActiveSelf());
  EXPECT_EQ(finished, 1);
  Frames(0.55f);
  EXPECT_FALSE(GameManager::WaitingToTap);  // the gate stays shut for one second
  auto shown = lobby->GetCurrentShowCar();
  ASSERT_EQ(shown->guid, second->guid);
  CarShowEffectTween* sweep = shown->m_BodyComponent->m_BodyView->carShowEffectTween.Get();
  EXPECT_LT(sweep->value(), CarShowEffectTween::kShownHeight);
  Frames(0.2f);
  EXPECT_FLOAT_EQ(sweep->value(), CarShowEffectTween::kShownHeight);
  EXPECT_EQ(finished, 1);
}

TEST_F(LobbySystemTest, MountMarkersShowOnEmptyHolesAndPartsInFilledOnes) {
  StartServer(TablesWithoutCrowns());
  ASSERT_TRUE(SignIn("markers"));
  auto car = Lobby()->GetCurrentShowCar();
  ASSERT_NE(car, nullptr);
  ASSERT_FALSE(car->m_WeaponComponentList.empty());
  engine::GameObject* body = car->m_BodyComponent->Installed().m_ComponentRootGo.Get();
  auto root = [&](int kind) { return body->Find("ProjectorRoot_" + std::to_string(kind)); };
  auto marker = [&](EComponent_Type kind, int hole) -> engine::GameObject* {
    for (const auto& m : car->m_ProjectorList[kind])
      if (m && m->Name() == std::to_string(hole)) return m.Get();
    return nullptr;
  };
  const auto& weapon = car->m_WeaponComponentList.front();
  const int filled = weapon->Installed().m_HoleID;
  int empty = -1;
  for (int hole : gm->CacheSystem()->GetCarByGuid(car->guid)->bodyData->weaponHoleIDs)
    if (hole != filled) empty = hole;
  ASSERT_NE(empty, -1);
  ASSERT_NE(marker(EComponent_Type::CT_Weapon, filled), nullptr);
  ASSERT_NE(marker(EComponent_Type::CT_Weapon, empty), nullptr);
  // Built for the showroom: every marker root is off.
  for (int kind : {2, 3, 4}) EXPECT_FALSE(root(kind)->ActiveSelf()) << kind;

  car->ShowComponentHole(EComponent_Type::CT_VehicleBody, true);
  for (int kind : {2, 3, 4}) EXPECT_TRUE(root(kind)->ActiveSelf()) << kind;
  EXPECT_TRUE(marker(EComponent_Type::CT_Weapon, empty)->ActiveSelf());
  EXPECT_FALSE(marker(EComponent_Type::CT_Weapon, filled)->ActiveSelf());
  EXPECT_TRUE(weapon->Installed().m_ComponentRootGo->ActiveSelf());
  // A filled hole hides its part, never showing its marker; an empty one hides its marker.
  car->SetComponentVisible(EComponent_Type::CT_Weapon, false, filled);
  car->SetComponentVisible(EComponent_Type::CT_Weapon, false, empty);
  EXPECT_FALSE(weapon->Installed().m_ComponentRootGo->ActiveSelf());
  EXPECT_FALSE(marker(EComponent_Type::CT_Weapon, filled)->ActiveSelf());
  EXPECT_FALSE(marker(EComponent_Type::CT_Weapon, empty)->ActiveSelf());
  // One kind shown: only its root, and its holes back to visible.
  car->ShowComponentHole(EComponent_Type::CT_Weapon, true);
  EXPECT_TRUE(root(2)->ActiveSelf());
  EXPECT_FALSE(root(3)->ActiveSelf());
  EXPECT_FALSE(root(4)->ActiveSelf());
  EXPECT_TRUE(weapon->Installed().m_ComponentRootGo->ActiveSelf());
  EXPECT_TRUE(marker(EComponent_Type::CT_Weapon, empty)->ActiveSelf());
  // Kinds without markers and other kinds do nothing.
  car->SetMyProjectVisible(EComponent_Type::CT_VehicleBody, filled, true);
  car->SetComponentVisible(EComponent_Type::CT_All, false, filled);
  EXPECT_TRUE(weapon->Installed().m_ComponentRootGo->ActiveSelf());
}

TEST_F(LobbySystemTest, AFreeCrownAndAChestWithoutOneOpenTheChestScreen) {
  StartServer();  // a new role has a free crown and chests without one
  ASSERT_TRUE(SignIn("crowned"));
  EXPECT_TRUE(HasSystem("LootUISystem"));
  EXPECT_FALSE(HasSystem("MainUISystem"));
}

TEST_F(LobbySystemTest, EachWayBackIntoTheLobbyOpensItsScreen) {
  StartServer(TablesWithoutCrowns());
  ASSERT_TRUE(SignIn("returner"));
  using Type = CacheSystem::EnterLobbyType;

  ReenterLobby(Type::QuickMatchWinReward);
  EXPECT_TRUE(HasSystem("LootUISystem"));
  EXPECT_FALSE(HasSystem("MainUISystem"));

  ReenterLobby(Type::GameStart);
  EXPECT_TRUE(HasSystem("MainUISystem"));

  // A new match request behind the cover; the reply opens the quick-match screen.
  const int matches = SentCount(1400);
  ReenterLobby(Type::QuickMatch);
  EXPECT_EQ(SentCount(1400), matches + 1);
  EXPECT_TRUE(ABlockerIsShown());
  EXPECT_FALSE(HasSystem("MainUISystem"));
  ASSERT_TRUE(Pump([&] { return HasSystem("QuickMatchUISystem"); }));
  EXPECT_FALSE(ABlockerIsShown());

  const int tournaments = SentCount(1404);
  ReenterLobby(Type::ChampionMatch);
  EXPECT_EQ(SentCount(1404), tournaments + 1);
  EXPECT_FALSE(HasSystem("MainUISystem"));
}

}  // namespace
