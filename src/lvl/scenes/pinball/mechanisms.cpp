// The table's mechanisms: the magnet hole that catches a ball once a round and locks it for a
// while, the push along the ramp, the bumpers' discs and glows, and the safety pins.

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"
#include "obj/visual/sprite.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace marbellow::pinball {

namespace {

// magnet, ramp and bumpers fetch the ball in play at each pass of their loops, as it can change
// between frames, while safety only follows a flag. Flags in the level data tie them to the
// rounds: a win sets the magnet flag and clears the safety flag. magnet runs capture inside itself
// and passes its waits on, so no new pull or catch starts until the lock is gone. All four loops
// end when the game is over.
constexpr double kCaptureRadius = 0.05;
constexpr double kPullRadius = 0.15;
constexpr double kLockFlicker = 8;
// Entry i of the discs and glows belongs to kBumpers[i], and entry i of the markers to kPins[i],
// so the lists must keep the same order and length.
constexpr std::array<std::string_view, 4> kDiscs{"bump1", "bump2", "bump3", "bump4"};
constexpr std::array<std::string_view, 4> kGlows{"bglow1", "bglow2", "bglow3", "bglow4"};
constexpr std::array<std::string_view, 2> kPinMarkers{"safety1", "safety2"};

scene::Sprite& sprite(const Level& lvl, std::string_view name) {
    return *kit::object<obj::Sprite>(lvl, name).sprite;
}

// Catches the ball at the hole's centre, holds it 1.75 s, then lets the lock's glow flicker out.
Routine capture(Level& lvl, b2d::BodyPtr ball) {
    b2Body& hole = *checked::body(lvl, kHole)->raw();
    b2Body& lock = *checked::body(lvl, kLock)->raw();
    // One catch uses the magnet up until win sets the flag again.
    lvl.data->set(key::magnet, false);
    ball->raw()->SetTransform(hole.GetPosition(), 0);
    ball->raw()->SetLinearVelocity({0, 0});
    ball->raw()->SetAngularVelocity(0);
    ball->raw()->SetEnabled(false);
    lock.SetEnabled(true);
    sprite(lvl, "lock").setVisible(true);
    sprite(lvl, "lglow").setAlpha(1);
    shineAt(lvl, kLock);
    co_yield 0.25;
    kit::playSound(lvl, "notification");
    kit::showTip(lvl, {3, "pinball.magic", kLock, 0.1, -0.05});
    co_yield 1;
    kit::playSound(lvl, "hatch");
    co_yield 0.5;
    ball->raw()->SetEnabled(true);
    // magnet turned gravity off at the hole and, with its flag now cleared, no longer restores it,
    // so it has to happen here.
    ball->raw()->SetGravityScale(1);
    ball->raw()->SetAwake(true);
    const double start = kit::levelTime(lvl);
    for (;;) {
        const double elapsed = kit::levelTime(lvl) - start;
        const double a = 1 - std::min(elapsed / kLockFlicker, 1.0);
        scene::Sprite& glow = sprite(lvl, "lglow");
        glow.setAlpha(a);
        // After 4 s a is 0.5 and the value is 25, which is odd, so the glow shows. The value drops
        // by about 25 a second at first and ever more slowly later, so the blinking slows as the
        // glow fades. At 8 s it is 0 and the glow ends up hidden.
        glow.setVisible(static_cast<long>(std::floor(a * a * 100)) % 2 == 1);
        if (elapsed >= kLockFlicker || isOver(lvl)) {
            break;
        }
        co_yield 0;
    }
    kit::playSound(lvl, "warning");
    shineAt(lvl, kLock);
    sprite(lvl, "lock").setVisible(false);
    // The lock's body stays enabled for half a second after the warning sounds and its picture
    // goes.
    co_yield 0.5;
    lock.SetEnabled(false);
}

} // namespace

Routine magnet(Level& lvl, double dt) {
    const b2d::BodyPtr hole = checked::body(lvl, kHole);
    while (!isOver(lvl)) {
        const b2d::BodyPtr ball = ballInPlay(lvl);
        if (ball && kit::isSet(lvl, key::magnet)) {
            if (!ball->isTouching(*hole)) {
                ball->raw()->SetGravityScale(1);
            } else {
                ball->raw()->SetGravityScale(0);
                const b2Vec2 to = hole->raw()->GetPosition() - ball->raw()->GetPosition();
                const double d = to.Length();
                if (d > kCaptureRadius) {
                    // The pull is zero from 0.15 outwards and grows towards the hole: at a
                    // distance of 0.1 n is 1/3, which gives a force of 2/3 * dt. Dividing by d
                    // turns the offset into a direction, and d is above 0.05 here.
                    const double n = 1 - std::min(d / kPullRadius, 1.0);
                    const double f = 2 * n * dt / d;
                    ball->raw()->ApplyForceToCenter(
                        {static_cast<float>(to.x * f), static_cast<float>(to.y * f)}, true);
                } else if (d > 0) {
                    Routine held = capture(lvl, ball);
                    for (;;) {
                        // capture is resumed by hand: its waits are yielded onwards, and its
                        // failure is thrown again from here. No dt is handed in, so capture
                        // measures its flicker by the level time.
                        const Routine::Outcome step = held.resume();
                        if (step.kind == Routine::Outcome::Kind::failed) {
                            throw GameError(step.failure);
                        }
                        if (step.kind == Routine::Outcome::Kind::finished) {
                            break;
                        }
                        co_yield step.seconds;
                    }
                }
            }
        }
        dt = co_yield 0;
    }
}

Routine ramp(Level& lvl, double dt) {
    const b2d::BodyPtr rail = checked::body(lvl, kRamp);
    while (!isOver(lvl)) {
        const b2d::BodyPtr ball = ballInPlay(lvl);
        if (ball && ball->isTouching(*rail)) {
            // The push goes up and to the left; at dt = 1/60 each part is about 0.083.
            const auto push = static_cast<float>(5 * dt);
            ball->raw()->ApplyForceToCenter({-push, push}, true);
        }
        dt = co_yield 0;
    }
}

// The bumpers, their discs and their glows stay for the whole game: they are looked up once.
Routine bumpers(Level& lvl, double dt) {
    struct Bumper {
        b2d::BodyPtr body;
        scene::SpritePtr disc;
        scene::SpritePtr glow;
        // These defaults must match what the scene shows at the start, because the setters below
        // run only on a change.
        double scale = 1;
        double alpha = 0;
    };
    std::array<Bumper, kBumpers.size()> all;
    for (std::size_t i = 0; i < kBumpers.size(); ++i) {
        all[i] = {checked::body(lvl, kBumpers[i]), kit::object<obj::Sprite>(lvl, kDiscs[i]).sprite,
                  kit::object<obj::Sprite>(lvl, kGlows[i]).sprite};
    }
    while (!isOver(lvl)) {
        const b2d::BodyPtr ball = ballInPlay(lvl);
        // With no ball in play the discs and glows stand still, and they carry on with the next
        // ball.
        for (std::size_t i = 0; ball && i < all.size(); ++i) {
            Bumper& b = all[i];
            const double scale = b.scale;
            const double alpha = b.alpha;
            // A hit counts only when the disc is back at full size, about 0.125 s after the last
            // one, so a ball that stays in contact sets it off repeatedly. The glow takes 0.2 s to
            // fade.
            if (b.scale >= 1 && b.body->isTouching(*ball)) {
                b.alpha = 1;
                b.scale = 0.75;
            } else {
                b.scale = std::min(b.scale + 2 * dt, 1.0);
                b.alpha = std::max(b.alpha - 5 * dt, 0.0);
            }
            // At rest a bumper's disc and glow keep what they show: they are left alone.
            if (b.scale != scale) {
                b.disc->setScale(b.scale, b.scale);
            }
            if (b.alpha != alpha) {
                b.glow->setAlpha(b.alpha);
            }
        }
        dt = co_yield 0;
    }
}

Routine safety(Level& lvl, double) {
    // Starts as the scene's own safety flag does, so the pins neither switch nor shine until the
    // flag first changes.
    bool applied = true;
    while (!isOver(lvl)) {
        const bool up = kit::isSet(lvl, key::safety);
        if (up != applied) {
            for (std::size_t i = 0; i < kPins.size(); ++i) {
                shineAt(lvl, kPins[i]);
                checked::body(lvl, kPins[i])->raw()->SetEnabled(up);
                sprite(lvl, kPinMarkers[i]).setVisible(up);
            }
            applied = up;
        }
        co_yield 0;
    }
}

} // namespace marbellow::pinball
