// The player-state store: role and money, the server error path, the camera
// getters, the pop-up layer of each scene, and a whole sign-in against a
// scripted peer on loopback: the pushes fill the store, heartbeat replies set
// the server offset that the chest countdowns use, and silence drops the store.
#include <algorithm>

#include "StateTest.h"
#include "engine/render/Render.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientSettings.h"
#include "net/MsgReceiveCenter.h"
#include "screens/LoginUISystem.h"
#include "support/PlayerState.h"

namespace state_test {
namespace {

using engine::LogLevel;
using testing_support::ShownTip;

// The null and destroyed checks come before the name, because the world's list can still hold
// empty or destroyed entries, and those must not count as live.
std::size_t LiveObjectsNamed(const std::string& name) {
  return static_cast<std::size_t>(std::count_if(engine::World::Objects().begin(), engine::World::Objects().end(),
                                                [&](const auto& go) { return go && !go->IsDestroyed() && go->Name() == name; }));
}

using CacheSystemTest = StateTest;

TEST_F(CacheSystemTest, TheRoleRecordTakesTheRoleAndMoneyMessagesAndKeepsTheCars) {
  // The car is stored before the role message arrives, so the checks below can show that the
  // message leaves the car list alone.
  GiveCars({CarInfo(100, 0, 0, {}, {}, {})});
  engine::LogCapture cap;
  Msg::SC_ROLE_INFO_MSG_2100 role;
  role.set_roleid(7);
  role.set_rolename("ace");
  role.set_sex(1);
  role.set_level(3);
  role.set_currexp(40);
  role.set_diamond(50);
  role.set_gold(900);
  role.set_beginner(1001);
  role.set_selectcarinstanceid(100);
  cache->HandleRoleInfoRsp(role);
  const UserData& user = cache->User;
  EXPECT_EQ(&user, &cache->User);  // one record for the store's life
  // Comparing the fields as one vector shows all the values side by side in a single failure.
  EXPECT_EQ((std::vector<int>{user.roleID, user.sex, user.level, user.currExp, user.diamond, user.gold,
                              user.activeBeginnerEventID, user.battleCarGuid}),
            (std::vector<int>{7, 1, 3, 40, 50, 900, 1001, 100}));
  EXPECT_EQ(user.roleName, "ace");
  EXPECT_EQ(user.carsList.size(), 1u);
  // This compares pointers: the battle car is the very object in the car list, found through the
  // selected guid 100, and not a copy.
  EXPECT_EQ(cache->GetBattleCar(), user.carsList[0]);
  EXPECT_EQ(cap.Count(LogLevel::Info, "msg.SelectCarInstanceId:100"), 1u);
  Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 money;
  money.set_diamond(5);
  money.set_gold(1);
  cache->HandleUpdateMoneyRsp(money);
  EXPECT_EQ(user.diamond, 5);
  EXPECT_EQ(user.gold, 1);
  // The money message carries just the two amounts, so a field set by the earlier role message has
  // to survive it.
  EXPECT_EQ(user.level, 3);
}

TEST_F(CacheSystemTest, AServerErrorCodeBecomesItsTextAsATip) {
  engine::LogCapture cap;
  Msg::SC_ROLE_ERROR_TIPS_MSG_2106 tips;
  tips.set_messgecode("5001");
  for (const char* p : {"a", "b", "c"}) tips.add_params(p);
  cache->ShowServerErrorCode(tips);
  EXPECT_EQ(ShownTip(), "物品不存在");  // no parameter is put in

  // A code the table lacks is only logged: no tip, not even a layer.
  Run(1.5f);
  // Loading a scene removes the layer left by the first tip. A null panel afterwards then proves
  // that the unknown code did not create a new one.
  engine::SceneManager::LoadScene("Login");
  cache->ShowServerErrorCode(std::string("77"));
  EXPECT_EQ(cap.Count(LogLevel::Error, "服务器下发了错误码表里不存在的ID:77"), 1u);
  EXPECT_EQ(testing_support::CommonPanel(), nullptr);

  // The sign-in's refusal goes the same way; its acceptance shows nothing.
  auto center = gm->NetSystem()->MsgReceiver();
  auto created = std::make_shared<Msg::SC_CREATE_RESP_MSG_2001>();
  // The error id stays filled in for both replies, so the state alone decides: 1 means accepted
  // and shows nothing, 0 means refused and shows the text of 1002.
  created->set_state(1);
  created->set_errortipsid("1002");
  center->HandleSC_CREATE_RESP_MSG_2001(created);
  EXPECT_EQ(testing_support::CommonPanel(), nullptr);
  created->set_state(0);
  center->HandleSC_CREATE_RESP_MSG_2001(created);
  EXPECT_EQ(ShownTip(), "角色名已被使用");
}

TEST_F(CacheSystemTest, AnErrorTextMissingFromTheTextTableIsLoggedAndShowsNoTip) {
  testing_support::TempDir folder;
  // The last line is the data row: code 9001 with the text key no_such_text. The code is therefore
  // found, and the lookup fails one step later, at the text table.
  UsePackageWithTable(folder, ErrorMessageManager::FileName, "h\nh\nh\nh\n1\t9001\tno_such_text\n");
  engine::LogCapture cap;
  cache->ShowServerErrorCode(std::string("9001"));
  EXPECT_EQ(cap.Count(LogLevel::Error, "ErrorMessage 表里错误码9001的文字 no_such_text 在 UI_Text 表里没有，不显示提示"), 1u);
  EXPECT_EQ(testing_support::CommonPanel(), nullptr);
}

TEST_F(CacheSystemTest, ThePopUpLayerIsLoadedOncePerSceneAndAgainAfterASceneLoad) {
  cache->ShowTips("one");
  cache->ShowTips("two");
  cache->ForbidForClick(1000, 0.2f, false);
  // Two tips and a click block all go through the layer, yet they must share one panel.
  EXPECT_EQ(LiveObjectsNamed("Common_Panel"), 1u);
  engine::GameObject* first = testing_support::CommonPanel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), nullptr);  // at the scene root

  ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  EXPECT_EQ(LiveObjectsNamed("Common_Panel"), 0u);  // gone with its tip, block and time-outs
  cache->ShowTips("three");
  EXPECT_EQ(LiveObjectsNamed("Common_Panel"), 1u);
  EXPECT_EQ(ShownTip(), "three");
  EXPECT_TRUE(testing_support::CommonPanelBlockers().empty());  // the new scene starts unblocked
}

TEST_F(CacheSystemTest, AMissingLayerTemplateIsLoggedAndTriedAgainAtTheNextRequest) {
  testing_support::TempDir folder;
  // The whole package is copied, so that taking the template away affects this test's folder and
  // not the package other tests use.
  std::filesystem::copy(VELMORAN_TEST_PACKAGE, folder.Path(), std::filesystem::copy_options::recursive);
  const auto layer = folder.Path() / "resources/Prefabs/UI/Common_Panel.json";
  const auto kept = folder.Path() / "Common_Panel.json";
  // The template is moved out of the resource path but stays in the same temporary folder, from
  // where it can be put back.
  std::filesystem::rename(layer, kept);
  engine::Package::SetRoot(folder.Path());
  engine::LogCapture cap;
  cache->ShowTips("lost");
  EXPECT_EQ(cap.Count(LogLevel::Error, "找不到文件！Prefabs/UI/Common_Panel"), 1u);
  EXPECT_EQ(testing_support::CommonPanel(), nullptr);
  // The store is not rebuilt between the two requests. The failed load must therefore leave
  // nothing behind that stops a later request from trying again.
  std::filesystem::rename(kept, layer);
  engine::Resources::ClearCache();
  cache->ShowTips("found");
  EXPECT_EQ(ShownTip(), "found");
}

TEST_F(CacheSystemTest, TheCamerasAreFoundByTagAndLookedUpAgainInANewScene) {
  // The getters are called before any camera exists. Since the same getters find the cameras later
  // on, a null result must not be remembered.
  EXPECT_EQ(cache->CameraUi(), nullptr);
  EXPECT_EQ(cache->Camera3D(), nullptr);
  // Creates an object that uses the tag as its name too, and returns its camera for the pointer
  // comparisons.
  auto tagged = [](const char* tag) {
    engine::GameObject* go = engine::GameObject::Create(tag);
    go->SetTag(tag);
    return go->AddComponent<engine::Camera>();
  };
  engine::Camera* ui = tagged("UICamera");
  engine::Camera* world = tagged("3DCamera");
  EXPECT_EQ(cache->CameraUi(), ui);
  EXPECT_EQ(cache->Camera3D(), world);
  // The layer renders with the UI camera.
  cache->ShowTips("tip");
  EXPECT_EQ(testing_support::CommonPanel()->GetComponent<engine::Canvas>()->worldCamera.Get(), ui);

  ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  // The old camera went with its scene. The getter has to notice this and give null, not the
  // pointer it found earlier.
  EXPECT_EQ(cache->Camera3D(), nullptr);
  engine::Camera* next = tagged("3DCamera");
  EXPECT_EQ(cache->Camera3D(), next);
}

// The peer plays the server of a sign-in: the pushes after entering the game, in the order the
// client needs (goods before cars), some frames split across writes and some joined in one.
class SignInTest : public StateTest {
 protected:
  // The device clock is pinned to this value in milliseconds, so the countdown texts can be
  // compared exactly.
  static constexpr std::int64_t kNow = 1'700'000'000'000;
  // The offset is the device time minus the server time: kNow - (kNow - 5000) = 5000, positive
  // when the device runs ahead.
  static constexpr std::int64_t kSkew = 5'000;  // the server's clock behind the device's

  void SetUp() override {
    StateTest::SetUp();
    // The address and port are set before a test starts the sign-in, so that the client connects
    // to the scripted peer.
    ClientSettings::Current().serverHost = "127.0.0.1";
    ClientSettings::Current().serverPort = peer.Port();
    engine::Device::SetUtcClock([] { return kNow; });
  }
  // The frames the client has sent since the last call.
  std::vector<RawPeer::Frame> NewFrames() {
    // Works on the peer's complete record of connection 0 and skips the first `seen` frames, so
    // each frame is handed out once.
    auto frames = peer.Frames(0);
    std::vector<RawPeer::Frame> out(frames.begin() + static_cast<std::ptrdiff_t>(seen), frames.end());
    seen = frames.size();
    return out;
  }
  // Each poll takes all the new frames, and those that follow the match in the same batch count as
  // seen too. A later call will not find them, so wait for the ids in the order the exchange
  // produces them.
  bool WaitFor(int id) {
    return PumpUntil([&] {
      for (const auto& f : NewFrames())
        if (f.id == id) return true;
      return false;
    });
  }

  // Joins all the pushes into one byte buffer, so that the caller can cut the stream at any point,
  // regardless of where frames begin.
  static RawPeer::Bytes Pushes() {
    RawPeer::Bytes all;
    auto add = [&](const auto& msg) {
      const RawPeer::Bytes frame = FrameOf(msg);
      all.insert(all.end(), frame.begin(), frame.end());
    };
    Msg::SC_ROLE_INFO_MSG_2100 role;
    role.set_roleid(7);
    role.set_rolename("pilot");
    role.set_gold(1000);
    role.set_diamond(20);
    role.set_beginner(1001);
    // The selected car is named before the car list has arrived, so the guid can be resolved only
    // once the later messages are in.
    role.set_selectcarinstanceid(100);
    add(role);
    Msg::SC_ROLE_GOODS_LIST_MSG_2300 goods;
    *goods.add_rolegoods() = GoodsInfo({11, ItemType::Body, 1001, 1, false, 1, 100, -1});
    auto* holes = goods.mutable_rolegoods(0)->mutable_carbodyholeinfo();
    for (int h : {101, 102}) holes->add_weaponholes(h);
    holes->add_assitweaponholes(201);
    for (int h : {301, 302, 303, 304}) holes->add_wheelholes(h);
    *goods.add_rolegoods() = GoodsInfo({21, ItemType::Weapon, 2001, 1, false, 2, 100, 101});
    *goods.add_rolegoods() = GoodsInfo({31, ItemType::Assist, 3001, 1, false, 3, 100, 201});
    // Gives wheels 41 to 44 for holes 301 to 304, matching the wheel entries of the car below.
    for (int i = 0; i < 4; ++i) *goods.add_rolegoods() = GoodsInfo({41 + i, ItemType::Wheel, 4001, 1, false, 4, 100, 301 + i});
    *goods.add_rolegoods() = GoodsInfo({22, ItemType::Weapon, 2002, 1, true, 3'000'000'000});
    *goods.add_rolegoods() = GoodsInfo({90, ItemType::Gold, 0, 1000, false, 5});
    add(goods);
    // The car's entries test two rules: weapon hole 102 has part guid 0 and must yield no part,
    // and the wheels are listed from 304 down to 301 but must come out in ascending order.
    Msg::SC_ROLE_CAR_LIST_MSG_2200 cars;
    *cars.add_cars() =
        CarInfo(100, 0, 11, {{102, 0}, {101, 21, 30}}, {{201, 31}}, {{304, 44}, {303, 43}, {302, 42}, {301, 41}}, "Storm");
    add(cars);
    // The second chest ends 90,061,000 ms after the server's present time, which is 1 day, 1 hour,
    // 1 minute and 1 second.
    Msg::SC_ROLE_CHEST_LIST_MSG_2500 chests;
    *chests.add_chests() = ChestInfo(1, 1, 1);
    *chests.add_chests() = ChestInfo(2, 2, 2, kNow - kSkew + 90'061'000, -1, 2);
    *chests.add_chests() = ChestInfo(3, 3, 3, 0, 51);
    *chests.add_chests() = ChestInfo(4, 2, 1);  // a second entry at 2: the first counts
    *chests.add_chests() = ChestInfo(5, 5, 1);  // no such slot
    add(chests);
    // Crown 51 names chest 3, which names it in return, while crown 50 names 0. Only the former
    // must read as used.
    Msg::SC_ROLE_CROWN_MSG_2501 crowns;
    *crowns.add_crowninfo() = CrownInfo(50, 0);
    *crowns.add_crowninfo() = CrownInfo(51, 3, 2);
    add(crowns);
    Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412 total;
    total.set_total_win_times(12);
    add(total);
    Msg::SC_SEND_CHEST_WIN_TIMES_2509 chestWins;
    chestWins.set_chestwintimes(2);
    add(chestWins);
    // This message has to stay last, because the test waits for its value as the sign that all the
    // pushes before it have been handled.
    Msg::SC_SEND_CROWN_WIN_TIMES_2510 crownWins;
    crownWins.set_crownwintimes(1);
    add(crownWins);
    return all;
  }

  RawPeer peer;
  // The number of frames already handed out by NewFrames.
  std::size_t seen = 0;
};

TEST_F(SignInTest, ThePushesFillTheStoreTheHeartbeatSetsTheOffsetAndSilenceDropsTheStore) {
  auto login = gm->GetSystem<LoginUISystem>();  // the login scene's start added it
  ASSERT_NE(login, nullptr);
  login->accountText = "pilot";
  login->SendServerListRep();
  // The script answers each step only after the client's frame for it has arrived: 1000 before the
  // sign-in reply, 1002 before the pushes.
  ASSERT_TRUE(WaitFor(1000));
  Msg::SC_LOGIN_RESP_MSG_2000 signedIn;
  signedIn.set_roleid(7);
  peer.Write(FrameOf(signedIn));
  ASSERT_TRUE(WaitFor(1002));
  const RawPeer::Bytes pushes = Pushes();
  peer.WriteInPieces(pushes, {3, 40, 2, 300, 7});  // split inside headers and bodies, the rest joined
  // The crown count is the last push in the stream, so once it is in the store the checks below
  // can run without further waiting.
  ASSERT_TRUE(PumpUntil([&] { return cache->WinCrownCount() == 1; }));

  const UserData& user = cache->User;
  EXPECT_EQ(user.roleID, 7);
  EXPECT_EQ(user.roleName, "pilot");
  EXPECT_EQ(user.gold, 1000);
  EXPECT_EQ(user.battleCarGuid, 100);
  // The body, the weapon, the assist, four wheels, the loose cannon and the gold make nine.
  EXPECT_EQ(testing_support::ItemCount(*cache), 9u);
  const auto car = cache->GetBattleCar();
  ASSERT_TRUE(car && car->bodyData && car->componentsDataList);
  EXPECT_EQ(car->name, "Storm");
  EXPECT_EQ(car->bodyData->guid, 11);
  auto holesOf = [&](EComponent_Type kind) {
    std::vector<int> holes;
    for (const auto& p : car->componentsDataList->at(kind)) holes.push_back(p->holeID);
    return holes;
  };
  EXPECT_EQ(holesOf(EComponent_Type::CT_Weapon), (std::vector<int>{101}));
  EXPECT_EQ(car->componentsDataList->at(EComponent_Type::CT_Weapon)[0]->rotation, 30);
  EXPECT_EQ(holesOf(EComponent_Type::CT_Wheel), (std::vector<int>{301, 302, 303, 304}));
  EXPECT_EQ(holesOf(EComponent_Type::CT_Assist), (std::vector<int>{201}));
  std::vector<int> slots;
  // An empty slot is written as 0. Chest 4 repeats slot 2 and chest 5 names a slot that does not
  // exist, so slot 4 stays empty.
  for (int p = 1; p <= 4; ++p) slots.push_back(cache->GetMyChestByPosition(p) ? cache->GetMyChestByPosition(p)->ChestPrimaryId : 0);
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 0}));
  ASSERT_EQ(cache->MyCrowns().size(), 2u);
  EXPECT_FALSE(cache->MyCrowns()[0]->IsUsed);
  EXPECT_TRUE(cache->MyCrowns()[1]->IsUsed);
  EXPECT_EQ(cache->QuickMatchTotalWinCount, 12);
  EXPECT_EQ(cache->WinChestCount(), 2);

  // Before the first heartbeat reply the device clock stands for the server's.
  const auto unlocking = cache->GetMyChestByPosition(2);
  // The device runs 5 seconds ahead of the server, so the chest's 90,061 seconds appear as 90,056.
  EXPECT_EQ(unlocking->TimeStr(), "1天 01:00:56");
  gm->AddSystem<LobbySystem>();  // entering the lobby starts the heartbeat
  ASSERT_TRUE(WaitFor(1003));
  Msg::SC_HEARTBEAT_RESP_MSG_2003 beat;
  beat.set_servertime(kNow - kSkew);
  peer.Write(FrameOf(beat));
  // The offset starts at 0 and the skew is not 0, so any other value means that the reply has been
  // handled.
  ASSERT_TRUE(PumpUntil([&] { return cache->OffsetTime != 0; }));
  EXPECT_EQ(cache->OffsetTime, kSkew);
  // With the offset applied, the same chest object shows the full 90,061 seconds, so the text is
  // worked out at each call and not stored.
  EXPECT_EQ(unlocking->TimeStr(), "1天 01:01:01");
  EXPECT_EQ(unlocking->OpenCost(), 15020);

  // The peer stops answering: after the watchdog and its second, the next access to the store
  // gives an empty one, the chest slots included.
  const std::shared_ptr<CacheSystem> old = cache;
  auto lobbyGone = [&] {
    const auto names = gm->SystemNames();
    return std::find(names.begin(), names.end(), "LobbySystem") == names.end();
  };
  ASSERT_TRUE(PumpUntil(lobbyGone, 10000));
  Run(0.5f);
  // The store is requested from the manager again, since the fixture's pointer still refers to the
  // one from before the silence.
  auto fresh = gm->CacheSystem();
  // `old` keeps the earlier store alive, so the new one cannot reuse its address and the
  // inequality really means a different object.
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->User.roleID, 0);
  EXPECT_TRUE(fresh->User.carsList.empty());
  EXPECT_EQ(testing_support::ItemCount(*fresh), 0u);
  EXPECT_TRUE(fresh->MyCrowns().empty());
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(fresh->GetMyChestByPosition(p), nullptr);
  EXPECT_EQ(fresh->OffsetTime, 0);
  EXPECT_EQ(fresh->WinChestCount(), 0);
  EXPECT_EQ(fresh->QuickMatchTotalWinCount, 0);
  EXPECT_EQ(fresh->enterLobbyType, CacheSystem::EnterLobbyType::GameStart);
}

}  // namespace
}  // namespace state_test
