/*
 * Builds the busy level's definition and plays the player in it. level() wires the object tables
 * to two events: "update" moves the hands, and "pass", fired by the pendulum triggers, tallies and
 * opens trapdoors. The events share ownership of the tally and the hands with the returned Setup,
 * so a benchmark can read both while the level runs. The ids come from busy_level_world.hpp and
 * must match the bodies of the world file.
 */
#include "support/busy_level.hpp"

#include "core/level/level.hpp"
#include "obj/interactive/door.hpp"
#include "support/busy_level_world.hpp"

#include <cmath>
#include <numbers>

namespace bench::busy {

using namespace marbellow;

namespace {

// How far past its start a hand drags a slider each way: beyond the rail's ends.
constexpr double kReach = 1;
// Must not exceed kCells, since the swarms are handed out in the loop over the cells.
constexpr int kFireflySwarms = 20;
constexpr int kFlocks = 10;

// The result keeps only a pointer to `id`, so the value must outlive the call it is passed to.
obj::CallArgs at(const Value& id, double x, double y) {
    obj::CallArgs args;
    args.id = &id;
    args.x = x;
    args.y = y;
    return args;
}

TablePtr section(const char* type) {
    TablePtr s = Table::make();
    s->set("type", type);
    return s;
}

TablePtr objects() {
    TablePtr sliders = section("slider");
    TablePtr doors = section("door");
    TablePtr triggers = section("trigger");
    TablePtr fireflies = section("fireflies");
    fireflies->set("layer", 3);
    fireflies->set("count", 15);
    for (int i = 0; i < kCells; ++i) {
        sliders->push(sliderId(i));
        TablePtr door = Table::make();
        door->set("bid", doorId(i));
        door->set("name", doorId(i));
        doors->push(door);
        TablePtr trigger = Table::make();
        trigger->set("bid", sensorId(i));
        trigger->set("tid", pendulumId(i));
        trigger->set("func", "pass");
        // The params become the arguments of "pass": cell 7's trigger watches pendulum 407 in
        // sensor 507 and names door 307.
        TablePtr params = Table::make();
        params->push(doorId(i));
        trigger->set("params", params);
        triggers->push(trigger);
        if (i < kFireflySwarms) {
            fireflies->push(pendulumId(i));
        }
    }
    TablePtr birds = section("birds");
    birds->set("layer", 2);
    birds->set("count", 25);
    birds->set("respawn", 1);
    birds->set("passes", 1e9);
    for (int i = 0; i < kFlocks; ++i) {
        TablePtr flock = Table::make();
        // The flocks' height bands overlap: the first spans 0 to 1, the second 0.4 to 1.4, and the
        // last 3.6 to 4.6 after a wait of 4.5.
        flock->set("miny", i * 0.4);
        flock->set("maxy", i * 0.4 + 1);
        flock->set("wait", i * 0.5);
        birds->push(flock);
    }
    TablePtr all = Table::make();
    for (const TablePtr& s : {sliders, doors, triggers, fireflies, birds}) {
        all->push(s);
    }
    return all;
}

} // namespace

Hands::Hands() {
    for (int k = 0; k < kCount; ++k) {
        // A negative time is a wait before the first grab: hand 3 starts at -0.375 and takes its
        // slider once 0.375 seconds have passed.
        m_hands[static_cast<std::size_t>(k)].held = -k * kHold / kCount;
        m_ids[static_cast<std::size_t>(k)] = Value(k + 1.0);
    }
}

void Hands::step(marbellow::Level& lvl, double dt) {
    for (int k = 0; k < kCount; ++k) {
        Hand& hand = m_hands[static_cast<std::size_t>(k)];
        hand.held += dt;
        // Letting go clears the slider and the time, so the test below grabs the next slider in
        // the same step.
        if (hand.slider >= 0 && hand.held >= kHold) {
            letGo(lvl, k);
        }
        if (hand.slider < 0) {
            if (hand.held >= 0) {
                grab(lvl, k);
            }
            continue;
        }
        // One full sine wave per hold: a quarter of the way the hand is 1 to the right, at three
        // quarters 1 to the left, and at the end back where it began.
        place(lvl, hand, hand.fromX + kReach * std::sin(2 * std::numbers::pi * hand.held / kHold));
    }
}

std::optional<std::pair<double, double>> Hands::window(const Value& id) const {
    const double* k = id.number();
    if (!k || *k < 1 || *k > kCount) {
        return std::nullopt;
    }
    return m_hands[static_cast<std::size_t>(*k - 1)].window;
}

void Hands::grab(marbellow::Level& lvl, int k) {
    Hand& hand = m_hands[static_cast<std::size_t>(k)];
    hand.slider = m_next;
    // All hands draw from this one counter. With 8 hands and 60 sliders, the counter comes round
    // to a slider long after its last hold has ended.
    m_next = (m_next + 1) % kCells;
    hand.held = 0;
    const b2Vec2 p = lvl.world->getBody(sliderId(hand.slider))->raw()->GetPosition();
    hand.fromX = p.x;
    hand.y = p.y;
    // The window position is set before the press, so that window() already answers for this
    // pointer while the level handles it.
    place(lvl, hand, p.x);
    lvl.callObjects(obj::Call::press, at(m_ids[static_cast<std::size_t>(k)], p.x, p.y));
}

void Hands::letGo(marbellow::Level& lvl, int k) {
    Hand& hand = m_hands[static_cast<std::size_t>(k)];
    const Value& id = m_ids[static_cast<std::size_t>(k)];
    // Cleared before the release, so window() reports the pointer as gone during that call.
    hand.window.reset();
    hand.slider = -1;
    hand.held = 0;
    lvl.callObjects(obj::Call::release, at(id, hand.fromX, hand.y));
}

void Hands::place(marbellow::Level& lvl, Hand& hand, double x) {
    // The press and release use scene units, but window() answers in screen units, hence the
    // conversion through the current view.
    const auto p = lvl.view->sceneToScreen(x, hand.y);
    hand.window = std::make_pair(p.x, p.y);
}

Setup level() {
    Setup made{std::make_shared<LevelDef>(), std::make_shared<Tally>(), std::make_shared<Hands>()};
    LevelDef& def = *made.def;
    def.data = Table::make();
    def.data->set("title", "busy");
    def.data->set("map", "busy.ser");
    def.data->set("ball", pendulumId(0));
    def.music = Table::make();
    def.obj = objects();
    def.events["pass"] = [tally = made.tally](marbellow::Level& lvl, std::span<const Value> args) {
        ++tally->passes;
        auto* door = dynamic_cast<obj::Door*>(lvl.object(args.empty() ? Value() : args[0]));
        // A pass through the sensor of a door that is not closed counts as a pass but opens
        // nothing, so doorsOpened never exceeds passes.
        if (door && door->state == "closed") {
            door->open();
            ++tally->doorsOpened;
        }
        return Value();
    };
    def.events["update"] = [hands = made.hands](marbellow::Level& lvl,
                                                std::span<const Value> args) {
        hands->step(lvl, args.empty() ? 0 : args[0].asNumber());
        return Value();
    };
    return made;
}

} // namespace bench::busy
