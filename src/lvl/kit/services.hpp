#pragma once

// What a level module reaches beyond its level, handed to it when its definition is built: locale
// texts, the environment record, the file functions of `app`, the local date and the state
// stack. The program fills it from the app (lvl/modules.cpp); a test fills it with its own fakes.
// A member a module calls must be set.

#include "defs/env.hpp"
#include "platform/clock.hpp"
#include "utils/pure/value.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Drawable;
}

namespace marbellow::kit {

// A clip of the platform's video playback, with its own sound: its picture is a drawable of its
// size in pixels, which a sprite shows. Its clock is the level's: `advance` moves it on a step.
class Video : public Referable {
  public:
    std::string_view kind() const override { return "video"; }
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void advance(double seconds) = 0;
    virtual void setVolume(double volume) = 0;
    virtual std::shared_ptr<const platform::Drawable> picture() const = 0;
    virtual std::pair<int, int> size() const = 0;
};

struct Services {
    // The text of a locale key in the current language; empty when it has none.
    std::function<std::string(std::string_view key)> text;
    const Env* env = nullptr;
    // `exists` and `getdir` of `app`, over the save folder and the game data.
    std::function<bool(std::string_view path)> exists;
    std::function<std::vector<std::string>(std::string_view folder)> getdir;
    // The local date and time, from the program's clock.
    std::function<platform::LocalTime()> localTime;
    // The window size of `app` (pixels).
    std::function<std::pair<int, int>()> windowSize;
    // Pushes the state module of that name with the arguments; calls an action of the top state.
    std::function<void(std::string_view state, std::span<const Value> args)> push;
    std::function<Value(std::string_view action, std::span<const Value> args)> callTop;
    // Opens a video file of the game data; unset while the program has no video playback, and
    // then no clip plays.
    std::function<std::shared_ptr<Video>(std::string_view path)> openVideo;
};

// The credits screen over the level, scrolling the text file for the seconds.
void pushCredits(const Services& services, std::string_view file, double seconds);
// The statistics screen of the layout ("layouts.stats").
void pushStats(const Services& services, std::string_view layout);
// The level menu on the page of the layout ("layouts.levels").
void pushMenu(const Services& services, std::string_view layout);
// `reset` of the top state: the level runner reloads its level.
void resetTop(const Services& services);
// `resize` of the top state with the window size.
void resizeTop(const Services& services);

} // namespace marbellow::kit
