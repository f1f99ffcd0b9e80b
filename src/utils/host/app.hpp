#pragma once

#include "utils/pure/states.hpp"
#include "utils/pure/value.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Clock;
class FileSystem;
class Mixer;
class Random;
class Window;
} // namespace platform

namespace marbellow {

class PointerInput;
struct Env;
struct Options;

// The application record: the services of the run and the file functions over the combined
// tree (the save folder over the game data). The file functions never end the game: they print
// the error and return nothing or false. The environment and option records belong to the
// program, which hands them in.
struct App {
    App(platform::FileSystem& fs, platform::Clock& clock, platform::Random& random, Env& env,
        Options& op);

    // Services, owned by the program.
    platform::FileSystem& fs;
    platform::Clock& clock;
    platform::Random& random;
    platform::Window* window = nullptr;
    platform::Mixer* mixer = nullptr;
    PointerInput* input = nullptr;

    Env& env;
    Options& op;
    StateStack state;

    long long tick = 0;
    double sync = 0;
    int dw = 0, dh = 0;
    int w = 0, h = 0;

    // The key callback, installed by the loader's input step; until then keys do nothing.
    std::function<void(const std::string& key)> keypressed;

    // Called by `error` with each error text, when set.
    std::function<void(const std::string&)> onerror;

    // Prints the text, then hands it to `onerror`.
    void error(const std::string& text);
    // Runs the function; a GameError or other exception is reported through `error`.
    template <typename F>
    auto pcall(F&& function) -> std::optional<decltype(function())>;
    // A data file's value in the literal-table form; nil when the file is missing (no message),
    // cannot be read (a folder, no permission, too large: the reason is reported) or is malformed
    // (the reader's error is reported).
    Value load(std::string_view path);
    Value loadstring(std::string_view text);
    std::optional<std::string> read(std::string_view path) const;
    bool save(std::string_view path, std::string_view text);
    bool mkdir(std::string_view path);
    // Entry names of the folder; with an extension, only names ending in "." and exactly it.
    std::vector<std::string> getdir(std::string_view folder, std::string_view extension = {}) const;
    bool exists(std::string_view path) const;
    void quit();
};

template <typename F>
auto App::pcall(F&& function) -> std::optional<decltype(function())> {
    try {
        return function();
    } catch (const std::exception& failure) {
        error(failure.what());
        return std::nullopt;
    }
}

} // namespace marbellow
