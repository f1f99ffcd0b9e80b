/*
 * Drives the program's update callback without starting a level and counts the profiler reports
 * that reach the console, first with no profiler in the runtime and then with a started one.
 */
#include "core/runtime.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "main.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/console_capture.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/profile.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

long reportsIn(const ConsoleCapture& console) {
    long reports = 0;
    for (const std::string& line : console.lines()) {
        // rfind from position 0 can match only at the start of the line, so this is a prefix test
        // that adds 0 or 1.
        reports += line.rfind("Profilling report:", 0) == 0;
    }
    return reports;
}

TEST(MainUpdate, PrintsTheProfilerReportEveryHundredUpdatesOnceItRuns) {
    auto window = platform::Window::create({"callbacks", false, true, 0, 0, 64, 64});
    platform::Renderer renderer(*window);
    platform::SystemClock clock;
    platform::SystemRandom random{3};
    platform::FileSystem fs({{}, {}, "marbellow"});
    Env env;
    Options op;
    App app(fs, clock, random, env, op);
    Runtime runtime(renderer);
    MainCallbacks main(app, runtime);

    ConsoleCapture console;
    for (int i = 0; i < 150; ++i) {
        main.update(0.01);
    }
    EXPECT_EQ(reportsIn(console), 0) << "no profiler, no report";

    runtime.profile = std::make_unique<profile::Profiler>();
    runtime.profile->start();
    for (long tick = 151; tick <= 450; ++tick) {
        main.update(0.01);
        // Updates are numbered on from the first 150, so the first report comes at 200, after only
        // 50 profiled updates. The 1 taken off stands for update 100, which had no profiler: 450 /
        // 100 - 1 = 3.
        EXPECT_EQ(reportsIn(console), tick / 100 - 1) << "after update " << tick;
    }
    runtime.profile->stop();
}

} // namespace
} // namespace marbellow
