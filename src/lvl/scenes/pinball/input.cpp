// The mouse latch: until the right button is first pressed, presses go on to the flipper or
// plunger under the pointer; from then on the buttons work the flippers wherever they are
// pressed, and the plunger only when pressed on it while no launch is under way.

#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"
#include "obj/interactive/flipper.hpp"
#include "obj/interactive/plunger.hpp"

namespace marbellow::pinball {

namespace {

void take(obj::Interactive& object, const Value& id, double x, double y) {
    if (!object.touch.isNil()) {
        return;
    }
    object.beginTouch(x, y);
    object.touch = id;
}

} // namespace

Value press(Level& lvl, Args args) {
    const Value id = args.empty() ? Value() : args[0];
    if (id == Value("right")) {
        lvl.data->set(key::rmb, true);
    }
    if (!kit::isSet(lvl, key::rmb)) {
        return false;
    }
    const double x = args.size() > 1 ? args[1].asNumber() : 0;
    const double y = args.size() > 2 ? args[2].asNumber() : 0;
    auto& plunger = kit::object<obj::Plunger>(lvl, "plunger");
    if (!isTrue(lvl.data->get(key::attempt)) && plunger.test(x, y)) {
        take(plunger, id, x, y);
    } else if (id == Value("left")) {
        take(kit::object<obj::Flipper>(lvl, "left"), id, x, y);
    } else if (id == Value("right")) {
        take(kit::object<obj::Flipper>(lvl, "right"), id, x, y);
    }
    return true;
}

} // namespace marbellow::pinball
