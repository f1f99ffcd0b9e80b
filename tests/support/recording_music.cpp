/*
 * Turns each call on the music channels into a plain value and appends it to one list. The
 * overrides build their entries with the same static makers that a test uses for its expected
 * table, so both sides fill the unused fields alike and compare equal field by field.
 */
#include "support/recording_music.hpp"

#include <utility>

namespace marbellow::test {

RecordingMusic::Call RecordingMusic::play(std::string channel, std::optional<std::string> loop,
                                          double volume, std::optional<double> delay) {
    return {Call::Kind::play, std::move(channel), std::move(loop), volume, delay};
}

RecordingMusic::Call RecordingMusic::fade(std::string channel, double volume,
                                          std::optional<double> delay) {
    return {Call::Kind::fade, std::move(channel), std::nullopt, volume, delay};
}

RecordingMusic::Call RecordingMusic::sync(double dt) {
    // The step goes into `delay`; channel, loop and volume keep fixed blanks, so two syncs differ
    // only by their step.
    return {Call::Kind::sync, {}, std::nullopt, 0, dt};
}

void RecordingMusic::playTrack(std::string_view channel, std::optional<std::string_view> loop,
                               double volume, std::optional<double> delay) {
    // The views are copied into strings, since the record outlives the text they point to.
    calls.push_back(play(std::string(channel),
                         loop ? std::optional<std::string>(*loop) : std::nullopt, volume, delay));
}

void RecordingMusic::fadeTrack(std::string_view channel, double volume,
                               std::optional<double> delay) {
    calls.push_back(fade(std::string(channel), volume, delay));
}

void RecordingMusic::syncTracks(double dt) {
    calls.push_back(sync(dt));
}

std::vector<RecordingMusic::Call> RecordingMusic::take() {
    // Hands the list over and leaves an empty one, so the next `take` starts from here.
    return std::exchange(calls, {});
}

// GoogleTest finds this by its name and the namespace of its argument, so it has to stay beside
// the class. A missing loop or delay prints as a dash: "play solo - 1 -".
void PrintTo(const RecordingMusic::Call& call, std::ostream* out) {
    using Kind = RecordingMusic::Call::Kind;
    auto delay = [&] {
        if (call.delay) {
            *out << ' ' << *call.delay;
        } else {
            *out << " -";
        }
    };
    switch (call.kind) {
    case Kind::play:
        *out << "play " << call.channel << ' ' << call.loop.value_or("-") << ' ' << call.volume;
        delay();
        break;
    case Kind::fade:
        *out << "fade " << call.channel << ' ' << call.volume;
        delay();
        break;
    case Kind::sync:
        *out << "sync";
        delay();
        break;
    }
}

} // namespace marbellow::test
