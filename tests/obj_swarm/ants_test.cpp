/*
 * Exercises the ant swarm inside a real game: how ants are removed, recycled, drawn, heard and
 * caught. Ants move with game->update, while their sprites are compared with the bodies after a
 * sync. Removed or vanished ants show up as entries in shine, which tells them apart from ants
 * that simply go with the level. One test needs no game and checks the polygon and radius helpers
 * on plain numbers.
 */
#include "core/level/level.hpp"
#include "obj/swarm/ants.hpp"
#include "obj/swarm/swarm_query.hpp"
#include "obj_swarm/support/swarm_fixture.hpp"

#include <vector>

namespace marbellow::test {
namespace {

constexpr double kStep = 1.0 / 60;

using AntsTest = SwarmTest;

TEST_F(AntsTest, RemovingOneAtATimeTakesTheNewestUntilNoneAreLeft) {
    auto& swarm = as<obj::Ants>(load(rec({{"type", "ants"}, {"layer", 4}, {"count", 5}})));
    const std::size_t bodies = lvl->world->bodies().size();
    // These are copies, so newest can still be asked about its body after the swarm has dropped
    // it. Each ant owns two sprites, itself and its shadow, hence 8 for the 4 left.
    const obj::Ants::Member oldest = swarm.ants.front(), newest = swarm.ants.back();
    EXPECT_TRUE(swarm.removeAnts(1));
    ASSERT_EQ(swarm.ants.size(), 4u);
    EXPECT_EQ(swarm.ants.front(), oldest);
    EXPECT_TRUE(newest->body->isDestroyed());
    EXPECT_EQ(lvl->world->bodies().size(), bodies - 1);
    EXPECT_EQ(swarm.sprites.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(swarm.removeAnts(1));
    }
    EXPECT_FALSE(swarm.removeAnts(1));
    EXPECT_EQ(shine->at.size(), 5u);
    EXPECT_TRUE(swarm.sprites.empty());
}

TEST_F(AntsTest, RemovingAllOnceThenNothingLeft) {
    auto& swarm = as<obj::Ants>(load(rec({{"type", "ants"}, {"layer", 4}, {"count", 6}})));
    EXPECT_TRUE(swarm.removeAnts());
    EXPECT_TRUE(swarm.ants.empty());
    EXPECT_FALSE(swarm.removeAnts());
}

TEST_F(AntsTest, TeardownRemovesAntsWithoutShinesAndLeavesNoBodiesOrLoops) {
    load(rec({{"type", "ants"}, {"layer", 4}, {"count", 3}}));
    // Fetched before unload because the same recording is checked afterwards: the loop must have
    // been stopped, not merely forgotten.
    RecordingSource& crawl = loop("ants");
    EXPECT_TRUE(crawl.looping);
    unload();
    EXPECT_TRUE(shine->at.empty());
    EXPECT_EQ(crawl.state, RecordingSource::State::stopped);
    EXPECT_EQ(assets->get("/anim/ant1.ser"), nullptr);
    EXPECT_EQ(assets->get("/alpha/ant-shadow.png"), nullptr);
}

TEST_F(AntsTest, ADisappearedAntWalksInAgainFromTheLeftEdge) {
    auto& swarm = as<obj::Ants>(load(rec({{"type", "ants"}, {"layer", 4}, {"count", 1}})));
    game->update(*lvl, kStep); // now walking
    obj::Ants::Ant& ant = *swarm.ants[0];
    ASSERT_EQ(ant.state, obj::Ants::State::walk);
    ant.body->raw()->SetTransform({-1, 0.5f}, 0);
    // The shine appears where the ant was, at x = -1, and the body is parked at x = 3.25. The next
    // update carries it round to -3.25 at the same height; the 0.05 tolerance leaves room for what
    // it walks in that update.
    swarm.disappear(ant);
    ASSERT_EQ(shine->at.size(), 1u);
    EXPECT_NEAR(shine->at[0].first, -1, 1e-6);
    EXPECT_NEAR(ant.body->raw()->GetPosition().x, 3.25, 1e-6);
    game->update(*lvl, kStep);
    EXPECT_NEAR(ant.body->raw()->GetPosition().x, -3.25, 0.05);
    EXPECT_NEAR(ant.body->raw()->GetPosition().y, 0.5, 0.05);
}

TEST_F(AntsTest, CrawlVolumeFollowsTheVisibleWalkers) {
    // Volume is not proportional to the count: a quarter of the ants still gives half the volume.
    for (const auto& [count, volume] : std::vector<std::pair<int, double>>{{40, 0.5}, {10, 0.25}}) {
        load(rec({{"type", "ants"}, {"layer", 4}, {"count", count}}));
        game->update(*lvl, kStep);
        EXPECT_NEAR(loop("ants").volume(), volume, 1e-6) << count << " ants";
        unload();
        // loop returns the oldest recording of a group, so without this the second round would
        // read the first level's stopped loop.
        sounds.clear();
    }
}

TEST_F(AntsTest, AntsWalkThroughDefaultFixturesAndEachOther) {
    auto& swarm = as<obj::Ants>(load(rec({{"type", "ants"}, {"layer", 4}, {"count", 2}})));
    b2d::BodyPtr wall = lvl->world->newBody("static", 0, 0);
    wall->newBox(1, 1);
    for (int i = 0; i < 30; ++i) {
        game->update(*lvl, kStep);
    }
    for (const auto& ant : swarm.ants) {
        EXPECT_FALSE(ant->body->isTouching(*wall));
        const b2Filter filter = ant->body->raw()->GetFixtureList()->GetFilterData();
        // Box2D lets two fixtures collide only if each one's category is in the other's mask.
        // 0x0016 is 0x0002 + 0x0004 + 0x0010, which holds neither the default category 0x0001 nor
        // the ants' own 0x0008, so ants pass through both.
        EXPECT_EQ(filter.categoryBits, 0x0008);
        EXPECT_EQ(filter.maskBits, 0x0016);
    }
    // Still deep inside the box they would have been pushed out of.
    EXPECT_LT(std::abs(swarm.ants[0]->body->raw()->GetPosition().x), 1);
}

TEST_F(AntsTest, SpritesFollowTheirBodiesWithShadowsOffset) {
    auto& swarm = as<obj::Ants>(load(rec({{"type", "ants"}, {"layer", 4}, {"count", 1}})));
    game->update(*lvl, kStep);
    sync(kStep);
    const obj::Ants::Ant& ant = *swarm.ants[0];
    const b2Vec2 p = ant.body->raw()->GetPosition();
    EXPECT_NEAR(ant.ant->getPosition().x, p.x, 1e-6);
    EXPECT_NEAR(ant.ant->getPosition().y, -p.y, 1e-6);
    // Scene y runs opposite to world y, so a shadow 0.012 lower in the world has a larger y in the
    // scene.
    EXPECT_NEAR(ant.shadow->getPosition().x, p.x - 0.012, 1e-6);
    EXPECT_NEAR(ant.shadow->getPosition().y, -(p.y - 0.012), 1e-6);
    EXPECT_NE(ant.ant->getGraphic(), nullptr);
}

TEST(SwarmQuery, EvenOddRuleCountsAVertexAtTheHeightAsAbove) {
    const std::vector<double> square = {-1, -1, 1, -1, 1, 1, -1, 1};
    const std::vector<double> diamond = {0, -1, 1, 0, 0, 1, -1, 0};
    // A vertex at the point's height to its right: the edge from below counts, the edge going
    // up from it does not.
    const std::vector<double> notched = {-1, -1, 1, -1, 1, 0, 1, 1, -1, 1};
    // Both edges at a spike's tip come from below: two crossings.
    const std::vector<double> spike = {-1, -1, 2, 0, 1, -1, 1, 1, -1, 1};
    // Polygons are flat x, y pairs, closed from the last point to the first. For the spike at (0,
    // 0), the edges to the right cross at x = 2 twice and at x = 1 once: three, so inside. At
    // (1.5, 0) only the two at the tip remain: outside.
    struct Case {
        const std::vector<double>* polygon;
        double x, y;
        bool inside;
    } cases[] = {
        {&square, 0, 0, true},     {&square, 2, 0, false},      {&square, 0, 1.5, false},
        {&diamond, 0, 0, true},    {&diamond, 0.9, 0.9, false}, {&spike, 0, 0, true},
        {&spike, 1.5, 0, false},   {&spike, 2.5, 0, false},     {&notched, 0, 0, true},
        {&notched, 1.5, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(obj::insidePolygon(*c.polygon, c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
    // The rim counts as inside: (3, 4) is exactly 5 from the origin.
    EXPECT_TRUE(obj::withinRadius(3, 4, 0, 0, 5));
    EXPECT_FALSE(obj::withinRadius(3, 4.01, 0, 0, 5));
}

TEST_F(AntsTest, APenLoopCatchesExactlyTheAntsInsideIt) {
    // Queued before load, because the ants are placed while the level loads.
    random.reals = {0, 0, 0, 0, 0.5, 0, 0, 0.5}; // two ants at the origin, then moved
    auto& swarm = as<obj::Ants>(load(rec({{"type", "ants"}, {"layer", 4}, {"count", 2}})));
    swarm.ants[1]->body->raw()->SetTransform({2, 1}, 0);
    const std::vector<double> loop = {-0.5, -0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5};
    std::vector<obj::Ants::Member> caught;
    swarm.queryPolygon(loop, caught);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0], swarm.ants[0]);
    // query appends to caught without clearing it, so the ant found by the polygon stays at index
    // 0 and the new one follows.
    swarm.query(2, 1, 0.1, caught);
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_EQ(caught[1], swarm.ants[1]);
}

} // namespace
} // namespace marbellow::test
