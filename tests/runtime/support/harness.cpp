/*
 * Builds the game that the runtime tests share, with fake effects, recorded music and a progress
 * table in memory, and defines two object classes that report the calls they get. The harness
 * constructor wires its own fields into the game's services, so whatever the game does shows up in
 * those fields. Tests then make a definition with `def`, load it and step the level.
 */
#include "runtime/support/harness.hpp"

#include "core/level/level.hpp"
#include "support/fixtures.hpp"

namespace marbellow::test {

namespace {

// The pairs give each key its default, where {} stands for nil. A key has to be listed here before
// a probe can read it without a definition setting it.
const obj::DefKey kProbeKeys[] = {{"log", {}}, {"consume", false}, {"child", {}}, {"shout", {}}};

} // namespace

// Walks reach a probe only for the calls in this mask, so a new override has to be added here as
// well. `create` and `destroy` are called without it.
const obj::ClassInfo Probe::info{"probe",
                                 &obj::Base::info,
                                 obj::Call::update | obj::Call::sync | obj::Call::press,
                                 kProbeKeys,
                                 {}};
const obj::ClassInfo Mute::info{"mute", &obj::Base::info, obj::Call::none, {}, {}};

Harness::Harness() : progress(Table::make()) {
    // The lists must exist as tables from the start, since `marked` reads them as tables even when
    // nothing was flushed.
    for (const char* list : {"level_completed", "level_optimal", "level_bonus"}) {
        progress->set(list, Table::make());
    }
    progress->set("distance", 0);
    progress->set("elapsed", 0);
    GameServices services = testServices(worldFixtures("runtime"), sounds);
    // Keeps `this`, and the music is passed by address, so a harness must stay where it was built.
    services.newEffects = [this](std::span<const scene::LayerPtr>) {
        LevelEffects made;
        // Each load starts the map afresh, so `effects` shows the fakes of the level loaded last.
        effects.clear();
        for (const char* name : {"comet", "meteor", "skyflash", "shine", "dust", "ink"}) {
            auto effect = std::make_shared<FakeEffect>();
            effects[name] = effect;
            made[name] = effect;
        }
        return made;
    };
    services.music = &music;
    services.progress = progress;
    services.storeProgress = [this] { ++stores; };
    game = std::make_unique<Game>(std::move(services));
    // Classes must be defined before the first load, because definitions refer to them by type
    // name.
    game->define<Probe>();
    game->define<Mute>();
}

LevelDefPtr Harness::def(TablePtr obj, std::string map) const {
    auto def = std::make_shared<LevelDef>();
    def->data = rec({{"title", "7"}, {"map", map}});
    def->obj = std::move(obj);
    def->music = Table::make();
    return def;
}

LevelPtr Harness::load(const LevelDefPtr& def) {
    return game->load(def);
}

void Probe::create(Level& lvl, const TablePtr& def, std::span<const Value> args) {
    // Comes first because it sets `name`, which the label is taken from.
    obj::Base::create(lvl, def, args);
    label = name.isString() ? name.asString() : std::string("?");
    note("create");
    const Value shout = key("shout");
    // Fires while the object is still being created and is not yet in the level's list.
    if (shout.isString()) {
        lvl.event(shout.asString());
    }
    const Value child = key("child");
    if (child.isTable()) {
        lvl.createObject("probe", child.table());
    }
}

void Probe::destroy() {
    // Logged before the base class lets go of the object's fields.
    note("destroy");
    obj::Base::destroy();
}

void Probe::update(double) {
    note("update");
    if (onUpdate) {
        // Nothing may follow this call, because the callback can destroy the object or unload its
        // level.
        onUpdate(*this);
    }
}

void Probe::sync(double) {
    note("sync");
}

bool Probe::press(const Value&, double, double) {
    note("press");
    // Only exactly true consumes the press; a value such as 1 lets the walk go on.
    return isTrue(key("consume"));
}

void Probe::note(const std::string& what) {
    const Value log = key("log");
    if (log.isRef()) {
        // The cast is unchecked, so `log` must hold a CallLog. Without a log the probe stays
        // silent.
        static_cast<CallLog&>(*log.ref()).lines.push_back(what + " " + label);
    }
}

} // namespace marbellow::test
