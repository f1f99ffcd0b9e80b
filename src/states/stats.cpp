/*
 * Shows a titled list of label and value pairs on a page that fades in. Entering fetches the list,
 * lays everything out once in a scene as large as the window and hides it. Updates then advance
 * m_t, from which all opacities and scales are computed, and drawing renders the view. A press,
 * pause or cancel pops the state once m_t has passed kLocked, and exit takes the scene apart.
 */
#include "states/stats.hpp"

#include "core/audio/music.hpp"
#include "core/runtime.hpp"
#include "core/text/text.hpp"
#include "core/visuals/assets.hpp"
#include "layouts/lists.hpp"
#include "platform/graphics/mesh.hpp"
#include "states/screen_text.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace marbellow {

namespace {

constexpr double kFade = 0.25; // seconds each part takes to appear

// A w by h rectangle around the sprite's position, in the sprite's colour.
scene::SpritePtr addRectangle(scene::Layer& layer, double w, double h) {
    // A square of side 1 around 0, so using w and h as the scale gives the size directly.
    static constexpr std::array<platform::Vec2, 4> corners{
        {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}};
    auto square = std::make_shared<platform::Mesh>(
        platform::Mesh::fromPositions(corners, platform::MeshMode::fan));
    scene::SpritePtr sprite = layer.newSprite(0, 0);
    platform::Placement placement;
    placement.sx = w;
    placement.sy = h;
    sprite->setGraphic(std::move(square), placement);
    return sprite;
}

// The pre-loaded vector mesh drawn w by h around (x, y).
scene::SpritePtr addMesh(scene::Layer& layer, Runtime& runtime, std::string_view name, double x,
                         double y, double w, double h) {
    const Asset* asset = runtime.assets->get(name);
    // The mesh has to be loaded beforehand; a missing one raises an error instead of leaving a
    // gap.
    if (!asset || !asset->mesh || !asset->mesh->mesh) {
        throw GameError("mesh not loaded: " + std::string(name));
    }
    const MeshRecord& mesh = *asset->mesh;
    scene::SpritePtr sprite = layer.newSprite(x, y);
    platform::Placement placement;
    // A mesh 50 wide asked to be 100 wide gets a scale of 2.
    placement.sx = w / mesh.width;
    placement.sy = h / mesh.height;
    sprite->setGraphic(mesh.mesh, placement);
    return sprite;
}

} // namespace

Stats::Stats(App& app, Runtime& runtime) : m_app(app), m_runtime(runtime) {
    on("enter", [this](Args args) {
        enter(args.size() > 0 ? args[0].asString() : std::string());
        return Value();
    });
    onAction("exit", [this] { exit(); });
    onSeconds("update", [this](double seconds) { update(seconds); });
    onSeconds("draw", [this](double seconds) { draw(seconds); });
    onSize("resize", [this](double w, double h) { resize(w, h); });
    for (const char* action : {"press", "pause", "cancel"}) {
        onAction(action, [this] { close(); });
    }
}

void Stats::enter(const std::string& module) {
    std::vector<std::string> list = listModule(module)(*m_runtime.lang, *m_runtime.record);

    double w = m_app.w, h = m_app.h;
    // cp is the height of the strips above and below the band. In a 1200 by 900 window it is 150,
    // and sc makes a line of the large font two thirds of that, 100.
    double cp = std::min(w, h) / 6;
    platform::Font& large = *m_runtime.fonts.large;
    double sc = (2.0 / 3.0 * cp) / large.height();

    m_view = std::make_shared<scene::View>(0, 0, w, h);
    // One scene unit is one pixel at this size. Positions count from the centre, so the top edge
    // is at -h / 2.
    m_view->setScene(0, 0, w, h);
    m_background = addRectangle(*m_view, w, h);
    m_background->setColorRGB(16, 16, 64);
    m_watermark = addMesh(*m_view, m_runtime, "/ui/fame.ser", 0, 0, 2 * h, 2 * h);
    m_watermark->setColorRGB(4, 4, 16);
    m_band = addRectangle(*m_view, w, h - 2 * cp);
    m_band->setAlpha(0.25);
    // The band starts with no height and update opens it, so it needs no place in the list of
    // sprites made transparent below.
    m_band->setScale(1, 0);
    m_title = addCentredText(*m_view, large, m_runtime.lang->formatKey("stats.title", {}), 0,
                             -h / 2 + cp / 4, sc);
    m_button = addMesh(*m_view, m_runtime, "/ui/next.ser", 0, h / 2 - cp / 2, cp, cp);

    m_rows.clear();
    // The list alternates label and value, so entry i sits at 2 * i and 2 * i + 1. An unpaired
    // last entry is left out, and an empty list skips the division.
    std::size_t n = list.size() / 2;
    double row = n > 0 ? (h - 2 * cp) / static_cast<double>(n) : 0;
    platform::Font& medium = *m_runtime.fonts.medium;
    for (std::size_t i = 0; i < n; ++i) {
        // With h = 900, cp = 150 and 4 rows, a row is 150 high and the first text starts at -450 +
        // 150 + 37.5 = -262.5.
        double top = -h / 2 + cp + static_cast<double>(i) * row + row / 4;
        m_rows.push_back(addCentredText(*m_view, medium, list[2 * i], -w / 4, top, sc));
        m_rows.push_back(addCentredText(*m_view, medium, list[2 * i + 1], w / 4, top, sc));
    }
    for (const scene::SpritePtr& sprite : {m_background, m_watermark, m_title, m_button}) {
        sprite->setAlpha(0);
    }
    for (const scene::SpritePtr& sprite : m_rows) {
        sprite->setAlpha(0);
    }
    m_t = 0;
    m_ready = false;
}

void Stats::exit() {
    // The view exists only after enter, so an exit without one has nothing to destroy.
    if (m_view) {
        m_view->destroy();
    }
    m_view.reset();
    m_background.reset();
    m_watermark.reset();
    m_band.reset();
    m_title.reset();
    m_button.reset();
    m_rows.clear();
}

void Stats::update(double dt) {
    // The first update discards its dt, so the time spent in enter does not cut into the fade.
    if (!m_ready) {
        m_ready = true;
        return;
    }
    m_t += dt;
    double r = std::min(m_t / kFade, 1.0);
    m_background->setAlpha(0.5 * r);
    m_watermark->setAlpha(r);
    // Swings between 1 and 0.75, starting at 1, once in about 6.3 seconds.
    double pulse = 0.75 + 0.25 * (std::cos(m_t) + 1) / 2;
    m_watermark->setScale(pulse, pulse);
    m_band->setScale(1, r);
    m_title->setAlpha(0.6 * r);
    m_button->setAlpha(0.3 * r);
    double n = static_cast<double>(rows());
    for (std::size_t i = 1; i <= rows(); ++i) {
        // The rows appear one after another once the page has faded in. With 4 rows, the first
        // starts at 0.25 + 0.125 = 0.375 s, the last at 0.75 s, fully visible at 1 s. Without rows
        // the loop never runs, so n = 0 is not divided by.
        double a = std::clamp((m_t - kFade) - (0.5 / n) * static_cast<double>(i), 0.0, kFade);
        label(i)->setAlpha(a / kFade);
        value(i)->setAlpha(a / kFade);
    }
}

void Stats::draw(double dt) {
    m_runtime.music->syncTracks(dt);
    m_view->draw(m_runtime.renderer);
}

void Stats::resize(double w, double h) {
    // Only the bounds change: the layout from enter keeps its scene units and is not rebuilt.
    m_view->setBoundsKeepingScene(0, 0, w, h);
    m_runtime.hints->reset();
}

void Stats::close() {
    // Input that comes too early is ignored, not remembered.
    if (m_t > kLocked) {
        m_app.state.pop();
    }
}

} // namespace marbellow
