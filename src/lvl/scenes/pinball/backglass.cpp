// The backglass over the table: its frame, screen and front sway slowly, and every won round plays
// a short clip on the screen, when the clip is there and the program can play it.

#include "core/level/game.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"
#include "obj/sounds.hpp"
#include "obj/visual/sprite.hpp"
#include "platform/random.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace marbellow::pinball {

namespace {

// playVideo swaps in a random clip and stores its shared pointer in the level data, and the other
// methods look there to learn whether a clip is running. updateBackglass, called on each update
// until the game is over, scales the three sprites alike and feeds the running clip its time and
// volume. stopVideo empties the screen and drops the pointer; playVideo calls it first, so a new
// clip never overlaps the old one.
constexpr std::array<std::string_view, 4> kClips{"fizz", "soap", "motor", "radio"};
constexpr double kScreenW = 0.8;
constexpr double kScreenH = 0.6;
constexpr double kBelowOrigin = 0.3;

scene::Sprite& sprite(const Level& lvl, std::string_view name) {
    return *kit::object<obj::Sprite>(lvl, name).sprite;
}

kit::Video* playing(const Level& lvl) {
    const Value& video = lvl.data->get(key::video);
    return video.isRef() ? dynamic_cast<kit::Video*>(video.ref().get()) : nullptr;
}

std::string_view pickClip(const Level& lvl) {
    platform::Random* random = lvl.game().services.media.random;
    const std::int64_t last = static_cast<std::int64_t>(kClips.size()) - 1;
    // Without a random source the pick is index 0, "fizz".
    return kClips[static_cast<std::size_t>(random ? random->integer(0, last) : 0)];
}

} // namespace

Value playVideo(Level& lvl, const kit::Services& services) {
    stopVideo(lvl);
    const std::string path = "/gfx/video/" + std::string(pickClip(lvl)) + ".ogv";
    if (!services.exists || !services.exists(path) || !services.openVideo) {
        return {};
    }
    const std::shared_ptr<kit::Video> video = services.openVideo(path);
    if (!video) {
        return {};
    }
    video->setVolume(obj::soundVolume(lvl));
    video->play();
    const auto [pw, ph] = video->size();
    platform::Placement at;
    at.y = kBelowOrigin;
    // Fits a clip of whatever size to the 0.8 by 0.6 screen: at 640 by 480 both scales come to
    // 0.00125. The max keeps a zero size from becoming a divisor.
    at.sx = kScreenW / std::max(pw, 1);
    at.sy = kScreenH / std::max(ph, 1);
    at.ox = pw / 2.0;
    at.oy = ph / 2.0;
    sprite(lvl, "screen").setGraphic(video->picture(), at);
    lvl.data->set(key::video, RefPtr(video));
    return {};
}

Value stopVideo(Level& lvl) {
    kit::Video* video = playing(lvl);
    if (!video) {
        return {};
    }
    sprite(lvl, "screen").setGraphic();
    // The data entry is what keeps this raw pointer valid, so the pause has to come before the
    // entry is cleared.
    video->pause();
    lvl.data->set(key::video, Value());
    return {};
}

void raiseBackglass(Level& lvl) {
    for (std::string_view name : {"screen-bg", "screen", "screen-fg"}) {
        lvl.layers.at(2)->insertChild(kit::object<obj::Sprite>(lvl, name).sprite);
    }
}

void updateBackglass(Level& lvl, double dt) {
    const double t = kit::levelTime(lvl);
    // One full sway takes 12 seconds: the height scale is 1 at t = 3 and 0.8 at t = 9.
    const double sy = 0.9 + 0.1 * std::sin(std::numbers::pi * t / 6);
    for (std::string_view name : {"screen-bg", "screen", "screen-fg"}) {
        sprite(lvl, name).setScale(1, sy);
    }
    if (kit::Video* video = playing(lvl)) {
        video->setVolume(obj::soundVolume(lvl));
        video->advance(dt);
    }
}

} // namespace marbellow::pinball
