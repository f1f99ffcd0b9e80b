#pragma once

#include "core/level/game.hpp"
#include "defs/options.hpp"
#include "support/recording_source.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow::test {

// A sound the test services played: its group, the factor it was played at and the source it got.
struct PlayedSound {
    std::string group;
    double factor;
    std::shared_ptr<RecordingSource> source;
};

// The sources of the sounds of that group, oldest first.
std::vector<RecordingSource*> soundsOf(const std::vector<PlayedSound>& played,
                                       std::string_view group);

// The services the game tests share: data files through `load`, sounds that play nothing and are
// kept in `played` (each source at the sound volume of `options` times the factor; at the factor
// without options), `options` as the media's options, and the window size the level views cover.
// A fixture adds the services that only it needs.
GameServices testServices(std::function<Value(std::string_view path)> load,
                          std::vector<PlayedSound>& played, Options* options = nullptr,
                          double windowWidth = 800, double windowHeight = 600);

} // namespace marbellow::test
