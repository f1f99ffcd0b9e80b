// A level that asks for its tip on every step draws its frames without allocating: the tip's key
// is looked up in place and its text goes into storage the balloon keeps.

#include "support/allocations.hpp"
#include "support/level_harness.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

using test::AllocationCount;

TEST(TipFrames, ATipAskedForOnEveryStepAllocatesNothing) {
    if (!AllocationCount::available()) {
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    }
    LevelHarness harness({320, 180});
    harness.start("1");
    // Left alone past 6.5 s, level 1 asks for its "press" tip on every step while the one
    // shown runs out and is shown again.
    harness.runFor(6.5);
    ASSERT_FALSE(harness.tips().empty());
    ASSERT_GT(harness.count("showTip"), 60);
    harness.setRecording(false);
    AllocationCount counted;
    harness.frames(60);
    EXPECT_EQ(counted.count(), 0u);
}

} // namespace
} // namespace marbellow
