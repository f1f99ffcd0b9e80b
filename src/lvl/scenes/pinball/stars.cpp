// Stars and rounds: every star body of the table gets a trigger, a star and its glow; a lit
// star that a ball touches is collected, a group's arrows go out once all its stars are, and
// the last star of the table wins the round and lights everything again.

#include "core/level/game.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"
#include "obj/sounds.hpp"
#include "obj/visual/sprite.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace marbellow::pinball {

namespace {

using lvl::list;
using lvl::rec;
using lvl::rgb;

double starId(int i, int j) {
    return 10000.0 * i + j;
}

double arrowId(int i, int j) {
    return 10000.0 * i + 100 + j;
}

TablePtr warm() {
    return rgb(255, 252, 120);
}

obj::ObjectPtr image(Level& lvl, double bid, const char* file, double scale, bool add) {
    TablePtr def =
        rec({{"layer", 2}, {"bid", bid}, {"file", file}, {"scale", scale}, {"color", warm()}});
    if (add) {
        def->set("bm", "add");
    }
    return lvl.createObject("image", def);
}

TablePtr ballTargets() {
    TablePtr targets = Table::make();
    for (double ball : kBalls) {
        targets->push(ball);
    }
    return targets;
}

Table& group(Level& lvl, std::string_view which, int i) {
    return listAt(lvl, which).items().at(static_cast<std::size_t>(i - 1)).asTable();
}

scene::Sprite& glowOf(const Value& glow) {
    return *dynamic_cast<obj::Sprite&>(*glow.ref()).sprite;
}

void lightAll(Level& lvl, std::string_view which) {
    for (const Value& g : listAt(lvl, which).items()) {
        for (const Value& glow : g.asTable().items()) {
            glowOf(glow).setVisible(true);
        }
    }
}

// A glow of the lamp chase by its colour record, and its lead on the wave: glow j of n is
// (n - j) / n of a second ahead.
struct Lamp {
    scene::Sprite::ColorPtr color;
    double lead;
};

void addLamps(std::vector<Lamp>& lamps, const Table& groups) {
    for (const Value& g : groups.items()) {
        const auto& glows = g.asTable().items();
        const double n = static_cast<double>(glows.size());
        for (std::size_t k = 0; k < glows.size(); ++k) {
            const double j = static_cast<double>(k + 1);
            lamps.push_back({glowOf(glows[k]).colorRecord(), (n - j) / n});
        }
    }
}

// The bodies of a group's stars or arrow lamps: ids from the first, up to the first missing one.
std::vector<double> groupBodies(const Level& lvl, int i, double (*id)(int, int)) {
    std::vector<double> bodies;
    for (int j = 1; j <= kGroupSize && lvl.world->getBody(id(i, j)); ++j) {
        bodies.push_back(id(i, j));
    }
    return bodies;
}

// The glows of the bodies' lamps, listed in order.
TablePtr glows(Level& lvl, const std::vector<double>& bodies, const char* file, double scale) {
    TablePtr list = Table::make();
    for (double bid : bodies) {
        list->push(RefPtr(image(lvl, bid, file, scale, true)));
    }
    return list;
}

} // namespace

// The unlit faces are made before all the glows, so that each kind draws in one batch.
void buildStars(Level& lvl) {
    std::vector<std::vector<double>> starBodies, arrowBodies;
    double total = 0;
    for (int i = 1; i <= kGroups; ++i) {
        starBodies.push_back(groupBodies(lvl, i, starId));
        arrowBodies.push_back(groupBodies(lvl, i, arrowId));
        for (std::size_t k = 0; k < starBodies.back().size(); ++k) {
            lvl.createObject("trigger", rec({{"bid", starBodies.back()[k]},
                                             {"func", "switch"},
                                             {"params", list({i, static_cast<int>(k + 1)})},
                                             {"tid", ballTargets()}}));
        }
        total += static_cast<double>(starBodies.back().size());
    }
    for (const auto& group : starBodies) {
        for (double bid : group) {
            image(lvl, bid, "/bg/pinball-star2.png", 0.3, false);
        }
    }
    for (const auto& group : arrowBodies) {
        for (double bid : group) {
            image(lvl, bid, "/bg/pinball-arrow2.png", 0.35, false);
        }
    }
    TablePtr stars = Table::make();
    TablePtr arrows = Table::make();
    for (const auto& group : starBodies) {
        stars->push(glows(lvl, group, "/bg/pinball-star.png", 0.3));
    }
    for (const auto& group : arrowBodies) {
        arrows->push(glows(lvl, group, "/bg/pinball-arrow.png", 0.35));
    }
    lvl.data->set(key::stars, stars);
    lvl.data->set(key::arrows, arrows);
    lvl.data->set(key::maxscore, total);
}

Value collect(Level& lvl, Args args) {
    if (args.size() < 2) {
        throw GameError("switch needs a group and a star");
    }
    const int i = static_cast<int>(args[0].asNumber());
    const int j = static_cast<int>(args[1].asNumber());
    const Value& glow = group(lvl, key::stars, i).items().at(static_cast<std::size_t>(j - 1));
    scene::Sprite& lit = glowOf(glow);
    if (!lit.getVisible()) {
        return {};
    }
    lit.setVisible(false);
    const double score = numberOr(lvl, key::score, 0) + 1;
    lvl.data->set(key::score, score);
    Table& points = listAt(lvl, key::points);
    const double collected = (points.get(i).isNumber() ? points.get(i).asNumber() : 0) + 1;
    points.set(i, collected);
    if (collected == static_cast<double>(group(lvl, key::stars, i).size())) {
        for (const Value& arrow : group(lvl, key::arrows, i).items()) {
            glowOf(arrow).setVisible(false);
        }
    }
    if (score == numberOr(lvl, key::maxscore, 0)) {
        lvl.event("win");
    }
    if (!lvl.destroyed()) {
        obj::playSoundAt(dynamic_cast<obj::Base&>(*glow.ref()), "pinball");
    }
    return {};
}

Value win(Level& lvl, Args) {
    lightAll(lvl, key::stars);
    lightAll(lvl, key::arrows);
    lvl.data->set(key::springs, Table::make());
    for (double jid : kTargetJoints) {
        b2Body* target = checked::joint(lvl, jid)->raw()->GetBodyB();
        target->SetLinearVelocity({0, -1});
        target->SetAwake(true);
    }
    lvl.data->set(key::points, Table::make());
    lvl.data->set(key::score, 0);
    const double round = numberOr(lvl, key::round, 1);
    if (round == 1) {
        lvl.event("extra");
    }
    lvl.data->set(key::round, round + 1);
    lvl.data->set(key::magnet, true);
    lvl.data->set(key::safety, false);
    lvl.event("playVideo");
    return {};
}

Value rotateStars(Level& lvl, Args args) {
    const auto* flipper = args.empty() ? nullptr : dynamic_cast<obj::Base*>(args[0].ref().get());
    if (!flipper || !lvl.data->get(key::stars).isTable()) {
        return {};
    }
    const auto& glows = group(lvl, key::stars, 1).items();
    if (glows.empty()) {
        return {};
    }
    std::vector<bool> lit;
    lit.reserve(glows.size());
    for (const Value& glow : glows) {
        lit.push_back(glowOf(glow).getVisible());
    }
    if (flipper->name == Value("left")) {
        std::rotate(lit.begin(), lit.begin() + 1, lit.end());
    } else if (flipper->name == Value("right")) {
        std::rotate(lit.rbegin(), lit.rbegin() + 1, lit.rend());
    }
    for (std::size_t k = 0; k < glows.size(); ++k) {
        glowOf(glows[k]).setVisible(Value(static_cast<bool>(lit[k])));
    }
    return {};
}

// The lists are made at load, before the routine first runs, and their glows and colour
// records stay for the whole game: they are found once.
Routine lights(Level& lvl, double) {
    std::vector<Lamp> lamps;
    addLamps(lamps, listAt(lvl, key::arrows));
    addLamps(lamps, listAt(lvl, key::stars));
    while (!isOver(lvl)) {
        const double t = kit::levelTime(lvl);
        for (const Lamp& lamp : lamps) {
            const double r = std::fmod(t + lamp.lead, 1.0);
            lamp.color->a = static_cast<float>(0.1 + 0.9 * std::sin(std::numbers::pi * r));
        }
        co_yield 0;
    }
}

} // namespace marbellow::pinball
