// The title scene: a sunset, the comet, a man at the left and a machine of two stands and arms
// holding the Start and Resume balls. A press on a button plate drops its ball into the middle
// sensor; the Start ball leads on to level 1, the Resume ball reloads the scene under the level
// menu.

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/title_grass.hpp"
#include "obj/visual/animation.hpp"
#include "obj/visual/label.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace marbellow {

namespace {

using lvl::list;
using lvl::rec;
using lvl::rgb;

// Layers 1 to 4 are shared out among this function, landscape, silhouettes and titleArt.
TablePtr backdrop() {
    return kit::layer(1, {kit::sunsetSky(), kit::sunGlow(2, 0), kit::comet(0, 0.5, "start")});
}

TablePtr landscape() {
    // The rainbow starts at alpha 0; update fades it in by its name.
    return kit::layer(2, {rec({{"type", "image"},
                               {"name", "rainbow"},
                               {"file", "/alpha/rainbow.png"},
                               {"x", -0.25},
                               {"y", 0.5},
                               {"alpha", 0},
                               {"scale", 2.5},
                               {"bm", "add"}}),
                          kit::clouds(), kit::sunsetGround(-1), kit::birds()});
}

// The file and body pairs give no type of their own and lean on the section's type, layer and
// colour. Bodies 66 and 7 are the two balls, the same numbers that beginTouch hands to `drop` and
// that the triggers wait for.
TablePtr silhouettes(const kit::Services& services) {
    TablePtr section = rec({{"type", "image"}, {"layer", 3}, {"color", rgb(0, 0, 0)}});
    section->push(rec({{"file", "/lvl/title-play.ser"}, {"bid", 66}}));
    section->push(rec({{"file", "/lvl/title-resume.ser"}, {"bid", 7}}));
    section->push(rec({{"file", "/lvl/title-scale.ser"}, {"bid", 1}}));
    // The second stand and arm reuse the meshes of the first, mirrored by a negative `sx`.
    section->push(rec({{"file", "/lvl/title-scale.ser"}, {"bid", 4}, {"sx", -1}}));
    section->push(rec({{"file", "/lvl/title-arm.ser"}, {"bid", 2}, {"ox", -0.2}}));
    section->push(rec({{"file", "/lvl/title-arm.ser"}, {"bid", 5}, {"sx", -1}, {"ox", -0.2}}));
    for (Value& tuft : kit::titleGrass()) {
        section->push(std::move(tuft));
    }
    // The delay is 0.1, so the 11 frames take 1.1 for one round. It is written 6.0 / 60 because 6
    // / 60 would be an integer division and give 0.
    section->push(rec({{"type", "animation"},
                       {"name", "guy"},
                       {"images", "/anim/guy%d.ser"},
                       {"nframes", 11},
                       {"cycle", "loop"},
                       {"delay", 6.0 / 60},
                       {"scale", 2},
                       {"x", -2.3},
                       {"y", 0.28}}));
    // Has the same place and scale as `guy`, so that `drop` can swap one for the other without a
    // jump. It stays hidden until then.
    section->push(rec({{"type", "animation"},
                       {"name", "guyturning"},
                       {"images", "/anim/guyturning%d.ser"},
                       {"nframes", 5},
                       {"cycle", "none"},
                       {"delay", 6.0 / 60},
                       {"scale", 2},
                       {"x", -2.3},
                       {"y", 0.28},
                       {"visible", false}}));
    // The numbers 20 and 50 are bodies that carry the labels. The `load` handler finds the labels
    // again by these names.
    for (const auto& [name, bid, key] :
         {std::tuple{"start", 20, "title.start"}, std::tuple{"resume", 50, "title.resume"}}) {
        section->push(rec({{"type", "label"},
                           {"name", name},
                           {"bid", bid},
                           {"text", services.text(key)},
                           {"size", 0.15},
                           {"color", rgb(128, 128, 128)}}));
    }
    section->push(kit::foreground("title"));
    return section;
}

// The version line: `version` of the environment record, "/" and the platform's version.
std::string versionLine(const Env& env) {
    return env.version + "/" + env.host;
}

// All three entries start at alpha 0, and update fades them in by name, so a renamed entry has to
// be renamed there too.
TablePtr titleArt(const kit::Services& services) {
    return rec({{"layer", 4}, {"color", rgb(0, 0, 0)}},
               {rec({{"type", "image"},
                     {"name", "title"},
                     {"file", "/lvl/title-en.ser"},
                     {"x", 0},
                     {"y", 1},
                     {"alpha", 0}}),
                rec({{"type", "label"},
                     {"name", "version"},
                     {"x", -1.9},
                     {"y", 1.3},
                     {"size", 0.15},
                     {"alpha", 0},
                     {"align", "left"},
                     {"text", versionLine(*services.env)}}),
                rec({{"type", "label"},
                     {"name", "build"},
                     {"x", 1.9},
                     {"y", 1.3},
                     {"size", 0.15},
                     {"alpha", 0},
                     {"align", "right"},
                     {"text", services.env->build}})});
}

// Both triggers sit on body 11 and differ in the ball they name: 66 fires `complete` and 7 fires
// `levelSelect`, which titleScene defines. The motor sounds belong to joints 2 and 10, the two
// motors that `drop` can start.
TablePtr objects(const kit::Services& services) {
    return list({
        rec({{"type", "interactive"}, {"name", "playButton"}, {"bid", 3}}),
        rec({{"type", "interactive"}, {"name", "resumeButton"}, {"bid", 6}}),
        rec({{"type", "trigger"}, {"bid", 11}, {"tid", 66}, {"func", "complete"}, {"delay", 1}}),
        rec({{"type", "trigger"}, {"bid", 11}, {"tid", 7}, {"func", "levelSelect"}, {"delay", 1}}),
        rec({{"type", "jointsfx"}, {"jid", 2}, {"sfx", "motor"}, {"minspeed", 0}, {"maxspeed", 2}}),
        rec({{"type", "jointsfx"},
             {"jid", 10},
             {"sfx", "motor"},
             {"minspeed", 0},
             {"maxspeed", 2}}),
        rec({{"type", "material"}, {"bid", 66}, {"sfx", "ball"}}),
        rec({{"type", "material"}, {"bid", 7}, {"sfx", "ball"}}),
        backdrop(),
        landscape(),
        silhouettes(services),
        titleArt(services),
    });
}

// Gives null when the object is not a sprite. The callers here dereference the result at once, so
// each name they use must stand in the object tables above.
obj::Sprite* sprite(Level& level, const char* name) {
    return dynamic_cast<obj::Sprite*>(level.object(Value(name)));
}

// Releases one ball: the first press of either button in a scene is the only one that counts.
Value drop(Level& level, std::span<const Value> args) {
    if (truthy(level.data->get("noreturn"))) {
        return {};
    }
    // All three ids are looked up before anything is changed.
    const b2d::JointPtr motor = checked::revoluteJoint(level, args[0].asNumber());
    const b2d::JointPtr hold = checked::joint(level, args[1].asNumber());
    const b2d::BodyPtr ball = checked::body(level, args[2].asNumber());
    // The ball's rotation was locked; from here on it can roll.
    ball->raw()->SetFixedRotation(false);
    auto* revolute = static_cast<b2RevoluteJoint*>(motor->raw()); // of the kind just checked
    // Turns the motor against its preset direction, so a speed of 2 would become -2. The arm moves
    // only because the motor is enabled next.
    revolute->SetMotorSpeed(-revolute->GetMotorSpeed());
    motor->enableMotor(true);
    level.world->destroyJoint(hold);
    level.data->set("noreturn", true);
    level.game().services.playSound("warning", 1);
    sprite(level, "guy")->sprite->setVisible(false);
    auto& turning = dynamic_cast<obj::Animation&>(*level.object(Value("guyturning")));
    turning.sprite->setVisible(true);
    // Starts the turn at its beginning, wherever the hidden animation stood.
    turning.rewind();
    return {};
}

// Turns the pressed button into the ids of its side. The play button gives motor joint 10, holding
// joint 20 and ball 66; the resume button gives 2, 1 and 7. Joints and bodies are numbered
// separately, so joint 20 has nothing to do with body 20 under the Start label. An object with
// another name does nothing.
Value beginTouch(Level& level, std::span<const Value> args) {
    const auto* pressed = args.empty() ? nullptr : dynamic_cast<obj::Base*>(args[0].ref().get());
    if (!pressed) {
        return {};
    }
    if (pressed->name == Value("playButton")) {
        return level.event("drop", 10, 20, 66);
    }
    if (pressed->name == Value("resumeButton")) {
        return level.event("drop", 2, 1, 7);
    }
    return {};
}

void update(Level& level) {
    const double t = level.data->get("time").asNumber();
    kit::rustleTitleGrass(level, t);
    if (t > 3) {
        // Runs from 0 at time 3 to 1 at time 8 and stays there.
        const double r = std::min((t - 3) / 5, 1.0);
        sprite(level, "title")->sprite->setAlpha(r);
        // The fourth power makes the small print lag behind the title: at time 5.5 the title has
        // alpha 0.5 and these labels 0.0625, yet all reach 1 together.
        const double faint = r * r * r * r;
        sprite(level, "version")->sprite->setAlpha(faint);
        sprite(level, "build")->sprite->setAlpha(faint);
    }
    const TablePtr& progress = level.game().services.progress;
    if (t > 6 && progress && truthy(progress->get("bonus_achievement"))) {
        // Fades in from time 6 to 11 but ends at half strength: 0.25 at time 8.5, then 0.5 from
        // time 11 on.
        sprite(level, "rainbow")->sprite->setAlpha(std::min((t - 6) / 5, 1.0) / 2);
    }
}

} // namespace

// The handlers run long after this function has returned, so those that need `services` capture a
// copy and not a reference.
LevelDefPtr titleScene(const kit::Services& services) {
    auto def = std::make_shared<LevelDef>();
    def->data = rec({{"title", "title"}, {"map", "title.ser"}, {"nextlevel", "1"}});
    def->music = rec({{"solo", "chords120"}, {"ambience", "wind"}});
    def->obj = objects(services);
    def->texts = {"title.start", "title.resume"};
    def->events["beginTouch"] = beginTouch;
    def->events["drop"] = drop;
    def->events["levelSelect"] = [services](Level&, std::span<const Value>) {
        // The scene is reset before the menu is pushed, since the menu has to end up above it.
        kit::resetTop(services);
        kit::pushMenu(services, "layouts.levels");
        return Value();
    };
    // The label texts in the object table were read when the definition was built. They are asked
    // for again at each load, so a text that has changed since then shows. A missing or renamed
    // label would break the casts.
    def->events["load"] = [services](Level& level, std::span<const Value>) {
        dynamic_cast<obj::Label&>(*level.object(Value("start")))
            .setText(services.text("title.start"));
        dynamic_cast<obj::Label&>(*level.object(Value("resume")))
            .setText(services.text("title.resume"));
        return Value();
    };
    // Drops the event's arguments, as update reads the time from the level data.
    def->events["update"] = [](Level& level, std::span<const Value>) {
        update(level);
        return Value();
    };
    return def;
}

} // namespace marbellow
