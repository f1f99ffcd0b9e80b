#include "lvl/kit/events.hpp"
#include "lvl/scenes/oscilloscope/player.hpp"
#include "obj/interactive/drag.hpp"
#include "obj/visual/scope.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace marbellow::oscilloscope {

namespace {

// Slower than this, in radians per second, a released knob changes nothing.
constexpr double kFlick = 0.1;

constexpr std::array<std::string_view, 2> kModes = {"dual", "xy"};
constexpr std::array<double, 4> kTurns = {0, 90, 180, 270};
// U+02DA, the ring above.
constexpr std::string_view kDegree = "\xcb\x9a";

// The entry after the current one in the knob's turn (before it for a clockwise turn, `w` < 0),
// kept within the menu; a current value the menu lacks counts as its first entry.
template <typename Menu, typename Entry>
std::size_t stepped(const Menu& menu, const Entry& current, double w) {
    const auto found = std::find(menu.begin(), menu.end(), current);
    const auto j = static_cast<long>(found == menu.end() ? 0 : found - menu.begin());
    const long last = static_cast<long>(menu.size()) - 1;
    return static_cast<std::size_t>(std::clamp(j + (w < 0 ? -1 : 1), 0L, last));
}

// One line per entry, the chosen one marked.
template <typename Menu, typename Text>
std::string menuText(const Menu& menu, std::size_t chosen, Text text) {
    std::string lines;
    for (std::size_t i = 0; i < menu.size(); ++i) {
        if (i > 0) {
            lines += '\n';
        }
        lines += i == chosen ? " > " : "   ";
        lines += text(menu[i]);
    }
    return lines;
}

} // namespace

void stepKnob(Level& level, std::span<const Value> args) {
    auto* knob = args.empty() ? nullptr : dynamic_cast<obj::Drag*>(args[0].ref().get());
    if (!knob || !knob->body || knob->body->isDestroyed()) {
        return;
    }
    const double w = knob->body->raw()->GetAngularVelocity();
    if (std::abs(w) <= kFlick) {
        return;
    }
    auto& scope = kit::object<obj::Scope>(level, "scope");
    std::string status;
    if (knob->name == Value("left")) {
        const std::size_t chosen = stepped(kModes, std::string_view(scope.getMode()), w);
        scope.setMode(kModes[chosen]);
        status = menuText(kModes, chosen, [](std::string_view mode) { return std::string(mode); });
    } else if (knob->name == Value("right")) {
        const std::size_t chosen = stepped(kTurns, scope.turn, w);
        scope.turn = kTurns[chosen];
        status = menuText(kTurns, chosen, [](double turn) {
            return std::to_string(static_cast<int>(turn)) + std::string(kDegree);
        });
    } else {
        return;
    }
    scope.setStatus(status, 5);
    kit::playSound(level, "notification");
}

} // namespace marbellow::oscilloscope
