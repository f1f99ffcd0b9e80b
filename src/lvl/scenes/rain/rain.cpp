// The card game: the player plays cards against a computer player, every card a ball. The table
// (slots, claw, pile entrance, bins) is in table.cpp, the game played on it in play.cpp; this is
// the definition that puts them together under a rainy night sky.

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/scenes/rain/play.hpp"
#include "lvl/scenes/rain/table.hpp"

#include <numbers>
#include <string>

namespace marbellow {

namespace {

using lvl::list;
using lvl::rec;
using lvl::rgb;

// The colour of the shapes behind the table and of the shading on it, kept as plain numbers
// because a constexpr cannot hold a table.
constexpr double kMidground[] = {56, 52, 44};

TablePtr midground() {
    return rgb(kMidground[0], kMidground[1], kMidground[2]);
}

// Each drawer's name is its slot number, which the handlers in play.cpp read back: the player's
// slots count up from 1 and the computer player's count down from kSlots. Body 130 is slot 4, for
// example, and body 210 is slot kSlots - 1. A name out of step with its body id would make a tap
// act on another slot.
TablePtr slots() {
    TablePtr section = list({});
    for (int i = 0; i < rain::kPlayerSlots; ++i) {
        section->push(rec({{"type", "drawer"},
                           {"bid", 100 + 10 * i},
                           {"name", i + 1},
                           {"activetime", 0},
                           {"inactivetime", 1}}));
    }
    for (int i = 0; i < rain::kPlayerSlots; ++i) {
        section->push(rec({{"type", "drawer"},
                           {"bid", 200 + 10 * i},
                           {"name", rain::kSlots - i},
                           {"activetime", 0},
                           {"inactivetime", 0},
                           {"input", false},
                           {"volume", 0.5}}));
    }
    return section;
}

// The three pieces of every slot's bracket, turned as the slot is; the right half mirrored.
void slotArms(Table& section, int first, double scale) {
    for (int i = 0; i < rain::kPlayerSlots; ++i) {
        // A slot's bodies are numbered in tens from its own, with the bracket pieces at 5 to 7:
        // slot body 120 has its pieces on bodies 125, 126 and 127. The first five slots keep the
        // positive scale; from the sixth on sx is negated, while sy stays as it is.
        const int slot = first + 10 * i;
        for (int piece = 1; piece <= 3; ++piece) {
            section.push(rec({{"file", "/obj/drop-arm-" + std::to_string(piece) + ".ser"},
                              {"bid", slot + 4 + piece},
                              {"angle", std::numbers::pi / 4},
                              {"sx", i < 5 ? scale : -scale},
                              {"sy", scale}}));
        }
    }
}

// The moon and its glare are separate images at one point and have to be moved together.
TablePtr sky() {
    return kit::layer(1,
                      {rec({{"type", "image"}, {"file", "/bg/sunset1g.png"}, {"w", 6}, {"h", 4}}),
                       rec({{"type", "image"},
                            {"file", "/common/fov1.png"},
                            {"w", 6},
                            {"h", 5},
                            {"color", rgb(108, 95, 74)}}),
                       rec({{"type", "image"},
                            {"file", "/alpha/moon-full.png"},
                            {"x", 1.4},
                            {"y", 1.1},
                            {"alpha", 0.5}}),
                       rec({{"type", "image"},
                            {"file", "/alpha/moon-glare.png"},
                            {"x", 1.4},
                            {"y", 1.1},
                            {"alpha", 0.3},
                            {"scale", 2},
                            {"bm", "add"}})});
}

// The lightning image starts invisible at alpha 0. The end of a game looks it up by name and
// drives its alpha, so renaming it here breaks the flash.
TablePtr weather() {
    TablePtr clouds = kit::clouds({.miny = 0, .maxy = 3, .count = 90});
    clouds->set("color", rgb(0, 0, 0));
    return kit::layer(2, {clouds,
                          rec({{"type", "image"},
                               {"name", "lightning"},
                               {"file", "/alpha/lightning.png"},
                               {"x", -0.5},
                               {"y", 0.75},
                               {"scale", 2},
                               {"angle", -std::numbers::pi / 8},
                               {"alpha", 0},
                               {"bm", "add"}}),
                          rec({{"type", "image"},
                               {"file", "/bg/sunset1h.png"},
                               {"y", -0.5},
                               {"w", 6},
                               {"fill", "tile"}}),
                          rec({{"type", "image"},
                               {"file", "/common/fov1.png"},
                               {"w", 6},
                               {"h", 5},
                               {"color", rgb(108, 95, 74)}}),
                          rec({{"type", "droplets"}})});
}

// Holds the shapes and brackets that lie behind the table. The brackets are those of the computer
// player's slots, whose bodies start at 200, at half the scale of the player's.
TablePtr behind() {
    TablePtr section = rec({{"layer", 3}, {"color", midground()}});
    for (int bid : {2, 5, 6, 7}) {
        section->push(rec({{"type", "polygon"}, {"bid", bid}}));
    }
    // The pieces added by slotArms state no type, so the record that holds them gives it once for
    // all of them.
    TablePtr arms = rec({{"type", "image"}});
    slotArms(*arms, 200, 0.5);
    section->push(arms);
    return section;
}

TablePtr table() {
    TablePtr section = rec({{"layer", 4}, {"color", rgb(0, 0, 0)}});
    section->push(rec({{"type", "image"},
                       {"file", "/common/fov1.png"},
                       {"w", 6},
                       {"h", 5},
                       {"color", midground()}}));
    for (int bid : {1, 8, 9, 10, 18, 19, 21, 22}) {
        section->push(rec({{"type", "polygon"}, {"bid", bid}}));
    }
    TablePtr images = rec({{"type", "image"}});
    slotArms(*images, 100, 1);
    // Each claw mesh is drawn round its box's middle, which lies off the body's origin.
    struct ClawPart {
        const char* file;
        int bid;
        double sx, ox, oy;
    };
    // Both pincers use one mesh, and an sx of -1 makes the second its mirror image; the offsets
    // are the same for the two.
    for (const ClawPart& part : {ClawPart{"/lvl/rain-claw-pincer.ser", 11, 1, 0.04, -0.18},
                                 ClawPart{"/lvl/rain-claw-pincer.ser", 12, -1, 0.04, -0.18},
                                 ClawPart{"/lvl/rain-claw-top.ser", 13, 1, 0, 0.16},
                                 ClawPart{"/lvl/rain-claw-arm-1.ser", 14, 1, 0, 1.71},
                                 ClawPart{"/lvl/rain-claw-arm-2.ser", 15, 1, 0, 1.675},
                                 ClawPart{"/lvl/rain-claw-base.ser", 16, 1, 0, 1.985}}) {
        images->push(rec({{"file", part.file},
                          {"bid", part.bid},
                          {"sx", part.sx},
                          {"sy", 1},
                          {"ox", part.ox},
                          {"oy", part.oy}}));
    }
    images->push(rec({{"file", "/fg/rain.ser"}, {"w", 6.4}, {"h", 5}}));
    section->push(images);
    return section;
}

// The labels' names have to match those in kPanel of play.cpp, whose stats routine looks them up
// and writes their text; until then they are empty. Their places count from the layer, which stats
// moves with the view: with the layer at (-2.9, 1.25), the won label lies at (-2.3, 1.15).
TablePtr scorePanel() {
    TablePtr section = rec({{"layer", 5}, {"color", rgb(255, 255, 255)}});
    section->push(rec({{"type", "image"},
                       {"file", "/ui/fame.ser"},
                       {"x", 0.6},
                       {"y", -0.3},
                       {"w", 1.1},
                       {"h", 1.1},
                       {"alpha", 0.2}}));
    struct Line {
        const char* name;
        double size, y;
    };
    for (const Line& line : {Line{"won", 0.25, -0.1}, Line{"lost", 0.15, -0.2},
                             Line{"streak", 0.15, -0.3}, Line{"bstreak", 0.15, -0.4}}) {
        section->push(rec({{"type", "label"},
                           {"name", line.name},
                           {"alpha", 0.5},
                           {"align", "center"},
                           {"x", 0.6},
                           {"y", line.y},
                           {"size", line.size},
                           {"text", ""}}));
    }
    return section;
}

// The drawers and the joint's sound stand outside the layers; the five layers follow in order,
// from the sky in 1 to the score panel in 5.
TablePtr objects() {
    return list({
        rec({{"type", "jointsfx"},
             {"jid", rain::kArm},
             {"sfx", "electricmotor"},
             {"minspeed", 0},
             {"maxspeed", 2}}),
        slots(),
        sky(),
        weather(),
        behind(),
        table(),
        scorePanel(),
    });
}

} // namespace

LevelDefPtr rainScene(const kit::Services& services) {
    auto def = std::make_shared<LevelDef>();
    // The next level is the scene itself, so going on starts another game.
    def->data = rec(
        {{"title", "rain"}, {"map", "rain.ser"}, {"prevlevel", "title"}, {"nextlevel", "rain"}});
    def->music = rec({{"ambience", "wind"}, {"nature", "rain"}, {"solo", "classical"}});
    def->obj = objects();
    // Lists the text keys that play.cpp looks up, so a key added there belongs here as well.
    def->texts = {"rain.match",       "rain.draw",         "rain.goal",     "rain.youwin",
                  "rain.youlose",     "rain.nomoves",      "stats.rainwin", "stats.rainloss",
                  "stats.rainstreak", "stats.rainstreakB", "format.status"};
    def->events["load"] = [](Level& lvl, std::span<const Value>) {
        rain::loadTable(lvl);
        return Value();
    };
    def->events["unload"] = [](Level& lvl, std::span<const Value>) {
        rain::unloadTable(lvl);
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        rain::emptyBins(lvl);
        return Value();
    };
    // The names are the contract: play.cpp raises hint by this name, and a handler stored under
    // another would not be found.
    def->events["drawerDetach"] = rain::drawerDetach;
    def->events["drawerRequest"] = rain::drawerRequest;
    def->events["makeMove"] = rain::makeMove;
    def->events["hint"] = rain::hint;
    // The record arrives as the first argument; a call without a table leaves nothing to write to
    // and is ignored.
    def->events["flush"] = [](Level& lvl, std::span<const Value> args) {
        if (!args.empty() && args[0].isTable()) {
            rain::flushGame(lvl, args[0].asTable());
        }
        return Value();
    };
    def->co["serve"] = rain::serve;
    def->co["reject"] = rain::reject;
    def->co["accept"] = rain::accept;
    def->co["stats"] = rain::stats;
    // The wrapper supplies the third argument, which the plain routine signature has no room for.
    // Both lambdas capture services by value because the definition may outlive the reference
    // passed to rainScene, and the routine holds the reload function in its own frame across its
    // waits.
    def->co["minigame"] = [services](Level& lvl, double dt) {
        return rain::minigame(lvl, dt, [services] { kit::resetTop(services); });
    };
    return def;
}

} // namespace marbellow
