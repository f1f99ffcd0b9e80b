/*
 * Tests three kinds of level object that colour the scene rather than move it. Joint sounds scale
 * looping sources with a joint's speed and add one-shots at its limits or middle; materials tag
 * bodies with a sound name; lights all write to one shared light source. Sounds are driven by
 * forcing a body's spin and stepping, and read back from the recorded sources. Light positions are
 * updated by the game's sync, not by a step.
 */
#include "support/harness.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

// Returns a bare definition, so a caller can list several together or pair one with a pulse.
// Entries in `more` are set last and replace the defaults.
TablePtr jointSound(const char* sfx, double jid, double lo, double hi,
                    std::initializer_list<std::pair<const char*, Value>> more = {}) {
    TablePtr d =
        rec({{"type", "jointsfx"}, {"jid", jid}, {"sfx", sfx}, {"minspeed", lo}, {"maxspeed", hi}});
    for (const auto& [k, v] : more) {
        d->set(k, v);
    }
    return d;
}

// Steps with the body spinning at w rad/s (no motor, no gravity: the speed holds).
void spin(Harness& h, double id, double w, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
        // Set again before each step, so a body stopped by its limit keeps pressing against it.
        h.bodyOf(id)->raw()->SetAngularVelocity(static_cast<float>(w));
        h.step();
    }
}

TEST(JointSfx, LoopsFollowTheSpeedInItsDirection) {
    Harness h;
    h.load(list({jointSound("motor", 12, 0, 2)}));
    RecordingSource* up = h.played("motorup").at(0);
    RecordingSource* down = h.played("motordown").at(0);
    EXPECT_TRUE(up->looping && down->looping);
    EXPECT_EQ(up->gain, 0);
    spin(h, 5, -1);
    // The speed is scaled between minimum and maximum: 1 of 2 rad/s gives 0.5. Its sign picks the
    // loop, so a negative spin sounds in the "down" loop and leaves the other silent.
    EXPECT_NEAR(down->gain, 0.5, 1e-5);
    EXPECT_NEAR(down->speed, 0.5, 1e-5);
    EXPECT_EQ(up->gain, 0);
    // Takes effect without a reload, since the next step reads the option again: 0.5 * 0.5 = 0.25.
    h.options.svolume = 0.5;
    spin(h, 5, -1);
    EXPECT_NEAR(down->gain, 0.25, 1e-5) << "times the sound volume option";
    spin(h, 5, 0);
    EXPECT_EQ(up->gain, 0);
    EXPECT_EQ(down->gain, 0);
    // At rest the pitch stops at a small floor instead of reaching 0.
    EXPECT_FLOAT_EQ(up->speed, 1.0f / 256);
}

TEST(JointSfx, FixedVolumeAndPitchAboveTheMinimum) {
    Harness h;
    h.load(list({jointSound("fan", 12, 0.5, 2, {{"volume", 1}, {"pitch", 1}})}));
    RecordingSource* up = h.played("fan").at(0);
    // Just above the minimum of 0.5; without the fixed values this slow spin would give far less
    // than full volume.
    spin(h, 5, 0.6);
    EXPECT_EQ(up->gain, 1);
    EXPECT_EQ(up->speed, 1);
    spin(h, 5, 0.4);
    EXPECT_EQ(up->gain, 0);
}

TEST(JointSfx, EqualMinimumAndMaximumSpeedsSwitchTheLoop) {
    Harness h;
    // With minimum and maximum equal there is no range to scale over, so the loop is either full
    // or silent.
    h.load(list({jointSound("wheel", 12, 1, 1)}));
    RecordingSource* up = h.played("wheel").at(0);
    spin(h, 5, 2);
    EXPECT_EQ(up->gain, 1);
    spin(h, 5, 0.5);
    EXPECT_EQ(up->gain, 0);
}

TEST(JointSfx, LimitOneShotOnceWhenTheJointRunsIntoItsLimit) {
    Harness h;
    h.load(list({jointSound("cog", 10, 0, 3)}));
    spin(h, 3, 3, 60); // reaches the upper limit (1 rad) after about 20 steps and presses on
    EXPECT_EQ(h.played("plungerstop").size(), 1u);
    // Presses on to the other end of the range. The count is cumulative, so 2 means one further
    // thump and no repeats while the body is held there.
    spin(h, 3, -3, 60);
    EXPECT_EQ(h.played("plungerstop").size(), 2u) << "and the lower one";
}

TEST(JointSfx, LimitOneShotWhenAPulseLocksTheJoint) {
    Harness h;
    // The pulse is listed first, so it has already locked the joint when the sound object is
    // created, and that lock must not count as an impact.
    h.load(list({rec({{"type", "pulse"},
                      {"jid", 12},
                      {"dutycycle", 0.5},
                      {"period", 4},
                      {"speed", 1},
                      {"acceleration", 100}}),
                 jointSound("pulse", 12, 0, 1)}));
    h.step(60);
    EXPECT_TRUE(h.played("decompress").empty()) << "locked before the sound started";
    // The run ends at 2 s and locks the joint, which gives the single one-shot. By step 260, at
    // 4.33 s, the second run is under way and has not locked yet.
    h.step(200);
    EXPECT_EQ(h.played("decompress").size(), 1u);
    EXPECT_FALSE(h.played("grind").empty());
}

TEST(JointSfx, MiddleOneShotAtEachPassBothWays) {
    Harness h;
    h.load(list({jointSound("pendulum", 10, 0, 2)}));
    // At 2 rad/s, 15 steps ask for 0.5 rad and 30 steps for 1 rad. The three legs go up, down and
    // up again, and each passes the middle once.
    spin(h, 3, 2, 15);
    spin(h, 3, -2, 30);
    spin(h, 3, 2, 30);
    EXPECT_EQ(h.played("swing").size(), 3u);
}

TEST(JointSfx, NoOneShotsWithoutLimits) {
    Harness h;
    h.load(list({jointSound("heavygrind", 12, 0, 1)}));
    // 200 steps at 3 rad/s are about 10 rad each way, more than a full turn, yet without limits
    // there is no end to hit.
    spin(h, 5, 3, 200);
    spin(h, 5, -3, 200);
    EXPECT_TRUE(h.played("decompress").empty());
}

TEST(JointSfx, PauseStopsDestroyAndALostJointSilenceTheLoops) {
    Harness h;
    h.load(list({jointSound("buzz", 12, 0, 1), jointSound("motor", 10, 0, 1)}));
    RecordingSource* buzz = h.played("buzz").at(0);
    h.lvl->callObjects(obj::Call::pause);
    EXPECT_EQ(buzz->state, RecordingSource::State::paused);
    h.lvl->callObjects(obj::Call::unpause);
    EXPECT_EQ(buzz->state, RecordingSource::State::playing);
    // Takes joint 12 along with the body; the next step has to notice the loss and stop the loop
    // instead of reading the joint.
    h.lvl->world->destroyBody(h.bodyOf(5));
    EXPECT_NO_THROW(h.step());
    EXPECT_EQ(buzz->state, RecordingSource::State::stopped);
    // The other loop, on joint 10, still has its joint and is stopped by the unload.
    h.game.unload(h.lvl);
    EXPECT_EQ(h.played("motorup").at(0)->state, RecordingSource::State::stopped);
}

TEST(JointSfx, DataErrors) {
    const std::pair<TablePtr, const char*> cases[] = {
        {jointSound("organ", 12, 0, 1), "undefined joint sfx class"},
        {jointSound("motor", 12, -1, 1), "joint speed out of range"},
        {jointSound("motor", 99, 0, 1), "Missing joint in jointsfx: 99"},
    };
    for (const auto& [d, message] : cases) {
        Harness h;
        try {
            // Unlike the oscillator and pulse checks, no step follows: these errors must come from
            // the load itself.
            h.load(list({d}));
            ADD_FAILURE() << "no error for " << message;
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(Material, TagsTheBodyAndTheLastOneWins) {
    Harness h;
    // Body 4 is tagged twice; objects are created in list order, so "bell" replaces "chain".
    h.load(list({rec({{"type", "material"}, {"bid", 3}, {"sfx", "glass"}}),
                 rec({{"type", "material"}, {"bid", 4}, {"sfx", "chain"}}),
                 rec({{"type", "material"}, {"bid", 4}, {"sfx", "bell"}})}));
    EXPECT_EQ(h.lvl->materialOf(h.bodyOf(3).get()), "glass");
    EXPECT_EQ(h.lvl->materialOf(h.bodyOf(4).get()), "bell");
    Harness bad;
    try {
        bad.load(list({rec({{"type", "material"}, {"bid", 3}, {"sfx", "wood"}})}));
        ADD_FAILURE() << "loaded an unknown material";
    } catch (const GameError& e) {
        // The error text is just the unknown material's name.
        EXPECT_STREQ(e.what(), "wood");
    }
}

// Derives the image path from the name, so a test can tell by the image which lamp holds the
// shared source.
TablePtr lamp(const char* name, double bid, bool enabled) {
    return rec({{"type", "light"},
                {"name", name},
                {"light", std::string("/common/") + name + ".png"},
                {"bid", bid},
                {"radius", 2},
                {"alpha", 0.5},
                {"color", list({255, 128, 0})},
                {"enabled", enabled}});
}

TEST(Light, SwitchingLightsInTheRightOrderMovesTheSource) {
    Harness h;
    // The second argument gives the level a light source; an enabled lamp cannot load without one.
    h.load(list({lamp("top", 55, true), lamp("bottom", 56, false)}), true);
    ASSERT_TRUE(h.light->image);
    EXPECT_EQ(*h.light->image, "/common/top.png");
    // Enabling sets the image at once, but the position is checked after a sync, which places the
    // source at body 55.
    h.game.sync(*h.lvl, Harness::dt);
    EXPECT_EQ(h.light->x, 5);
    EXPECT_EQ(h.light->y, 5);

    // The order matters: disabling clears the shared source, so switching the bottom lamp on first
    // would leave the level dark.
    h.lvl->event("callobj", "top", "enable", false);
    h.lvl->event("callobj", "bottom", "enable", true);
    h.game.sync(*h.lvl, Harness::dt);
    ASSERT_TRUE(h.light->image);
    EXPECT_EQ(*h.light->image, "/common/bottom.png");
    EXPECT_EQ(h.light->color, (std::array<double, 3>{255, 128, 0}));
    EXPECT_EQ(h.light->alpha, 0.5);
    EXPECT_EQ(h.light->radius, 2);
    EXPECT_EQ(h.light->x, -5);

    h.lvl->event("callobj", "top", "enable", true);
    h.lvl->event("callobj", "top", "enable", false);
    // The bottom lamp was never disabled, yet its image is gone too, because disabling does not
    // check which lamp is showing.
    EXPECT_FALSE(h.light->image) << "disabling any light switches the shared source off";
}

TEST(Light, StandsAtItsPointWithoutABody) {
    Harness h;
    // Without a `bid` the light stays at its own x and y. Radius and colour are left out as well,
    // to show their defaults of 1 and white.
    h.load(list({rec({{"type", "light"},
                      {"light", "/common/light.png"},
                      {"x", 1.5},
                      {"y", -2},
                      {"enabled", true}})}),
           true);
    h.game.sync(*h.lvl, Harness::dt);
    EXPECT_EQ(h.light->x, 1.5);
    EXPECT_EQ(h.light->y, -2);
    EXPECT_EQ(h.light->radius, 1);
    EXPECT_EQ(h.light->color, (std::array<double, 3>{255, 255, 255}));
}

TEST(Light, CannotBeEnabledInALevelWithoutALightSource) {
    Harness h;
    EXPECT_THROW(h.load(list({lamp("top", 55, true)})), GameError);
    Harness off;
    // A disabled lamp makes no use of the source, so the same definition loads.
    EXPECT_NO_THROW(off.load(list({lamp("top", 55, false)})));
}

} // namespace
} // namespace marbellow::test
