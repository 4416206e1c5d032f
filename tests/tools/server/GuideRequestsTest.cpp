// The local server's guide records: the step a role last recorded comes back in its role
// record at the next sign-in, a finished guide stays finished, and the guide's chest is given
// once and pushed at once, as a won chest is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/GamePlayer.h"
#include "support/StartingKit.h"

namespace {

Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105 Step(int beginner) {
  Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105 m;
  m.set_beginner(beginner);
  return m;
}

Msg::CS_NEW_PLAYER_GUIDE_MSG_1505 Gift(int chest) {
  Msg::CS_NEW_PLAYER_GUIDE_MSG_1505 m;
  m.set_chestid(chest);
  return m;
}

class GuideRequests : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    player = std::make_unique<GamePlayer>(Port(), "pupil");
  }

  // Signs in again on a fresh connection after a restart.
  void Return() {
    Start();
    player = std::make_unique<GamePlayer>(Port(), "pupil");
  }

  std::unique_ptr<GamePlayer> player;
};

TEST_F(GuideRequests, TheRecordedStepComesBackAtSignInAndAFinishedGuideStaysFinished) {
  EXPECT_EQ(player->role.beginner(), 10001);  // the kit's first guide event
  Frames answer = player->Ask(Step(10003));
  ASSERT_EQ(Ids(answer), std::vector<int>{2105});
  EXPECT_EQ(First<Msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105>(answer).beginner(), 10003);
  Return();
  EXPECT_EQ(player->role.beginner(), 10003);

  EXPECT_EQ(First<Msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105>(player->Ask(Step(0))).beginner(), 0);
  // A step after the finish is ignored; so is one no guide sends.
  EXPECT_EQ(First<Msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105>(player->Ask(Step(10004))).beginner(), 0);
  answer = player->Ask(Step(-5));
  ASSERT_EQ(Ids(answer), (std::vector<int>{2106, 2105}));
  Return();
  EXPECT_EQ(player->role.beginner(), 0);
}

TEST_F(GuideRequests, TheGuideChestIsGivenOnceAndPushedAtOnce) {
  // Not a chest template: nothing given, and the gift stays to be given.
  EXPECT_TRUE(player->Ask(Gift(99)).empty());
  // No reply of its own: the new chest and the lists that hold it, as after a won fight, so
  // the loot screen the guide leads to shows it.
  const Frames given = player->Ask(Gift(2));
  ASSERT_EQ(Ids(given), (std::vector<int>{2506, 2500, 2501}));
  EXPECT_EQ(First<Msg::SC_CHEST_ADD_INFO_MSG_2506>(given).templateid(), 2);
  ASSERT_EQ(player->chests.chests_size(), 4);
  const Msg::ROLE_CHEST_INFO gift = player->chests.chests(3);
  EXPECT_EQ(gift.pisiton(), 4);
  EXPECT_EQ(gift.chesttemplateid(), 2);
  EXPECT_EQ(gift.state(), 3);  // unlocked: it can be opened at once
  EXPECT_EQ(player->crowns.crowninfo_size(), 2);
  // What was pushed is what the server keeps.
  player->Enter();
  ASSERT_EQ(player->chests.chests_size(), 4);
  EXPECT_EQ(player->chests.chests(3).SerializeAsString(), gift.SerializeAsString());

  // A repeat, even once the slot is free again, gives nothing.
  Msg::CS_OPEN_CHEST_BOX_MSG_1502 open;
  open.set_chestprimaryid(gift.chestprimaryid());
  open.set_opentype(1);
  EXPECT_TRUE(First<Msg::SC_CHEST_REWARD_INFO_MSG_2504>(player->Ask(open)).issucess());
  EXPECT_TRUE(player->Ask(Gift(2)).empty());
  Start();
  player = std::make_unique<GamePlayer>(Port(), "pupil");
  EXPECT_EQ(player->chests.chests_size(), 3);
}

}  // namespace
