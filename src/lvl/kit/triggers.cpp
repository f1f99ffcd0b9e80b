/*
 * Writes trigger records that tie a sensor body, or a plain delay, to the name of a level event.
 * Where several bodies share one event, the common fields sit on an outer section and the bodies
 * follow as its items. The level's definition must handle the names that aren't standard events,
 * such as those given to timer.
 */
#include "lvl/kit/triggers.hpp"

#include "lvl/builder.hpp"

namespace marbellow::kit {

using lvl::list;
using lvl::rec;

namespace {

// Adds the ids to the given section in place and returns that same table.
TablePtr onBodies(TablePtr section, std::initializer_list<double> bodies) {
    for (double body : bodies) {
        section->push(body);
    }
    return section;
}

} // namespace

TablePtr timer(std::string_view func, double delay) {
    return rec({{"type", "trigger"}, {"func", func}, {"delay", delay}});
}

TablePtr exitAt(double body, double delay) {
    TablePtr exit = rec({{"type", "trigger"}, {"bid", body}, {"func", "complete"}});
    // A zero or negative delay leaves the key out, so the exit fires at once.
    if (delay > 0) {
        exit->set("delay", delay);
    }
    return exit;
}

TablePtr bonusAt(double body, bool secret) {
    // The flag becomes the event's first argument.
    return rec({{"type", "trigger"}, {"bid", body}, {"func", "bonus"}, {"params", list({secret})}});
}

TablePtr noreturnAt(double body) {
    return rec({{"type", "trigger"}, {"bid", body}, {"func", "noreturn"}});
}

TablePtr pits(std::initializer_list<double> bodies) {
    return onBodies(rec({{"type", "trigger"}, {"func", "respawn"}}), bodies);
}

TablePtr stuck(std::initializer_list<double> bodies, double delay) {
    return onBodies(
        rec({{"type", "trigger"}, {"func", "respawn"}, {"delay", delay}, {"continuous", true}}),
        bodies);
}

TablePtr waypoints(std::initializer_list<Waypoint> route) {
    TablePtr section = rec({{"type", "trigger"}, {"func", "waypoint"}});
    for (const Waypoint& point : route) {
        // {13, 3, true} gives body 13 the params 3 and true, while {12, 2} gives body 12 just 2.
        TablePtr params = point.exit ? list({point.number, true}) : list({point.number});
        section->push(rec({{"bid", point.body}, {"params", params}}));
    }
    return section;
}

} // namespace marbellow::kit
