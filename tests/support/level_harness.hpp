#pragma once

// Playthroughs without a player: the real start-up loader over the real game data on an offscreen
// window with a fresh save folder, the level runner pushed with a level name, fixed frames, and
// pointer input at scene positions. It records what a playthrough test looks at: console lines,
// level events fired, tips shown, sound groups played and the progress record. The clock the game
// reads (frame time, the local date) may be the caller's.

#include "core/level/definition.hpp"
#include "core/level/level.hpp"
#include "core/runtime.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace marbellow {

class Play;

class LevelHarness {
  public:
    struct Config {
        int width = 960; // window pixels
        int height = 540;
        bool devmode = false;
        bool profiling = false; // with devmode: the loader starts the profiler
        std::string language = "en";
        std::uint64_t seed = 9;
        platform::Clock* clock = nullptr; // the system clock when unset; outlives the harness
        // The clock (seconds) of the silent mixer, by which streamed music plays; the steady
        // clock when unset.
        platform::Mixer::Clock mixerClock = nullptr;
    };
    struct Fired {
        std::string name;
        std::vector<Value> args; // after the level object
        double time = 0;         // the level time it fired at
    };
    // What the progress record holds for a level.
    struct Results {
        bool completed = false;
        bool optimal = false;
        bool bonus = false;
        bool operator==(const Results&) const = default;
    };

    LevelHarness();
    explicit LevelHarness(const Config& config);
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // A world file under "lvl/ser/" in the save folder, which the game reads before its data.
    void addWorld(const std::string& map, const std::string& text);
    // Records the level's own events, including the `spawn` and `load` of its first build (the
    // levels the runner reaches later are traced from their first frame on).
    void trace(const std::string& level);

    // A one-body level of that name (with the flat world "standin.ser"), for the level a chain
    // leads to when it is not made yet.
    void defineStandIn(const std::string& level);

    // Pushes the level runner with the level (and traces it).
    void start(const std::string& level);
    // The runner's `load` action: builds the level and swaps it in, as the levels page does.
    void load(const std::string& level);
    // A key press through the key callback, by the platform's key name ("r", "left", "h").
    void key(const std::string& name);
    // One frame as the program runs it: update, draw, then the state stack's safe point.
    void frame(double dt = 1.0 / 60);
    // Without drawing, frames only update: the simulation runs as drawn, at a fraction of the
    // cost, but tip balloons and the curtain stand still (their time runs in the draw).
    void setDrawing(bool drawing) { m_drawing = drawing; }
    // Events and tips are noted only while recording (from the start); a count of the game's
    // own allocations turns it off.
    void setRecording(bool recording) { m_recording = recording; }
    void frames(int count, double dt = 1.0 / 60);
    // A frame whose picture is read back before it is shown.
    platform::ImageData shoot(double dt = 1.0 / 60);
    // Writes the picture as a PNG under the artifacts folder; gives its path.
    std::string savePng(const platform::ImageData& picture, const std::string& name) const;
    // Frames of dt until the level time passed the seconds or the frames run out.
    void runFor(double seconds, double dt = 1.0 / 60);

    // Pointers at scene positions (metres, y up), converted through the current level's view.
    // Buttons are the platform's: 1 left, 2 right, 3 middle.
    void press(double x, double y, int button = 1);
    void move(double x, double y);
    void release(double x, double y, int button = 1);
    std::pair<double, double> toWindow(double x, double y) const;

    Play& play() const;
    Level& level() const;
    // The current level's `title` and level time.
    std::string title() const;
    double levelTime() const;
    // A window point inside the message box the last frame drew, if it drew one.
    std::optional<std::pair<double, double>> balloonPoint() const;
    Table& record() const { return *runtime.record; }
    Results results(const std::string& title) const;
    // Forgets the level's results in the progress record, so that the next attempt's show alone.
    void clearResults(const std::string& title) const;
    // Both wait for the saves handed to the writer, so they see the file as the game left it.
    bool progressFileExists();
    void removeProgressFile();

    const std::vector<std::string>& console() const { return m_console.lines(); }
    bool printed(const std::string& line) const;
    const std::vector<Fired>& events() const { return m_events; }
    int count(const std::string& event) const;
    const std::vector<std::string>& tips() const { return m_tips; }
    const std::vector<std::string>& sounds() const { return m_sounds; }
    // Calls of the portal's per-frame `update`.
    int portalUpdates() const { return m_portalUpdates; }
    // Empties the recorded console lines, events, tips and sounds.
    void forget();

  private:
    void traceTable(EventTable& table);
    struct Recorded;
    void observe();
    void noteTip();

    Config m_config;
    ConsoleCapture m_console;
    TempDir m_save;
    platform::SystemClock m_systemClock;

  public:
    std::unique_ptr<platform::Window> window;
    platform::Renderer renderer;
    std::unique_ptr<platform::Mixer> mixer;
    platform::Clock& clock;
    platform::SystemRandom random;
    platform::FileSystem fs;
    Env env;
    Options op;
    App app;
    Runtime runtime;

  private:
    std::optional<std::pair<double, double>> m_mouse;
    std::vector<Fired> m_events;
    std::vector<std::string> m_tips;
    std::vector<std::string> m_sounds;
    std::string m_lastTip;
    int m_portalUpdates = 0;
    bool m_drawing = true;
    bool m_recording = true;
    std::weak_ptr<const Level> m_traced;
    Play* m_play = nullptr;
    std::set<const LevelDef*> m_tracedDefs;
};

} // namespace marbellow
