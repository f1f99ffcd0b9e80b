/*
 * Five coroutines that the level's scheduler resumes step by step to measure the ball's path,
 * leave dust, fade a sprite, move the view and mix the music. They talk to the rest of the game
 * through the level's `data` table, looking up its values as they go. Each loops until `data` is
 * gone and yields 0, which makes it due again at the next step.
 */
#include "core/level/routines.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "utils/host/scene/sprite.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace marbellow {

namespace {

constexpr double kDustSpacing = 0.025; // metres between dust particles

// Throws when "ball" is no number or names no body; in a routine that ends the routine as failed,
// not the level.
b2d::BodyPtr ballOf(Level& lvl) {
    const Value& id = lvl.data->get("ball");
    b2d::BodyPtr ball = id.isNumber() ? lvl.world->getBody(id.asNumber()) : nullptr;
    if (!ball) {
        throw GameError("no ball body");
    }
    return ball;
}

double numberOr(const Value& v, double fallback) {
    const double* n = v.number();
    return n ? *n : fallback;
}

Routine distance(Level& lvl, double dt) {
    if (lvl.data->get("ball").isNil()) {
        co_return;
    }
    const b2d::BodyPtr ball = ballOf(lvl);
    lvl.data->set("distance", 0);
    while (lvl.data) {
        const double v = ball->raw()->GetLinearVelocity().Length();
        // The sum is read back from the table each time, so a value set elsewhere is carried on
        // from.
        lvl.data->set("distance", numberOr(lvl.data->get("distance"), 0) + v * dt);
        co_yield 0;
    }
}

// One contact being followed: where dust was last laid and the normal at its start. `contact` is
// only compared, never followed, as the world may have freed it since the last step.
struct DustTrack {
    const b2Contact* contact;
    double x, y, nx, ny;
    bool seen;
};

Routine dusttrail(Level& lvl, double dt) {
    if (lvl.data->get("ball").isNil()) {
        co_return;
    }
    const b2d::BodyPtr ball = ballOf(lvl);
    std::vector<DustTrack> tracks;
    while (lvl.data) {
        for (DustTrack& track : tracks) {
            track.seen = false;
        }
        auto found = lvl.fx.find("dust");
        LevelEffect* dust = found == lvl.fx.end() ? nullptr : found->second.get();
        for (b2ContactEdge* edge = ball->raw()->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // The contact list also holds pairs that are near but not touching, whose manifold has
            // no points. Skipping them leaves their track unseen, so it is dropped below and a
            // later touch starts afresh, without dust across the gap.
            if (contact->GetManifold()->pointCount < 1) {
                continue;
            }
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const double x2 = manifold.points[0].x, y2 = manifold.points[0].y;
            auto track = std::find_if(tracks.begin(), tracks.end(),
                                      [&](const DustTrack& t) { return t.contact == contact; });
            if (track != tracks.end()) {
                track->seen = true;
                const double d = std::hypot(x2 - track->x, y2 - track->y);
                // Shorter moves leave the track's point in place, so they add up: at 0.01 a step,
                // the third step reaches 0.03 and lays one particle. A move of 0.06 lays two, and
                // the remainder is dropped.
                if (d > kDustSpacing) {
                    if (dust) {
                        dust->emitTrail(static_cast<int>(std::floor(d / kDustSpacing)), dt,
                                        track->x, track->y, x2, y2, 0.1 * track->nx,
                                        0.1 * track->ny);
                    }
                    // Moved even without a dust effect, so one that appears later does not fill in
                    // the whole path since.
                    track->x = x2;
                    track->y = y2;
                }
            } else if (contact->IsTouching() && edge->other->GetType() == b2_staticBody) {
                tracks.push_back({contact, x2, y2, manifold.normal.x, manifold.normal.y, true});
            }
        }
        std::erase_if(tracks, [](const DustTrack& t) { return !t.seen; });
        co_yield 0;
    }
}

Routine bonus(Level& lvl, double dt) {
    obj::Base* reveal = lvl.object("reveal");
    if (!reveal) {
        co_return;
    }
    while (lvl.data) {
        if (truthy(lvl.data->get("bonus")) && truthy(lvl.data->get("noreturn"))) {
            if (scene::Sprite* sprite = reveal->getSprite()) {
                // Takes 2 * dt off per step, so 0.02 at a dt of 0.01, and stops at 0.
                sprite->setAlpha(std::max(sprite->getAlpha() - 2 * dt, 0.0));
            }
        }
        co_yield 0;
    }
}

Routine pan(Level& lvl, double dt) {
    while (lvl.data) {
        if (const Table* camera = lvl.data->get("camera").tableOrNull()) {
            const scene::View::SceneRect view = lvl.view->getScene();
            const double x2 = camera->get("x").asNumber(), y2 = camera->get("y").asNumber();
            const double step = camera->get("speed").asNumber() * dt;
            const double d = std::hypot(x2 - view.x, y2 - view.y);
            // Also keeps the division from meeting a zero distance, given a speed that is not
            // negative. From (0, 0) to (3, 4) with a step of 1, the view goes to (0.6, 0.8).
            if (d > step) {
                lvl.view->setScene(view.x + (x2 - view.x) / d * step,
                                   view.y + (y2 - view.y) / d * step);
            } else {
                lvl.view->setScene(x2, y2);
            }
        }
        co_yield 0;
    }
}

Routine soundtrack(Level& lvl, double dt) {
    const Table* music = lvl.def ? lvl.def->music.get() : nullptr;
    if (!music) {
        throw GameError("level without music");
    }
    MusicTracks* tracks = lvl.game().services.music;
    if (!tracks) {
        co_return;
    }
    // A slot without text gives no loop, which makes `playTrack` fade that channel out.
    auto loop = [&](std::string_view slot) -> std::optional<std::string_view> {
        const std::string* name = music->get(slot).string();
        return name ? std::optional<std::string_view>(*name) : std::nullopt;
    };
    tracks->playTrack("solo", loop("solo"), 1, 3);
    tracks->playTrack("drums", loop("drums"), 1, 3);
    tracks->playTrack("nature", loop("nature"), 0, 3);
    tracks->playTrack("ambience", loop("ambience"), 0, 3);
    while (lvl.data) {
        const Table& data = *lvl.data;
        double drums = 0;
        // Looked up anew each step, so the ball may be missing or change while the music plays.
        if (!data.get("ball").isNil() && ballOf(lvl)->raw()->GetLinearVelocity().Length() > 0.1) {
            drums = 1;
        }
        double solo = 1;
        // Unless "nopause" is set, the solo gives way to nature and ambience more than 5 after the
        // last release: time 12 with a release at 6 does it. Past 60 the drums stop too, even with
        // the ball moving.
        if (data.get("nopause").isNil()) {
            const double time = numberOr(data.get("time"), 0);
            if (time - numberOr(data.get("lastrelease"), 0) > 5) {
                solo = 0;
            }
            if (time > 60) {
                solo = 0;
                drums = 0;
            }
        }
        tracks->fadeTrack("ambience", 1 - solo, 8);
        tracks->fadeTrack("nature", 1 - solo, 5);
        tracks->fadeTrack("solo", solo, 5);
        tracks->fadeTrack("drums", drums, 3);
        tracks->syncTracks(dt);
        co_yield 0;
    }
}

} // namespace

// Calling one of these only builds its coroutine; a missing ball or missing music shows at the
// first resume.
RoutineTable defaultRoutines() {
    return {{"distance", distance},
            {"dusttrail", dusttrail},
            {"bonus", bonus},
            {"pan", pan},
            {"soundtrack", soundtrack}};
}

} // namespace marbellow
