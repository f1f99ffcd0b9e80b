/*
 * Runs the whole program in this process and compares its resident memory at two moments after the
 * title scene appears. The afterFrame hook does all the timing: a console line marks the title
 * scene, one sample follows the warm-up, another the measured span, and the second one also asks
 * for the quit.
 */
#include "main.hpp"
#include "platform/input.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace marbellow {
namespace {

double residentMegabytes() {
    // The first two fields of statm are total and resident size in pages, so 25000 resident pages
    // of 4096 bytes give 102.4.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The title scene, headless, for as long as a soak runs: once warm, the process stops growing.
TEST(HeadlessRun, TheTitleScreensMemoryStaysFlatOverManyFrames) {
    constexpr long long kWarmFrames = 60, kMeasuredFrames = 300;
    constexpr double kAllowedGrowthMb = 40;
    TempDir home;
    setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    ConsoleCapture console;
    long long titleFrame = 0;
    double warmMb = 0, lastMb = 0;
    ProgramHooks hooks;
    hooks.afterFrame = [&](long long shown) {
        if (titleFrame == 0 && console.contains("cleaning up")) {
            titleFrame = shown;
        }
        if (titleFrame > 0 && shown == titleFrame + kWarmFrames) {
            warmMb = residentMegabytes();
        }
        // The frame cap ends a run whose title scene never shows; titleFrame is then still 0 and
        // the assertion below names the cause.
        if ((titleFrame > 0 && shown == titleFrame + kWarmFrames + kMeasuredFrames) ||
            shown == 100000) {
            lastMb = residentMegabytes();
            platform::Input::requestQuit();
        }
    };
    EXPECT_EQ(runProgram({"--data", std::getenv("MARBELLOW_DATA")}, hooks), 0);
    unsetenv("XDG_DATA_HOME");
    ASSERT_GT(titleFrame, 0) << "the title scene never showed";
    EXPECT_LT(lastMb - warmMb, kAllowedGrowthMb)
        << "from " << warmMb << " MB to " << lastMb << " MB over " << kMeasuredFrames << " frames";
}

} // namespace
} // namespace marbellow
