#include "defs/options.hpp"
#include "support/fixture_worlds.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/host/b2d/world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace marbellow::b2d {
namespace {

// The chain fixture script's world: a lamp on six links let go at 60 degrees, three bare links.
void loadChains(World& world) {
    loadText(world, test::fixtureWorldText("chain.ser"), "lvl/ser/chain.ser");
}

// The length along the chain from its anchor: through the middle of every joint's two anchors,
// so that joints pulled apart lengthen it.
double lengthAlong(const World& world, const std::vector<Id>& joints) {
    double length = 0;
    b2Vec2 previous = world.getJoint(joints.front())->raw()->GetAnchorA();
    for (const auto id : joints) {
        const b2Joint* joint = world.getJoint(id)->raw();
        const b2Vec2 middle = 0.5f * (joint->GetAnchorA() + joint->GetAnchorB());
        length += (middle - previous).Length();
        previous = middle;
    }
    return length;
}

struct Chain {
    const char* name;
    std::vector<Id> joints; // top first; the hidden ids the script handed out
    double nominal;         // metres from the anchor to the last joint
    Id lowest;              // the body that must hang below the anchor at the end
};

TEST(Chains, KeepTheirLengthForAMinuteWhileTheLoadSwings) {
    World world;
    loadChains(world);
    const std::vector<Chain> chains = {
        {"lamp on six links", {2000, 2001, 2002, 2003, 2004, 2005, 2006}, 6 * 0.12, 64},
        {"three bare links", {2007, 2008, 2009}, 2 * 0.12, 72},
    };
    const Options defaults; // the iterations the game steps its worlds with
    std::vector<double> worst(chains.size(), 0);
    double lampLeft = 0, lampRight = 0;
    for (int step = 0; step < 60 * 60; ++step) {
        world.step(1.0 / 60, static_cast<int>(defaults.viterations),
                   static_cast<int>(defaults.piterations));
        for (std::size_t c = 0; c < chains.size(); ++c) {
            const double stretch =
                std::abs(lengthAlong(world, chains[c].joints) - chains[c].nominal);
            worst[c] = std::max(worst[c], stretch / chains[c].nominal);
        }
        const double x = world.getBody(64)->raw()->GetPosition().x;
        lampLeft = std::min(lampLeft, x);
        lampRight = std::max(lampRight, x);
    }
    for (std::size_t c = 0; c < chains.size(); ++c) {
        EXPECT_LT(worst[c], 0.02) << chains[c].name;
        EXPECT_LT(world.getBody(chains[c].lowest)->raw()->GetPosition().y, 1.2) << chains[c].name;
    }
    EXPECT_LT(lampLeft, -0.3) << "the lamp swings across";
    EXPECT_GT(lampRight, 0.3) << "the lamp swings across";
}

TEST(Chains, TheLinksAndTheLampPassThroughEachOtherButNotTheWorld) {
    World world;
    loadChains(world);
    for (const Id id : {62, 63, 65, 66, 67, 68, 64, 70, 71, 72}) {
        const auto fixtures = world.getBody(id)->fixtures();
        ASSERT_EQ(fixtures.size(), 1u) << "body " << id;
        const b2Filter filter = fixtures[0]->raw()->GetFilterData();
        EXPECT_LT(filter.groupIndex, 0) << "body " << id;
        EXPECT_NE(filter.maskBits, 0) << "body " << id;
    }
}

} // namespace
} // namespace marbellow::b2d
