/*
 * Builds game services whose sounds are recorded instead of heard, and picks out the recorded
 * sources of one group.
 */
#include "support/game_services.hpp"

namespace marbellow::test {

std::vector<RecordingSource*> soundsOf(const std::vector<PlayedSound>& played,
                                       std::string_view group) {
    std::vector<RecordingSource*> out;
    for (const PlayedSound& sound : played) {
        if (sound.group == group) {
            // Borrowed pointers: the entries in played keep the sources alive.
            out.push_back(sound.source.get());
        }
    }
    return out;
}

GameServices testServices(std::function<Value(std::string_view path)> load,
                          std::vector<PlayedSound>& played, Options* options, double windowWidth,
                          double windowHeight) {
    GameServices services;
    services.load = std::move(load);
    // played is held by reference and options by pointer, so both must outlive the services. The
    // volume is worked out at each play: svolume 0.5 and factor 0.8 give 0.4.
    services.playSound = [&played, options](std::string_view group, double factor) -> SourcePtr {
        const double volume = options ? options->svolume * factor : factor;
        auto source =
            std::make_shared<RecordingSource>(std::string(group), static_cast<float>(volume));
        played.push_back({std::string(group), factor, source});
        return source;
    };
    services.media.options = options;
    services.windowWidth = windowWidth;
    services.windowHeight = windowHeight;
    return services;
}

} // namespace marbellow::test
