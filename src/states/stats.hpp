#pragma once

#include "utils/host/scene/sprite.hpp"
#include "utils/host/scene/view.hpp"
#include "utils/pure/states.hpp"

#include <string>
#include <vector>

namespace marbellow {

struct App;
struct Runtime;

// "states.stats": the rows of a list module as a two-column table over a darkened window,
// fading in row by row; a press or the pause action closes it once a second has been shown.
class Stats final : public State {
  public:
    static constexpr double kLocked = 1; // seconds before a press closes the screen

    Stats(App& app, Runtime& runtime);

    double shown() const { return m_t; }
    const scene::ViewPtr& view() const { return m_view; }
    // Row i (from 1): its label and its value sprites.
    const scene::SpritePtr& label(std::size_t i) const { return m_rows[2 * (i - 1)]; }
    const scene::SpritePtr& value(std::size_t i) const { return m_rows[2 * (i - 1) + 1]; }
    std::size_t rows() const { return m_rows.size() / 2; }

  private:
    void enter(const std::string& module);
    void exit();
    void update(double dt);
    void draw(double dt);
    void resize(double w, double h);
    void close();

    App& m_app;
    Runtime& m_runtime;
    scene::ViewPtr m_view;
    scene::SpritePtr m_background, m_watermark, m_band, m_title, m_button;
    std::vector<scene::SpritePtr> m_rows; // label and value of each row in turn
    double m_t = 0;
    bool m_ready = false;
};

} // namespace marbellow
