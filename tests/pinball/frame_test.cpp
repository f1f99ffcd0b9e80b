// A steady frame of the table in play allocates no more than one of level 1: the table's
// routines, lamps, panel and backglass reuse what they made.

#include "support/allocations.hpp"
#include "support/level_harness.hpp"

#include <gtest/gtest.h>

namespace pinball_test {
namespace {

using namespace marbellow;
using marbellow::test::AllocationCount;

// The allocations of 60 drawn frames once the level has run 4 s.
std::size_t steadyAllocations(const char* level) {
    LevelHarness harness({320, 180});
    harness.start(level);
    harness.runFor(4);
    AllocationCount counted;
    harness.frames(60);
    return counted.count();
}

TEST(TableFrame, AllocatesNoMoreThanAFrameOfLevel1) {
    if (!AllocationCount::available()) {
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    }
    EXPECT_LE(steadyAllocations("pinball"), steadyAllocations("1"));
}

} // namespace
} // namespace pinball_test
