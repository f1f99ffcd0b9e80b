/*
 * Checks what the swarms share through obj::Group: a node on the level's layer, the sprites inside
 * it, and the images and meshes bound for them. The tests compare the group's own sprite list with
 * the node's children, and look assets up after release to see that nothing stays bound. The last
 * test feeds in definitions that must be refused at load.
 */
#include "core/level/level.hpp"
#include "obj/swarm/group.hpp"
#include "obj_swarm/support/swarm_fixture.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::test {
namespace {

using GroupTest = SwarmTest;

TEST_F(GroupTest, SwarmsDrawOnOneChildLayerAtTheirPlaceAndLeaveNothingBehind) {
    load(list({Value(rec({{"type", "stars"}, {"layer", 2}})),
               Value(rec({{"type", "tumblers"}, {"layer", 2}, {"count", 3}}))}));
    const auto& objects = lvl->objects();
    auto& stars = as<obj::Group>(*objects[0]);
    auto& weeds = as<obj::Group>(*objects[1]);
    const scene::LayerPtr held = lvl->layers[2]; // outlives the level
    scene::Layer& layer = *held;
    ASSERT_EQ(layer.size(), 2u);
    // Children are numbered from 1, in the order the objects stand in the definition list.
    EXPECT_EQ(layer.getChild(1), stars.node);
    EXPECT_EQ(layer.getChild(2), weeds.node);
    EXPECT_EQ(stars.node->size(), stars.sprites.size());
    EXPECT_EQ(weeds.sprites.size(), 6u); // a shadow and a weed each
    ASSERT_NE(assets->get("/common/star.png"), nullptr);

    unload();
    EXPECT_EQ(layer.size(), 0u);
    for (const char* name :
         {"/common/star.png", "/alpha/tumbleweed.png", "/alpha/tumbleshadow.png"}) {
        EXPECT_EQ(assets->get(name), nullptr) << name;
    }
}

TEST_F(GroupTest, SpritesComeAndGoByPlaceOrByIndex) {
    auto& group = as<obj::Group>(load(rec({{"type", "group"}, {"layer", 0}})));
    scene::Sprite& a = group.addSprite(1, -1);
    scene::Sprite& b = group.addSprite(2, -2);
    scene::Sprite& c = group.addSprite(3, -3);
    EXPECT_EQ(a.getPosition().x, 1);
    group.removeSprite(b);
    ASSERT_EQ(group.sprites.size(), 2u);
    EXPECT_EQ(group.sprites[1].get(), &c);
    group.removeSprite(b); // no longer there
    EXPECT_EQ(group.sprites.size(), 2u);
    // c sits at index 1, but index 0 is passed, so a is removed and c remains. A caller giving an
    // index must make sure it belongs to the sprite.
    group.removeSprite(c, 0); // the index decides
    ASSERT_EQ(group.sprites.size(), 1u);
    EXPECT_EQ(group.sprites[0].get(), &c);
    EXPECT_EQ(group.node->size(), 1u);
    group.removeSprites();
    EXPECT_EQ(group.node->size(), 0u);
}

TEST_F(GroupTest, FrameMeshesAreBoundOnceEachAndShownAtMeshScale) {
    auto& group = as<obj::Group>(load(rec({{"type", "group"}, {"layer", 0}})));
    const auto frames = group.loadAnimation("/anim/ant%d.ser", 11);
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_NE(assets->get("/anim/ant11.ser"), nullptr);
    EXPECT_DOUBLE_EQ(frames[0].placement.sx, 0.001);
    EXPECT_DOUBLE_EQ(frames[0].placement.ox, 0);
    // Takes the same pattern and count as the load. One call must be enough to free the mesh,
    // which shows that loading bound it once.
    group.unloadAnimation("/anim/ant%d.ser", 11);
    EXPECT_EQ(assets->get("/anim/ant1.ser"), nullptr);
}

TEST_F(GroupTest, MissingGameDataEndsTheGame) {
    // Birds are refused with only respawn and with only count, clouds with only count and with
    // only an image, so neither key makes up for the other.
    const std::vector<TablePtr> bad = {
        rec({{"type", "group"}}),
        rec({{"type", "group"}, {"layer", 6}}),
        rec({{"type", "birds"}, {"layer", 1}, {"respawn", 2}}),
        rec({{"type", "birds"}, {"layer", 1}, {"count", 2}}),
        rec({{"type", "clouds"}, {"layer", 1}, {"count", 2}}),
        rec({{"type", "clouds"}, {"layer", 1}, {"image", "/common/star.png"}}),
        rec({{"type", "fireflies"}, {"layer", 1}}),
        rec({{"type", "fireflies"}, {"layer", 1}, {"bid", 99}}),
    };
    for (const TablePtr& def : bad) {
        // load throws before lvl is assigned, so lvl stays null and there is nothing to unload
        // between cases.
        EXPECT_THROW(load(def), GameError) << def->get("type").asString();
    }
}

} // namespace
} // namespace marbellow::test
