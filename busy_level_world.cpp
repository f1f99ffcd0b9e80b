/*
 * Generates the text of a benchmark world: gravity, a static body with id 1 and a grid of cells
 * full of moving parts. Each cell holds a ball in a sliding tray, a motor-held trapdoor and a
 * pendulum swinging through a sensor, all three jointed to body 1. Collision filters let a part
 * meet only its partner kind. worldText writes the frame of the table and passes one joint counter
 * through all cells, so that joint ids never repeat.
 */
#include "support/busy_level_world.hpp"

#include <cmath>
#include <numbers>
#include <sstream>

namespace bench::busy {
namespace {

constexpr int kColumns = 10;
constexpr double kCellSize = 3;

// Collision categories: each kind meets only its partner.
constexpr int kTray = 0x2, kTrayBall = 0x4, kDoor = 0x8, kPendulum = 0x10, kSensor = 0x20;

constexpr double kBallRadius = 0.08;
constexpr double kDoorLength = 0.8;
constexpr double kDoorOpens = -1.5; // radians: the leaf drops to nearly straight down
constexpr double kPendulumLength = 0.6;
constexpr double kPendulumStart = std::numbers::pi / 3;

// Writes a rectangular polygon fixture from its centre and half extents, corners counter-clockwise
// from the lower left. `fields` must hold at least one field, because a comma is written on both
// sides of it.
void box(std::ostream& out, double cx, double cy, double hw, double hh, const char* fields) {
    out << "{[0]=\"F\", type=\"p\", " << fields << ", {x=" << cx - hw << ", y=" << cy - hh
        << "}, {x=" << cx + hw << ", y=" << cy - hh << "}, {x=" << cx + hw << ", y=" << cy + hh
        << "}, {x=" << cx - hw << ", y=" << cy + hh << "}}";
}

// Box2D lets two fixtures meet only when each one's mask holds the other's category, so partners
// are written with the two values swapped. A mask of 0 meets nothing.
std::string filter(int category, int mask) {
    return "c=" + std::to_string(category) + ", m=" + std::to_string(mask);
}

void cell(std::ostream& out, int i, int& joint) {
    // Centres the columns on x = 0 and stacks the rows upwards from y = 0. Cell 23 is column 3 of
    // row 2: x = (3 - 4.5) * 3 = -4.5 and y = 6.
    const double cx = (i % kColumns - (kColumns - 1) / 2.0) * kCellSize;
    const double cy = (i / kColumns) * kCellSize;

    // A tray on a rail along x, its ball resting in it.
    const std::string tray = "d=1, f=0.4, " + filter(kTray, kTrayBall);
    out << "{[0]=\"B\", id=" << sliderId(i) << ", type=\"d\", x=" << cx << ", y=" << cy << ", ";
    // The floor's top is at 0.03, where the two walls begin; they rise to 0.15, with their outer
    // faces flush with the floor's ends at 0.3.
    box(out, 0, 0, 0.3, 0.03, tray.c_str());
    out << ", ";
    box(out, -0.28, 0.09, 0.02, 0.06, tray.c_str());
    out << ", ";
    box(out, 0.28, 0.09, 0.02, 0.06, tray.c_str());
    out << "},\n";
    // The joint's anchor is the tray's starting place, so the two limits allow equal travel to
    // either side of the cell's centre.
    out << "{[0]=\"J\", id=" << ++joint << ", type=\"p\", body1=1, body2=" << sliderId(i)
        << ", {[0]=\"A1\", x=" << cx << ", y=" << cy << "}, {[0]=\"A2\", x=0, y=0}, "
        << "{[0]=\"LA\", x=1, y=0}, {[0]=\"LT\", l=" << -kSliderTravel << ", u=" << kSliderTravel
        << ", e=true}},\n";
    // The ball's centre starts at 0.03 (floor top) + 0.08 (radius) + 0.005 = 0.115 above the
    // tray's origin, so it begins just clear of the floor instead of overlapping it.
    out << "{[0]=\"B\", id=" << trayBallId(i) << ", type=\"d\", x=" << cx
        << ", y=" << cy + 0.03 + kBallRadius + 0.005 << ", {[0]=\"F\", type=\"c\", d=1, f=0.3, "
        << filter(kTrayBall, kTray) << ", {[0]=\"R\", " << kBallRadius << "}}},\n";

    // A trapdoor: a leaf level with its hinge when shut, held there by the hinge's motor.
    const double hx = cx - 0.6, hy = cy + 1;
    out << "{[0]=\"B\", id=" << doorId(i) << ", type=\"d\", x=" << hx << ", y=" << hy << ", ";
    // The box is shifted by half its length so that the body's origin lies at the hinge end, which
    // is where the joint's second anchor (0, 0) expects it.
    box(out, kDoorLength / 2, 0, kDoorLength / 2, 0.04, ("d=1, " + filter(kDoor, 0)).c_str());
    out << "},\n";
    out << "{[0]=\"J\", id=" << ++joint << ", type=\"r\", body1=1, body2=" << doorId(i)
        << ", {[0]=\"A1\", x=" << hx << ", y=" << hy << "}, {[0]=\"A2\", x=0, y=0}, "
        << "{[0]=\"MT\", t=5, s=1, e=true}, {[0]=\"LT\", l=" << kDoorOpens << ", u=0, e=true}},\n";

    // A ball let go at 60 degrees on a pendulum, through a sensor at the bottom of its swing.
    const double px = cx + 0.9, py = cy + 1.6;
    // The offset from pivot to ball at the start: about 0.52 to the right and 0.3 down, which is
    // 0.6 away at 60 degrees from straight down.
    const double dx = kPendulumLength * std::sin(kPendulumStart);
    const double dy = -kPendulumLength * std::cos(kPendulumStart);
    out << "{[0]=\"B\", id=" << pendulumId(i) << ", type=\"d\", x=" << px + dx
        << ", y=" << py + dy << ", {[0]=\"F\", type=\"c\", d=1, " << filter(kPendulum, kSensor)
        << ", {[0]=\"R\", " << kBallRadius << "}}},\n";
    // The second anchor is the pivot as seen from the ball, the offset negated. Both anchors then
    // coincide at the start and the solver has no gap to close.
    out << "{[0]=\"J\", id=" << ++joint << ", type=\"r\", body1=1, body2=" << pendulumId(i)
        << ", {[0]=\"A1\", x=" << px << ", y=" << py << "}, {[0]=\"A2\", x=" << -dx
        << ", y=" << -dy << "}},\n";
    out << "{[0]=\"B\", id=" << sensorId(i) << ", type=\"s\", x=" << px
        << ", y=" << py - kPendulumLength << ", ";
    box(out, 0, 0, 0.05, 0.15, ("s=true, " + filter(kSensor, kPendulum)).c_str());
    out << "},\n";
}

} // namespace

std::string worldText() {
    std::ostringstream out;
    // Body 1 has no fixtures and sits at the origin, so an anchor given in its frame is also a
    // world position. The cells rely on this when they write A1 in world coordinates.
    out << "return {{\n{[0]=\"G\", x=0, y=-9.8},\n{[0]=\"B\", id=1, type=\"s\", x=0, y=0},\n";
    // Each cell takes three joint ids by pre-increment: cell 0 gets 1 to 3, cell 2 gets 7 to 9.
    int joint = 0;
    for (int i = 0; i < kCells; ++i) {
        cell(out, i, joint);
    }
    out << "}}\n";
    return out.str();
}

} // namespace bench::busy
