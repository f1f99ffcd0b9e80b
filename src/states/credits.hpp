#pragma once

#include "utils/host/scene/view.hpp"
#include "utils/pure/states.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace marbellow {

struct App;
struct Runtime;
class LocaleTable;

// One line of the credits text and the font it is shown in.
struct CreditLine {
    enum class Size { small, medium, large };
    Size size = Size::small;
    std::string text;
};

// Every "{key}" (from a "{" to the next "}") becomes the locale's text of the key, or stays as
// written when no table holds it; then each line gives its size by its prefix ("**" large, "*"
// medium, else small), which is removed. A last line without a line break still counts.
std::vector<CreditLine> parseCredits(std::string_view text, const LocaleTable& lang);

// "states.credits": the game's name for five seconds, then the credits text rolling up so that
// its last line reaches the top edge when the duration runs out; then it closes itself. It may be
// closed early, but not within the first five seconds.
class Credits final : public State {
  public:
    static constexpr double kStill = 5; // seconds the name is shown before the roll starts

    Credits(App& app, Runtime& runtime);

    double shown() const { return m_t; }
    // The roll's offset from its starting place, pixels upwards.
    double rolled() const;
    // The roll's full distance: the lines' height plus the window's.
    double distance() const { return m_distance; }
    const scene::ViewPtr& view() const { return m_view; }

  private:
    void enter(const std::string& file, double seconds);
    void exit();
    void update(double dt);
    void draw(double dt);
    void resize(double w, double h);
    void close();

    App& m_app;
    Runtime& m_runtime;
    scene::ViewPtr m_view;
    scene::LayerPtr m_roll;
    double m_t = 0;
    double m_duration = 0;
    double m_distance = 0;
};

} // namespace marbellow
