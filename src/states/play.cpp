/*
 * Runs one level at a time, driven by named messages bound in the constructor. Entering registers
 * the level events and loads by name; a load builds the new level, makes it current and clears
 * m_ready. The next update only sets m_ready, later ones spend m_acc in fixed steps, and drawing
 * waits for the flag. Levels call back through events such as complete and showTip, so a swap can
 * happen in the middle of a step or a press: m_depth and local LevelPtr copies keep the old level
 * alive until that call returns.
 */
#include "states/play.hpp"

#include "core/cmd.hpp"
#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "core/level/runner_events.hpp"
#include "core/runtime.hpp"
#include "core/visuals/assets.hpp"
#include "core/visuals/image_names.hpp"
#include "defs/options.hpp"
#include "platform/graphics/renderer.hpp"
#include "utils/avatar/portal.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace marbellow {

namespace {

// Returns a reference, so the nil for a missing argument is a static that outlives the call.
const Value& arg(Args args, std::size_t i) {
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

double numberArg(Args args, std::size_t i) {
    const double* n = arg(args, i).number();
    return n ? *n : 0;
}

std::optional<double> optionalNumber(const Value& v) {
    const double* n = v.number();
    return n ? std::optional<double>(*n) : std::nullopt;
}

// A level name as the library knows it: numbers are written as the module names are.
std::string nameOf(const Value& v) {
    if (v.isNumber()) {
        return detail::formatNumber(v.asNumber());
    }
    // Anything but a number or a string becomes the empty name.
    return v.isString() ? v.asString() : std::string();
}

// A title as a key of the level lists: a number when it reads as one.
Key listKey(const Value& title) {
    if (title.isNumber()) {
        return Key(title.asNumber());
    }
    const std::string text = nameOf(title);
    double n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be used up: "12" becomes the number 12, while "12a" stops early and
    // stays a text key.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) {
        return Key(n);
    }
    return Key(text);
}

} // namespace

// The ranges meet without a jump: 1.25 gives 5 by 4, 1.5 gives 6 by 4 and 2 gives 6 by 3. A 1920
// by 1080 window has r = 1.78 and shows 6 by 3.375. Beyond both ends the size stays fixed.
std::pair<double, double> visibleScene(double r) {
    if (r < 1.25) {
        return {5, 4};
    }
    if (r <= 1.5) {
        return {4 * r, 4};
    }
    if (r <= 2) {
        return {6, 6 / r};
    }
    return {6, 3};
}

// h must not be 0, as the ratio divides by it; both callers check the size first.
void fitView(scene::View& view, int w, int h) {
    view.setBounds(0, 0, w, h);
    const auto [sw, sh] = visibleScene(static_cast<double>(w) / h);
    const scene::View::SceneRect scene = view.getScene();
    view.setScene(scene.x, scene.y, sw, sh);
}

// Calls nest, for instance when a step completes the level and load resumes the next one. Only the
// outermost destructor brings m_depth back to 0 and collects, after the inner calls have let go of
// the level.
class Play::LevelCall {
  public:
    explicit LevelCall(Play& play) : m_play(play) { ++m_play.m_depth; }
    ~LevelCall() {
        if (--m_play.m_depth == 0) {
            m_play.m_rt.game->collectGarbage();
        }
    }
    LevelCall(const LevelCall&) = delete;
    LevelCall& operator=(const LevelCall&) = delete;

  private:
    Play& m_play;
};

// Arguments are read through arg and numberArg, so a message sent with too few still runs, with
// nil or 0 in the missing places.
Play::Play(App& app, Runtime& runtime) : m_app(app), m_rt(runtime) {
    on("enter", [this](Args a) {
        enter(nameOf(arg(a, 0)));
        return Value();
    });
    onAction("exit", [this] { exit(); });
    on("update", [this](Args a) {
        update(numberArg(a, 0));
        return Value();
    });
    on("draw", [this](Args a) {
        draw(numberArg(a, 0));
        return Value();
    });
    on("resize", [this](Args a) {
        resize(static_cast<int>(numberArg(a, 0)), static_cast<int>(numberArg(a, 1)));
        return Value();
    });
    on("press", [this](Args a) { return press(arg(a, 0), numberArg(a, 1), numberArg(a, 2)); });
    on("release", [this](Args a) {
        release(arg(a, 0), numberArg(a, 1), numberArg(a, 2));
        return Value();
    });
    on("hint", [this](Args) {
        m_rt.cmd->hint();
        return Value();
    });
    for (const char* name : {"pause", "suspend"}) {
        on(name, [this](Args) {
            pause();
            return Value();
        });
    }
    for (const char* name : {"reset", "cancel"}) {
        on(name, [this](Args) {
            reset();
            return Value();
        });
    }
    onAction("prev", [this] { prev(); });
    onAction("next", [this] { next(); });
    on("load", [this](Args a) {
        load(nameOf(arg(a, 0)));
        return Value();
    });
}

void Play::enter(const std::string& name) {
    // The handlers must be in the table before load, because a level can already fire them while
    // it is being built.
    EventTable& events = m_rt.game->events;
    events.insert_or_assign("complete", [this](Level& lvl, Args) {
        complete(lvl);
        return Value();
    });
    events.insert_or_assign("showTip", [this](Level& lvl, Args a) {
        showTip(lvl, a);
        return Value();
    });
    events.insert_or_assign("hideTip", [this](Level&, Args a) {
        hideTip(optionalNumber(arg(a, 0)));
        return Value();
    });
    events.insert_or_assign("fadeIn", [this](Level&, Args a) {
        m_curtain = numberArg(a, 0);
        return Value();
    });
    m_acc = 0;
    m_paused = false;
    m_ready = false;
    m_curtain = 1;
    load(name);
}

void Play::exit() {
    if (m_lvl) {
        m_lvl->destroy();
    }
    // m_lvl still holds the level during this collection and is dropped only afterwards.
    m_rt.game->lvl.reset();
    m_rt.game->collectGarbage();
    m_lvl.reset();
    m_tip.reset();
    m_acc = 0;
    m_paused = false;
    m_ready = false;
    m_curtain = 1;
    for (std::string_view name : kRunnerEvents) {
        auto found = m_rt.game->events.find(name);
        if (found != m_rt.game->events.end()) {
            m_rt.game->events.erase(found);
        }
    }
}

void Play::load(const std::string& name) {
    MARBELLOW_PROFILE();
    hideTip(std::nullopt);
    // Ends the step loop in update if a step asked for this load, and makes the next update
    // discard its dt, so time spent loading is not simulated.
    m_ready = false;
    m_curtain = 1;
    Game& game = *m_rt.game;
    LevelPtr fresh;
    try {
        const LevelDefPtr def = m_rt.levels.get(name);
        // The level's new images and meshes decode on worker threads while its objects are
        // built, the images, the longest to decode, first.
        if (m_rt.assets && def->obj) {
            std::vector<std::string> names = imageNamesIn(*def->obj);
            std::ranges::move(meshNamesIn(*def->obj), std::back_inserter(names));
            m_rt.assets->decodeAhead(names);
        }
        // Until this returns, m_lvl is still the old level, which is why showTip compares the
        // firing level with it. If the build throws, the old level has not been unloaded.
        fresh = game.load(def);
        if (m_rt.assets) {
            m_rt.assets->dropDecodedAhead();
        }
    } catch (...) {
        // The error ends the game: the finished level's results are recorded and saved first.
        if (m_lvl) {
            game.flushStats(*m_lvl);
        }
        throw;
    }
    if (m_lvl) {
        log("unloading");
        game.flushStats(*m_lvl);
        game.unload(m_lvl);
    }
    m_lvl = fresh;
    game.lvl = fresh;
    log("cleaning up");
    // Inside a step or an input walk the old level is still on the stack: the call that is
    // running releases it when it returns.
    if (m_depth == 0) {
        game.collectGarbage();
    }
    // Fits the new level's view to the window. If the load came while paused, this also clears the
    // pause and sends unpause to the new level.
    resume();
}

void Play::resume() {
    resize(m_app.w, m_app.h);
    if (m_paused) {
        m_paused = false;
        LevelCall call(*this);
        m_lvl->callObjects(obj::Call::unpause);
    }
}

void Play::update(double dt) {
    MARBELLOW_PROFILE();
    if (!m_ready) {
        m_ready = true;
        return;
    }
    // An update that reaches a paused runner is what ends the pause; its dt is not simulated.
    if (m_paused) {
        resume();
        return;
    }
    const double step = 1 / m_app.op.framerate;
    // Time beyond the cap is dropped, not caught up later. With a step of 0.02 s and a frameskip
    // of 5, a 0.5 s frame leaves 0.1 s, so no more than five steps run.
    m_acc = std::min(m_acc + dt, step * m_app.op.frameskip);
    {
        // Spans the whole loop, so a level swapped out by a step is collected after the last step
        // and not under it.
        LevelCall call(*this);
        // A screen that a step pushes over the runner (credits, statistics) holds the scene
        // from the next step on, even within this frame.
        while (m_acc >= step && m_ready && m_app.state.top() == this) {
            m_acc -= step;
            // The step may swap the level: this one stays alive until the call ends.
            LevelPtr stepping = m_lvl;
            m_rt.game->update(*stepping, step);
        }
    }
    m_rt.portal->update();
}

void Play::draw(double dt) {
    MARBELLOW_PROFILE();
    if (!m_ready) {
        return;
    }
    platform::Renderer& renderer = m_rt.renderer;
    {
        LevelCall call(*this);
        LevelPtr drawing = m_lvl;
        m_rt.game->sync(*drawing, dt);
    }
    // If the sync led to a load or a completion, m_ready is now false, and the level in m_lvl
    // waits for the next update before it is drawn.
    if (!m_ready) {
        return;
    }
    scene::View& view = *m_lvl->view;
    // The balloon follows its body: the position is converted to pixels again in each drawn frame,
    // so it keeps up with both the body and the view.
    if (m_tip && !m_tip->isDestroyed()) {
        const b2Vec2 p = m_tip->raw()->GetPosition();
        const platform::Vec2 s = view.sceneToScreen(p.x, p.y);
        m_rt.hints->move(s.x, s.y);
    }
    if (!m_rt.hints->draw(renderer, dt)) {
        m_tip.reset();
    }
    // The curtain counts down in seconds and its alpha is capped at 1, so a fadeIn of 2.5 stays
    // fully black for 1.5 s and then fades over the last second.
    m_curtain = std::max(m_curtain - dt, 0.0);
    if (m_curtain > 0) {
        const platform::PixelRect b = view.getBounds();
        renderer.reset();
        renderer.setColor(0, 0, 0, static_cast<float>(std::min(m_curtain, 1.0)));
        renderer.rectangle(platform::DrawMode::fill, b.x, b.y, b.w, b.h);
        renderer.reset();
    }
    if (m_app.op.debugdraw) {
        drawOutlines();
    }
}

void Play::drawOutlines() {
    platform::Renderer& renderer = m_rt.renderer;
    const scene::View& view = *m_lvl->view;
    const platform::PixelRect b = view.getBounds();
    const platform::Vec2 scale = view.getScale();
    renderer.reset();
    renderer.translate(b.x + b.w / 2.0, b.y + b.h / 2.0);
    renderer.scale(scale.x, -scale.y);
    // The width is scaled along with the outlines: at 200 pixels per scene unit it is 0.005 units,
    // which comes out one pixel wide.
    renderer.setLineWidth(1 / scale.x);
    m_outlines.draw(*m_lvl->world, renderer);
}

void Play::resize(int w, int h) {
    // A minimised window has no size to fit: the next real size refits.
    if (!m_lvl || w <= 0 || h <= 0) {
        return;
    }
    fitView(*m_lvl->view, w, h);
}

Value Play::press(const Value& id, double x, double y) {
    if (!m_lvl) {
        return {};
    }
    const std::string* button = id.string();
    // The middle button pauses and never reaches the level.
    if (button && *button == "middle") {
        pause();
        return {};
    }
    // A press on the balloon sends it away but still goes on to the level below.
    if (m_rt.hints->query(x, y)) {
        hideTip(5);
    }
    LevelCall call(*this);
    // The event may swap m_lvl. This copy keeps the pressed level alive, and p and the object
    // calls below stay with the level whose view converted the point.
    LevelPtr pressed = m_lvl;
    const platform::Vec2 p = pressed->view->screenToScene(x, y);
    // A truthy answer means the level took the press itself, so its objects are not told.
    if (truthy(pressed->event("press", id, p.x, p.y))) {
        return {};
    }
    obj::CallArgs args;
    args.id = &id;
    args.x = p.x;
    args.y = p.y;
    pressed->callObjects(obj::Call::press, args);
    return {};
}

// Follows the same order as press: the level's event first, then its objects unless the event took
// it.
void Play::release(const Value& id, double x, double y) {
    if (!m_lvl) {
        return;
    }
    LevelCall call(*this);
    LevelPtr released = m_lvl;
    const platform::Vec2 p = released->view->screenToScene(x, y);
    if (truthy(released->event("release", id, p.x, p.y))) {
        return;
    }
    obj::CallArgs args;
    args.id = &id;
    args.x = p.x;
    args.y = p.y;
    released->callObjects(obj::Call::release, args);
}

void Play::pause() {
    // The m_paused test keeps a repeated pause or suspend from pushing a second menu.
    if (m_paused || !m_lvl || truthy(m_lvl->data->get("nopause"))) {
        return;
    }
    {
        LevelCall call(*this);
        LevelPtr pausing = m_lvl;
        pausing->callObjects(obj::Call::pause);
    }
    hideTip(std::nullopt);
    m_paused = true;
    Value page("layouts.levels");
    m_app.state.push("states.menu", {&page, 1});
}

void Play::reset() {
    if (!m_lvl || truthy(m_lvl->data->get("nopause"))) {
        return;
    }
    // nameOf returns a string of its own, so the name outlives the level data that load tears
    // down. next and prev rely on the same.
    load(nameOf(m_lvl->data->get("title")));
}

bool Play::recordedComplete(const Value& title) const {
    const Table* list = m_rt.record->get("level_completed").tableOrNull();
    // Without a completion list no level counts as completed. listKey makes the title "12" and the
    // number 12 find the same entry.
    return list && truthy(list->getKey(listKey(title)));
}

void Play::next() {
    if (!m_lvl) {
        return;
    }
    const Table& data = *m_lvl->data;
    const Value& title = data.get("title");
    const Value& nextlevel = data.get("nextlevel");
    if (title.isNil() || nextlevel.isNil()) {
        return;
    }
    // Moving on needs this level completed, now or on record, or devmode.
    if (truthy(data.get("complete")) || recordedComplete(title) || m_app.op.devmode) {
        load(nameOf(nextlevel));
    }
}

void Play::prev() {
    if (!m_lvl) {
        return;
    }
    const Value& prevlevel = m_lvl->data->get("prevlevel");
    if (prevlevel.isNil()) {
        return;
    }
    // Here the record of the level being returned to decides, not that of the current one.
    if (recordedComplete(prevlevel) || m_app.op.devmode) {
        load(nameOf(prevlevel));
    }
}

// Clearing m_ready stops the stepping even when no next level is set; the same level then goes on
// after the next update, under a curtain that fades again.
void Play::complete(Level& lvl) {
    lvl.data->set("complete", true);
    m_ready = false;
    m_curtain = 1;
    next();
}

// The firing level may still be in the making (a tip from its `load` event): its own world and
// view are used, and its view gets the fit the window gives it once it is current.
void Play::showTip(Level& lvl, Args a) {
    if (!truthy(m_rt.record->get("hints")) || !m_rt.hints->ready()) {
        return;
    }
    // The current level's view is already fitted by resize; only a level still being built needs
    // it here.
    if (&lvl != m_lvl.get() && m_app.w > 0 && m_app.h > 0) {
        fitView(*lvl.view, m_app.w, m_app.h);
    }
    const Value& bid = arg(a, 2);
    b2d::BodyPtr body = bid.isNumber() ? lvl.world->getBody(bid.asNumber()) : nullptr;
    const scene::View& view = *lvl.view;
    // The balloon takes an offset from its anchor, not a position, so the scene origin is
    // subtracted: at 100 pixels per unit, an x of 0.5 becomes 50.
    const platform::Vec2 at = view.sceneToScreen(numberArg(a, 3), numberArg(a, 4));
    const platform::Vec2 origin = view.sceneToScreen(0, 0);
    // Levels ask for their tip on every step: a key given as text is looked up in place.
    const Value& keyArg = arg(a, 1);
    // key may point into this string, so it has to live as long as key does.
    const std::string numberKey = keyArg.isString() ? std::string() : nameOf(keyArg);
    const std::string_view key =
        keyArg.isString() ? std::string_view(keyArg.asString()) : numberKey;
    const std::string* text = m_rt.lang ? m_rt.lang->find(key) : nullptr;
    // A missing or empty translation falls back to showing the key itself.
    if (m_rt.hints->balloon(text && !text->empty() ? *text : key, 0, 0, at.x - origin.x,
                            at.y - origin.y, numberArg(a, 0))) {
        m_tip = std::move(body);
    }
}

void Play::hideTip(std::optional<double> seconds) {
    // Without the body, draw no longer moves the balloon, even while the hints still show it.
    m_tip.reset();
    m_rt.hints->reset(seconds);
}

} // namespace marbellow
