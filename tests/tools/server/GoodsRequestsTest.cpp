// The local server's bag: an item seen, GM commands of developer accounts and the refusal
// of every other command, sales with their rewards, new balances and the entries that are
// gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GamePlayer.h"
#include "ServerRequests.h"
#include "support/StartingKit.h"

namespace {

using namespace server_requests;

class GoodsRequests : public KitServer {
 protected:
  void SetUp() override {
    KitServer::SetUp();
    player = std::make_unique<GamePlayer>(Port(), "trader");
    saw = player->GoodsIdOf(kWeapon, 2001);        // on the car
    cannon = player->GoodsIdOf(kWeapon, 2002);     // loose, new, sells for 150
    spareBody = player->GoodsIdOf(kBody, 1002);    // loose, new, sells for 400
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

Msg::CS_ADD_GOODS_MSG_1304 Command(const std::string& text) {
  Msg::CS_ADD_GOODS_MSG_1304 m;
  m.set_info(text);
  return m;
}

TEST_F(GoodsRequests, GmCommandsAddGoodsForDevelopersOnly) {
  Start({"--developer", "maker", "--developer", "tester"});
  player = std::make_unique<GamePlayer>(Port(), "trader");
  GamePlayer maker(Port(), "maker");
  const std::size_t held = maker.goods.size();
  Frames frames = maker.Ask(Command("addgoods 2 2002 3"));
  ASSERT_EQ(Ids(frames), (std::vector<int>{2302, 2302, 2302}));
  EXPECT_EQ(Parse<Msg::SC_UPDATE_ROLE_GOODS_MSG_2302>(frames[0]).rolegoods().goodsid(), 2002);
  frames = maker.Ask(Command("  addgoods\t101 0 999 "));
  ASSERT_EQ(Ids(frames), std::vector<int>{2102});
  EXPECT_EQ(Parse<Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>(frames[0]).gold(), 500 + 999);
  // A fresh sign-in shows them.
  GamePlayer again(Port(), "maker");
  EXPECT_EQ(again.goods.size(), held + 3);
  EXPECT_EQ(again.role.gold(), 1499);

  // Anything else is refused with a tip and changes nothing.
  struct Case {
    const char* what;
    Bytes body;
    const char* code;
  };
  auto text = [](const std::string& t) { return BodyOf(Command(t)); };
  const Case cases[] = {
      {"an unknown command", text("delete 2 2002"), "5007"},
      {"a command to run", text("addgoods 2 2002 1; rm -rf /"), "5007"},
      {"a count of 0", text("addgoods 2 2002 0"), "5007"},
      {"a count of 1000", text("addgoods 2 2002 1000"), "5007"},
      {"a negative count", text("addgoods 2 2002 -1"), "5007"},
      {"a count past any int", text("addgoods 2 2002 99999999999999999999"), "5007"},
      {"a template without a row", text("addgoods 2 2999"), "5007"},
      {"a type without goods", text("addgoods 5 2002"), "5007"},
      {"gold with a template", text("addgoods 101 7 5"), "5007"},
      {"too few words", text("addgoods 2"), "5007"},
      {"an empty text", text(""), "5007"},
      {"a text too long", text("addgoods 2 2002 1" + std::string(200, ' ')), "5008"},
      {"a text not UTF-8", Bytes{0x0A, 0x03, 'a', 0xFF, 'b'}, "5008"},
  };
  for (const Case& c : cases) {
    frames = maker.AskFrame(RawFrame(1304, c.body), 1304);
    ASSERT_EQ(Ids(frames), std::vector<int>{2106}) << c.what;
    EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]).messgecode(), c.code) << c.what;
  }
  // Another account's command is refused, however well formed.
  frames = player->Ask(Command("addgoods 2 2002 3"));
  ASSERT_EQ(Ids(frames), std::vector<int>{2106});
  EXPECT_EQ(Parse<Msg::SC_ROLE_ERROR_TIPS_MSG_2106>(frames[0]).messgecode(), "5006");
  GamePlayer checked(Port(), "maker");
  EXPECT_EQ(checked.goods.size(), held + 3);
  EXPECT_EQ(checked.role.gold(), 1499);
  const std::size_t traderHeld = player->goods.size();
  player->Enter();
  EXPECT_EQ(player->goods.size(), traderHeld);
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
