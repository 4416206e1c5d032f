// The garage road (scripts/roads/garage_1.txt, then garage_2.txt after a restart of the server
// and the client): a new player follows the guide to its end, builds in the garage, sells from
// it and from the item bag; a fresh sign-in afterwards finds money, goods and cars as the road
// left them.
#include <map>
#include <set>

#include "roads/RoadTest.h"

namespace {

class GarageRoadTest : public RoadTest {
 protected:
  static bool Says(const RoadRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }
  // "hole=goods@angle" of each hole of one kind, in hole order.
  static std::string Holes(const google::protobuf::RepeatedPtrField<Msg::ROLE_CAR_HOLE_INFO>& holes) {
    std::map<int, std::string> byHole;
    for (const auto& h : holes)
      if (h.goodsinstanceid() > 0)
        byHole[h.holeid()] = std::to_string(h.goodsinstanceid()) + "@" + std::to_string(h.angle());
    std::string out;
    for (const auto& [hole, text] : byHole) out += (out.empty() ? "" : " ") + std::to_string(hole) + "=" + text;
    return out;
  }
};

TEST_F(GarageRoadTest, ANewPlayerBuildsSellsAndFindsTheGarageAsLeftAfterARestart) {
  StartServer();
  const RoadRun first = PlayRoad("garage_1.txt");
  ASSERT_ROAD(first);
  // The garage's own words for what the player pressed: on a fresh server the goods are numbered
  // in the order of the starting kit (saw 3, cannon 4, tank body 2, spike wheel 12).
  for (const char* said : {"客户端请求更改车名 carGuid:1 carName:garagist一号",
                           "客户端请求安装组件 carGuid:1 type:CT_Weapon guid:4 holeID:102",
                           "客户端请求旋转组件 carGuid:1 type:CT_Weapon holeID:102 guid:4",
                           "客户端请求卸载组件 carGuid:1 type:CT_Weapon holeID:101",
                           "客户端请求出售部件: 类型:Weapon guid:3 数量:1",
                           "text Assembly_Panel/Anchor/C/C2/Text_tips: 电量不足，无法安装",
                           "客户端请求创建车 carIndex:1 carBodyGuid:2"})
    EXPECT_TRUE(Says(first, said)) << said << "\n" << first.Why();
  // Too heavy for the car's electricity: the spike wheel was never asked for.
  EXPECT_FALSE(Says(first, "type:CT_Wheel guid:12")) << first.Why();

  // Server and client restart; signing in again continues from what the server stored.
  RestartServer();
  const RoadRun second = PlayRoad("garage_2.txt");
  ASSERT_ROAD(second);
  EXPECT_TRUE(Says(second, "input Assembly_Panel/Anchor/B/B1/Chariot_name/name_mask/Text_chariot_name/InputField: \"garagist一号\""))
      << second.Why();
  EXPECT_FALSE(Says(second, "BeginnerGuideCanvas/GuideUIParent")) << "the guide came back\n" << second.Why();
  EXPECT_TRUE(Says(second, "客户端请求出售部件: 类型:Assist guid:7 数量:1")) << second.Why();
  EXPECT_TRUE(Says(second, "text Bag_Panel/SaleUI/Sale03/Acquisition/Image_RewardBG/Reward/Reward01/Text_Num: 380"))
      << "the batch of the laser (260) and the spike wheel (120)\n" << second.Why();
  for (const char* picture : {"garage", "weapons", "garage_sale", "electricity", "second_car", "stored_weapons", "bag", "batch"})
    EXPECT_TRUE(HasSnapshot(picture)) << picture;

  const auto player = StoredPlayer("garagist");
  ASSERT_NE(player, nullptr);
  // 1000 to start, then the saw (80) from the garage, the assist weapon (180) from the bag and
  // the batch (380).
  EXPECT_EQ(player->role.gold(), 1640);
  EXPECT_EQ(player->role.beginner(), 0) << "the guide ended";
  std::multiset<std::pair<int, int>> goods;
  for (const auto& [id, g] : player->goods) goods.insert({g.goodstype(), g.goodsid()});
  EXPECT_EQ(goods, (std::multiset<std::pair<int, int>>{
                       {1, 1001}, {1, 1002}, {2, 2002}, {3, 3001}, {4, 4001}, {4, 4001}, {4, 4001}, {4, 4001}}));
  ASSERT_EQ(player->cars.size(), 2u);
  const Msg::ROLE_CAR_INFO& renamed = player->cars.at(1);
  EXPECT_EQ(renamed.carname(), "garagist一号");
  EXPECT_EQ(renamed.carbodyid(), 1);
  // The saw gone from the first hole, the cannon in the second, turned once.
  EXPECT_EQ(Holes(renamed.weaponholes()), "102=4@30");
  EXPECT_EQ(Holes(renamed.assitweaponholes()), "201=6@0");
  EXPECT_EQ(Holes(renamed.wheelholes()), "301=8@0 302=9@0 303=10@0 304=11@0");
  const Msg::ROLE_CAR_INFO& created = player->cars.at(2);
  EXPECT_EQ(created.cargrid(), 1);
  EXPECT_EQ(created.carbodyid(), 2);
  EXPECT_FALSE(created.carname().empty());
  EXPECT_EQ(Holes(created.weaponholes()) + Holes(created.assitweaponholes()) + Holes(created.wheelholes()), "");
}

}  // namespace
