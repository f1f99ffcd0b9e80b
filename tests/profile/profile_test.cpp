/*
 * Tests the profiler apart from the game: how it counts calls, measures time, filters functions
 * and prints its table. Some tests go through MARBELLOW_PROFILE in small functions; others pass a
 * Site to call and ret directly, which lets them choose its kind, file and line. Counts build up
 * between start and stop, and query and report turn them into rows and text. A counting clock
 * makes the measured times exact.
 */
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace marbellow::profile {
namespace {

using ::testing::HasSubstr;

// Five columns of 3, 32, 8, 24 and 32 characters with six separators of three: 99 + 18 = 117, the
// line width that the cell test expects.
const char* kRule = " +-----+----------------------------------+----------+------------------------"
                    "--+----------------------------------+ \n";
const char* kHeader = " | #   | Function                         | Calls    | Time              "
                      "       | Code                             | \n";

// A clock that moves one second at every read.
struct Ticks {
    double now = 0;
    // The lambda refers to this object, so a Ticks must outlive the profiler that uses its clock;
    // the tests declare it first.
    Profiler::Clock clock() {
        return [this] { return now += 1; };
    }
};

int depthOfCalls = 0;
void recurse(int levels) {
    MARBELLOW_PROFILE();
    ++depthOfCalls;
    if (levels > 0) {
        recurse(levels - 1);
    }
}

// The macro is given no profiler, so the call can only reach one that has been started.
void leaf() {
    MARBELLOW_PROFILE();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        out.push_back(l);
    }
    return out;
}

TEST(Profiler, RecursionCountsEveryCallAndOneInterval) {
    Ticks ticks;
    Profiler p;
    p.setclock(ticks.clock());
    p.start();
    // Levels 3, 2, 1 and 0 make four calls; if the inner ones read the clock too, the total would
    // be more than 1.
    recurse(3);
    p.stop();
    const auto rows = p.query("time");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].calls, 4);
    EXPECT_EQ(rows[0].total, 1) << "one read at the first call, one at the matching return";
    EXPECT_THAT(rows[0].label, HasSubstr("recurse"));
    EXPECT_THAT(rows[0].definition, HasSubstr("profile_test.cpp:"));
}

TEST(Profiler, LabelsAreTheQualifiedNamesOfSignatures) {
    // Spaces inside template brackets must not end the return type, and the parentheses of an
    // anonymous namespace must not pass for the parameter list.
    const std::pair<const char*, const char*> cases[] = {
        {"void marbellow::Game::update(marbellow::Level&, double)", "Game::update"},
        {"marbellow::obj::Base* marbellow::Level::callObjects(marbellow::obj::Call, const "
         "marbellow::obj::CallArgs&)",
         "Level::callObjects"},
        {"marbellow::Locales marbellow::{anonymous}::readLocales(marbellow::App&)", "readLocales"},
        {"void marbellow::(anonymous namespace)::leaf()", "leaf"},
        {"std::vector<std::pair<int, int> > marbellow::Grid<int>::cells(int) const",
         "Grid<int>::cells"},
        {"void f(T) [with T = std::pair<int, int>]", "f"},
        {"bool marbellow::Less::operator()(int, int) const", "Less::operator()"},
        {"marbellow::Play::Play(marbellow::App&)", "Play::Play"},
        {"main", "main"},
    };
    for (const auto& [signature, label] : cases) {
        EXPECT_EQ(functionLabel(signature), label) << signature;
    }
}

TEST(Profiler, NothingIsCountedUnlessStarted) {
    Profiler p;
    leaf();
    p.start();
    p.stop();
    leaf();
    EXPECT_TRUE(p.query("call").empty());
}

TEST(Profiler, EmptyReportIsRulesAndHeader) {
    Profiler p;
    EXPECT_EQ(p.report("time"),
              std::string("Profilling report:\n") + kRule + kHeader + kRule + kRule);
}

TEST(Profiler, CellsArePaddedOrKeepTheirEnd) {
    const std::string label40 = "abcdefgh" + std::string(24, 'x') + "ENDOFLBL";
    ASSERT_EQ(label40.size(), 40u);
    const std::string text =
        table({{label40, 123, 0.5, "/a/very/long/path/to/the/source/of/the/game.cpp:12"}});
    const auto ls = lines(text);
    ASSERT_EQ(ls.size(), 5u);
    for (const std::string& l : ls) {
        EXPECT_EQ(l.size(), 117u) << l;
    }
    // A cell too long for its column loses its front: the label drops 8 of its 40 characters and
    // the path keeps its last 32, so the line number stays visible.
    EXPECT_EQ(ls[3],
              " | 1   | " + label40.substr(8) + " | 123      | 0.5" + std::string(21, ' ') + " | " +
                  std::string("ong/path/to/the/source/of/the/game.cpp:12").substr(9) + " | ");
}

TEST(Profiler, ResetDuringACallDropsItsTime) {
    Ticks ticks;
    Profiler p;
    p.setclock(ticks.clock());
    p.start();
    {
        // The inner scope makes the call return after the reset but before stop. The function
        // keeps its row, with 0 calls and 0 time.
        MARBELLOW_PROFILE();
        p.reset();
    }
    p.stop();
    const auto rows = p.query("time");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].calls, 0);
    EXPECT_EQ(rows[0].total, 0);
}

TEST(Profiler, FiltersHooksAndOrder) {
    static constexpr Site script{"script", "a.cpp", 1, Kind::Script};
    static constexpr Site native{"native", "b.cpp", 2, Kind::Native};
    static constexpr Site mine{"mine", "c.cpp", 3, Kind::Script, true};
    Ticks ticks;
    Profiler p;
    p.setclock(ticks.clock());
    p.hookall("script");
    p.start();
    for (int i = 0; i < 3; ++i) {
        p.call(script);
        p.ret(script);
    }
    p.call(native);
    p.ret(native);
    // This one passes the script filter, but its last field marks it as internal, so it still gets
    // no row.
    p.call(mine);
    p.ret(mine);
    auto rows = p.query("call");
    ASSERT_EQ(rows.size(), 1u) << "native filtered, internal excluded";
    EXPECT_EQ(rows[0].calls, 3);

    // Hooking one site replaces the script filter: native goes to 1 call, while script stays at 3
    // and so comes first.
    p.hook(native, "renamed");
    p.call(native);
    p.ret(native);
    p.call(script);
    p.ret(script);
    rows = p.query("call");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "renamed");
    EXPECT_EQ(rows[0].calls, 3) << "the filter is now \"hooked\"";

    p.unhook(native);
    p.call(native);
    p.ret(native);
    EXPECT_EQ(p.query("time", 1).size(), 1u);
    EXPECT_EQ(p.query("call")[1].calls, 1);
    EXPECT_EQ(p.query("call")[1].label, "b.cpp:2") << "unhook clears the label";
    EXPECT_THROW(p.setclock(nullptr), GameError);
}

TEST(Profiler, CombineMergesEqualLabelAndDefinition) {
    // Two separate objects with equal content; combine adds up their calls, 1 + 2 = 3.
    static constexpr Site one{"f", "a.cpp", 1};
    static constexpr Site two{"f", "a.cpp", 1};
    Profiler p;
    p.start();
    p.call(one);
    p.ret(one);
    p.call(two);
    p.ret(two);
    p.call(two);
    p.ret(two);
    p.stop();
    p.combine();
    const auto rows = p.query("call");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].calls, 3);
}

TEST(Profiler, ReportsEveryHundredUpdates) {
    std::vector<std::string> logged;
    Console::setSink([&logged](std::string_view l) { logged.emplace_back(l); });
    Profiler p;
    p.start();
    for (long update = 1; update <= 250; ++update) {
        leaf();
        // Reports fall due at 100 and 200. Both show 100 calls, so the counts start again after a
        // report, and updates 201 to 250 leave 50.
        p.afterUpdate(update);
    }
    p.stop();
    // The sink writes to a local vector, so it must be removed before that goes out of scope.
    Console::setSink(nullptr);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_THAT(logged[0], HasSubstr("| 100      |")) << "the last 100 updates";
    EXPECT_THAT(logged[1], HasSubstr("| 100      |"));
    EXPECT_EQ(p.query("call")[0].calls, 50);
}

} // namespace
} // namespace marbellow::profile
