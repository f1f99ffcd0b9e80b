#include "platform/clock.hpp"
#include "platform/frame_pacer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace platform {
namespace {

class SetClock final : public Clock {
  public:
    double seconds() const override { return now; }
    std::int64_t processorMilliseconds() const override { return 0; }
    LocalTime localTime() const override { return {}; }
    double now = 0;
};

TEST(FramePacer, PacesAtTheDisplaysRefreshOrSixtyWhenItIsUnknown) {
    struct Case {
        int refreshHz;
        double period;
    };
    const Case cases[] = {{0, 1.0 / 60}, {-1, 1.0 / 60}, {60, 1.0 / 60}, {144, 1.0 / 144}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FramePacer(c.refreshHz).period(), c.period) << c.refreshHz << " Hz";
    }
}

// At 50 Hz: frames of 5 ms work, each sleep 1 ms longer than asked, one frame of 30 ms, then
// three loader frames and a paced frame again.
TEST(FramePacer, KeepsFramesOnScheduleWithoutCatchingUpAfterALateOneOrTheLoader) {
    SetClock clock;
    FramePacer pacer(50);
    std::vector<double> waitsMs;
    auto frame = [&](double workMs) {
        clock.now += workMs / 1000;
        const double wait = pacer.waitAfterFrame(clock);
        waitsMs.push_back(wait * 1000);
        if (wait > 0) {
            clock.now += wait + 0.001;
        }
    };
    for (double workMs : {5.0, 5.0, 5.0, 30.0, 5.0}) {
        frame(workMs);
    }
    for (double workMs : {3.0, 1.0, 1.0}) {
        clock.now += workMs / 1000;
        pacer.skipFrame(clock);
    }
    frame(5);
    // The oversleep shortens the next wait; the late frame and the loader restart the schedule.
    EXPECT_THAT(waitsMs, ::testing::Pointwise(::testing::DoubleNear(1e-9),
                                              std::vector<double>{0, 15, 14, 0, 15, 15}));
}

} // namespace
} // namespace platform
