/*
 * Drives the comet by setting picture, opacity and scale from its stage and elapsed time. The
 * start stage turns into the beginning after three seconds, explode leads to the ending, and other
 * stages leave a trail. The effect is looked up in the level and not owned here.
 */
#include "obj/visual/comet.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

constexpr double kInterval = 1.0 / 5;

const DefKey kCometKeys[] = {{"stage", {}}};

Value explodeMethod(Base& self, std::span<const Value>) {
    static_cast<Comet&>(self).explode();
    return {};
}

const Method kCometMethods[] = {{"explode", explodeMethod}};

} // namespace

const ClassInfo Comet::info{"comet", &Image::info, Call::none, kCometKeys, kCometMethods};

void Comet::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    const Value given = def->get("stage");
    stage = given.isString() ? given.asString() : std::string();
    if (stage == "start") {
        def->set("file", "/alpha/flash.png");
        def->set("sx", 0.0);
        def->set("sy", 0.0);
    } else if (stage == "beginning") {
        def->set("file", "/common/star.png");
    } else if (stage == "ending") {
        def->set("file", "/common/light.png");
        def->set("ox", 0.0);
        def->set("oy", 0.0);
    } else {
        def->set("file", "/common/comet.png");
        def->set("ox", 0.1);
        def->set("oy", 0.21);
    }
    def->set("bm", "add");
    Image::create(level, def, args);
    time = 0;
    const auto found = level.fx.find("comet");
    effect = found == level.fx.end() ? nullptr : dynamic_cast<TimedEffect*>(found->second.get());
    if (!effect) {
        throw GameError("comet without its particle effect");
    }
    // Dating the last emission two seconds back lets the first trail call lay down a ready-made
    // tail instead of a single particle.
    mark = effect->clock() - 10 * kInterval;
    Comet::sync(0);
}

void Comet::sync(double dt) {
    time += dt;
    const double t = time;
    double a = sprite->getAlpha();
    const platform::Vec2 scale = sprite->getScale();
    double sx = scale.x, sy = scale.y;
    if (stage == "start") {
        if (t > 1) {
            const double r = std::min((t - 1) / 2, 1.0);
            // Grows exponentially between t = 1 and 3: at t = 2, e = 2^-5, so scale 0.5 and alpha
            // about 0.97; at 3, scale 16 and alpha 0, ready for the star to fade in.
            const double e = std::pow(2.0, 10 * (r - 1));
            a = 1 - e;
            sx = sy = 16 * e;
        }
        if (t >= 3) {
            stage = "beginning";
            setImage(std::string("/common/star.png"));
        }
    }
    if (stage == "beginning") {
        a = std::min(a + dt, 1.0);
        sx = sy = 2;
    } else if (stage == "ending") {
        setImage(std::string("/common/light.png"));
        // Cubic growth over two seconds: t = 1 gives 4 by 2, t = 2 the full 32 by 16.
        const double z = std::min(std::pow(t / 2, 3), 1.0) * 32;
        sx = z;
        sy = z / 2;
        a = 1;
    } else if (stage != "start") {
        if (stage == "intermediate") {
            a = 0.1;
        } else if (stage == "advanced") {
            a = 0.25;
        } else if (stage == "final") {
            a = 0.5;
            sx = sy = 1.5;
        }
        trail(a);
    }
    sprite->setAlpha(a);
    sprite->setScale(sx, sy);
}

void Comet::trail(double alpha) {
    effect->alpha(alpha, 0, 0);
    const platform::Vec2 p = sprite->getPosition();
    const double now = effect->clock();
    double d = now - mark;
    if (d <= kInterval) {
        return;
    }
    mark = now;
    while (d > kInterval) {
        // Late particles are backdated: a gap of 0.5 s gives births 0.5 and 0.3 s ago, and the
        // leftover 0.1 is dropped because mark is already now.
        if (!effect->insertAt(p.x, -p.y, 0.04, 0.1, now - d)) {
            return;
        }
        d -= kInterval;
    }
}

void Comet::explode() {
    lvl->event("skyflash");
    stage = "ending";
    time = 0;
    // Cleared before the next sync loads the light, since setImage reads the offsets at that
    // moment.
    offsetx = offsety = 0;
}

void Comet::destroy() {
    effect = nullptr;
    stage.clear();
    Image::destroy();
}

} // namespace marbellow::obj
