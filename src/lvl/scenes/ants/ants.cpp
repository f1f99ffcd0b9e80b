// The ants mini-game: a swarm crawls over a concrete floor and the player catches it with loops
// drawn by a pen on a jointed arm. A loop around three or more ants calls in a mosquito; 100
// catches win, and the scene, its own next level, starts a new game.

#include "core/level/game.hpp"
#include "core/text/text.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/scenes/ants/game_keys.hpp"
#include "lvl/scenes/ants/lasso.hpp"
#include "lvl/scenes/ants/score.hpp"

#include <numbers>

namespace marbellow {

namespace {

using lvl::list;
using lvl::rec;
using lvl::rgb;

// The first key is formatted by load(), the other five by the panel in score.cpp; a new text in
// either place needs its key here.
constexpr const char* kShownKeys[] = {"ants.clear",   "stats.antscleared", "stats.combo",
                                      "stats.comboB", "format.fraction",   "format.status"};

// Metres: about three pixels wide in a window 1000 pixels wide, so that a stroke reads on the
// concrete.
constexpr double kInkWidth = 0.018;

// The floor takes layers 1 and 2, below the numbers used for the play and the panel. The tile is
// turned by pi/8, which is 22.5 degrees.
TablePtr floor() {
    return list({
        kit::layer(1, {rec({{"type", "image"},
                            {"file", "/bg/concrete.png"},
                            {"w", 6},
                            {"h", 5},
                            {"fill", "tile"},
                            {"scale", 2},
                            {"angle", std::numbers::pi / 8}})}),
        kit::layer(2, {rec({{"type", "image"},
                            {"file", "/bg/antsart.png"},
                            {"x", 2},
                            {"y", -1.5},
                            {"scale", 2},
                            {"alpha", 0.5}})}),
    });
}

// The pen shares bid 1 with the polyline in ink(), so the two ids have to change together.
TablePtr pen() {
    return rec({{"type", "graffiti"}, {"bid", 1}, {"pen", 11}, {"ink", 2}, {"force", 100}});
}

// Its colour is repeated on the polygon in penArm(); both need the same edit if the ink is to
// change.
TablePtr ink() {
    return rec({{"type", "polyline"}, {"bid", 1}, {"color", rgb(0, 0, 64)}, {"line", kInkWidth}});
}

// closeLasso and the stats routine look the swarms up by the names "ants" and "mosquitoes", so a
// rename here has to be made there as well. The game opens with 25 ants, while mosquitoes are
// added one at a time by loops that catch more than two ants.
TablePtr swarms() {
    return list({
        rec({{"type", "image"}, {"file", "/alpha/fly-shadow.png"}, {"visible", false}}),
        rec({{"type", "ants"}, {"name", "ants"}, {"count", 25}}),
        rec({{"type", "mosquitoes"}, {"name", "mosquitoes"}}),
    });
}

// Arm and hand are shifted by opposite offsets, 0.07 and -0.07, each along its own body. The three
// gears use one picture, the third at half the scale of the others.
TablePtr penArm() {
    return rec({{"type", "image"}},
               {rec({{"file", "/lvl/ants-arm.ser"}, {"bid", 9}, {"scale", 1.1}, {"oy", 0.07}}),
                rec({{"file", "/lvl/ants-hand.ser"}, {"bid", 10}, {"scale", 1.1}, {"oy", -0.07}}),
                rec({{"file", "/lvl/ants-gear.ser"}, {"bid", 3}, {"scale", 5}}),
                rec({{"file", "/lvl/ants-gear.ser"}, {"bid", 4}, {"scale", 5}}),
                rec({{"file", "/lvl/ants-gear.ser"}, {"bid", 5}, {"scale", 2.5}}),
                rec({{"type", "polygon"}, {"bid", 2}, {"color", rgb(0, 0, 64)}})});
}

// Builds the score panel: a faint frame and four centred lines sharing x 0.6. The label names are
// the ones that Panel in score.cpp looks up; the texts are left out because Panel::show() fills
// them in.
TablePtr panel() {
    TablePtr lines = rec({{"type", "label"}, {"alpha", 0.75}, {"align", "center"}});
    // Only the first entry spells out std::tuple. It fixes the element type, and the braced
    // entries after it convert to that type, so each needs a string and two doubles.
    for (const auto& [name, size, y] : {std::tuple{"cleared", 0.15, -0.1},
                                        {"ncleared", 0.25, -0.25},
                                        {"combo", 0.15, -0.4},
                                        {"bcombo", 0.15, -0.5}}) {
        lines->push(rec({{"name", name}, {"size", size}, {"x", 0.6}, {"y", y}}));
    }
    // The layer number must equal kPanelLayer in score.cpp, since Panel::place() moves that whole
    // layer into the corner.
    return rec({{"layer", 4}, {"color", rgb(0, 0, 0)}}, {rec({{"type", "image"},
                                                              {"file", "/ui/fame.ser"},
                                                              {"x", 0.6},
                                                              {"y", -0.3},
                                                              {"w", 1.1},
                                                              {"h", 1.1},
                                                              {"alpha", 0.3}}),
                                                         lines});
}

// Ink, swarms and arm share layer 3, while the panel has layer 4 to itself, so placing the panel
// in its corner moves nothing of the play.
TablePtr objects() {
    TablePtr top = rec({{"layer", 3}, {"color", rgb(0, 0, 0)}},
                       {rec({{"type", "image"}, {"file", "/bg/vignette.png"}, {"w", 6}, {"h", 4}}),
                        ink(), swarms(), penArm()});
    return list({pen(), floor(), top, panel()});
}

// Shows the opening message and brings in the player's best combo. The alert, the language and the
// progress record are each tested first, so the scene still loads when one of them is absent.
Value load(Level& lvl, std::span<const Value>) {
    const GameServices& services = lvl.game().services;
    if (services.alert && services.lang) {
        if (const LocaleTable* lang = services.lang()) {
            services.alert(lang->formatKey("ants.clear", {}), 3);
        }
    }
    // "antscombo" is the field that recordGame writes after a won game; with no number stored the
    // best starts at 0.
    const double* best = services.progress ? services.progress->get("antscombo").number() : nullptr;
    // Starting from the stored best makes the panel show the record across games, and closeLasso
    // only ever raises it.
    lvl.data->set(ants::key::maxcombo, best ? *best : 0);
    return {};
}

} // namespace

// The services go unused, but the parameter has to stay because the table in modules.cpp holds
// builders of this one signature.
LevelDefPtr antsScene(const kit::Services&) {
    auto def = std::make_shared<LevelDef>();
    // These are the starting values of one game; closeLasso changes the counts and the stats
    // routine watches them. Calling data() on the keys is valid because each view covers a whole
    // string literal, which ends in a null character.
    def->data = rec({{"title", "ants"},
                     {"map", "ants.ser"},
                     {"prevlevel", "title"},
                     {"nextlevel", "ants"},
                     {ants::key::kills.data(), 0},
                     {ants::key::mosquitoes.data(), 0},
                     {ants::key::attempts.data(), 0},
                     {ants::key::misses.data(), 0},
                     {ants::key::accuracy.data(), 0},
                     {ants::key::combo.data(), 0},
                     {ants::key::maxcombo.data(), 0},
                     {ants::key::goal.data(), 100},
                     {ants::key::over.data(), false},
                     {ants::key::finish.data(), 0}});
    def->music = rec({{"solo", "classical"}, {"ambience", "indoor"}});
    def->obj = objects();
    def->texts.assign(std::begin(kShownKeys), std::end(kShownKeys));
    def->events["load"] = load;
    // The three functions meet only through the level data: closeLasso writes the counts, stats
    // shows them and waits for `over`, and recordGame reads the totals.
    def->events["polygonRequest"] = ants::closeLasso;
    def->events["flush"] = ants::recordGame;
    def->co["stats"] = ants::stats;
    return def;
}

} // namespace marbellow
