#pragma once

#include "utils/pure/states.hpp"
#include "utils/pure/value.hpp"

#include <functional>
#include <memory>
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
class SaveWriter;
struct Env;
struct Options;

// The application record: the services of the run and the file functions over the combined
// tree (the save folder over the game data). The file functions never end the game: they print
// the error and return nothing or false. The environment and option records belong to the
// program, which hands them in. `saveLater` hands saves to a writer thread; reads of a file with
// a save pending see the pending text.
struct App {
    App(platform::FileSystem& fs, platform::Clock& clock, platform::Random& random, Env& env,
        Options& op);
    // Finishes every save handed over, so quitting right after a save loses nothing.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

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
    // Writes the file before it returns, after every save handed to the writer.
    bool save(std::string_view path, std::string_view text);
    // Hands the text to the writer, so the game thread never waits for the disk; false only when
    // the path is refused. A failed write is reported through `error`, then `onFailure` runs,
    // both on the game thread by the next `reportSaveFailures` or `finishSaves` (or when the app
    // ends: `onFailure` may rely on nothing but itself).
    bool saveLater(std::string_view path, std::string_view text,
                   std::function<void()> onFailure = {});
    // Reports the failed writes that have ended since the last call; the program calls it
    // once a frame.
    void reportSaveFailures();
    // Waits for every save handed over, then reports the failures: before quitting, before the
    // save folder changes and wherever a file must be on disk.
    void finishSaves();
    bool mkdir(std::string_view path);
    // Entry names of the folder; with an extension, only names ending in "." and exactly it.
    std::vector<std::string> getdir(std::string_view folder, std::string_view extension = {}) const;
    bool exists(std::string_view path) const;
    void quit();

  private:
    std::unique_ptr<SaveWriter> m_writer;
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
