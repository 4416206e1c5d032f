// The condition language: terms fold within their groups in walk order, groups
// fold in the order of their first term, links outside 1 to 3 make the running
// value false, No drops the next value, inversion 1 alone inverts, bad terms
// take no part; and the part AIs, whose probes all answer false.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/FrameworkTest.h"
#include "ai/BaseAIComponent.h"
#include "engine/log/Log.h"
#include "tables/ai/AITables.h"

namespace {

// Probes with set measurements: the speed and distance compare; every other probe is true
// when its flag is set.
class MeasuredAI : public BaseAIComponent {
 public:
  float speed = 0;
  float distance = 0;
  bool zAxis = false, wall = false, hold = false;
  bool CheckSpeed(ConditionType c, float v) override { return ConditionArithmetic(c, speed, v); }
  bool CheckDistance(ConditionType c, float v) override { return ConditionArithmetic(c, distance, v); }
  bool CheckZAxis() override { return zAxis; }
  bool CheckCrashWall() override { return wall; }
  bool CheckHoldState(float) override { return hold; }
};

AI_AIStateMachineCondition Row(const std::string& speed, const std::string& distance,
                               const std::string& wall = "-1", const std::string& zNegative = "-1",
                               const std::string& hold = "-1") {
  AI_AIStateMachineCondition row;
  row.id = 9;
  for (ZmText* cell : {&row.currentStateDuration, &row.zAxisPositiveCurrent, &row.zAxisNegativeCurrent,
                            &row.speedValue, &row.distanceValue, &row.positionForceCentroid,
                            &row.frontForceCentroid, &row.crashWithWall, &row.crashWithRoleDuration,
                            &row.noHurtDuration})
    *cell = "-1";
  row.speedValue = speed;
  row.distanceValue = distance;
  row.crashWithWall = wall;
  row.zAxisNegativeCurrent = zNegative;
  row.currentStateDuration = hold;
  return row;
}

class BaseAIComponentTest : public FrameworkTest {};

TEST_F(BaseAIComponentTest, TermsFoldByGroupInWalkOrder) {
  // (speed > 20 and distance < 10) or speed < 5, and its variants.
  const std::string example = "1,20,2,1,0|3,5,1,2,0";
  const struct {
    const char* what;
    AI_AIStateMachineCondition row;
    float speed, distance;
    bool wallFlag, zFlag, holdFlag;
    bool expected;
  } cases[] = {
      {"fast and near", Row(example, "3,10,1,1,0"), 30, 5, false, false, false, true},
      {"fast and far", Row(example, "3,10,1,1,0"), 30, 15, false, false, false, false},
      {"slow and far", Row(example, "3,10,1,1,0"), 2, 15, false, false, false, true},
      {"distance link 0 breaks the or", Row(example, "3,10,0,1,0"), 2, 5, false, false, false, false},
      {"every column -1", Row("-1", "-1"), 0, 0, false, false, false, false},
      {"a single term's link does not matter", Row("1,20,0,1,0", "-1"), 30, 0, false, false, false, true},
      // A (No) B (And) C in one group: (not A) and C; B is not used.
      {"no drops the next value", Row("1,20,3,1,0", "3,10,2,1,0", "0,1,0"), 0, 50, true, false, false, true},
      {"no, then a false third", Row("1,20,3,1,0", "3,10,2,1,0", "0,1,0"), 0, 5, false, false, false, false},
      {"inversion 1 inverts", Row("1,20,0,1,1", "-1"), 30, 0, false, false, false, false},
      {"inversion 2 does not", Row("1,20,0,1,2", "-1"), 30, 0, false, false, false, true},
      {"equal is exact", Row("2,30,0,1,0", "-1"), 30.0001f, 0, false, false, false, false},
      {"equal at the value", Row("2,30,0,1,0", "-1"), 30, 0, false, false, false, true},
      {"comparison 6 is false", Row("6,30,0,1,0", "-1"), 30, 0, false, false, false, false},
      {"the negative z column negates its probe", Row("-1", "-1", "-1", "0,1,0"), 0, 0, false, false, false, true},
      {"and inversion 1 gives the probe", Row("-1", "-1", "-1", "0,1,1"), 0, 0, false, false, false, false},
      // Group 2 comes first (its first term is in an earlier column): hold or (wall and ...).
      {"groups in first-occurrence order", Row("-1", "-1", "2,1,0", "-1", "1,1,2,0"), 0, 0, false, false, true, true},
      {"a bad term takes no part", Row("1,x,2,1,0|3,5,1,1,0", "-1"), 2, 0, false, false, false, true},
  };
  for (const auto& c : cases) {
    auto ai = std::make_shared<MeasuredAI>();
    ai->speed = c.speed;
    ai->distance = c.distance;
    ai->wall = c.wallFlag;
    ai->zAxis = c.zFlag;
    ai->hold = c.holdFlag;
    EXPECT_EQ(ai->AnalyzeCondition(c.row), c.expected) << c.what;
    EXPECT_TRUE(ai->groupDic.empty()) << c.what;
  }
}

TEST_F(BaseAIComponentTest, ABadTermIsReportedOncePerConditionAndColumn) {
  engine::LogCapture log;
  auto ai = std::make_shared<MeasuredAI>();
  const AI_AIStateMachineCondition row = Row("1,x,2,1,0", ",");
  for (int i = 0; i < 3; ++i) ai->AnalyzeCondition(row);
  ASSERT_EQ(log.CountLevel(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("term \"1,x,2,1,0\" of speedValue"));
  EXPECT_TRUE(log.Contains("of distanceValue"));
}

TEST_F(BaseAIComponentTest, ConditionIdsComeFromTheTable) {
  BaseAIComponent ai;  // every probe false, as in the weapon, assist and wheel AIs
  EXPECT_FALSE(ai.CheckExcuteAction(-1));
  EXPECT_FALSE(ai.CheckExcuteAction(424242));
  // Condition 1 is a lone zAxisNegativeCurrent term with inversion 0: always true here.
  EXPECT_TRUE(ai.CheckExcuteAction(1));
  // Condition 11 (distance below 6) needs a target: false.
  EXPECT_FALSE(ai.CheckExcuteAction(11));
}

}  // namespace
