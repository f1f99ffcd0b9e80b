#pragma once

// The level runner: the state at the bottom of the stack that hosts every scene in turn. It swaps
// levels by name (the new level is built before the old one is recorded and torn down), steps the
// current level at a fixed rate with a cap on catch-up steps, draws it under the tip balloon and a
// black curtain, routes pointers in scene metres, walks the level chain, restarts, pauses into
// the level menu and fits the view to the window.

#include "core/level/level.hpp"
#include "utils/host/b2d/draw.hpp"
#include "utils/pure/states.hpp"

#include <optional>
#include <string>
#include <utility>

namespace marbellow {

struct App;
struct Runtime;

// The scene size in metres a window of width/height ratio r shows.
std::pair<double, double> visibleScene(double r);

// Fits a level view to a window of w by h pixels: its bounds become the window and it shows the
// scene size of the window's ratio around the centre it has.
void fitView(scene::View& view, int w, int h);

class Play final : public State {
  public:
    Play(App& app, Runtime& runtime);

    const LevelPtr& level() const { return m_lvl; }
    // Frame time not yet simulated.
    double pending() const { return m_acc; }
    bool ready() const { return m_ready; }
    bool paused() const { return m_paused; }
    double curtain() const { return m_curtain; }

  private:
    void enter(const std::string& name);
    void exit();
    void update(double dt);
    void draw(double dt);
    void resize(int w, int h);
    Value press(const Value& id, double x, double y);
    void release(const Value& id, double x, double y);
    void pause();
    void reset();
    void prev();
    void next();
    void load(const std::string& name);
    void resume();
    void complete(Level& lvl);
    void showTip(Level& lvl, Args args);
    void hideTip(std::optional<double> seconds);
    bool recordedComplete(const Value& title) const;
    void drawOutlines();

    // Counts the runner's calls into level code: the old level's memory is released only when
    // none of them is on the stack.
    class LevelCall;

    App& m_app;
    Runtime& m_rt;
    LevelPtr m_lvl;
    double m_acc = 0;
    bool m_paused = false;
    bool m_ready = false;
    double m_curtain = 1;
    b2d::BodyPtr m_tip;
    int m_depth = 0;
    b2d::Outlines m_outlines;
};

} // namespace marbellow
