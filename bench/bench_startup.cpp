// Start-up as a player sees it: the real program, a fresh process over a fresh save folder, from
// process start to its first title frame (the splash's own timeline included), and the loading
// phase alone, from "loading started" to "loading complete". The time beyond the design is what
// is left of the wall time past the platform's opening of the window and its GL context (up to
// the first frame shown) and the splash's designed frames: its intro and outro, and the frames of
// the sequence in which no animation time passes (the settle frame of each of its five modes, its
// finishing frame, the title's loading frame and the title's first frame). The benchmark runs
// itself again as that program: `--startup-child` runs the game and prints its marks on the
// monotonic clock.
#include "main.hpp"
#include "platform/input.hpp"
#include "utils/pure/log.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace marbellow;

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string dataFolder() {
    if (const char* data = std::getenv("MARBELLOW_DATA")) {
        return data;
    }
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../data").string();
}

// The load of the title scene happens in a frame's update and leaves that frame undrawn; the
// frame after it is the first to show the title.
int runChild() {
    double firstFrame = -1, loadingStarted = -1, loadingComplete = -1, firstTitleFrame = -1;
    long long shownFrames = 0, titleLoadFrame = 0;
    Console::setSink([&](std::string_view line) {
        if (line == "loading started") {
            loadingStarted = monotonicSeconds();
        } else if (line == "loading complete") {
            loadingComplete = monotonicSeconds();
        } else if (line == "cleaning up" && titleLoadFrame == 0) {
            titleLoadFrame = shownFrames + 1;
        }
    });
    ProgramHooks hooks;
    hooks.afterFrame = [&](long long shown) {
        shownFrames = shown;
        if (shown == 1) {
            firstFrame = monotonicSeconds();
        }
        if ((titleLoadFrame > 0 && shown == titleLoadFrame + 1) || shown == 100000) {
            firstTitleFrame = monotonicSeconds();
            platform::Input::requestQuit();
        }
    };
    int status = runProgram({"--data", dataFolder()}, hooks);
    Console::setSink({});
    std::printf("%.9f %.9f %.9f %.9f\n", firstFrame, loadingStarted, loadingComplete,
                firstTitleFrame);
    return titleLoadFrame > 0 ? status : 1;
}

// The splash's intro and outro, and eight frames at 60 a second without animation time.
constexpr double kDesignedSplashMs = 750 + 1500 + 8 * 1000.0 / 60;

struct Marks {
    double start = 0, firstFrame = 0, loadingStarted = 0, loadingComplete = 0, firstTitleFrame = 0;
};

// A player's first start, past the language page: English chosen in the options file.
std::optional<Marks> startProgram(const std::filesystem::path& home) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "marbellow/1.3.1");
    std::ofstream(home / "marbellow/1.3.1/options.ser") << "return { language = \"en\" }\n";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    int out[2];
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char flag[] = "--startup-child";
    char* argv[] = {self.data(), flag, nullptr};
    Marks marks;
    pid_t child = 0;
    marks.start = monotonicSeconds();
    int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %lf %lf", &marks.firstFrame, &marks.loadingStarted,
                    &marks.loadingComplete, &marks.firstTitleFrame) != 4) {
        return std::nullopt;
    }
    return marks;
}

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    const auto home = std::filesystem::temp_directory_path() / "marbellow_bench_startup";
    for (auto _ : state) {
        std::optional<Marks> marks = startProgram(home);
        if (!marks) {
            state.SkipWithError("the program did not reach the title");
            break;
        }
        state.SetIterationTime(marks->firstTitleFrame - marks->start);
        state.counters["wall_ms"] = (marks->firstTitleFrame - marks->start) * 1e3;
        state.counters["loading_ms"] = (marks->loadingComplete - marks->loadingStarted) * 1e3;
        const double windowMs = (marks->firstFrame - marks->start) * 1e3;
        state.counters["window_ms"] = windowMs;
        state.counters["beyond_design_ms"] =
            (marks->firstTitleFrame - marks->start) * 1e3 - windowMs - kDesignedSplashMs;
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartupToFirstTitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--startup-child") {
        return runChild();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
