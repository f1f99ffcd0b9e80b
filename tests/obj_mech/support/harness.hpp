#pragma once

// A real game and level over tests/fixtures/obj/mech.ser, with recording fakes for the sound
// groups and the light source. Bodies: 1 static ground, 2 a static 1 m sensor square at the
// origin, 55 and 56 free balls (r 0.1 m), 3 a wheel (r 0.5 m) on revolute joint 10 (limits
// -1..1, motor off), 4 a 0.4 m box on prismatic joint 11 along x (limits -1..1), 5 a wheel on
// revolute joint 12 without limits (map motor 0.25 rad/s, 3 N m, off); 13 a distance joint.

#include "core/level/game.hpp"
#include "core/level/ports.hpp"
#include "defs/options.hpp"
#include "lvl/builder.hpp"
#include "support/game_services.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marbellow::test {

class RecordingLight : public LevelLight {
  public:
    void ignoreBodies(const std::vector<std::shared_ptr<b2d::Body>>&) override {}
    void sync(b2d::World&) override {}
    void destroy() override { image.reset(); }
    void setSource() override { image.reset(); }
    void setSource(std::string_view path, const std::array<double, 3>& rgb, double a,
                   double size) override {
        image = std::string(path);
        color = rgb;
        alpha = a;
        radius = size;
    }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }

    std::optional<std::string> image;
    std::array<double, 3> color{};
    double alpha = 0, radius = 0;
    std::optional<double> x, y;
};

struct Fired {
    std::string name;
    std::vector<Value> args;
    int step;
};

class Harness {
  public:
    static constexpr double dt = 1.0 / 60;

    Harness();
    // Loads the level with these object definitions (a list of definitions); `lights` gives the
    // level a light source. Events named in `record` are logged to `fired` with their step.
    void load(const TablePtr& objects, bool lights = false,
              const std::vector<std::string>& record = {});
    void step(int count = 1);

    b2d::BodyPtr bodyOf(double id) const;
    b2d::JointPtr jointOf(double id) const;
    void place(double id, double x, double y);
    // The sounds played of that group, oldest first.
    std::vector<RecordingSource*> played(std::string_view group) const;
    int countFired(std::string_view name) const;

    Game game;
    LevelPtr lvl;
    std::vector<Fired> fired;
    std::vector<PlayedSound> sounds;
    std::shared_ptr<RecordingLight> light;
    marbellow::Options options;
    int steps = 0;
};

using lvl::list;
using lvl::rec;

} // namespace marbellow::test
