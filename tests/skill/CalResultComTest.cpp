// The calculation step's pure parts: the relative speed along the line
// between attacker and target.
#include <gtest/gtest.h>

#include "skill/CalResultCom.h"

namespace {

TEST(CalResultComTest, RelativeSpeedCountsOnlyMotionAlongTheLine) {
  const struct {
    const char* what;
    engine::Vector3 pos, vel, hitPos, hitVel;
    float kmh;
  } cases[] = {
      {"approach along the line", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {0, 0, 0}, 36},
      {"across the line", {0, 0, 0}, {0, 0, 10}, {5, 0, 0}, {0, 0, 0}, 0},
      {"moving together", {0, 0, 0}, {3, 1, 2}, {5, 0, 0}, {3, 1, 2}, 0},
      {"coincident points", {1, 1, 1}, {10, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CalResultCom::CalcRelativeVelocity(c.pos, c.vel, c.hitPos, c.hitVel), c.kmh, 1e-4f) << c.what;
}

}  // namespace
