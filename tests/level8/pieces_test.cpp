// Level 8's breakable pieces: the ordinary route knocks loose the five on its tracks and leaves
// the plate across the high shelf's mouth with its joint; the full pull breaks the plate alone.

#include "level8_routes.hpp"
#include "obj/interactive/breakable.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace level8_test {
namespace {

using namespace marbellow;

std::map<double, std::string> pieceStates(const LevelHarness& harness) {
    std::map<double, std::string> states;
    const Level& lvl = harness.level();
    for (const obj::ObjectPtr& object : lvl.objects()) {
        if (const auto* piece = dynamic_cast<const obj::Breakable*>(object.get())) {
            states[*lvl.world->getBodyID(piece->body)] = piece->state;
        }
    }
    return states;
}

TEST(Level8Pieces, EachRouteBreaksThePiecesOnItsWay) {
    struct Case {
        const char* name;
        std::string script;
        double seconds;
        std::map<double, std::string> states;
        bool jointHolds;
    };
    const std::string gone = "destroyed";
    const Case cases[] = {
        {"through the three doors, before the exit",
         kOrdinary,
         24.5,
         {{17, gone}, {23, gone}, {25, gone}, {26, "idle"}, {27, gone}, {28, gone}},
         true},
        {"the full pull",
         kKnockLoose,
         4,
         {{17, "idle"}, {23, "idle"}, {25, "idle"}, {26, gone}, {27, "idle"}, {28, "idle"}},
         false},
    };
    LevelHarness harness({320, 180});
    harness.start("8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.load("8");
        playScript(harness, parseInputScript(c.script), c.seconds);
        ASSERT_EQ(harness.title(), "8");
        EXPECT_EQ(pieceStates(harness), c.states);
        const b2d::JointPtr joint = harness.level().world->getJoint(26);
        EXPECT_EQ(joint && !joint->isDestroyed(), c.jointHolds);
    }
}

} // namespace
} // namespace level8_test
