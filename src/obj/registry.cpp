/*
 * Builds the table that pairs each listed object class's static `info` with a function that
 * constructs the class. Two small templates turn a type into a row, and objectClasses() hands out
 * a view of the finished array. A constructed object is still blank: its level, definition and
 * arguments reach it later through create().
 */
#include "obj/registry.hpp"

#include "obj/interactive/breakable.hpp"
#include "obj/interactive/door.hpp"
#include "obj/interactive/drag.hpp"
#include "obj/interactive/drawer.hpp"
#include "obj/interactive/flipper.hpp"
#include "obj/interactive/frozen.hpp"
#include "obj/interactive/graffiti.hpp"
#include "obj/interactive/interactive.hpp"
#include "obj/interactive/plunger.hpp"
#include "obj/interactive/slider.hpp"
#include "obj/mechanics/jointsfx.hpp"
#include "obj/mechanics/light.hpp"
#include "obj/mechanics/material.hpp"
#include "obj/mechanics/oscillator.hpp"
#include "obj/mechanics/pulse.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/swarm/ants.hpp"
#include "obj/swarm/birds.hpp"
#include "obj/swarm/clouds.hpp"
#include "obj/swarm/droplets.hpp"
#include "obj/swarm/fireflies.hpp"
#include "obj/swarm/group.hpp"
#include "obj/swarm/mosquitoes.hpp"
#include "obj/swarm/stars.hpp"
#include "obj/swarm/tumblers.hpp"
#include "obj/visual/animation.hpp"
#include "obj/visual/comet.hpp"
#include "obj/visual/image.hpp"
#include "obj/visual/label.hpp"
#include "obj/visual/polygon.hpp"
#include "obj/visual/polyline.hpp"
#include "obj/visual/scope.hpp"
#include "obj/visual/sprite.hpp"

namespace marbellow::obj {

namespace {

// Every instantiation has the same signature whatever T is, so one plain function pointer type in
// ObjectClass fits all rows.
template <typename T>
std::unique_ptr<Base> make() {
    return std::make_unique<T>();
}

// Binds a reference to T::info and takes the address of make<T> without reading either. The infos
// are statics of other source files, whose initialization order is not fixed, so reading one here
// could come too early.
template <typename T>
ObjectClass entry() {
    return {T::info, &make<T>};
}

} // namespace

std::span<const ObjectClass> objectClasses() {
    // Order matters: Group stands above Ants, Birds and the other swarms because their infos point
    // to Group::info. The array is static, so the returned span stays valid after the call.
    static const ObjectClass classes[] = {
        entry<Base>(),      entry<Sprite>(),      entry<Image>(),    entry<Animation>(),
        entry<Comet>(),     entry<Label>(),       entry<Polygon>(),  entry<Polyline>(),
        entry<Scope>(),     entry<Interactive>(), entry<Plunger>(),  entry<Flipper>(),
        entry<Door>(),      entry<Slider>(),      entry<Drag>(),     entry<Drawer>(),
        entry<Frozen>(),    entry<Breakable>(),   entry<Graffiti>(), entry<Group>(),
        entry<Ants>(),      entry<Birds>(),       entry<Clouds>(),   entry<Droplets>(),
        entry<Fireflies>(), entry<Mosquitoes>(),  entry<Stars>(),    entry<Tumblers>(),
        entry<JointSfx>(),  entry<Light>(),       entry<Material>(), entry<Oscillator>(),
        entry<Pulse>(),     entry<Trigger>(),
    };
    return classes;
}

} // namespace marbellow::obj
