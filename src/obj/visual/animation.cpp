/*
 * Plays numbered mesh frames on the sprite of the image base. Creation binds the frames and works
 * out the length of one pass; each sync then advances the time, turns it into a frame index
 * according to the cycle mode and shows that frame. Bound frames are recorded by name, and destroy
 * gives back one binding for each.
 */
#include "obj/visual/animation.hpp"

#include "obj/frames.hpp"
#include "obj/media.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

const DefKey kAnimationKeys[] = {
    {"images", {}}, {"nframes", 0.0}, {"cycle", "loop"}, {"delay", 3.0 / 60}, {"delays", {}},
};

Value rewindMethod(Base& self, std::span<const Value>) {
    static_cast<Animation&>(self).rewind();
    return {};
}

const Method kAnimationMethods[] = {{"rewind", rewindMethod}};

double floorMod(double a, double b) {
    return a - std::floor(a / b) * b;
}

} // namespace

const ClassInfo Animation::info{"animation", &Image::info, Call::none, kAnimationKeys,
                                kAnimationMethods};

void Animation::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Image::create(level, def, args);
    time = 0;
    cycle = key("cycle").isString() ? key("cycle").asString() : std::string();
    const int count = static_cast<int>(key("nframes").asNumber());
    Media& run = media();
    const Value images = key("images");
    const Value w = key("w"), h = key("h");
    frames.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 1; k <= count; ++k) {
        Frame frame;
        frame.name = frameName(images.asString(), k);
        const Asset& asset = run.assets->bind(frame.name);
        // Record the frame before checking it, so `destroy` unbinds what was bound.
        frames.push_back(frame);
        if (!asset.mesh) {
            throw GameError("animation frame is not a mesh: " + frame.name);
        }
        const double mw = asset.mesh->width, mh = asset.mesh->height;
        // A given width is divided by the mesh width, so w = 2 on a 400-wide mesh scales by 0.005;
        // otherwise mtr alone is the scale.
        const double sx = (w.isNumber() ? w.asNumber() : mw * run.mtr) / mw;
        const double sy = (h.isNumber() ? h.asNumber() : mh * run.mtr) / mh;
        Frame& made = frames.back();
        made.mesh = asset.mesh->mesh;
        made.placement.x = key("ox").asNumber() * sx;
        made.placement.y = key("oy").asNumber() * sy;
        made.placement.sx = sx;
        made.placement.sy = sy;
    }
    const Value delay = key("delay");
    const double d = delay.isNumber() ? delay.asNumber() : 3.0 / 60;
    const Value list = key("delays");
    delays = list.isTable() ? list.table() : nullptr;
    total = 0;
    if (delays) {
        for (int k = 1; k <= count; ++k) {
            // Gaps are filled in the table itself with the single delay. Durations 0.1, 0.2, 0.1
            // give `until` marks 0.1, 0.3, 0.4.
            if (delays->get(static_cast<double>(k)).isNil()) {
                delays->set(static_cast<double>(k), d);
            }
            total += delays->get(static_cast<double>(k)).asNumber();
            frames[static_cast<std::size_t>(k - 1)].until = total;
        }
    } else {
        total = count * d;
    }
}

// Needs at least one frame and a nonzero total, which sync checks first: the code divides by total
// and takes size() - 1.
std::size_t Animation::frameAt() const {
    double r = time / total;
    if (cycle == "loop") {
        r = floorMod(r, 1);
    } else if (cycle == "bounce") {
        // Runs forwards for one total, then backwards for the next: at 1.5 totals, floorMod(2.5,
        // 2) - 1 = -0.5, giving 0.5.
        r = std::abs(floorMod(r + 1, 2) - 1);
    } else {
        // Any other cycle, including a non-string one, plays once and holds the last frame.
        r = std::min(r, 1.0);
    }
    const std::size_t last = frames.size() - 1;
    if (delays) {
        const double mark = total * r;
        for (std::size_t k = 0; k < last; ++k) {
            if (frames[k].until >= mark) {
                return k;
            }
        }
        return last;
    }
    // r = 1 would index one past the end, hence the cap; with 4 frames, r = 0.6 gives frame 2.
    return std::min(static_cast<std::size_t>(std::floor(r * frames.size())), last);
}

void Animation::show(std::size_t frame) {
    sprite->setGraphic(frames[frame].mesh, frames[frame].placement);
}

void Animation::sync(double dt) {
    time += dt;
    if (total == 0 || frames.empty()) {
        return;
    }
    show(frameAt());
}

void Animation::rewind() {
    time = 0;
    if (!frames.empty()) {
        show(0);
    }
}

void Animation::destroy() {
    Media& run = media();
    for (const Frame& frame : frames) {
        run.assets->unbind(frame.name);
    }
    frames.clear();
    delays.reset();
    Image::destroy();
}

} // namespace marbellow::obj
