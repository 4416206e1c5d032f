// The utilities system, the client constants and the stateless helpers of the logic base.
#include "FrameworkTest.h"
#include "engine/render/Render.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GlobalConfigue.h"
#include "framework/core/ClientSettings.h"
#include "framework/core/UtilsSystem.h"
#include "framework/core/ZmText.h"
#include "state/TimeEntity.h"
#include "tables/meta/MetaTables.h"

namespace {

using UtilsTest = FrameworkTest;

TEST_F(UtilsTest, PositionAndIntegerListCells) {
  std::vector<engine::Vector3> list;
  EXPECT_TRUE(UtilsSystem::GetPosFromStr("1,2,3|4,5,6", list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].z, 6);
  list.clear();
  // The parse stops at the bad group but keeps the one before it: "1,2,3" is stored, "4,5" has one
  // number too few. On false the list may thus hold part of the cell.
  EXPECT_FALSE(UtilsSystem::GetPosFromStr("1,2,3|4,5", list));
  EXPECT_EQ(list.size(), 1u);
  list.clear();
  // A group needs exactly three numbers, so a fourth is refused, not ignored.
  EXPECT_FALSE(UtilsSystem::GetPosFromStr("1,2,3,4", list));
  EXPECT_TRUE(list.empty());
  engine::Vector3 v;
  EXPECT_FALSE(UtilsSystem::GetPosFromStr("1,2", v));
  EXPECT_TRUE(UtilsSystem::GetPosFromStr("-1.5, 2 ,3e1", v));
  EXPECT_EQ(v.z, 30);

  // The 9 shows that an empty cell leaves the list as it was.
  std::vector<int> ints{9};
  EXPECT_FALSE(UtilsSystem::ParseStr2IntList("", ints, ','));
  EXPECT_EQ(ints, std::vector<int>{9});
  ints.clear();
  // The 3 before the bad part is kept, and the 5 behind it is not added.
  EXPECT_FALSE(UtilsSystem::ParseStr2IntList("3|x|5", ints, '|'));
  EXPECT_EQ(ints, std::vector<int>{3});
  ints.clear();
  EXPECT_TRUE(UtilsSystem::ParseStr2IntList("-1", ints, ','));
  EXPECT_EQ(ints, std::vector<int>{-1});
}

TEST_F(UtilsTest, TheSharedTimeSpanIsOneEntityOfTheSystem) {
  auto utils = GameManager::Instance()->UtilsSystem();
  auto a = utils->SetTimeFromSeconds(86400);
  // A tick is 100 nanoseconds, ten million to the second: 86400 seconds give 864,000,000,000 and
  // 1500 milliseconds give 15,000,000.
  EXPECT_EQ(a->Ticks(), 864'000'000'000);
  auto b = utils->SetTimeFromMilliseconds(1500);
  // Both setters write to the same entity, so the second call changes the value behind a as well;
  // a caller must read one span before it asks for the next.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Ticks(), 15'000'000);
  EXPECT_EQ(utils->Entities().size(), 1u);
  EXPECT_EQ(a->system.lock(), utils);
}

TEST_F(UtilsTest, ConstantsAndSettings) {
  EXPECT_STREQ(ClientConstData::LoginScene, "Login");
  EXPECT_STREQ(ClientConstData::CommonUI, "Prefabs/UI/Common_Panel");
  EXPECT_EQ(ClientConstData::AssmblyCameraPos.x, -4.625491f);
  EXPECT_EQ(GlobalConfigue::ServiceIp(), ClientSettings::Current().serverHost);
}

TEST_F(UtilsTest, CellParsersOfTheLogicBase) {
  std::vector<int> ints;
  EXPECT_FALSE(Base::TryParseMultiDimsData("1,2,x", ints));
  EXPECT_EQ(ints, (std::vector<int>{1, 2}));
  std::vector<float> floats;
  EXPECT_FALSE(Base::TryParseMultiDimsData("", floats));  // one empty part
  EXPECT_TRUE(Base::TryParseMultiDimsData("0.5,2", floats));
  EXPECT_EQ(floats, (std::vector<float>{0.5f, 2}));
  engine::Vector3 v3;
  // Extra parts behind the third are ignored here, even one that is no number, unlike the position
  // parser of UtilsSystem, which refuses a fourth.
  EXPECT_TRUE(Base::TryParseMultiDimsData("1,2,3,junk", v3));
  EXPECT_FALSE(Base::TryParseMultiDimsData("1,2", v3));
  engine::Vector2 v2;
  engine::LogCapture cap;
  EXPECT_FALSE(Base::TryParseMultiDimsData("1", v2));
  EXPECT_EQ(cap.Count(engine::LogLevel::Info, "Parse error, less than two elements"), 1u);

  // Too few parts give the zero vector, so x is 0 and not the 1 that was readable.
  EXPECT_EQ(Base::GetVectorFromString("1,2").x, 0);
  const auto v = Base::GetVectorFromString("1,2,3,4");
  EXPECT_EQ(v.x + v.y + v.z, 6);
  EXPECT_EQ(Base::GetVectorFromString("1,a,3").y, 0);  // a bad number: zero vector, logged
  EXPECT_TRUE(cap.Contains("GetVectorFromString"));
}

TEST_F(UtilsTest, BezierPointsAndCamps) {
  const engine::Vector3 s{0, 0, 0}, c{0, 2, 0}, e{2, 0, 0};
  EXPECT_EQ(Base::GetBezierPoint2Power(s, c, e, 0).x, 0);
  EXPECT_EQ(Base::GetBezierPoint2Power(s, c, e, 1).x, 2);
  // The weights at one half are 1/4, 1/2 and 1/4: x is 2/4 = 0.5 and y is 2/2 = 1. The cubic uses
  // 1/8, 3/8, 3/8 and 1/8 with the control point given twice, so y is 6/8 + 6/8 = 1.5.
  const auto mid = Base::GetBezierPoint2Power(s, c, e, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 0.5f);
  EXPECT_FLOAT_EQ(mid.y, 1.0f);
  EXPECT_FLOAT_EQ(Base::GetBezierPoint3Power(s, c, c, e, 0.5f).y, 1.5f);

  EXPECT_TRUE(Base::IsEnemyCamp("MyCamp", "EnemyCamp"));
  EXPECT_TRUE(Base::IsEnemyCamp("EnemyCamp", "MyCamp"));
  EXPECT_FALSE(Base::IsEnemyCamp("MyCamp", "MyCamp"));
  auto* mine = engine::GameObject::Create("MyCar");
  auto* enemy = engine::GameObject::Create("Enemy");
  engine::Collision hit;
  hit.gameObject = enemy;
  EXPECT_TRUE(Base::IsEnemyCamp(mine->AddComponent<engine::ParticleSystem>(), hit));
  hit.gameObject = mine;
  EXPECT_FALSE(Base::IsEnemyCamp(mine->GetComponent<engine::ParticleSystem>(), hit));
}

TEST_F(UtilsTest, ObjectsLoadByPathOrTableIdAndEffectsPlay) {
  auto* parent = engine::GameObject::Create("Parent");
  // An offset of 5 lets the checks below tell a local position from a world position.
  parent->transform().SetLocalPosition({5, 0, 0});
  auto* panel = Base::DynamicLoadObject("Prefabs/UI/Login_Panel", &parent->transform(), std::nullopt, true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Login_Panel");
  EXPECT_EQ(panel->Parent(), parent);
  // With the last argument true the panel sits at the parent's origin.
  EXPECT_EQ(panel->transform().LocalPosition().x, 0);
  EXPECT_EQ(Base::DynamicLoadObject("Prefabs/UI/Login_Panel", nullptr, std::string("Named"))->Name(), "Named");

  engine::LogCapture cap;
  EXPECT_EQ(Base::DynamicLoadObject("Prefabs/None"), nullptr);
  EXPECT_EQ(cap.Count(engine::LogLevel::Error, "找不到文件！Prefabs/None"), 1u);
  EXPECT_EQ(Base::DynamicLoadObject(-12345), nullptr);
  // The count runs on from the missing path: one error for it and one for the unknown table id.
  EXPECT_EQ(cap.CountLevel(engine::LogLevel::Error), 2u);
  const std::size_t before = engine::World::Objects().size();
  EXPECT_EQ(Base::PlayEffect(parent, "-1"), nullptr);
  EXPECT_EQ(engine::World::Objects().size(), before);

  // Without isNormal the instance keeps its world placement under the parent.
  // (A plain object: a panel's canvas would place itself on the screen.)
  auto* kept = Base::DynamicLoadObject("Prefabs/Others/chest04", &parent->transform());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Parent(), parent);
  EXPECT_EQ(kept->transform().Position().x, 0);
  // World 0 under a parent at 5 makes the local position 0 - 5 = -5.
  EXPECT_EQ(kept->transform().LocalPosition().x, -5);
  // An effect goes to its target's world position and is named after its path.
  auto* effect = Base::PlayEffect(parent, "Prefabs/Others/chest04");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Name(), "chest04");
  EXPECT_EQ(effect->transform().Position().x, 5);
}

TEST_F(UtilsTest, TextsComeFromTheTextTableAndTakePositionalValues) {
  const auto rows = UI_TextManager::Instance().getAllList();
  ASSERT_FALSE(rows.empty());
  // Taken from the loaded table, so the checks do not depend on the wording of a text.
  const UI_Text* row = rows.front();
  EXPECT_EQ(Base::GetUI_Text(row->id), row->text_CN);
  EXPECT_EQ(Base::GetUI_Text(row->textName), row->text_CN);
  EXPECT_EQ(Base::GetUI_Text(static_cast<UI_Text::UI_TextRowType>(row->id)), row->text_CN);
  EXPECT_EQ(Base::GetUI_Text("no such text"), std::nullopt);
  // With two values only {0} and {1} are filled. An index without a value, a name in braces and an
  // unclosed brace stay as written.
  EXPECT_EQ(ZmFormatPositional("{0} of {1}, {2} {x} {", {5, std::string("ten")}), "5 of ten, {2} {x} {");
  EXPECT_EQ(ZmFormatPositional("{0}", {1.5f}), "1.5");
}

}  // namespace
