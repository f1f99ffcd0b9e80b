// The ordinary end of the story, after level 54: the credits roll over the sky, the view sinks
// to the title's landscape, a cannon ball is shot into the comet, the comet bursts into a light
// and the picture turns white with the closing word; then the card game, under the statistics.

#include "core/audio/music.hpp"
#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/scenes/ending/landscape.hpp"
#include "obj/visual/comet.hpp"
#include "obj/visual/sprite.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <optional>

namespace marbellow {

namespace {

using lvl::rec;

constexpr std::string_view kData = R"({
  title = "ending", map = "title.ser", prevlevel = "54", nextlevel = "rain", nopause = true,
})";

// This body carries the ball's picture, is held inactive from the start and is set free by outro()
// for the shot.
constexpr double kCannonBall = 13;
constexpr double kCreditsSeconds = 167;
constexpr double kPanSeconds = 40;
constexpr double kFlockSeconds = 20;
constexpr double kRingSeconds = 3;
constexpr double kWhiteOutSeconds = 5;
constexpr double kWhiteSeconds = 15;
constexpr float kLaunchX = -0.9f, kLaunchY = 0.72f; // m/s
constexpr float kBallGravity = 0.03f;
constexpr double kTrailSpacing = 0.01; // metres between the ball's dust particles
constexpr double kBurstX = -0.15;      // where the ball meets the comet

TablePtr objects(const kit::Services& services) {
    // Both rings start with alpha 0 and stay unseen until outro() fades them out from full
    // strength after the burst. Their x of -0.2 lies close to kBurstX.
    const auto ring = [](const char* name, double y, double scale) {
        return rec({{"type", "image"},
                    {"name", name},
                    {"file", "/alpha/ring.png"},
                    {"x", -0.2},
                    {"y", y},
                    {"scale", scale},
                    {"alpha", 0},
                    {"bm", "add"}});
    };
    ending::Landscape scene;
    // The same number as kPanSeconds; check one when the other changes.
    scene.birdsWait = 40;
    scene.sky = {ring("ring1", -0.5, 3), ring("ring2", -0.3, 5)};
    scene.front = {rec({{"type", "image"},
                        {"name", "ball"},
                        {"file", "/common/ball.ser"},
                        {"bid", kCannonBall},
                        {"scale", 0.1}})};
    scene.top = {ending::label(services, "thanks", "credits.thanks_you", 4, false, 0)};
    return ending::landscape(services, scene);
}

scene::Sprite& spriteOf(const Level& lvl, const char* name) {
    return *kit::object<obj::Sprite>(lvl, name).sprite;
}

// Switches the solo channel to the given track at full volume, and does nothing in a run without
// music.
void play(Level& lvl, std::optional<std::string_view> loop) {
    if (MusicTracks* music = lvl.game().services.music) {
        music->playTrack("solo", loop, 1, std::nullopt);
    }
}

void stopMusic(Level& lvl) {
    if (MusicTracks* music = lvl.game().services.music) {
        for (std::string_view channel : Music::channels) {
            music->playTrack(channel, std::nullopt, 0, std::nullopt);
        }
    }
}

// Only leaves a request in the level data. The speed is in metres per second, as the pan in
// outro() works it out.
void setCamera(Level& lvl, double x, double y, double speed) {
    lvl.data->set("camera", rec({{"x", x}, {"y", y}, {"speed", speed}}));
}

// The ball's dust from the trail point to p, one particle a hundredth of a metre.
void trail(Level& lvl, b2Vec2& from, b2Vec2 p, double dt) {
    const double d = std::hypot(p.x - from.x, p.y - from.y);
    if (d < kTrailSpacing) {
        return;
    }
    if (const auto dust = lvl.fx.find("dust"); dust != lvl.fx.end()) {
        const int count = static_cast<int>(std::ceil(d / kTrailSpacing));
        dust->second->emitTrail(count, dt, from.x, from.y, p.x, p.y, 0, 0);
    }
    // Reached even when the level has no dust effect, so the trail point keeps up with the ball.
    from = p;
}

// Plays the whole ending as one routine, each co_yield handing control back for the given number
// of seconds or, with 0, until the next step. The services are taken by value because the
// coroutine's frame must keep them across those pauses; a reference could outlive what it refers
// to.
Routine outro(Level& lvl, double dt, kit::Services services) {
    co_yield 0;
    // play() touches only the solo channel, so the others have to be silenced here first.
    stopMusic(lvl);
    play(lvl, "finale1");
    kit::pushCredits(services, "credits.txt", kCreditsSeconds);
    // The runner steps the scene again only once the credits have closed.
    co_yield 0;
    kit::resizeTop(services);
    spriteOf(lvl, "thanks").setAlpha(1);
    play(lvl, "finale2");
    // The load handler puts the view at y 4, so the way down is 4 metres; over 40 seconds that is
    // 0.1 metres a second.
    setCamera(lvl, 0, 0, 4 / kPanSeconds);
    co_yield kPanSeconds;
    // dt is kept from this resume because the first trail() call below needs a step length.
    dt = co_yield kFlockSeconds;

    kit::playSound(lvl, "cannonfire");
    kit::setActive(lvl, kCannonBall, true);
    // The reference is used across many steps, so the body must not be destroyed during the
    // flight.
    b2Body& ball = *checked::body(lvl, kCannonBall)->raw();
    ball.SetLinearVelocity({kLaunchX, kLaunchY});
    // At 3 percent of the world's gravity the path bends only slightly.
    ball.SetGravityScale(kBallGravity);
    b2Vec2 from = ball.GetPosition();
    for (;;) {
        const b2Vec2 p = ball.GetPosition();
        trail(lvl, from, p, dt);
        dt = co_yield 0;
        // p is the position read before the pause, so its dust has already been drawn when the
        // loop ends. This is the only way out, so the launch must carry the ball left past
        // kBurstX.
        if (p.x <= kBurstX) {
            break;
        }
    }
    spriteOf(lvl, "ball").setVisible(false);
    kit::object<obj::Comet>(lvl, "comet").explode();

    double t0 = kit::levelTime(lvl);
    // Fades both rings from 1 towards 0 by level time, not by counting steps: 1.5 seconds in,
    // alpha is 0.5 at any frame rate.
    for (double t = t0; t <= t0 + kRingSeconds; t = kit::levelTime(lvl)) {
        const double a = std::min((t - t0) / kRingSeconds, 1.0);
        for (const char* ring : {"ring1", "ring2"}) {
            spriteOf(lvl, ring).setAlpha(1 - a);
        }
        // Scaled by dt, so the rings drift apart at fixed speeds, about 0.6 and 0.3 metres over
        // the three seconds.
        spriteOf(lvl, "ring1").changePosition(0, -0.2 * dt);
        spriteOf(lvl, "ring2").changePosition(0, -0.1 * dt);
        dt = co_yield 0;
    }
    t0 = kit::levelTime(lvl);
    for (double t = t0; t <= t0 + kWhiteOutSeconds; t = kit::levelTime(lvl)) {
        // Whiteness rises from 0 to 1 over five seconds and is capped at 1.
        ending::whiteOut(lvl, std::min((t - t0) / kWhiteOutSeconds, 1.0));
        co_yield 0;
    }
    co_yield kWhiteSeconds;
    ending::finish(lvl, services);
}

} // namespace

LevelDefPtr endingScene(const kit::Services& services) {
    auto def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "ending");
    // Left empty because outro() chooses the tracks itself.
    def->music = Table::make();
    def->obj = objects(services);
    def->texts = {"credits.end", "credits.thanks_you"};
    // Keeps the ball from falling during the credits and the pan; outro() activates it at the
    // shot.
    def->inactiveBodies = {kCannonBall};
    // The services are copied into the handler, since it runs after this function has returned.
    def->events["load"] = [services](Level& lvl, std::span<const Value>) {
        // The pan in outro() counts on this starting height; another value here needs another
        // camera speed there.
        lvl.view->setScene(0, 4);
        ending::relabel(lvl, services, {{"end", "credits.end"}, {"thanks", "credits.thanks_you"}});
        return Value();
    };
    def->co["rustle"] = ending::rustle;
    // Adapts outro() to the two arguments a routine is started with, adding the copied services.
    def->co["outro"] = [services](Level& lvl, double dt) { return outro(lvl, dt, services); };
    return def;
}

} // namespace marbellow
