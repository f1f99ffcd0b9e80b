/*
 * Fires the events that a level handles by default and checks what they leave in the level's data,
 * the physics bodies, the recorded sounds and the effects. Most tests start from a new level with
 * one object named "a" and a ball, so counters and flags begin unset. The last tests turn to
 * contact sounds, first the table by itself and then a ball driven into a box in a stepped world,
 * where speed decides whether and how loudly the sound plays.
 */
#include "core/level/events.hpp"
#include "core/level/level.hpp"
#include "runtime/support/harness.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

// The harness is declared before the level, so it is destroyed after it. The ball is set in the
// data before loading, because the spawn during the load looks it up.
struct EventLevel {
    EventLevel() {
        LevelDefPtr def = h.def(rec({{"type", "probe"}}, {rec({{"bid", 28}, {"name", "a"}})}));
        def->data->set("ball", 55);
        lvl = h.load(def);
    }
    long played(const std::string& group) const {
        return std::count_if(h.sounds.begin(), h.sounds.end(),
                             [&](const PlayedSound& s) { return s.group == group; });
    }
    Harness h;
    LevelPtr lvl;
};

TEST(DefaultEvents, WaypointsCountFallBacksAndKeyedAdvances) {
    struct Case {
        std::vector<std::pair<double, Value>> calls;
        Value nloss, nwin;
        int mistakes;
    };
    // In the second row 3 to 2 happens twice, giving two losses but one mistake sound. A win needs
    // a step forward with the key `true` itself: 1 to 3 with `false` or the number 1 does not
    // count, nor does a first waypoint or a repeated one.
    const std::vector<Case> cases = {
        {{{1, {}}}, Value(), Value(), 0},
        {{{3, {}}, {2, {}}, {3, {}}, {2, {}}}, Value(2), Value(), 1},
        {{{1, {}}, {3, true}}, Value(), Value(1), 0},
        {{{1, {}}, {3, false}}, Value(), Value(), 0},
        {{{1, {}}, {3, 1}}, Value(), Value(), 0},
        {{{3, true}, {3, true}}, Value(), Value(), 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EventLevel e;
        for (const auto& [n, key] : cases[i].calls) {
            e.lvl->event("waypoint", n, key);
        }
        EXPECT_EQ(e.lvl->data->get("nloss"), cases[i].nloss) << i;
        EXPECT_EQ(e.lvl->data->get("nwin"), cases[i].nwin) << i;
        // The last number is stored whichever way the step went.
        EXPECT_EQ(e.lvl->data->get("waypoint"), Value(cases[i].calls.back().first)) << i;
        EXPECT_EQ(e.played("mistake"), cases[i].mistakes) << i;
    }
}

TEST(DefaultEvents, NoReturnSoundsOnlyOnTheBonusRoute) {
    struct Case {
        std::vector<std::string> calls; // "bonus:true", "bonus:false", "noreturn"
        int bonusSounds;
    };
    // The first `noreturn` on the bonus route sounds and later ones are silent. In the third row
    // the flag was already set before the bonus route began, so that one is silent too.
    const std::vector<Case> cases = {
        {{"bonus:true", "noreturn", "noreturn"}, 1},
        {{"bonus:false", "noreturn"}, 0},
        {{"noreturn", "bonus:true", "noreturn"}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EventLevel e;
        for (const std::string& call : cases[i].calls) {
            if (call == "noreturn") {
                e.lvl->event("noreturn");
            } else {
                e.lvl->event("bonus", call == "bonus:true");
            }
        }
        EXPECT_EQ(e.played("bonus"), cases[i].bonusSounds) << i;
        EXPECT_TRUE(isTrue(e.lvl->data->get("noreturn"))) << i;
    }
    EventLevel e;
    e.lvl->event("bonus", true);
    e.lvl->event("bonus", false);
    EXPECT_EQ(e.lvl->data->get("bonus"), Value(false));
}

TEST(DefaultEvents, SpawnRecordsTheBallAndRespawnReturnsIt) {
    EventLevel e;
    // These values are there without any call from the test, since the spawn ran during the load.
    EXPECT_EQ(e.lvl->data->get("spawnx"), Value(0));
    EXPECT_EQ(e.lvl->data->get("distance"), Value(0));
    b2Body* ball = e.lvl->world->getBody(55)->raw();
    // Position, angle and speed are all disturbed, so that each of the three resets is seen.
    ball->SetTransform(b2Vec2(2.5f, 1), 1);
    ball->SetLinearVelocity(b2Vec2(1, 1));
    e.lvl->event("respawn");
    EXPECT_EQ(ball->GetPosition(), b2Vec2(0, 0));
    EXPECT_EQ(ball->GetAngle(), 0);
    EXPECT_EQ(ball->GetLinearVelocity(), b2Vec2(0, 0));

    // With no ball, an unknown body or an unknown object name, the event ends in an error and is
    // not ignored.
    e.lvl->data->set("ball", Value());
    EXPECT_THROW(e.lvl->event("respawn"), GameError);
    EXPECT_THROW(e.lvl->event("teleport", 99, 0, 0, 0), GameError);
    EXPECT_THROW(e.lvl->event("callobj", "nobody", "collect"), GameError);
}

TEST(DefaultEvents, TeleportShinesOnlyInTheVisibleMiddle) {
    struct Case {
        double id, x, y;
        bool shines;
    };
    // The limits themselves are outside: x = 3 and y = 1.5 give nothing, while 2.9 and -1.4 still
    // shine.
    for (const Case& c : {Case{55, 0, 0, true}, Case{55, 2.9, -1.4, true}, Case{37, 3, 0, false},
                          Case{55, 0, 1.5, false}, Case{40, 0, 0, true}}) {
        EventLevel e;
        b2d::BodyPtr body = e.lvl->world->getBody(c.id);
        b2Body* raw = body->raw();
        const b2BodyType type = raw->GetType();
        raw->SetTransform(b2Vec2(static_cast<float>(c.x), static_cast<float>(c.y)), 0);
        raw->SetAngularVelocity(3);
        int expected = 0;
        // The number of particles follows the area of the body's box, 50 for each square metre,
        // rounded up: 0.5 by 0.5 gives 12.5 and so 13. A body without a box emits none, though its
        // sound still plays.
        if (auto box = body->getBoundingBox(); box && c.shines) {
            expected = static_cast<int>(
                std::ceil((box->right - box->left) * (box->bottom - box->top) * 50));
        }
        // Drops sounds from the load, so that the count below belongs to the teleport.
        e.h.sounds.clear();
        e.lvl->event("teleport", c.id, -5, 2, 0.5);
        EXPECT_EQ(e.h.effects["shine"]->emitted, expected) << c.id << " " << c.x;
        EXPECT_EQ(e.h.sounds.size(), c.shines ? 1u : 0u) << c.id << " " << c.x;
        if (c.shines) {
            EXPECT_EQ(e.h.sounds[0].group, "disappear");
            // The sound is placed where the body left, not at its target -5, 2: from 2.9, -1.4 it
            // lies at about 0.48 and -0.47.
            EXPECT_FLOAT_EQ(e.h.sounds[0].source->position[0], static_cast<float>(c.x / 6));
            EXPECT_FLOAT_EQ(e.h.sounds[0].source->position[2], static_cast<float>(c.y / 3));
        }
        EXPECT_EQ(raw->GetPosition(), b2Vec2(-5, 2));
        EXPECT_FLOAT_EQ(raw->GetAngle(), 0.5f);
        EXPECT_EQ(raw->GetAngularVelocity(), 0);
        EXPECT_EQ(raw->GetType(), type);
    }
}

TEST(DefaultEvents, SoundPlacesSourcesOnTheMixerAxes) {
    struct Case {
        double x, y, z;
        std::array<float, 3> position;
    };
    // x is divided by 6 and y by 3, both held within -1 to 1, and y goes to the third axis while z
    // takes the middle one. So 9 gives 1.5, cut to 1, and -1.5 gives -0.5.
    for (const Case& c : {Case{9, -1.5, 0, {1, 0, -0.5f}}, Case{3, -1.5, 0, {0.5f, 0, -0.5f}},
                          Case{-12, 6, 1, {-1, 1, 1}}}) {
        EventLevel e;
        auto source = std::make_shared<RecordingSource>();
        e.lvl->event("sound", soundValue(source), c.x, c.y, c.z);
        EXPECT_EQ(source->position, c.position) << c.x;
    }
    // An object's moveSound goes through the same event.
    EventLevel e;
    obj::Base& a = *e.lvl->object("a");
    a.body->raw()->SetTransform(b2Vec2(3, -1.5f), 0);
    auto source = std::make_shared<RecordingSource>();
    a.moveSound(soundValue(source));
    EXPECT_EQ(source->position, (std::array<float, 3>{0.5f, 0, -0.5f}));
}

TEST(DefaultEvents, CallobjAndSkyflash) {
    EventLevel e;
    obj::Base& a = *e.lvl->object("a");
    // The body is destroyed first; the call passed on by name must then still find the object and
    // take it out of the level.
    e.lvl->world->destroyBody(a.body);
    e.lvl->event("callobj", "a", "collect");
    EXPECT_EQ(e.lvl->object("a"), nullptr);
    EXPECT_TRUE(e.lvl->objects().empty());
    e.lvl->event("skyflash");
    EXPECT_EQ(e.h.effects["skyflash"]->inserts, 1);
}

TEST(ContactSounds, TheTableIsSymmetric) {
    const char* materials[] = {"ball", "glass", "metal", "chain", "bumper", "bell", "none"};
    // A contact may report its two bodies in either order, so both orders must give the same
    // answer. No value means silence.
    for (const char* a : materials) {
        for (const char* b : materials) {
            EXPECT_EQ(contactSound(a, b), contactSound(b, a)) << a << " " << b;
        }
    }
    EXPECT_EQ(contactSound("glass", "metal"), "glass");
    EXPECT_EQ(contactSound("bell", "chain"), "ring");
    EXPECT_EQ(contactSound("bell", "none"), std::nullopt);
    EXPECT_EQ(contactSound("bumper", "bumper"), std::nullopt);
}

// A ball of material `a` moving at `speed` into a resting box of material `b`.
TEST(ContactSounds, PlayAboveAnEighthMetrePerSecondScaledByEight) {
    struct Case {
        const char* a;
        const char* b;
        double speed;
        std::optional<std::string> group;
        double factor;
    };
    // The factor is the speed divided by 8, at most 1: 4 gives 0.5 and 12 gives 1.5, cut to 1. A
    // speed of exactly 0.125 is still silent. Pairs without a group stay silent even at 8.
    const std::vector<Case> cases = {
        {"ball", "glass", 0.125, std::nullopt, 0}, {"ball", "glass", 4, "glass", 0.5},
        {"ball", "glass", 8, "glass", 1},          {"ball", "glass", 12, "glass", 1},
        {"chain", "glass", 8, std::nullopt, 0},    {"none", "none", 8, std::nullopt, 0},
        {"ball", "none", 2, "ball", 0.25},         {"bumper", "bell", 2, "ring", 0.25},
    };
    for (const Case& c : cases) {
        EventLevel e;
        b2d::World& world = *e.lvl->world;
        b2d::BodyPtr mover = world.newBody("dynamic", 10, 10);
        mover->newCircle(0.1);
        b2d::BodyPtr wall = world.newBody("static", 10.25, 10);
        wall->newBox(0.1, 0.5);
        for (auto [body, material] : {std::pair{mover, c.a}, std::pair{wall, c.b}}) {
            // A body of "none" gets no entry at all, which is how the handler meets a body without
            // a material.
            if (std::string_view(material) != "none") {
                e.lvl->materials[body.get()] = {body, material};
            }
        }
        mover->raw()->SetLinearVelocity(b2Vec2(static_cast<float>(c.speed), 0));
        e.h.sounds.clear();
        // The 120 steps make two seconds, in which even the slowest ball can cover 0.25 m, the
        // whole distance between the centres. The loop ends at the first sound.
        for (int i = 0; i < 120 && e.h.sounds.empty(); ++i) {
            world.step(1.0 / 60, 10, 8);
        }
        // Without this a silent row would also pass if the ball had never arrived.
        EXPECT_TRUE(mover->isTouching(*wall)) << c.a << " " << c.speed;
        if (!c.group) {
            EXPECT_TRUE(e.h.sounds.empty()) << c.a << " " << c.b << " " << c.speed;
            continue;
        }
        ASSERT_EQ(e.h.sounds.size(), 1u) << c.a << " " << c.speed;
        EXPECT_EQ(e.h.sounds[0].group, *c.group);
        EXPECT_NEAR(e.h.sounds[0].factor, c.factor, 1e-6);
        EXPECT_NEAR(e.h.sounds[0].source->position[0], 1, 1e-6); // x 10.15 / 6, clamped
        EXPECT_NEAR(e.h.sounds[0].source->position[2], 1, 1e-6);
    }
}

} // namespace
} // namespace marbellow::test
