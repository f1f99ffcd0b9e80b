#pragma once

#include "layouts/page.hpp"
#include "states/menu_grid.hpp"
#include "utils/host/scene/constructors.hpp"
#include "utils/pure/states.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Mesh;
class Text;
} // namespace platform

namespace marbellow {

struct App;
struct Runtime;

// The overlay menu: the tiles of a layout page shown one menu page at a time, framed by nine
// controls, with a transition in and out of every page. Pushed with the layout module's name.
// Input counts only while a page is fully shown; everything else is ignored.
class Menu final : public State {
  public:
    Menu(App& app, Runtime& runtime);

    enum class Mode { loading, intro, idle, outro, unloading, finish };

    void enter(const std::string& module, std::optional<int> page = std::nullopt);
    void exit();
    void update(double dt);
    void draw(double dt);
    void resize(double w, double h);
    void press(const Value& id, double x, double y);
    void release(const Value& id, double x, double y);

    Mode mode() const { return m_mode; }
    bool inputOn() const { return m_input; }
    const LayoutPage* page() const { return m_page.get(); }
    const std::string& module() const { return m_module; }
    // The window point at the centre of page index i (from 1), or of a control.
    std::pair<double, double> cellCentre(std::size_t i) const;
    std::pair<double, double> controlCentre(const std::string& name) const;
    bool controlShown(const std::string& name) const;

    // A rectangle in window pixels, y down.
    struct Box {
        double left, top, width, height;
    };
    Box controlBox(const std::string& name) const;
    // Where the page title's line is drawn.
    Box titleBox() const;

  private:
    struct Control {
        std::string name;
        scene::SpritePtr sprite;
        double x, y;
        bool present; // `toggle` only on desktop platforms
    };
    // A control (by place in the list) or a page index (from 1).
    struct Target {
        int control = -1;
        std::size_t cell = 0;
        bool operator==(const Target&) const = default;
    };
    // A control's, a page change's or "cancel"'s name, or an item index.
    struct Choice {
        std::string name;
        std::size_t item = 0;
    };

    void setPage(const std::string& module, std::optional<int> page);
    void switchMode(Mode mode);
    void runMode();
    void transition(double r);
    void loadPage();
    void unloadPage();
    void finish();
    void choose(Choice choice);
    void chooseTarget(const Target& target);
    void showBalloon(std::size_t cell);
    // The box the hints would draw for a balloon of the text anchored at the window point with
    // the vertical offset, its padding included.
    Box balloonBox(const std::string& text, double x, double y, double oy) const;
    std::optional<Target> targetAt(double x, double y) const;
    std::string pageControl() const;
    scene::SpritePtr rectangle(scene::Layer& layer, double x, double y, double w, double h);

    App& m_app;
    Runtime& m_rt;
    std::shared_ptr<platform::Mesh> m_square;
    std::vector<std::string> m_meshes; // bound while the menu is entered

    scene::ViewPtr m_view;
    scene::SpritePtr m_background, m_watermark, m_band, m_title;
    std::shared_ptr<platform::Text> m_titleText;
    std::vector<Control> m_controls;
    double m_w = 0, m_h = 0, m_cp = 0;

    LayoutPagePtr m_page;
    std::string m_module;
    Mode m_mode = Mode::loading;
    double m_time = 0;
    bool m_ready = false, m_input = false;
    std::optional<Choice> m_choice;
    std::optional<Target> m_pressed;
    std::optional<std::size_t> m_hovered;

    // While a page is shown.
    std::vector<std::string> m_bound;
    MenuGrid m_grid;
    std::size_t m_cells = 0;
    scene::LayerPtr m_gridLayer;
};

} // namespace marbellow
