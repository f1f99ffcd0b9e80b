#pragma once

#include "core/level/routine.hpp"
#include "core/visuals/vector_mesh.hpp"
#include "platform/graphics/image.hpp"
#include "utils/pure/states.hpp"

#include <optional>

namespace marbellow {

struct App;
struct Runtime;

// The first state: an animated logo with the game's own lettering and the intro sound while the
// start-up loader runs one resume per frame; then it fades out and gives way to the title scene
// (and the language page on the first start). Every mode begins with a settle frame in which no
// time passes, so a slow frame spent changing mode never eats into the next mode's animation.
class Splash final : public State {
  public:
    enum class Mode { begin, intro, loading, outro, finish };

    Splash(App& app, Runtime& runtime);

    Mode mode() const { return m_mode; }
    double percent() const { return m_percent; }
    // True while the loader runs and the last frame drawn already shows the picture of now: the
    // loader's frames hold one still picture, which the window keeps without a redraw, so its
    // steps (one per file) need not wait for the GL.
    bool pictureStillShown() const;

  private:
    void enter();
    void exit();
    void update(double dt);
    void draw();

    void change(Mode mode);
    void runIntro();
    void runLoading();
    void runOutro();
    void finish();
    void playIntroSound();
    std::optional<platform::Image> readImage(const char* path);
    std::optional<MeshRecord> readLettering();
    void dropImages();

    App& m_app;
    Runtime& m_runtime;
    double m_time = 0;
    double m_percent = 0;
    Mode m_mode = Mode::begin;
    bool m_ready = false;
    struct Shown {
        double percent;
        int w, h;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> m_shown; // what the last draw showed
    Routine m_loader;
    std::optional<platform::Image> m_background;
    std::optional<platform::Image> m_stripe;
    std::optional<platform::Image> m_logo;
    std::optional<MeshRecord> m_lettering; // the title scene's, drawn across the logo
};

// The splash at the top of the stack while its loader runs, else nullptr.
const Splash* loadingSplash(const StateStack& states);

} // namespace marbellow
