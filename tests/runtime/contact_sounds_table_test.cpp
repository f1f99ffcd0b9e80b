#include "core/level/level.hpp"
#include "runtime/support/harness.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

const char* const kMaterials[] = {"ball", "glass", "metal", "chain", "bumper", "bell", "none"};

// What the world's begin-contact handler plays when a circle of material `a` rolls at 4 m/s into
// a resting box of material `b`: the sound group, "-" for silence, "no contact" when the bodies
// never met.
std::string contactGroup(const char* a, const char* b) {
    Harness h;
    LevelPtr lvl = h.load(h.def(rec({{"type", "probe"}})));
    b2d::World& world = *lvl->world;
    b2d::BodyPtr mover = world.newBody("dynamic", 10, 10);
    mover->newCircle(0.1);
    b2d::BodyPtr wall = world.newBody("static", 10.25, 10);
    wall->newBox(0.1, 0.5);
    for (auto [body, material] : {std::pair{mover, a}, std::pair{wall, b}}) {
        if (std::string_view(material) != "none") {
            lvl->materials[body.get()] = {body, material};
        }
    }
    mover->raw()->SetLinearVelocity(b2Vec2(4, 0));
    h.sounds.clear();
    for (int i = 0; i < 60 && h.sounds.empty() && !mover->isTouching(*wall); ++i) {
        world.step(1.0 / 60, 10, 8);
    }
    if (!mover->isTouching(*wall)) {
        return "no contact";
    }
    return h.sounds.empty() ? "-" : h.sounds[0].group;
}

TEST(ContactSoundTable, EveryPairOfMaterialsPlaysItsGroup) {
    // Rows: the moving body's material; columns: the resting body's, in the same order.
    const std::vector<std::string> expected = {
        "ball: ball glass metal chain bump ring ball",
        "glass: glass glass glass - bump ring glass",
        "metal: metal glass metal - bump ring metal",
        "chain: chain - - - - ring -",
        "bumper: bump bump bump - - ring -",
        "bell: ring ring ring ring ring ring -",
        "none: ball glass metal - - - -",
    };
    std::vector<std::string> played;
    for (const char* a : kMaterials) {
        std::string row = std::string(a) + ":";
        for (const char* b : kMaterials) {
            row += " " + contactGroup(a, b);
        }
        played.push_back(row);
    }
    EXPECT_EQ(played, expected);
}

} // namespace
} // namespace marbellow::test
