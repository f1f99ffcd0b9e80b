#include "main.hpp"
#include "platform/input.hpp"
#include "support/console_capture.hpp"
#include "support/median.hpp"
#include "support/temp_dir.hpp"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace marbellow {
namespace {

using Clock = std::chrono::steady_clock;

// The offscreen display tells no refresh rate and vertical sync is off: the splash's intro goes
// at 60 frames a second, while a loader's frame follows the one before with no wait. The intro is
// judged by its typical frame: the pacer keeps its deadlines on the period, so on a busy machine
// a frame after a late one is shorter, and the median can sit a little under a period (an
// unpaced intro frame takes a few milliseconds). The loader's typical frame stays under a
// period, which a paced frame never does; its work alone can take most of a period on a loaded
// machine.
TEST(FramePacing, TheIntroGoesAtTheRefreshAndTheLoaderWithoutWaiting) {
    TempDir home;
    home.write("marbellow/1.3.1/options.ser",
               "return { windowed = true, width = 320, height = 240, aa = 0 }");
    setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    ConsoleCapture console;
    std::vector<double> introMs, loaderMs;
    Clock::time_point previous = Clock::now();
    ProgramHooks hooks;
    hooks.afterFrame = [&](long long shown) {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - previous).count();
        previous = now;
        if (shown < 3) {
            return; // the window's first frames
        }
        if (!console.contains("loading started")) {
            introMs.push_back(ms);
        } else if (!console.contains("loading complete")) {
            loaderMs.push_back(ms);
        } else {
            platform::Input::requestQuit();
        }
        if (shown == 100000) {
            platform::Input::requestQuit();
        }
    };
    EXPECT_EQ(runProgram({"--data", std::getenv("MARBELLOW_DATA")}, hooks), 0);
    unsetenv("XDG_DATA_HOME");
    ASSERT_GT(introMs.size(), 10u);
    ASSERT_GT(loaderMs.size(), 10u);
    EXPECT_GE(test::median(introMs), 0.8 * 1000 / 60);
    EXPECT_LT(test::median(loaderMs), 0.9 * 1000 / 60)
        << "over " << loaderMs.size() << " loader frames";
}

} // namespace
} // namespace marbellow
