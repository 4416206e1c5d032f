// Every test of this folder starts from fresh tables: the engine's reset runs
// before each one and drops the table managers the tests before it made.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"

namespace {

class FreshTables : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::Engine::Reset(); }
};

const bool kFreshTables = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshTables);
  return true;
}();

}  // namespace
