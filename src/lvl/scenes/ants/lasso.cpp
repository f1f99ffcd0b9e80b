/*
 * Turns a closed pen loop into a catch. The loop's points go to both swarms, the members found
 * inside are removed, and the counts in the level data are updated for the panel and the record to
 * read. Once a loop reaches the goal, `over` is set and later loops are ignored, which freezes the
 * final numbers.
 */
#include "lvl/scenes/ants/lasso.hpp"

#include "lvl/kit/events.hpp"
#include "lvl/scenes/ants/game_keys.hpp"
#include "obj/swarm/ants.hpp"
#include "obj/swarm/mosquitoes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace marbellow::ants {

namespace {

// A count that isn't there or isn't a number reads as 0, so add() can start from nothing.
double count(const Level& lvl, std::string_view name) {
    return kit::numberAt(lvl, name).value_or(0);
}

void add(Level& lvl, std::string_view name, double n) {
    lvl.data->set(name, count(lvl, name) + n);
}

// What one loop caught, reused from loop to loop so that a catch allocates nothing once warm.
struct Catch {
    std::vector<double> points;
    std::vector<obj::Ants::Member> ants;
    std::vector<obj::Mosquitoes::Member> mosquitoes;
};

// One buffer serves every call, so closeLasso must not be entered again while it is running.
Catch& scratch() {
    static Catch c;
    return c;
}

} // namespace

Value closeLasso(Level& lvl, std::span<const Value> args) {
    if (kit::isSet(lvl, key::over)) {
        return {};
    }
    Catch& caught = scratch();
    caught.points.clear();
    if (const Table* loop = args.empty() ? nullptr : args[0].tableOrNull()) {
        for (const Value& v : loop->items()) {
            caught.points.push_back(v.asNumber());
        }
    }
    auto& swarm = kit::object<obj::Ants>(lvl, "ants");
    auto& flies = kit::object<obj::Mosquitoes>(lvl, "mosquitoes");
    caught.ants.clear();
    caught.mosquitoes.clear();
    swarm.queryPolygon(caught.points, caught.ants);
    // Members are collected first and removed afterwards, so the swarm doesn't change under its
    // own query.
    for (const obj::Ants::Member& ant : caught.ants) {
        swarm.disappear(*ant);
    }
    flies.queryPolygon(caught.points, caught.mosquitoes);
    for (const obj::Mosquitoes::Member& fly : caught.mosquitoes) {
        flies.disappear(*fly);
    }
    const auto ants = static_cast<double>(caught.ants.size());
    const auto mosquitoes = static_cast<double>(caught.mosquitoes.size());
    // The buffer is static; without this it would hold on to the caught members until the next
    // loop.
    caught.ants.clear();
    caught.mosquitoes.clear();
    if (ants > 2) {
        // Added after the mosquito query, so the newcomer can't be caught by the loop that called
        // it.
        flies.addMosquito();
    }

    add(lvl, key::attempts, 1);
    const double n = ants + mosquitoes;
    if (n > 0) {
        add(lvl, key::kills, n);
        lvl.data->set(key::combo, n);
        lvl.data->set(key::maxcombo, std::max(count(lvl, key::maxcombo), n));
        add(lvl, key::mosquitoes, mosquitoes);
        kit::playSound(lvl, n > 1 ? "notification" : "disappear");
    } else {
        add(lvl, key::misses, 1);
        // Only the first miss of a game is heard.
        if (count(lvl, key::misses) == 1) {
            kit::playSound(lvl, "mistake");
        }
    }
    const double attempts = count(lvl, key::attempts);
    // Attempts is at least 1 after the add above, so the division is defined. With 7 attempts and
    // 2 misses, 5/7 gives an accuracy of 71.
    const double hits = (attempts - count(lvl, key::misses)) / attempts;
    lvl.data->set(key::accuracy, std::floor(std::min(hits, 1.0) * 100));
    // A loop may overshoot: 98 kills and a catch of 3 make 101, which also ends the game.
    lvl.data->set(key::over, count(lvl, key::kills) >= count(lvl, key::goal));
    // Rewritten by every loop, so it ends up as the time of the winning one.
    lvl.data->set(key::finish, kit::levelTime(lvl));
    return {};
}

} // namespace marbellow::ants
