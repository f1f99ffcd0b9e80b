/*
 * Builds and takes down the app that media tests run on, over temporary folders and a silent mixer
 * that reads a hand-moved clock, and makes the WAV bytes those tests write as data.
 */
#include "support/media_fixture.hpp"

#include <cstdint>

namespace media_test {

namespace {

// Lowest byte first, as WAV requires: 918 in 4 bytes becomes 96 03 00 00 in hex.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

std::string silentWav(int frames) {
    const std::uint32_t rate = 44100, dataSize = static_cast<std::uint32_t>(frames) * 2;
    std::string out = "RIFF";
    // The size of all that follows this field: 36 header bytes plus the samples, so 36 + 882 = 918
    // for 441 frames.
    put(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataSize, 4);
    out.append(dataSize, '\0');
    return out;
}

void MediaTest::SetUp() {
    fs = std::make_unique<platform::FileSystem>(
        platform::FileSystem::Config{data.str(), save.str(), "marbellow"});
    mixer = platform::Mixer::silent([this] { return clock.now; });
    app = std::make_unique<marbellow::App>(*fs, clock, random, env, op);
    app->mixer = mixer.get();
}

// The reverse of the set-up order, since the app is built on the file system and holds a bare
// pointer to the mixer.
void MediaTest::TearDown() {
    app.reset();
    mixer.reset();
    fs.reset();
}

void MediaTest::writeData(const std::string& path, const std::string& bytes) {
    data.write(path, bytes);
}

} // namespace media_test
