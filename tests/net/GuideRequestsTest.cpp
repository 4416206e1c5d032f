// The local server's guide records: the step a role last recorded comes back in its role
// record at the next sign-in, a finished guide stays finished, and the guide's chest is given
// once and shows in the next chest list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GamePlayer.h"
#include "StartingKit.h"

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

TEST_F(GuideRequests, TheGuideChestIsGivenOnceAndShownInTheNextChestList) {
  // Not a chest template: nothing given, and the gift stays to be given.
  EXPECT_TRUE(player->Ask(Gift(99)).empty());
  EXPECT_TRUE(player->Ask(Gift(2)).empty());  // no reply of its own
  EXPECT_EQ(player->chests.chests_size(), 3);
  player->Enter();
  ASSERT_EQ(player->chests.chests_size(), 4);
  const auto& gift = player->chests.chests(3);
  EXPECT_EQ(gift.pisiton(), 4);
  EXPECT_EQ(gift.chesttemplateid(), 2);
  EXPECT_EQ(gift.state(), 3);  // unlocked: it can be opened at once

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
