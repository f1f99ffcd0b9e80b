#pragma once

#include "core/level/ports.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow::test {

// The music channels as a record of every call made to them, in order, so a test can compare
// what a routine plays, fades and advances against a whole table.
class RecordingMusic final : public MusicTracks {
  public:
    struct Call {
        enum class Kind { play, fade, sync };
        Kind kind = Kind::sync;
        std::string channel;             // none for sync
        std::optional<std::string> loop; // play only; none plays no loop
        double volume = 0;               // play and fade
        std::optional<double> delay;     // play and fade; the dt of a sync

        bool operator==(const Call&) const = default;
    };
    static Call play(std::string channel, std::optional<std::string> loop, double volume,
                     std::optional<double> delay);
    static Call fade(std::string channel, double volume, std::optional<double> delay);
    static Call sync(double dt);

    void playTrack(std::string_view channel, std::optional<std::string_view> loop, double volume,
                   std::optional<double> delay) override;
    void fadeTrack(std::string_view channel, double volume, std::optional<double> delay) override;
    void syncTracks(double dt) override;

    // The calls recorded since the last `take`; forgets them.
    std::vector<Call> take();

    std::vector<Call> calls;
};

// For test failure messages: "play solo flute 1 3", "fade drums 0 3", "sync 0.0166667".
void PrintTo(const RecordingMusic::Call& call, std::ostream* out);

} // namespace marbellow::test
