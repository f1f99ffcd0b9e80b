/*
 * Runs the whole game inside a test and drives it by hand, with recorders slipped between the game
 * and its services. The constructor takes start-up to its end, then replaces the pointer input,
 * the portal and the sound service with ones it can steer or count. Pointer calls, keys and frames
 * go through the app's own callbacks and state stack and end in `observe`, which wraps the event
 * tables of a level not seen before and notes a changed tip. The wrapped handlers fill the event
 * list that tests read back. `start` has to come before `play`, and whatever needs the current
 * level throws while none is running.
 */
#include "support/level_harness.hpp"

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "core/loader.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "lvl/modules.hpp"
#include "states/play.hpp"
#include "states/registry.hpp"
#include "support/artifacts.hpp"
#include "utils/avatar/portal.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace marbellow {

namespace {

// The loader's portal with its frame pumps counted.
class CountingPortal final : public avatar::Portal {
  public:
    // Owns the wrapped portal but only borrows the counter, which must stay alive for as long as
    // `update` can be called.
    CountingPortal(std::unique_ptr<avatar::Portal> inner, int& updates)
        : m_inner(std::move(inner)), m_updates(updates) {}
    void connect() override { m_inner->connect(); }
    void disconnect() override { m_inner->disconnect(); }
    void update() override {
        ++m_updates;
        m_inner->update();
    }
    bool isConnected() override { return m_inner->isConnected(); }
    avatar::User getUser() override { return m_inner->getUser(); }
    bool loadStats() override { return m_inner->loadStats(); }
    bool areStatsReady() override { return m_inner->areStatsReady(); }
    bool saveStats() override { return m_inner->saveStats(); }
    bool setStat(std::string_view type, std::string_view name, const Value& value) override {
        return m_inner->setStat(type, name, value);
    }
    Value getStat(std::string_view type, std::string_view name) override {
        return m_inner->getStat(type, name);
    }

  private:
    std::unique_ptr<avatar::Portal> m_inner; // the progress module keeps a reference to it
    int& m_updates;
};

// One static ball on a flat world.
constexpr const char* kStandInWorld = R"(return {
  {
    {[0] = "G", x = 0, y = -9.8},
    {[0] = "B", id = 55, type = "s", x = 0, y = 0, {[0] = "F", type = "c", {[0] = "R", 0.1}}},
  },
})";

// The progress lists index a level by its title, as a number when it reads as one.
Key resultKey(const std::string& title) {
    // A title counts as a number only when the parse uses it up: "12" gives the number 12, while
    // "12a" leaves a rest and stays a string, as an empty title does.
    double n = 0;
    const auto [end, ec] = std::from_chars(title.data(), title.data() + title.size(), n);
    if (!title.empty() && ec == std::errc() && end == title.data() + title.size()) {
        return Key(n);
    }
    return Key(title);
}

// Without the variable the path is relative, so the result depends on the working directory.
std::string dataDir() {
    const char* data = std::getenv("MARBELLOW_DATA");
    return data ? data : "data";
}

} // namespace

// An event handler that notes each call before it runs the handler it wraps, and the tip it
// leaves on screen after.
struct LevelHarness::Recorded {
    std::string name;
    Event inner;
    LevelHarness* harness;

    // With recording off the call goes straight through and copies nothing.
    Value operator()(Level& lvl, std::span<const Value> args) const {
        if (!harness->m_recording) {
            return inner(lvl, args);
        }
        const Value& time = lvl.data ? lvl.data->get("time") : Value();
        // Noted before the handler runs, so an event fired from inside it comes later in the list,
        // and the arguments and time are those at the call. A level without a numeric time yet is
        // noted at 0.
        harness->m_events.push_back({name, std::vector<Value>(args.begin(), args.end()),
                                     time.isNumber() ? time.asNumber() : 0});
        Value result = inner(lvl, args);
        harness->noteTip();
        return result;
    }
};

LevelHarness::LevelHarness() : LevelHarness(Config{}) {}

// The initialisers run in the order the header declares the members, and later ones use earlier
// ones: the renderer needs the window, the file system the save folder, and `clock` may refer to
// `m_systemClock`. Moving a declaration can break this.
LevelHarness::LevelHarness(const Config& config)
    : m_config(config), window(platform::Window::create(
                            {"harness", false, true, 0, 0, config.width, config.height, false})),
      renderer(*window), mixer(config.mixerClock ? platform::Mixer::silent(config.mixerClock)
                                                 : platform::Mixer::open(false)),
      clock(config.clock ? *config.clock : m_systemClock), random(config.seed),
      fs({dataDir(), m_save.str(), "marbellow"}), app(fs, clock, random, env, op),
      runtime(renderer) {
    app.window = window.get();
    app.mixer = mixer.get();
    app.dw = 1920;
    app.dh = 1080;
    std::tie(app.w, app.h) = window->drawableSize();
    app.op.devmode = config.devmode;
    app.op.profiling = config.profiling;
    app.op.language = config.language;
    defineStates(app, runtime);
    defineLevels(app, runtime);

    // The loader is a routine that hands back control between steps; here it is resumed at once
    // until it finishes, with no frames in between. A failure becomes an exception, so no
    // half-started harness gets out.
    Routine task = startupLoader(app, runtime);
    for (;;) {
        Routine::Outcome outcome = task.resume();
        if (outcome.kind == Routine::Outcome::Kind::failed) {
            throw GameError("start-up failed: " + outcome.failure);
        }
        if (outcome.kind == Routine::Outcome::Kind::finished) {
            break;
        }
    }

    // The live mouse is the last position the harness moved it to.
    auto input = std::make_unique<PointerInput>([this] { return m_mouse; });
    // The callbacks are copied while the old input still exists, since the assignment to
    // `runtime.input` destroys it. `app.input` is a plain pointer to the object the runtime owns,
    // so both have to change together.
    input->press = runtime.input->press;
    input->release = runtime.input->release;
    input->move = runtime.input->move;
    app.input = input.get();
    runtime.input = std::move(input);

    // Wrapped after start-up, so pumps made by the loader are not counted. The inner portal keeps
    // its address when its pointer moves.
    runtime.portal = std::make_unique<CountingPortal>(std::move(runtime.portal), m_portalUpdates);

    auto& play = runtime.game->services.playSound;
    // `inner` copies the old service before the assignment, so the wrapper calls that one and not
    // itself. The group is noted before the call, whatever comes back.
    play = [this, inner = play](std::string_view group, double factor) {
        m_sounds.emplace_back(group);
        return inner(group, factor);
    };
}

LevelHarness::~LevelHarness() {
    // Every state leaves as at quit, while the runtime its levels use still exists.
    while (app.state.top()) {
        app.state.pop();
    }
    // The stamp belongs to the console as a whole, so one set during this run would otherwise
    // carry over to whatever runs next.
    Console::setStamp({});
}

void LevelHarness::addWorld(const std::string& map, const std::string& text) {
    m_save.write("lvl/ser/" + map, text);
}

// The body id 55 ties three places together: the ball in the world text, `ball` in the data and
// `bid` of the material. The level's name is also its title, so `results` finds it under that
// name.
void LevelHarness::defineStandIn(const std::string& level) {
    addWorld("standin.ser", kStandInWorld);
    runtime.levels.define(level, [level] {
        auto def = std::make_shared<LevelDef>();
        def->data = Table::make();
        def->data->set("title", level);
        def->data->set("map", "standin.ser");
        def->data->set("ball", 55);
        def->obj = Table::make();
        def->obj->set("type", "material");
        def->obj->set("bid", 55);
        def->obj->set("sfx", "ball");
        return def;
    });
}

// Wraps each handler in place. Empty ones stay empty, and those already wrapped are skipped, so a
// table can be traced again after new handlers join it without an event being noted twice.
void LevelHarness::traceTable(EventTable& table) {
    for (auto& [name, handler] : table) {
        if (handler && !handler.target<Recorded>()) {
            handler = Recorded{name, std::move(handler), this};
        }
    }
}

// The set remembers definitions by address, so a definition shared by several builds is wrapped
// once. Call this before the level is built, or the events of the build are missed.
void LevelHarness::trace(const std::string& level) {
    const LevelDefPtr def = runtime.levels.get(level);
    if (m_tracedDefs.insert(def.get()).second) {
        traceTable(def->events);
    }
}

// The game's table is traced on both sides of the push: before it for handlers that may fire
// during the push, after it for those that the push itself installs.
void LevelHarness::start(const std::string& level) {
    traceTable(runtime.game->events);
    trace(level);
    Value name(level);
    m_play = dynamic_cast<Play*>(&app.state.push("states.play", {&name, 1}));
    // The runner's own events are installed by its enter.
    traceTable(runtime.game->events);
    observe();
}

void LevelHarness::load(const std::string& level) {
    trace(level);
    Value name(level);
    app.state.call("load", {&name, 1});
    observe();
}

void LevelHarness::key(const std::string& name) {
    if (!app.keypressed) {
        throw GameError("the key callback is not installed");
    }
    app.keypressed(name);
    observe();
}

void LevelHarness::observe() {
    const LevelPtr& lvl = runtime.game->lvl;
    // A weak pointer neither keeps a finished level alive nor matches a new one that happens to
    // reuse its address. A restart makes a new level object, so it is traced again too.
    if (lvl && m_traced.lock() != lvl) {
        m_traced = lvl;
        traceTable(runtime.game->events);
        traceTable(lvl->events);
        if (lvl->def && m_tracedDefs.insert(lvl->def.get()).second) {
            traceTable(lvl->def->events);
        }
    }
    noteTip();
}

// Only changes are noted: a tip that stays up for many frames is one entry. An empty text is
// remembered but not listed, so "A", "A", "", "A" gives two entries.
void LevelHarness::noteTip() {
    const std::string& text = runtime.hints->text();
    if (text != m_lastTip) {
        m_lastTip = text;
        if (!text.empty()) {
            m_tips.push_back(text);
        }
    }
}

void LevelHarness::frame(double dt) {
    Value arg(dt);
    app.state.call("update", {&arg, 1});
    if (m_drawing) {
        renderer.clear();
        app.state.call("draw", {&arg, 1});
        renderer.present();
    }
    app.state.collect();
    app.reportSaveFailures();
    ++app.tick;
    observe();
}

// Draws even when `setDrawing(false)` is in force; otherwise the steps and their order are those
// of `frame` and should be kept alike.
platform::ImageData LevelHarness::shoot(double dt) {
    Value arg(dt);
    app.state.call("update", {&arg, 1});
    renderer.clear();
    app.state.call("draw", {&arg, 1});
    platform::ImageData picture = renderer.readPixels();
    renderer.present();
    app.state.collect();
    app.reportSaveFailures();
    ++app.tick;
    observe();
    return picture;
}

std::string LevelHarness::savePng(const platform::ImageData& picture,
                                  const std::string& name) const {
    return test::saveArtifact(picture, name);
}

void LevelHarness::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        frame(dt);
    }
}

void LevelHarness::runFor(double seconds, double dt) {
    const double end = level().data->get("time").asNumber() + seconds;
    // Twice the frames needed, plus ten: one second at 1/60 allows 130. This ends the loop when
    // the level time stands still or starts again after a restart.
    const int limit = static_cast<int>(seconds / dt) * 2 + 10;
    for (int i = 0; i < limit; ++i) {
        const Value& time = level().data->get("time");
        // Summed steps can land a hair below the end; the tolerance saves an extra frame then.
        if (time.isNumber() && time.asNumber() >= end - 1e-9) {
            return;
        }
        frame(dt);
    }
}

std::pair<double, double> LevelHarness::toWindow(double x, double y) const {
    const platform::Vec2 p = level().view->sceneToScreen(x, y);
    return {p.x, p.y};
}

void LevelHarness::press(double x, double y, int button) {
    // The live mouse is set before the event goes out, so a handler that asks for the mouse
    // position sees the same point as the event. `move` and `release` do likewise.
    m_mouse = toWindow(x, y);
    runtime.input->mousePressed(m_mouse->first, m_mouse->second, button, false);
    observe();
}

void LevelHarness::move(double x, double y) {
    m_mouse = toWindow(x, y);
    runtime.input->mouseMoved(m_mouse->first, m_mouse->second, false);
    observe();
}

void LevelHarness::release(double x, double y, int button) {
    m_mouse = toWindow(x, y);
    runtime.input->mouseReleased(m_mouse->first, m_mouse->second, button, false);
    observe();
}

Play& LevelHarness::play() const {
    if (!m_play) {
        throw GameError("the level runner was not started");
    }
    return *m_play;
}

Level& LevelHarness::level() const {
    if (!runtime.game->lvl) {
        throw GameError("no level is running");
    }
    return *runtime.game->lvl;
}

std::string LevelHarness::title() const {
    const Value& title = level().data->get("title");
    return title.isString() ? title.asString() : std::string();
}

double LevelHarness::levelTime() const {
    const Value& time = level().data->get("time");
    return time.isNumber() ? time.asNumber() : 0;
}

std::optional<std::pair<double, double>> LevelHarness::balloonPoint() const {
    const Hints& hints = *runtime.hints;
    // Tries window points 4 pixels apart, row by row from the top, and gives the first hit, so the
    // point lies near the box's edge and a box smaller than the step can be missed.
    for (int y = 2; y < app.h; y += 4) {
        for (int x = 2; x < app.w; x += 4) {
            if (hints.query(x, y)) {
                return std::pair<double, double>(x, y);
            }
        }
    }
    return std::nullopt;
}

LevelHarness::Results LevelHarness::results(const std::string& title) const {
    const Key key = resultKey(title);
    auto flag = [&](const char* list) {
        // A list the record does not have reads as false for the level, not as an error.
        const Table* flags = record().get(list).tableOrNull();
        return flags && isTrue(flags->getKey(key));
    };
    return {flag("level_completed"), flag("level_optimal"), flag("level_bonus")};
}

void LevelHarness::clearResults(const std::string& title) const {
    const Key key = resultKey(title);
    for (const char* list : {"level_completed", "level_optimal", "level_bonus"}) {
        // Lists that do not exist yet are skipped, not created.
        if (Table* flags = record().get(list).tableOrNull()) {
            flags->setKey(key, Value());
        }
    }
}

void LevelHarness::forget() {
    m_console.clear();
    m_events.clear();
    m_tips.clear();
    m_sounds.clear();
    // With the last tip forgotten, a tip still on screen is noted afresh at the next `observe`.
    // The portal count is not reset.
    m_lastTip.clear();
}

bool LevelHarness::progressFileExists() {
    app.finishSaves();
    return std::filesystem::exists(m_save.path() / app.env.progress);
}

void LevelHarness::removeProgressFile() {
    app.finishSaves();
    std::filesystem::remove(m_save.path() / app.env.progress);
}

bool LevelHarness::printed(const std::string& line) const {
    // Matches a whole line exactly, not a part of one.
    return std::find(console().begin(), console().end(), line) != console().end();
}

int LevelHarness::count(const std::string& event) const {
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(),
                                          [&event](const Fired& f) { return f.name == event; }));
}

} // namespace marbellow
