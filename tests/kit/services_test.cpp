// What level modules get of the run: the app's files over a temporary data folder, the local date
// from an injected clock, the state stack, and the one table of modules.

#include "core/level_library.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/modules.hpp"
#include "support/save_folder_app.hpp"

#include <gtest/gtest.h>

namespace marbellow {

namespace {

// A clock that stands still: localTime() returns the time given at construction and both counters
// stay at 0, so a check of the date does not depend on the day it runs.
class FixedClock final : public platform::Clock {
  public:
    explicit FixedClock(platform::LocalTime now) : m_now(now) {}
    double seconds() const override { return 0; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return m_now; }

  private:
    platform::LocalTime m_now;
};

// A screen that writes down what it was asked: its name, the action and the arguments.
class Probe final : public State {
  public:
    // The handlers write to calls through a reference, so the vector must outlive the probe. The
    // name and the action are captured by value, because the parameter and the loop variable are
    // gone by the time a handler runs.
    Probe(std::string name, std::vector<std::string>& calls) {
        for (const char* action : {"enter", "reset", "resize"}) {
            on(action, [name, action, &calls](Args args) {
                std::string line = name + " " + action;
                for (const Value& arg : args) {
                    line += " " + (arg.isString() ? arg.asString() : literal(arg));
                }
                calls.push_back(line);
                return Value();
            });
        }
    }

  private:
    // The cast to a whole number keeps the log short: std::to_string on a double would write 1280
    // as "1280.000000". A fraction would be cut off.
    static std::string literal(const Value& value) {
        return std::to_string(static_cast<long long>(value.asNumber()));
    }
};

// The app together with everything it refers to. Members are built in the order of their
// declaration, so data and save must stand before fs, which takes their paths, and fs, clock,
// random, env and op before app, which takes them all.
struct ModuleRun {
    explicit ModuleRun(platform::LocalTime now) : clock(now) {
        // The songs are empty files, since only their names are listed.
        data.write("music/one.ogg", "");
        data.write("music/two.ogg", "");
        app.w = 1280;
        app.h = 720;
        // Each factory makes a new Probe, and all probes write to the one calls vector, so the log
        // shows the order of calls across screens. The factories hold this, so a ModuleRun has to
        // stay at the address where it was constructed.
        for (const char* state : {"states.play", "states.credits", "states.stats", "states.menu"}) {
            app.state.define(state,
                             [this, state] { return std::make_unique<Probe>(state, calls); });
        }
    }

    TempDir data;
    TempDir save;
    FixedClock clock;
    platform::SystemRandom random{3};
    platform::FileSystem fs{{data.str(), save.str(), "marbellow"}};
    Env env;
    Options op;
    App app{fs, clock, random, env, op};
    const LocaleTable* lang = nullptr;
    std::vector<std::string> calls;
};

TEST(KitServices, FilesAndTheDateComeFromTheApp) {
    platform::LocalTime solstice;
    solstice.year = 2026;
    solstice.month = 6;
    solstice.day = 21;
    solstice.hour = 20;
    ModuleRun run(solstice);
    const kit::Services services = levelServices(run.app, run.lang);

    EXPECT_TRUE(services.exists("/music/"));
    EXPECT_FALSE(services.exists("/nothing/"));
    std::vector<std::string> songs = services.getdir("/music/");
    // Sorting makes the comparison independent of the order in which getdir lists the names.
    std::sort(songs.begin(), songs.end());
    EXPECT_EQ(songs, (std::vector<std::string>{"one.ogg", "two.ogg"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(services.getdir("/nothing/").empty());

    const platform::LocalTime now = services.localTime();
    EXPECT_EQ(std::tuple(now.year, now.month, now.day, now.hour), std::tuple(2026, 6, 21, 20));
}

// The calls reach whichever screen is on top at that moment: reset goes to "states.play", but
// resize, called after the credits were pushed, goes to "states.credits". It carries 1280 and 720,
// the size that ModuleRun gives the app.
TEST(KitServices, ScreensArePushedOverTheRunnerAndItsActionsCalled) {
    ModuleRun run({});
    const kit::Services services = levelServices(run.app, run.lang);
    run.app.state.push("states.play");
    kit::resetTop(services);
    kit::pushCredits(services, "credits.txt", 167);
    kit::resizeTop(services);
    kit::pushStats(services, "layouts.stats");
    kit::pushMenu(services, "layouts.levels");
    EXPECT_EQ(run.calls, (std::vector<std::string>{
                             "states.play enter",
                             "states.play reset",
                             "states.credits enter credits.txt 167",
                             "states.credits resize 1280 720",
                             "states.stats enter layouts.stats",
                             "states.menu enter layouts.levels",
                         }));
    // A push leaves the screens below in place: the play screen and the three pushed over it make
    // 4.
    EXPECT_EQ(run.app.state.size(), 4u);
}

TEST(KitServices, TheModuleTableDefinesEveryLevelAndScene) {
    ModuleRun run({});
    LevelLibrary library;
    defineLevels(library, levelServices(run.app, run.lang));
    // Levels and scenes share one library and are looked up by string, so the first level is "1"
    // and its title is a string as well, not a number.
    EXPECT_EQ(library.get("1")->data->get("title"), Value("1"));
    EXPECT_EQ(library.get("title")->data->get("title"), Value("title"));
}

} // namespace

} // namespace marbellow
