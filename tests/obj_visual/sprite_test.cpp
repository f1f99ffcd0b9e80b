/*
 * Checks how sprite objects take their pose, look, visibility and layer from a definition, mostly
 * by reading the scene sprite's state and not its pixels. With a body, the pose comes from the
 * body and is written again when a frame is synced; without one, the definition sets it and later
 * changes stay. Physics moves only in game->update, while drawFrame carries the result over to the
 * sprite, so tests of motion need both, in that order.
 */
#include "core/level/level.hpp"
#include "obj/visual/sprite.hpp"
#include "obj_visual/support/visual_frame.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <numbers>

namespace marbellow::test {

namespace {

class SpriteObjects : public VisualFrame {
  protected:
    // No default layer is filled in here, so a missing or bad layer reaches the loader as given.
    // The cast relies on the type set just above it.
    obj::Sprite& make(const TablePtr& definition) {
        definition->set("type", "sprite");
        load(list({definition}));
        return static_cast<obj::Sprite&>(*lvl->objects().back());
    }
};

TEST_F(SpriteObjects, BodyOverridesTheGivenPositionAndFixedStaysUpright) {
    struct Case {
        bool fixed;
        double rotation;
    };
    for (const Case c : {Case{false, -0.5}, Case{true, 0.0}}) {
        obj::Sprite& object =
            make(rec({{"layer", 2}, {"bid", 5}, {"x", -2}, {"y", 1}, {"fixed", c.fixed}}));
        const scene::Pose pose = object.sprite->getTransform();
        EXPECT_DOUBLE_EQ(pose.x, 1.5);
        EXPECT_DOUBLE_EQ(pose.y, 1.0);
        EXPECT_NEAR(pose.r, c.rotation, 1e-6);
        // Whatever others set on a sprite with a body lasts one frame.
        object.sprite->setTransform(0, 0, 2);
        drawFrame(1.0 / 60);
        EXPECT_DOUBLE_EQ(object.sprite->getTransform().x, 1.5);
        EXPECT_NEAR(object.sprite->getTransform().r, c.rotation, 1e-6);
        // The layer number in the definition indexes lvl->layers directly.
        EXPECT_EQ(object.sprite->parent(), lvl->layers[2].get());
        game->unload(lvl);
        lvl.reset();
    }
}

TEST_F(SpriteObjects, FixedSpriteMovesWithARollingBallWithoutTurning) {
    obj::Sprite& object = make(rec({{"layer", 0}, {"bid", 1}, {"fixed", true}}));
    object.body->raw()->SetLinearVelocity({1, 0});
    object.body->raw()->SetAngularVelocity(-4);
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 1/60 s make half a second: at 1 m/s the body goes from x = 1 to 1.5, and
        // at -4 radians per second it turns by about -2, well past the 1.0 asked for below.
        game->update(*lvl, 1.0 / 60);
    }
    // The updates moved only the body; this sync brings the sprite to it.
    drawFrame(1.0 / 60);
    EXPECT_GT(std::abs(object.body->raw()->GetAngle()), 1.0);
    EXPECT_NEAR(object.sprite->getTransform().x, 1.5, 1e-3);
    EXPECT_DOUBLE_EQ(object.sprite->getTransform().r, 0);
}

TEST_F(SpriteObjects, KeysWithoutBody) {
    obj::Sprite& object = make(rec({{"layer", 1},
                                    {"x", 0.5},
                                    {"y", -0.25},
                                    {"scale", 3},
                                    {"sy", 0},
                                    {"color", list({255, 0, 51})},
                                    {"alpha", 0.5},
                                    {"bm", "add"}}));
    EXPECT_DOUBLE_EQ(object.sprite->getPosition().x, 0.5);
    // The definition's y points down and the scene's points up, so -0.25 arrives as 0.25.
    EXPECT_DOUBLE_EQ(object.sprite->getPosition().y, 0.25);
    // The key scale sets both axes, and sy then replaces the vertical one.
    EXPECT_DOUBLE_EQ(object.sprite->getScale().x, 3);
    EXPECT_DOUBLE_EQ(object.sprite->getScale().y, 0); // 0 is a value, not a missing one
    const platform::Color tint = object.sprite->getColor();
    EXPECT_FLOAT_EQ(tint.r, 1);
    EXPECT_FLOAT_EQ(tint.g, 0);
    // Colour bytes are divided by 255: 51 / 255 = 0.2. Alpha is given as a fraction already.
    EXPECT_FLOAT_EQ(tint.b, 0.2f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    EXPECT_EQ(object.sprite->getMode(), platform::BlendMode::add);
    // Users move a sprite without a body freely.
    object.sprite->setPosition(-1, -1);
    drawFrame(1.0 / 60);
    EXPECT_DOUBLE_EQ(object.sprite->getPosition().x, -1);
}

TEST_F(SpriteObjects, OnlyFalseHides) {
    struct Case {
        Value visible;
        bool shown;
    };
    const Case cases[] = {{Value(), true},
                          {Value(true), true},
                          {Value(false), false},
                          {Value(0), true},
                          {Value("no"), true}};
    // All cases share one level, and the check below relies on objects keeping the order of their
    // definitions, so that object i belongs to case i.
    TablePtr objects = Table::make();
    for (const Case& c : cases) {
        objects->push(rec({{"type", "sprite"}, {"layer", 0}, {"visible", c.visible}}));
    }
    load(objects);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lvl->objects()[i]->getSprite()->getVisible(), cases[i].shown) << i;
    }
}

TEST_F(SpriteObjects, LayerOutsideTheSixIsAnError) {
    for (const Value& layer : {Value(), Value(-1), Value(6), Value(1.5)}) {
        // Nil, a negative number, 6 and a fraction are all refused; 6 is the first whole number
        // past the end.
        EXPECT_THROW(make(rec({{"layer", layer}})), GameError);
        lvl.reset();
    }
}

TEST_F(SpriteObjects, DestroyLeavesTheLayerAndABodyDestroyedUnderItGoesQuiet) {
    obj::Sprite& object = make(rec({{"layer", 3}, {"bid", 1}, {"name", "s"}}));
    EXPECT_EQ(lvl->layers[3]->size(), 1u);
    // The object outlives its body here. The next frame must cope with that and leave the sprite
    // at its last place, x = 1.
    lvl->world->destroyBody(object.body);
    drawFrame(1.0 / 60);
    EXPECT_DOUBLE_EQ(object.sprite->getPosition().x, 1);
    // The reference is dead after this call, so the checks below go through the level: its layer
    // is empty and the name no longer resolves.
    lvl->destroyObject(object);
    EXPECT_EQ(lvl->layers[3]->size(), 0u);
    EXPECT_EQ(lvl->object(Value("s")), nullptr);
}

} // namespace

} // namespace marbellow::test
