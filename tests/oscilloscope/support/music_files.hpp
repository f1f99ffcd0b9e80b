#pragma once

// Sound files as a player keeps them in "/music/", written with libsndfile in the formats the
// music player reads, each channel a function of the time in seconds (values from -1 to 1).

#include <filesystem>
#include <functional>

namespace marbellow::test {

enum class SongFormat { wav, ogg, flac, mp3 };

struct Song {
    SongFormat format = SongFormat::wav;
    double seconds = 0.5;
    int rate = 44100;
    std::function<double(double t)> left;
    std::function<double(double t)> right; // mono when unset
};

// Writes the song (making its folders); a song libsndfile cannot write fails the test.
void writeSong(const std::filesystem::path& file, const Song& song);

// Tones for the channels: a sine and a cosine of that frequency and amplitude.
std::function<double(double)> sine(double hertz, double amplitude = 0.8);
std::function<double(double)> cosine(double hertz, double amplitude = 0.8);

} // namespace marbellow::test
