/*
 * Runs an overlay of tiles and controls as a small state machine. enter() builds the scene and
 * picks a page; update() then steps through loading, intro and idle. In idle, input is turned by
 * targetAt() into a target and by choose() into a stored choice, which starts the outro. Only
 * after the page is unloaded does finish() act on that choice, either popping the menu or going
 * back to loading with another page. Positions are kept in scene units with the origin in the
 * centre and y down, and are negated in y for the view's conversions to and from the window.
 */
#include "states/menu.hpp"

#include "core/audio/sfx.hpp"
#include "core/cmd.hpp"
#include "core/level/hints.hpp"
#include "core/runtime.hpp"
#include "core/visuals/assets.hpp"
#include "defs/env.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/mesh.hpp"
#include "platform/graphics/text.hpp"
#include "utils/host/app.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace marbellow {

namespace {

// Transition lengths in seconds, compared with m_time.
constexpr double kIntro = 0.25;
constexpr double kOutro = 0.125;
// The order matters: enter() pairs each name with the centre at the same index. A name that is
// neither a command nor "prev" or "next" opens the layout module of that name in finish().
constexpr std::array<std::string_view, 9> kControls{
    "quit", "toggle", "hint", "mute", "languages", "levels", "achievements", "prev", "next"};
constexpr std::string_view kVignette = "/common/fov2.png";

std::string meshName(std::string_view control) {
    return "/ui/" + std::string(control) + ".ser";
}

// Has to agree with the branches in finish(), where the last one takes whatever is left as "mute".
bool isCommand(std::string_view name) {
    return name == "quit" || name == "toggle" || name == "hint" || name == "mute";
}

// A missing argument or one that is not a number reads as 0.
double number(Args args, std::size_t i) {
    return i < args.size() && args[i].number() ? *args[i].number() : 0;
}

// Shows a mesh or an image stretched to w by h around the sprite's position.
void stretch(scene::Sprite& sprite, const Asset& asset, double w, double h) {
    // The two axes scale separately, so proportions are not kept. A 64 by 32 image shown at 128 by
    // 128 gets scales 2 and 4 and the origin (32, 16), its own middle. An asset with neither mesh
    // nor image leaves the sprite as it was.
    platform::Placement at;
    if (asset.mesh) {
        at.sx = w / asset.mesh->width;
        at.sy = h / asset.mesh->height;
        sprite.setGraphic(asset.mesh->mesh, at);
    } else if (asset.image) {
        const double iw = asset.image->width(), ih = asset.image->height();
        at.sx = w / iw;
        at.sy = h / ih;
        at.ox = iw / 2;
        at.oy = ih / 2;
        sprite.setGraphic(asset.image, at);
    }
}

// A title line is two thirds of a control high, its middle on the line of the top controls, so
// that its top stands a sixth of a control below the window's edge. A title too wide for the room
// between the two pairs of top corner controls, a sixth of a control clear of each, shrinks to
// fit it: on narrow windows and in long translations.
double titleScale(double textWidth, double lineHeight, double w, double cp) {
    // With w = 800, cp = 100 and a line height of 50, full is 1.33 and room 366.7. A text 400 wide
    // would take 533, so it gets 366.7 / 400 = 0.92 instead.
    const double full = (2 * cp / 3) / lineHeight;
    const double room = w - 4 * cp - cp / 3;
    return textWidth * full > room ? room / textWidth : full;
}

} // namespace

Menu::Menu(App& app, Runtime& runtime) : m_app(app), m_rt(runtime) {
    on("enter", [this](Args args) {
        // Left empty when no page is given, so that setPage() can open the page holding the
        // selected item.
        std::optional<int> page;
        if (args.size() > 1 && args[1].number()) {
            page = static_cast<int>(*args[1].number());
        }
        enter(args.empty() ? std::string() : args[0].asString(), page);
        return Value();
    });
    onAction("exit", [this] { exit(); });
    on("update", [this](Args args) {
        update(number(args, 0));
        return Value();
    });
    on("draw", [this](Args args) {
        draw(number(args, 0));
        return Value();
    });
    on("resize", [this](Args args) {
        resize(number(args, 0), number(args, 1));
        return Value();
    });
    on("press", [this](Args args) {
        press(args.empty() ? Value() : args[0], number(args, 1), number(args, 2));
        return Value();
    });
    on("release", [this](Args args) {
        release(args.empty() ? Value() : args[0], number(args, 1), number(args, 2));
        return Value();
    });
    for (const char* action : {"pause", "cancel", "prev", "next"}) {
        const std::string choice = std::string(action) == "pause" ? "cancel" : action;
        on(action, [this, choice](Args) {
            // choose() does not check the mode itself. A choice made while loading would start an
            // outro without a grid layer to shrink.
            if (m_input) {
                choose({choice, 0});
            }
            return Value();
        });
    }
}

void Menu::enter(const std::string& module, std::optional<int> page) {
    log("entering menu");
    m_w = m_app.w;
    m_h = m_app.h;
    // A control is a sixth of the shorter side: 120 for a window of 1280 by 720.
    m_cp = std::min(m_w, m_h) / 6;
    // Two triangles forming a square of side 1 around the origin, kept for later entries. Because
    // of the unit size, rectangle() can use width and height directly as scales.
    if (!m_square) {
        const std::array<platform::Vec2, 6> corners{
            {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}};
        m_square = std::make_shared<platform::Mesh>(platform::Mesh::fromPositions(corners));
    }
    for (std::string_view control : kControls) {
        // Each name bound here is also recorded, so exit() can release exactly the same set.
        // Binding comes before the controls fetch their meshes below.
        m_meshes.push_back(meshName(control));
        m_rt.assets->bind(m_meshes.back());
    }
    m_meshes.emplace_back(kVignette);
    m_rt.assets->bind(kVignette);

    m_view = scene::newView(m_w, m_h);
    m_background = rectangle(*m_view, 0, 0, m_w, m_h);
    m_background->setColorRGB(16, 16, 64);
    // The parts start transparent or with no height, so nothing shows before transition() brings
    // them in.
    m_background->setAlpha(0);
    m_watermark = m_view->newSprite(0, 0);
    m_watermark->setColorRGB(4, 4, 16);
    m_watermark->setAlpha(0);
    m_band = rectangle(*m_view, 0, 0, m_w, m_h - 2 * m_cp);
    m_band->setAlpha(0.25);
    m_band->setScale(1, 0);

    const std::string& platform = m_app.env.platform;
    const bool desktop = platform == "Windows" || platform == "Linux" || platform == "OS X";
    // Half a control inside each edge: for 1280 by 720, left is -640 + 60 = -580 and top is -360 +
    // 60 = -300.
    const double left = -m_w / 2 + m_cp / 2, right = m_w / 2 - m_cp / 2;
    const double top = -m_h / 2 + m_cp / 2, bottom = m_h / 2 - m_cp / 2;
    const std::array<std::pair<double, double>, 9> centres{{{left, top},
                                                            {left + m_cp, top},
                                                            {right - m_cp, top},
                                                            {right, top},
                                                            {-m_cp, bottom},
                                                            {0, bottom},
                                                            {m_cp, bottom},
                                                            {left, bottom},
                                                            {right, bottom}}};
    m_controls.clear();
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        Control control{std::string(kControls[i]),
                        m_view->newSprite(centres[i].first, centres[i].second), centres[i].first,
                        centres[i].second, kControls[i] != "toggle" || desktop};
        stretch(*control.sprite, *m_rt.assets->get(meshName(control.name)), m_cp, m_cp);
        control.sprite->setAlpha(0);
        // An absent control stays in the list but hidden, and targetAt() skips hidden controls, so
        // it cannot be pressed.
        control.sprite->setVisible(control.present);
        m_controls.push_back(std::move(control));
    }

    m_titleText = std::make_shared<platform::Text>(*m_rt.fonts.large);
    m_title = m_view->newSprite(0, top);
    m_title->setAlpha(0);

    m_choice.reset();
    m_pressed.reset();
    m_hovered.reset();
    setPage(module, page);
    switchMode(Mode::loading);
}

void Menu::exit() {
    // The menu can be left while a page is still shown. After a normal outro the layer is already
    // gone.
    if (m_gridLayer) {
        unloadPage();
    }
    // Dropping the page and its name makes the next enter() build the layout afresh, even for the
    // same module.
    m_page.reset();
    m_module.clear();
    m_controls.clear();
    m_background.reset();
    m_watermark.reset();
    m_band.reset();
    m_title.reset();
    m_titleText.reset();
    if (m_view) {
        m_view->destroy();
        m_view.reset();
    }
    for (const std::string& name : m_meshes) {
        m_rt.assets->unbind(name);
    }
    m_meshes.clear();
    log("exiting menu");
}

void Menu::setPage(const std::string& module, std::optional<int> page) {
    // A page change within a module reuses the built layout. A new one replaces it only once it
    // exists, so a failed lookup leaves the current page in place.
    if (module != m_module || !m_page) {
        LayoutPagePtr built = buildLayout(module, m_app, m_rt);
        if (!built) {
            throw GameError("module '" + module + "' not found");
        }
        m_page = std::move(built);
        m_module = module;
    }
    LayoutPage& layout = *m_page;
    // At least 1, because it is used as a divisor below.
    layout.perpage = std::max(layout.cols * layout.rows, 1);
    const auto items = static_cast<int>(layout.items.size());
    // Rounds up: 13 items at 6 per page give (13 + 5) / 6 = 3 pages.
    layout.maxpages = (items + layout.perpage - 1) / layout.perpage;
    // `selected` counts from 1: item 7 at 6 per page gives (7 - 1) / 6 + 1 = 2, and so an offset
    // of 6.
    int chosen = page.value_or(
        layout.selected ? static_cast<int>(*layout.selected - 1) / layout.perpage + 1 : 1);
    // The lower bound is applied last, so an empty layout with no pages still gets page 1 and
    // offset 0.
    chosen = std::max(std::min(chosen, layout.maxpages), 1);
    layout.page = chosen;
    layout.offset = (chosen - 1) * layout.perpage;
}

// Input goes off with every switch; only the idle step turns it on again.
void Menu::switchMode(Mode mode) {
    m_mode = mode;
    m_time = 0;
    m_ready = false;
    m_input = false;
}

void Menu::update(double dt) {
    // The first update after a switch only arms the mode and its time is dropped, so a slow
    // loadPage() cannot eat up the intro.
    if (!m_ready) {
        m_ready = true;
        return;
    }
    m_time += dt;
    runMode();
    // runMode() may have popped the menu, and exit() drops this sprite. The pulse runs between
    // 0.75 and 1 and restarts at full size with each mode, as m_time does.
    if (m_watermark) {
        const double s = 0.75 + 0.25 * (std::cos(m_time) + 1) / 2;
        m_watermark->setScale(s, s);
    }
}

void Menu::runMode() {
    switch (m_mode) {
    case Mode::loading:
        loadPage();
        switchMode(Mode::intro);
        break;
    case Mode::intro:
        // Capped at 1 so that the last step lands exactly on the final look, however long the
        // frame was.
        transition(std::min(m_time / kIntro, 1.0));
        if (m_time >= kIntro) {
            switchMode(Mode::idle);
        }
        break;
    case Mode::idle:
        m_input = true;
        break;
    case Mode::outro:
        transition(1 - std::min(m_time / kOutro, 1.0));
        if (m_time >= kOutro) {
            switchMode(Mode::unloading);
        }
        break;
    case Mode::unloading:
        unloadPage();
        switchMode(Mode::finish);
        break;
    case Mode::finish:
        finish();
        break;
    }
}

// r runs from 0 (hidden) to 1 (shown); the outro plays the same path backwards.
void Menu::transition(double r) {
    // The grid waits for the second half: at r = 0.5 its scale is still 0, at 0.75 it is 0.5.
    m_gridLayer->setScale(std::max(r - 0.5, 0.0) / 0.5, std::max(r - 0.5, 0.0) / 0.5);
    const std::string current = pageControl();
    for (Control& control : m_controls) {
        // The control of the open page ends at full opacity, the others at half.
        control.sprite->setAlpha(control.name == current ? r : 0.5 * r);
    }
    m_watermark->setAlpha(std::min(2 * r, 1.0));
    m_title->setAlpha(0.5 * r);
    m_background->setAlpha(0.5 * r);
    m_band->setScale(1, r);
}

// Turns "layouts.levels" into "levels", the name of the control to highlight and of the mesh used
// as watermark.
std::string Menu::pageControl() const {
    constexpr std::string_view prefix = "layouts.";
    return m_module.starts_with(prefix) ? m_module.substr(prefix.size()) : m_module;
}

scene::SpritePtr Menu::rectangle(scene::Layer& layer, double x, double y, double w, double h) {
    scene::SpritePtr sprite = layer.newSprite(x, y);
    platform::Placement at;
    at.sx = w;
    at.sy = h;
    sprite->setGraphic(m_square, at);
    return sprite;
}

void Menu::loadPage() {
    const LayoutPage& layout = *m_page;
    const std::size_t first = static_cast<std::size_t>(layout.offset);
    // The inner min keeps the unsigned subtraction from wrapping when the offset lies past the
    // end. With 13 items, 6 per page and offset 12, one cell is left.
    m_cells = std::min(static_cast<std::size_t>(layout.perpage),
                       layout.items.size() - std::min(first, layout.items.size()));
    for (std::size_t i = 0; i < m_cells; ++i) {
        const std::string& image = layout.items[first + i].image;
        if (!image.empty()) {
            m_rt.assets->bind(image, image);
            // Recorded once per tile, so an image used by two tiles is bound twice and released
            // twice.
            m_bound.push_back(image);
        }
    }

    const scene::View::SceneRect scene = m_view->getScene();
    m_grid = layoutGrid(scene.w, scene.h, layout.cols, layout.rows, layout.ratio);
    const double g = m_grid.gap, iw = m_grid.cellWidth, ih = m_grid.cellHeight;
    m_gridLayer = m_view->newLayer(0, 0);
    const Asset& vignette = *m_rt.assets->get(kVignette);
    // Cells count from 1, as in the grid's functions and in Target::cell, hence the - 1 when
    // indexing the items.
    for (std::size_t i = 1; i <= m_cells; ++i) {
        const LayoutItem& item = layout.items[first + i - 1];
        scene::LayerPtr cell = m_gridLayer->newLayer(m_grid.cellX(i), m_grid.cellY(i));
        // The tile is slightly larger than the image on it and shows as a frame: with a gap of 8,
        // it stands out by 2 on each side.
        scene::SpritePtr tile = rectangle(*cell, 0, 0, iw - g / 2, ih - g / 2);
        const double grey = item.locked ? 98 : 198;
        tile->setColorRGB(grey, grey, grey);
        if (!item.image.empty()) {
            stretch(*cell->newSprite(0, 0), *m_rt.assets->get(item.image), iw - g, ih - g);
        }
        scene::SpritePtr shade = cell->newSprite(0, 0);
        stretch(*shade, vignette, iw - g, ih - g);
        shade->setColor(0, 0, 0);
        shade->setAlpha(0.75);
    }
    // Hidden until the intro scales it up; otherwise the full grid would flash up before the first
    // transition step.
    m_gridLayer->setScale(0, 0);

    stretch(*m_watermark, *m_rt.assets->get(meshName(pageControl())), 2 * m_h, 2 * m_h);
    m_titleText->set(layout.title);
    // The text has to be set first, since scale and origin come from its width. Half the width and
    // height as origin centre it on the sprite.
    platform::Placement at;
    at.sx = at.sy = titleScale(m_titleText->width(), m_rt.fonts.large->height(), m_w, m_cp);
    at.ox = m_titleText->width() / 2;
    at.oy = m_rt.fonts.large->height() / 2;
    m_title->setGraphic(m_titleText, at);
    m_rt.sfx->playSound("swoosh");
}

// Called at the end of an outro and from exit(). It empties what it releases, so a second call
// finds nothing to do.
void Menu::unloadPage() {
    for (const std::string& image : m_bound) {
        m_rt.assets->unbind(image, image);
    }
    m_bound.clear();
    if (m_gridLayer) {
        m_gridLayer->destroy();
        m_gridLayer.reset();
    }
    // Without cells, targetAt() can no longer find a tile.
    m_cells = 0;
    if (m_titleText) {
        m_titleText->set({});
    }
}

void Menu::finish() {
    // The choice is taken out before it is acted on, as acting may leave the menu and reset its
    // members. No choice counts as "cancel".
    std::optional<Choice> choice = std::exchange(m_choice, std::nullopt);
    if (!choice || choice->name == "cancel") {
        m_app.state.pop();
        return;
    }
    if (isCommand(choice->name)) {
        Commands& cmd = *m_rt.cmd;
        if (choice->name == "quit") {
            cmd.quit();
        } else if (choice->name == "toggle") {
            cmd.toggle();
        } else if (choice->name == "hint") {
            cmd.hint();
        } else {
            cmd.mute();
        }
        m_app.state.pop();
        return;
    }
    if (choice->name.empty()) {
        // The page may pop the menu, which drops it: it stays alive until its choice is made.
        LayoutPagePtr keep = m_page;
        // No member is touched after this call. The mode stays at finish, so if the menu is
        // updated again, it finds no choice and pops itself.
        keep->choose(choice->item);
        return;
    }
    if (choice->name == "prev" || choice->name == "next") {
        // The keys can ask for a page beyond either end; setPage() clamps it, and the same page is
        // then shown again.
        setPage(m_module, m_page->page + (choice->name == "prev" ? -1 : 1));
    } else {
        setPage("layouts." + choice->name, std::nullopt);
    }
    switchMode(Mode::loading);
}

void Menu::choose(Choice choice) {
    if (choice.name.empty()) {
        // A page without a choose function ignores presses on its tiles.
        if (!m_page->choose) {
            return;
        }
        // From the cell on this page to the item in the whole layout: cell 2 at offset 6 is item
        // 8. Picking the item already selected just closes the menu.
        choice.item += static_cast<std::size_t>(m_page->offset);
        if (m_page->selected == choice.item) {
            choice = {"cancel", 0};
        }
    }
    m_rt.hints->reset();
    // Forgetting the hovered tile lets its balloon appear again on the next page.
    m_hovered.reset();
    m_choice = std::move(choice);
    switchMode(Mode::outro);
}

void Menu::chooseTarget(const Target& target) {
    if (target.control >= 0) {
        choose({m_controls[static_cast<std::size_t>(target.control)].name, 0});
    } else {
        choose({std::string(), target.cell});
    }
}

std::optional<Menu::Target> Menu::targetAt(double x, double y) const {
    const scene::Vec2 up = m_view->screenToScene(x, y);
    // The view's conversion has y up, while the stored positions have y down.
    const double sx = up.x, sy = -up.y;
    // Controls are tested before tiles, so they win where the two overlap.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const Control& control = m_controls[i];
        if (control.sprite->getVisible() && std::abs(sx - control.x) <= m_cp / 2 &&
            std::abs(sy - control.y) <= m_cp / 2) {
            return Target{static_cast<int>(i), 0};
        }
    }
    for (std::size_t i = 1; i <= m_cells; ++i) {
        if (std::abs(sx - m_grid.cellX(i)) <= m_grid.cellWidth / 2 &&
            std::abs(sy - m_grid.cellY(i)) <= m_grid.cellHeight / 2) {
            return Target{-1, i};
        }
    }
    return std::nullopt;
}

void Menu::showBalloon(std::size_t cell) {
    const LayoutItem& item = m_page->items[static_cast<std::size_t>(m_page->offset) + cell - 1];
    const scene::Vec2 at = m_view->sceneToScreen(m_grid.cellX(cell), -m_grid.cellY(cell));
    // A twelfth of the view's height; negative is upwards.
    const double above = -m_view->getDimensions().y / 12;
    // A balloon that would reach up into the title's line stands below its tile instead, pointing
    // up, so the tiles of one row place their balloons alike.
    const Box title = titleBox();
    const double oy =
        balloonBox(item.text, at.x, at.y, above).top < title.top + title.height ? -above : above;
    // Anchored at the tile's centre in window coordinates, so it does not follow a later resize.
    m_rt.hints->balloon(item.text, at.x, at.y, 0, oy);
    // A message with time left (an alert) refuses the balloon: hovering tries again.
    if (m_rt.hints->text() == item.text) {
        m_hovered = cell;
    }
}

void Menu::press(const Value& id, double x, double y) {
    if (!m_input) {
        return;
    }
    if (id.string() && *id.string() == "middle") {
        choose({"cancel", 0});
        return;
    }
    // Only remembered here; the choice is made on release. The balloon for a pressed tile appears
    // even when the "hints" record is off, unlike the one for hovering.
    m_pressed = targetAt(x, y);
    if (m_pressed) {
        m_rt.sfx->playSound("keystroke");
        if (m_pressed->control < 0) {
            showBalloon(m_pressed->cell);
        }
    }
}

void Menu::release(const Value&, double x, double y) {
    if (!m_input) {
        return;
    }
    std::optional<Target> pressed = std::exchange(m_pressed, std::nullopt);
    // Counts only if the pointer is still on the same target, so sliding off before letting go
    // chooses nothing.
    if (pressed && pressed == targetAt(x, y)) {
        chooseTarget(*pressed);
    }
}

void Menu::draw(double dt) {
    if (m_input && isTrue(m_rt.record->get("hints")) && m_app.input) {
        if (auto mouse = m_app.input->position(Value("mouse"))) {
            std::optional<Target> under = targetAt(mouse->first, mouse->second);
            // Asks for a balloon only when the tile differs from the one last shown, not on every
            // frame.
            if (under && under->control < 0 && m_hovered != under->cell) {
                showBalloon(under->cell);
            }
        }
    }
    // Set on every draw because the page number changes in setPage(). Hiding the control at either
    // end also stops it from being pressed.
    for (Control& control : m_controls) {
        if (control.name == "prev") {
            control.sprite->setVisible(m_page->page > 1);
        } else if (control.name == "next") {
            control.sprite->setVisible(m_page->page < m_page->maxpages);
        }
    }
    m_view->draw(m_rt.renderer);
    // Drawn after the view so that the balloon lies on top of the tiles.
    m_rt.hints->draw(m_rt.renderer, dt);
}

void Menu::resize(double w, double h) {
    // The scene keeps its size from enter(), so grid and control positions stay valid and only
    // their mapping to the window changes.
    m_view->setBoundsKeepingScene(0, 0, w, h);
    m_rt.hints->reset();
    // The balloon was just removed, so draw() must be free to show it again for the same tile.
    m_hovered.reset();
}

std::pair<double, double> Menu::cellCentre(std::size_t i) const {
    const scene::Vec2 at = m_view->sceneToScreen(m_grid.cellX(i), -m_grid.cellY(i));
    return {at.x, at.y};
}

std::pair<double, double> Menu::controlCentre(const std::string& name) const {
    for (const Control& control : m_controls) {
        if (control.name == name) {
            const scene::Vec2 at = m_view->sceneToScreen(control.x, -control.y);
            return {at.x, at.y};
        }
    }
    // An unknown name gives the window's origin, not an error.
    return {0, 0};
}

Menu::Box Menu::controlBox(const std::string& name) const {
    auto [x, y] = controlCentre(name);
    // Converts scene units to window pixels: a control of 120 in a scene 1280 wide is 180 pixels
    // in a view 1920 wide.
    const double w = m_cp * m_view->getDimensions().x / m_view->getScene().w;
    const double h = m_cp * m_view->getDimensions().y / m_view->getScene().h;
    return {x - w / 2, y - h / 2, w, h};
}

Menu::Box Menu::titleBox() const {
    const platform::Transform& graphic = m_title->graphic();
    // The text's corners go through the graphic's placement, then the sprite's position, then the
    // view, so a shrunken title gives a smaller box.
    const scene::Vec2 from = graphic.apply(0, 0);
    const scene::Vec2 to = graphic.apply(m_titleText->width(), m_titleText->height());
    const scene::Vec2 at = m_title->getPosition();
    const scene::Vec2 topLeft = m_view->sceneToScreen(at.x + from.x, -(at.y + from.y));
    const scene::Vec2 bottomRight = m_view->sceneToScreen(at.x + to.x, -(at.y + to.y));
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Menu::Box Menu::balloonBox(const std::string& text, double x, double y, double oy) const {
    const platform::Font& font = *m_rt.fonts.small;
    const double l = font.ascent();
    const int lines = 1 + static_cast<int>(std::ranges::count(text, '\n'));
    // Uses the same anchor and offset that showBalloon() passes on, so the box can be checked
    // against the title before the balloon is shown.
    const BalloonShape shape =
        shapeBalloon(x, y, 0, oy, font.width(text), lines, l, m_app.w, m_app.h);
    // The shape comes without padding; half an ascent is added on each side, so width and height
    // grow by a whole one.
    return {shape.cx - shape.width / 2 - l / 2, shape.cy - shape.height / 2 - l / 2,
            shape.width + l, shape.height + l};
}

bool Menu::controlShown(const std::string& name) const {
    for (const Control& control : m_controls) {
        if (control.name == name) {
            return control.sprite->getVisible();
        }
    }
    return false;
}

} // namespace marbellow
