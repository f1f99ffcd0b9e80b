/*
 * Plays the opening picture as a small state machine: begin, intro, loading, outro, finish. Each
 * update runs the step of the current mode, which sets m_percent and calls change to move on;
 * drawing derives its colours and sizes from m_percent alone. The loader exists only from the end
 * of the intro until it finishes or fails. The last mode replaces this state on the stack, so
 * nothing may touch its members after the pop.
 */
#include "states/splash.hpp"

#include "core/loader.hpp"
#include "core/runtime.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/graphics/renderer.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/value.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace marbellow {

namespace {

constexpr double kIntroSeconds = 0.75;
constexpr double kOutroSeconds = 1.5;
constexpr const char* kLetteringFile = "gfx/ser/lvl/title-en.ser";
// The logo is 512 pixels square; the lettering spans this many of them across its middle.
constexpr double kLogoSize = 512;
constexpr double kLetteringWidth = 480;

} // namespace

Splash::Splash(App& app, Runtime& runtime) : m_app(app), m_runtime(runtime) {
    onAction("enter", [this] { enter(); });
    onAction("exit", [this] { exit(); });
    on("update", [this](Args args) {
        update(args.empty() ? 0.0 : args[0].asNumber());
        return Value();
    });
    onAction("draw", [this] { draw(); });
}

void Splash::enter() {
    log("starting splash sequence");
    m_time = 0;
    m_percent = 0;
    m_mode = Mode::begin;
    m_ready = false;
    // Sound needs both the audio option and a mixer; without either the splash runs silently.
    if (m_app.op.audio && m_app.mixer) {
        playIntroSound();
    }
    m_background = readImage("gfx/static/gradient.png");
    m_stripe = readImage("gfx/static/stripe.png");
    m_logo = readImage("gfx/static/logo.png");
    m_lettering = readLettering();
    // With nothing recorded as shown, pictureStillShown stays false until the first draw.
    m_shown.reset();
}

void Splash::exit() {
    m_loader = Routine();
    dropImages();
    m_time = 0;
    m_percent = 0;
    m_mode = Mode::begin;
    m_ready = false;
    log("ending splash sequence");
}

void Splash::update(double dt) {
    // change clears m_ready, so the first update of a mode discards its dt and the mode's clock
    // starts from 0 on the one after.
    if (!m_ready) {
        m_ready = true;
        return;
    }
    m_time += dt;
    switch (m_mode) {
    case Mode::begin:
        change(Mode::intro);
        break;
    case Mode::intro:
        runIntro();
        break;
    case Mode::loading:
        runLoading();
        break;
    case Mode::outro:
        runOutro();
        break;
    case Mode::finish:
        finish();
        break;
    }
}

void Splash::change(Mode mode) {
    m_mode = mode;
    m_time = 0;
    m_ready = false;
}

void Splash::runIntro() {
    m_percent = std::min(m_time / kIntroSeconds, 1.0);
    if (m_time >= kIntroSeconds) {
        // The loader is created here but first resumed after the settle frame. m_percent has
        // reached 1 by now and stays there through loading.
        m_loader = startupLoader(m_app, m_runtime);
        change(Mode::loading);
    }
}

void Splash::runLoading() {
    // One resume per update; an outcome that is neither failed nor finished leaves the mode as it
    // is, and the next update resumes again.
    Routine::Outcome outcome = m_loader.resume();
    if (outcome.kind == Routine::Outcome::Kind::failed) {
        // The error ends the game and closes the window: the images must go before it.
        m_loader = Routine();
        dropImages();
        throw GameError(outcome.failure);
    }
    if (outcome.kind == Routine::Outcome::Kind::finished) {
        m_loader = Routine();
        change(Mode::outro);
    }
}

void Splash::runOutro() {
    // An exponential ease: the picture barely changes at first, then drops to nothing.
    double p = std::min(m_time / kOutroSeconds, 1.0);
    // At half time this is 1 - 2^-5 = 0.97, at nine tenths 1 - 2^-1 = 0.5, and at the end 1 - 1 =
    // 0.
    m_percent = 1 - std::exp2(10 * (p - 1));
    if (m_time >= kOutroSeconds) {
        m_percent = 0;
        change(Mode::finish);
    }
}

void Splash::finish() {
    // The pop runs this state's exit; what follows uses the app record only.
    App& app = m_app;
    app.state.pop();
    Value title("title");
    app.state.push("states.play", {&title, 1});
    if (app.op.language == "none") {
        log("no locale selected");
        Value page("layouts.languages");
        // Pushed after the title scene, so the language page lies on top of it.
        app.state.push("states.menu", {&page, 1});
    }
}

const Splash* loadingSplash(const StateStack& states) {
    // The cast gives null for an empty top as well as for any other kind of state.
    const auto* splash = dynamic_cast<const Splash*>(states.top());
    return splash && splash->mode() == Splash::Mode::loading ? splash : nullptr;
}

bool Splash::pictureStillShown() const {
    // The window size is part of the comparison, so a resize during loading calls for a new draw.
    return m_mode == Mode::loading && m_shown == Shown{m_percent, m_app.w, m_app.h};
}

void Splash::draw() {
    // Recorded from the same values the drawing below uses; pictureStillShown compares against
    // them.
    m_shown = Shown{m_percent, m_app.w, m_app.h};
    platform::Renderer& renderer = m_runtime.renderer;
    const double w = m_app.w;
    const double h = m_app.h;
    const double p = m_percent;
    const auto f = static_cast<float>(p);
    if (m_background) {
        // The powers stagger the fade: at a percent of 0.5 the background has alpha 0.25 and the
        // logo, cubed, only 0.125.
        renderer.setColor(1, 1, 1, f * f);
        renderer.draw(*m_background, platform::Placement{.sx = w / m_background->width(),
                                                         .sy = h / m_background->height()});
    }
    if (m_stripe) {
        // The tint goes from white to red as f rises, while the stripe opens from the middle line
        // to the full window height.
        renderer.setColor(1, 1 - f, 1 - f, 1);
        renderer.draw(*m_stripe, platform::Placement{.x = 0,
                                                     .y = h / 2,
                                                     .sx = w / m_stripe->width(),
                                                     .sy = h / m_stripe->height() * p,
                                                     .oy = m_stripe->height() / 2.0});
    }
    if (m_logo) {
        // Makes the logo two thirds of the window's height: 600 pixels in a window 900 high.
        const double scale = h / m_logo->height() / 1.5;
        renderer.setColor(1, 1, 1, f * f * f);
        renderer.draw(*m_logo, platform::Placement{.x = w / 2,
                                                   .y = h / 2,
                                                   .sx = scale,
                                                   .sy = scale,
                                                   .ox = m_logo->width() / 2.0,
                                                   .oy = m_logo->height() / 2.0});
    }
    if (m_lettering) {
        // A silhouette in front of the logo's sun, as the title scene draws it over its sky.
        const double scale = h / kLogoSize / 1.5 * kLetteringWidth / m_lettering->width;
        renderer.setColor(0, 0, 0, f * f * f);
        renderer.draw(*m_lettering->mesh,
                      platform::Placement{.x = w / 2, .y = h / 2, .sx = scale, .sy = scale});
    }
    // Leaves the colour white, so whatever is drawn next is not tinted by the lettering's black.
    renderer.setColor(1, 1, 1, 1);
}

void Splash::playIntroSound() {
    auto bytes = m_app.read("sfx/intro.ogg");
    if (!bytes) {
        return;
    }
    // The decoder takes over a byte vector of its own, so the data is copied out of what read
    // returned.
    std::vector<std::byte> raw(bytes->size());
    std::memcpy(raw.data(), bytes->data(), bytes->size());
    auto decoder = platform::Decoder::open(std::move(raw));
    if (!decoder) {
        return;
    }
    // The mixer holds a playing source, so the sound plays to its end without an owner here.
    auto source = m_app.mixer->newStreamSource(std::move(decoder));
    source->setVolume(static_cast<float>(m_app.op.svolume));
    source->play();
}

// Can run twice, when a failed load is followed by exit; resetting an empty optional does nothing.
void Splash::dropImages() {
    m_background.reset();
    m_stripe.reset();
    m_logo.reset();
    m_lettering.reset();
}

// The picture is decoration: without its file the splash draws the rest, and the loader names
// the missing data when it ends the game.
std::optional<platform::Image> Splash::readImage(const char* path) {
    auto bytes = m_app.read(path);
    if (!bytes) {
        log("loading failed:", path);
        return std::nullopt;
    }
    auto image = platform::Image::fromPng(
        {reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()});
    if (!image) {
        log("loading failed:", path);
    }
    // An image that failed to decode is returned empty, and draw skips it.
    return image;
}

std::optional<MeshRecord> Splash::readLettering() {
    Value file = m_app.load(kLetteringFile);
    const Table* table = file.tableOrNull();
    // A file that is no table ends the same way as a table without a readable mesh: logged, and
    // left out of the picture.
    auto lettering = table ? readVectorMesh(*table) : std::nullopt;
    if (!lettering) {
        log("loading failed:", kLetteringFile);
    }
    return lettering;
}

} // namespace marbellow
