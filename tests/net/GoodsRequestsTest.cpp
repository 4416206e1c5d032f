// The local server's bag: an item seen, the GM add refused, sales with their rewards, new
// balances and the entries that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlayer.h"
#include "ServerRequests.h"
#include "StartingKit.h"

namespace {

using namespace server_requests;

class GoodsRequests : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    player = std::make_unique<GamePlayer>(Port(), "trader");
    saw = player->GoodsOf(kWeapon, 2001)->id();        // on the car
    cannon = player->GoodsOf(kWeapon, 2002)->id();     // loose, new, sells for 150
    spareBody = player->GoodsOf(kBody, 1002)->id();    // loose, new, sells for 400
  }
  std::unique_ptr<GamePlayer> player;
  int saw = 0, cannon = 0, spareBody = 0;
};

TEST_F(GoodsRequests, ASeenItemIsNewNoMore) {
  EXPECT_EQ(player->goods.at(cannon).newstate(), 1);
  EXPECT_EQ(player->goods.at(saw).newstate(), 0);  // what the first car wears counts as seen
  const Frames frames = player->Ask(Seen(cannon, kWeapon));
  ASSERT_EQ(Ids(frames), (std::vector<int>{2303, 2302}));
  EXPECT_EQ(Parse<Msg::SC_ROLE_GOODS_SEE_MSG_2303>(frames[0]).state(), 1);
  EXPECT_EQ(player->goods.at(cannon).newstate(), 0);
  player->Enter();
  EXPECT_EQ(player->goods.at(cannon).newstate(), 0);

  const Frames refused = player->Ask(Seen(cannon, kBody));  // not a body
  ASSERT_EQ(Ids(refused), (std::vector<int>{2106, 2303}));
  EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(refused[0]).messgecode(), "5001");
  EXPECT_EQ(Parse<Msg::SC_ROLE_GOODS_SEE_MSG_2303>(refused[1]).state(), 0);
}

TEST_F(GoodsRequests, TheGmAddIsRefusedForEveryAccount) {
  Msg::CS_ADD_GOODS_MSG_1304 add;
  add.set_info("2,2001,5");
  const Frames frames = player->Ask(add);
  ASSERT_EQ(Ids(frames), std::vector<int>{2106});
  EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]).messgecode(), "5006");
  const std::size_t held = player->goods.size();
  player->Enter();
  EXPECT_EQ(player->goods.size(), held);
}

TEST_F(GoodsRequests, ASaleSellsWhatIsLoosePaysItsPriceAndTellsWhatIsGone) {
  const int gold = player->role.gold();
  // Sold: the loose weapon and the spare body. Left out: the installed saw (the first
  // refusal is the tip), a second sale of the weapon, goods that do not exist.
  const Frames frames = player->Ask(Sale({Sold(cannon, kWeapon, 1), Sold(saw, kWeapon, 1), Sold(spareBody, kBody, 1),
                                          Sold(cannon, kWeapon, 1), Sold(999999, kWeapon, 1)}));
  ASSERT_EQ(Ids(frames), (std::vector<int>{2106, 2305, 2102, 2301, 2301}));
  const auto tip = Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]);
  EXPECT_EQ(tip.messgecode(), "5003");
  EXPECT_EQ(std::vector<std::string>(tip.params().begin(), tip.params().end()), std::vector<std::string>{std::to_string(saw)});
  const auto reply = Parse<Msg::SC_SELL_GOODS_MSG_2305>(frames[1]);
  ASSERT_EQ(reply.sellsussgoodsinfos_size(), 2);
  EXPECT_EQ(reply.sellsussgoodsinfos(0).goodsinstanceid(), cannon);
  EXPECT_EQ(reply.sellsussgoodsinfos(1).goodsinstanceid(), spareBody);
  ASSERT_EQ(reply.rewardgoodsinfos_size(), 1);
  EXPECT_EQ(reply.rewardgoodsinfos(0).goodstype(), 101);
  EXPECT_EQ(reply.rewardgoodsinfos(0).rewardnum(), 150 + 400);
  EXPECT_EQ(player->role.gold(), gold + 550);
  EXPECT_FALSE(player->goods.count(cannon));
  EXPECT_FALSE(player->goods.count(spareBody));
  EXPECT_TRUE(player->goods.count(saw));

  // The next sign-in tells the same.
  player->Enter();
  EXPECT_EQ(player->role.gold(), gold + 550);
  EXPECT_FALSE(player->goods.count(cannon));
  EXPECT_TRUE(player->goods.count(saw));
}

TEST_F(GoodsRequests, ASaleOfNothingSellableChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Msg::SELL_GOOS_INFO> entries;
    std::string code;  // empty: no tip
  };
  const Case cases[] = {
      {"more pieces than are held", {Sold(cannon, kWeapon, 2)}, "5002"},
      {"no pieces", {Sold(cannon, kWeapon, 0)}, "1006"},
      {"another type than the goods", {Sold(cannon, kBody, 1)}, "5001"},
      {"an empty batch", {}, ""},
  };
  const int gold = player->role.gold();
  for (const Case& c : cases) {
    const Frames frames = player->Ask(Sale(c.entries));
    const std::vector<int> expected = c.code.empty() ? std::vector<int>{2305} : std::vector<int>{2106, 2305};
    ASSERT_EQ(Ids(frames), expected) << c.name;
    if (!c.code.empty()) {
      EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]).messgecode(), c.code) << c.name;
    }
    EXPECT_EQ(Parse<Msg::SC_SELL_GOODS_MSG_2305>(frames.back()).sellsussgoodsinfos_size(), 0) << c.name;
  }
  player->Enter();
  EXPECT_EQ(player->role.gold(), gold);
  EXPECT_TRUE(player->goods.count(cannon));
}

}  // namespace
