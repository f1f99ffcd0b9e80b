// The input script form that the route tests and the level previewer share.

#include "support/input_script.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

using Kind = ScriptAction::Kind;

TEST(InputScript, ReadsEveryActionWithItsTimePointButtonAndKey) {
    // The text opens with a newline and holds a comment line, a trailing comment and a blank line,
    // none of which yields an action.
    const InputScript script = parseInputScript(R"(
# pull the plunger
0.5 press 1.2 -0.8
0.9 move 1.2 -1.4   # all the way down
1.0 release
1.5 press -2 0.25 3
1.6 release 0 0 3

3 key r
)");
    // The flag is true only for the release that names a point, so the one at 1.0 has false and
    // zeros for x and y. Where no button is written it is 1, for the key action too.
    const InputScript expected = {
        {0.5, Kind::press, 1.2, -0.8, false, 1, ""}, {0.9, Kind::move, 1.2, -1.4, false, 1, ""},
        {1.0, Kind::release, 0, 0, false, 1, ""},    {1.5, Kind::press, -2, 0.25, false, 3, ""},
        {1.6, Kind::release, 0, 0, true, 3, ""},     {3, Kind::key, 0, 0, false, 1, "r"},
    };
    EXPECT_EQ(script, expected);
}

TEST(InputScript, AnUnreadableLineIsAnErrorNamingTheSourceAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 jump 0 0", "route line 2: unknown action 'jump'"},
        {"1 press 0", "route line 2: press needs x and y in metres"},
        {"1 move", "route line 2: move needs x and y in metres"},
        {"press 0 0", "route line 2: expected a time and an action"},
        {"-1 key r", "route line 2: expected a time and an action"},
        {"1 key", "route line 2: key needs a key name"},
        {"1 press 0 0 4", "route line 2: the button is 1, 2 or 3"},
        {"1 release 0", "route line 2: release needs x and y in metres"},
        {"1 move 0 0 1", "route line 2: unexpected text after move"},
        {"0.5 move 0 0", "route line 2: the time goes back"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            parseInputScript(std::string("1 move 0 0\n") + line, "route");
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const GameError& e) {
            // what() returns a char pointer, so the text is compared with STREQ; EXPECT_EQ would
            // compare addresses.
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(InputScript, AMissingFileIsAnErrorNamingIt) {
    try {
        readInputScript("/nonexistent/route.txt");
        FAIL() << "read";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "cannot read the input script /nonexistent/route.txt");
    }
}

} // namespace
} // namespace marbellow
