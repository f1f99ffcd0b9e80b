/*
 * Turns typed calls into the state stack's general form, a name and a span of values, so that
 * level modules needn't spell state names or argument order.
 */
#include "lvl/kit/services.hpp"

namespace marbellow::kit {

void pushCredits(const Services& services, std::string_view file, double seconds) {
    // The array must stay alive through the call, because the span passed on merely points to it.
    const Value args[] = {Value(file), Value(seconds)};
    services.push("states.credits", args);
}

void pushStats(const Services& services, std::string_view layout) {
    const Value args[] = {Value(layout)};
    services.push("states.stats", args);
}

void pushMenu(const Services& services, std::string_view layout) {
    const Value args[] = {Value(layout)};
    services.push("states.menu", args);
}

void resetTop(const Services& services) {
    services.callTop("reset", {});
}

void resizeTop(const Services& services) {
    // The size is asked for at each call, so the state gets the current window.
    const auto [w, h] = services.windowSize();
    const Value args[] = {Value(w), Value(h)};
    services.callTop("resize", args);
}

} // namespace marbellow::kit
