/*
 * Tests the mosquito swarm, whose members are sprites placed in scene coordinates and moved by
 * sync, with no game->update needed. Queries and shines use world coordinates, where y has the
 * opposite sign. The swarm expects its shadow picture to be bound already, so swarm() binds it
 * before loading.
 */
#include "core/level/level.hpp"
#include "core/visuals/assets.hpp"
#include "obj/swarm/mosquitoes.hpp"
#include "obj_swarm/support/swarm_fixture.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class MosquitoesTest : public SwarmTest {
  protected:
    // The level holds the shadow picture, as the ants scene does.
    obj::Mosquitoes& swarm() {
        assets->bind("/alpha/fly-shadow.png");
        return as<obj::Mosquitoes>(load(rec({{"type", "mosquitoes"}, {"layer", 4}})));
    }
    // The order matters: the level goes first, while the picture is still held, and the base class
    // comes last because it destroys assets. The check is for the test that never binds the
    // picture.
    void TearDown() override {
        unload();
        if (assets->get("/alpha/fly-shadow.png")) {
            assets->unbind("/alpha/fly-shadow.png");
        }
        SwarmTest::TearDown();
    }
};

TEST_F(MosquitoesTest, WithoutTheShadowPictureHeldTheGameEnds) {
    EXPECT_THROW(load(rec({{"type", "mosquitoes"}, {"layer", 4}})), GameError);
}

TEST_F(MosquitoesTest, ALoopInTheUpperLeftCatchesTheMosquitoThere) {
    auto& flies = swarm();
    flies.addMosquito();
    flies.addMosquito();
    flies.mosquitoes[0]->fly->setPosition(-2, -1.5); // world (-2, 1.5)
    const std::vector<double> loop = {-2.5, 1, -1.5, 1, -1.5, 2, -2.5, 2};
    std::vector<obj::Mosquitoes::Member> caught;
    flies.queryPolygon(loop, caught);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0], flies.mosquitoes[0]);
    // Unlike an ant, a vanished mosquito leaves the swarm at once, along with its fly and shadow
    // sprites. caught holds its own Member, so the argument stays valid during the removal.
    flies.disappear(*caught[0]);
    ASSERT_EQ(shine->at.size(), 1u);
    EXPECT_DOUBLE_EQ(shine->at[0].second, 1.5);
    EXPECT_EQ(flies.mosquitoes.size(), 1u);
    EXPECT_EQ(flies.sprites.size(), 2u);
}

TEST_F(MosquitoesTest, RemovingOneAtATimeEndsWithFalse) {
    auto& flies = swarm();
    for (int i = 0; i < 3; ++i) {
        flies.addMosquito();
    }
    const auto oldest = flies.mosquitoes[0];
    EXPECT_TRUE(flies.removeMosquitoes(1));
    EXPECT_EQ(flies.mosquitoes.size(), 2u);
    EXPECT_EQ(flies.mosquitoes[0], oldest);
    EXPECT_TRUE(flies.removeMosquitoes());
    // The call without a count has already taken the remaining two, so nothing is left to remove.
    EXPECT_FALSE(flies.removeMosquitoes(1));
    EXPECT_EQ(shine->at.size(), 3u);
    EXPECT_TRUE(flies.sprites.empty());
}

TEST_F(MosquitoesTest, TheyFlyWithShadowsAndBuzzLouderNearTheMiddle) {
    auto& flies = swarm();
    RecordingSource& buzz = loop("mosquito");
    sync(kFrame);
    EXPECT_EQ(buzz.volume(), 0);
    random.reals = {0.5, 0}; // enters at scene (3.5, 0)
    flies.addMosquito();
    const auto& m = *flies.mosquitoes[0];
    sync(kFrame);
    EXPECT_EQ(buzz.volume(), 0); // 3.5 m away
    m.fly->setPosition(1, 0);
    sync(kFrame);
    // At 1 m from the middle the loudness is 0.25, scaled by the fixture's sound volume of 0.5.
    // The sound's x is the scene x divided by 6.
    EXPECT_NEAR(buzz.volume(), 0.25 * 0.5, 1e-6);
    EXPECT_NEAR(buzz.position[0], 1.0 / 6, 1e-6);
    const platform::Vec2 p = m.fly->getPosition();
    EXPECT_LT(p.y, 0); // flies up the screen
    EXPECT_NEAR(m.shadow->getPosition().x, p.x - 0.05, 1e-9);
    EXPECT_NEAR(m.shadow->getPosition().y, p.y - 0.1, 1e-9);
    EXPECT_NE(m.fly->getGraphic(), nullptr);
    unload();
    EXPECT_EQ(buzz.state, RecordingSource::State::stopped);
    EXPECT_TRUE(shine->at.empty());
    EXPECT_EQ(assets->get("/anim/mosquito1.ser"), nullptr);
}

} // namespace
} // namespace marbellow::test
