// The mixer's per-frame cost: `update` with many voices and streams playing, and one-shot plays.
#include "platform/audio/mixer.hpp"
#include "support/allocations.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

// A WAV file of a sine tone, made in memory: one second at 44.1 kHz.
std::vector<std::byte> toneFile(int channels) {
    // Stands in for a file: the bytes written so far and the read/write position. libsndfile gets
    // its address as the user pointer of each callback below, so it must live until the file is
    // closed.
    struct Memory {
        std::vector<std::byte> bytes;
        sf_count_t at = 0;
    } memory;
    SF_VIRTUAL_IO io{
        [](void* m) { return static_cast<sf_count_t>(static_cast<Memory*>(m)->bytes.size()); },
        [](sf_count_t offset, int whence, void* m) {
            auto& mem = *static_cast<Memory*>(m);
            const sf_count_t base = whence == SEEK_SET ? 0
                                    : whence == SEEK_CUR
                                        ? mem.at
                                        : static_cast<sf_count_t>(mem.bytes.size());
            mem.at = base + offset;
            return mem.at;
        },
        [](void* out, sf_count_t count, void* m) {
            auto& mem = *static_cast<Memory*>(m);
            // Clamped to what is left: with 100 bytes and the position at 90, a request for 20
            // gives 10. At or past the end it gives 0 instead of a negative count.
            const sf_count_t n = std::max<sf_count_t>(
                0, std::min<sf_count_t>(count, static_cast<sf_count_t>(mem.bytes.size()) - mem.at));
            std::copy_n(mem.bytes.data() + mem.at, n, static_cast<std::byte*>(out));
            mem.at += n;
            return n;
        },
        [](const void* in, sf_count_t count, void* m) {
            auto& mem = *static_cast<Memory*>(m);
            // Grows only when the write passes the end. After a seek back, the write replaces
            // bytes in place, which libsndfile needs to update the WAV header once the length is
            // known.
            if (mem.at + count > static_cast<sf_count_t>(mem.bytes.size())) {
                mem.bytes.resize(static_cast<std::size_t>(mem.at + count));
            }
            std::copy_n(static_cast<const std::byte*>(in), count, mem.bytes.data() + mem.at);
            mem.at += count;
            return count;
        },
        [](void* m) { return static_cast<Memory*>(m)->at; },
    };
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    std::vector<float> samples(44100 * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples are interleaved, so the integer division turns a sample index into a frame
        // index: in stereo, samples 2 and 3 both belong to frame 1 and get the same value.
        samples[i] =
            0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 *
                                               static_cast<double>(i / channels) / 44100.0));
    }
    // The count is in frames, not samples: 44100 covers the whole vector for either channel count.
    sf_writef_float(file, samples.data(), 44100);
    // Closing completes the header, so the bytes may be taken only afterwards.
    sf_close(file);
    return std::move(memory.bytes);
}

void mixerUpdate(benchmark::State& state) {
    auto mixer = platform::Mixer::open(true);
    // Without a device there would be no real voices to update, and the figure would mean nothing.
    if (mixer->isSilent()) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    const auto mono = toneFile(1);
    const auto stereo = toneFile(2);
    auto data = mixer->newSoundData(mono);
    std::vector<std::shared_ptr<platform::Source>> playing;
    for (int i = 0; i < state.range(0); ++i) {
        playing.push_back(mixer->play(data, 0.1f));
        // The tone lasts one second; looping keeps the voice playing however long the benchmark
        // runs.
        playing.back()->setLooping(true);
    }
    // Four streams come on top of the benchmark's argument, each with a decoder of its own over
    // the same stereo bytes.
    for (int i = 0; i < 4; ++i) {
        playing.push_back(mixer->newStreamSource(platform::Decoder::open(stereo)));
        playing.back()->setLooping(true);
        playing.back()->play();
    }
    // Counting starts once all sources exist, so only what `update` allocates is reported.
    const marbellow::test::AllocationCount allocations;
    for (auto _ : state) {
        mixer->update();
    }
    state.counters["allocs/update"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.counters["voices"] = static_cast<double>(mixer->voices());
}
BENCHMARK(mixerUpdate)->Arg(16)->Arg(64)->Arg(200);

void playOneShot(benchmark::State& state) {
    auto mixer = platform::Mixer::open(true);
    auto data = mixer->newSoundData(toneFile(1));
    for (auto _ : state) {
        // Stopped at once, so the one-second tones do not pile up over the iterations; the update
        // that follows is part of the measured cost.
        mixer->play(data, 0.5f)->stop();
        mixer->update();
    }
}
BENCHMARK(playOneShot);

} // namespace
