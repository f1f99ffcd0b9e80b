/*
 * Creates one object of each registered class in a small fixture world, runs it, destroys it and
 * checks that the game holds exactly what it held before. `rows` supplies the world and definition
 * for each class, and `held` takes a snapshot of asset counts, playing loops, named objects and
 * joints. The test compares two pairs of snapshots: the loaded level before and after the object,
 * and the game before and after the level. `RecordingMixer` and a wrapper round `playSound` note
 * each voice through weak pointers, so that watching a sound never keeps it alive. One harness
 * serves the whole suite, so each row must leave it as it was.
 */
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/visuals/assets.hpp"
#include "obj/registry.hpp"
#include "platform/audio/mixer.hpp"
#include "support/level_harness.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace marbellow {

namespace {

// The real mixer, remembering the voices it makes for streams and queues.
class RecordingMixer final : public platform::Mixer {
  public:
    // Holds the inner mixer by reference and does not own it, so no call may reach this object
    // once the harness that owns the inner one is gone.
    explicit RecordingMixer(platform::Mixer& inner) : m_inner(inner) {}
    bool isSilent() const override { return m_inner.isSilent(); }
    std::shared_ptr<const platform::SoundData>
    newSoundData(std::span<const std::byte> bytes) override {
        return m_inner.newSoundData(bytes);
    }
    std::shared_ptr<const platform::SoundData> newSoundData(const platform::Pcm& pcm) override {
        return m_inner.newSoundData(pcm);
    }
    std::shared_ptr<platform::Source>
    newSource(std::shared_ptr<const platform::SoundData> data) override {
        // Not remembered here: `held` learns of plain sources through the `playSound` wrapper that
        // the fixture installs.
        return m_inner.newSource(std::move(data));
    }
    std::shared_ptr<platform::Source>
    newStreamSource(std::unique_ptr<platform::Decoder> decoder) override {
        auto source = m_inner.newStreamSource(std::move(decoder));
        // Stored as a weak pointer. A shared one would keep the stream alive after its object let
        // go, and the test would report a leak of its own making.
        streams.push_back(source);
        return source;
    }
    std::shared_ptr<platform::QueueSource> newQueueSource(int rate, int depth,
                                                          int channels) override {
        auto source = m_inner.newQueueSource(rate, depth, channels);
        streams.push_back(source);
        return source;
    }
    void update() override { m_inner.update(); }
    std::size_t voices() const override { return m_inner.voices(); }

    // Grows through the whole suite and is never pruned. Entries whose voice is gone fail to lock
    // in `held` and count for nothing.
    std::vector<std::weak_ptr<platform::Voice>> streams;

  private:
    platform::Mixer& m_inner;
};

TablePtr record(std::initializer_list<std::pair<const char*, Value>> fields) {
    TablePtr t = Table::make();
    for (const auto& [key, value] : fields) {
        t->set(key, value);
    }
    return t;
}

TablePtr list(std::initializer_list<Value> items) {
    TablePtr t = Table::make();
    for (const Value& item : items) {
        t->push(item);
    }
    return t;
}

// MARBELLOW_FIXTURES must be set before the suite runs, since its value goes straight into a
// string. A file that can't be opened gives empty text here, not an error.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(std::getenv("MARBELLOW_FIXTURES")) + "/obj/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One class: the fixture world it needs, its minimal definition, for the classes that take
// pointers a point to press on that stays held when the object is destroyed, and an asset the
// level is to hold bound for it.
struct Row {
    // Must equal the registered class name exactly. It is also written into the definition and
    // used as the level's title.
    const char* type;
    const char* world;
    TablePtr def;
    bool press = false;
    double x = 0, y = 0;
    const char* levelAsset = nullptr;
};

// Builds new tables on every call, so the `type` that the test writes into a definition does not
// reach the next caller. Every definition names its object `o`, which the test relies on. The body
// and joint numbers belong to the fixture world of the same row, so change the two together.
std::vector<Row> rows() {
    return {
        {"animation", "visual.ser",
         record({{"name", "o"},
                 {"layer", 0},
                 {"bid", 1},
                 {"images", "/anim/ant%d.ser"},
                 {"nframes", 11}})},
        {"ants", "swarm.ser", record({{"name", "o"}, {"layer", 4}, {"count", 5}})},
        {"base", "visual.ser", record({{"name", "o"}, {"bid", 1}})},
        {"birds", "swarm.ser",
         record({{"name", "o"}, {"layer", 1}, {"count", 3}, {"respawn", 20}})},
        {"breakable", "glass.ser", record({{"name", "o"}, {"bid", 7}})},
        {"clouds", "swarm.ser",
         record({{"name", "o"}, {"layer", 0}, {"image", "/common/cloud1.png"}, {"count", 2}})},
        {"comet", "visual.ser", record({{"name", "o"}, {"layer", 1}})},
        {"door", "hinges.ser", record({{"name", "o"}, {"bid", 3}, {"wheel", 4}}), true, 1.5, -0.4},
        {"drag", "slide.ser", record({{"name", "o"}, {"bid", 3}}), true, 0.2, 1},
        {"drawer", "drawer.ser", record({{"name", "o"}, {"bid", 1}}), true, 0.2, 0},
        {"droplets", "swarm.ser",
         record({{"name", "o"}, {"layer", 0}, {"lowcount", 5}, {"highcount", 5}})},
        {"fireflies", "swarm.ser", record({{"name", "o"}, {"layer", 3}, {"bid", 5}, {"count", 5}})},
        {"flipper", "hinges.ser", record({{"name", "o"}, {"bid", 2}}), true, -1, 0},
        {"frozen", "glass.ser", record({{"name", "o"}, {"bid", 2}}), true, -2, 1},
        {"graffiti", "graffiti.ser", record({{"name", "o"}, {"bid", 1}, {"pen", 2}, {"ink", 3}}),
         true, 0, 0},
        {"group", "swarm.ser", record({{"name", "o"}, {"layer", 0}})},
        {"image", "visual.ser",
         record({{"name", "o"}, {"layer", 1}, {"bid", 1}, {"file", "/common/ball.ser"}})},
        {"interactive", "inter.ser", record({{"name", "o"}, {"bid", 3}}), true, -2, 1},
        {"jointsfx", "mech.ser",
         record({{"name", "o"}, {"jid", 12}, {"sfx", "motor"}, {"minspeed", 0}, {"maxspeed", 2}})},
        {"label", "visual.ser", record({{"name", "o"}, {"layer", 1}, {"text", "Go"}})},
        {"light", "mech.ser",
         record({{"name", "o"}, {"bid", 3}, {"light", "/common/light.png"}, {"enabled", true}})},
        {"material", "inter.ser", record({{"name", "o"}, {"bid", 3}, {"sfx", "glass"}})},
        {"mosquitoes", "swarm.ser", record({{"name", "o"}, {"layer", 4}}), false, 0, 0,
         "/alpha/fly-shadow.png"},
        {"oscillator", "mech.ser",
         record({{"name", "o"},
                 {"jid", 10},
                 {"wave", "sine"},
                 {"period", 2},
                 {"acceleration", 2},
                 {"minspeed", -2},
                 {"maxspeed", 2}})},
        {"plunger", "plunger.ser", record({{"name", "o"}, {"bid", 2}}), true, 0, -1},
        {"polygon", "visual.ser", record({{"name", "o"}, {"layer", 1}, {"bid", 2}})},
        {"polyline", "visual.ser",
         record({{"name", "o"}, {"layer", 1}, {"bid", 3}, {"line", 0.05}})},
        {"pulse", "mech.ser",
         record({{"name", "o"},
                 {"jid", 12},
                 {"dutycycle", 0.5},
                 {"period", 4},
                 {"speed", 1},
                 {"acceleration", 100}})},
        {"scope", "visual.ser",
         record({{"name", "o"}, {"layer", 0}, {"w", 3}, {"h", 3}, {"file", "loops/chords80.ogg"}})},
        {"slider", "slide.ser", record({{"name", "o"}, {"bid", 2}}), true, 0, -1},
        {"sprite", "visual.ser", record({{"name", "o"}, {"layer", 0}, {"bid", 1}})},
        {"stars", "swarm.ser", record({{"name", "o"}, {"layer", 0}, {"count", 20}})},
        {"trigger", "mech.ser", record({{"name", "o"}, {"bid", 2}, {"tid", 55}, {"func", "hit"}})},
        {"tumblers", "swarm.ser",
         record({{"name", "o"}, {"layer", 2}, {"count", 3}, {"miny", -2}, {"maxy", -0.7}})},
    };
}

// What an object may hold on to beyond its own memory.
struct Held {
    // References by asset name. Comparing counts, not just names, catches an object that binds an
    // asset the level already holds and forgets to unbind it.
    std::map<std::string, int> assets;
    int loops = 0;
    // Keys in the level's object table that still have a value.
    std::set<std::string> named;
    std::size_t joints = 0;
    // Compares all four members exactly, so a single leftover reference, loop, name or joint fails
    // the test.
    bool operator==(const Held&) const = default;
};

// Found by GoogleTest when a comparison fails, so the message shows both snapshots in words
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Held& held) {
    out << "assets {";
    for (const auto& [name, count] : held.assets) {
        out << ' ' << name << '=' << count;
    }
    out << " }, loops " << held.loops << ", named {";
    for (const std::string& name : held.named) {
        out << ' ' << name;
    }
    return out << " }, joints " << held.joints;
}

class Lifecycle : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        harness = new LevelHarness();
        for (const char* world :
             {"drawer.ser", "glass.ser", "graffiti.ser", "hinges.ser", "inter.ser", "mech.ser",
              "plunger.ser", "slide.ser", "swarm.ser", "visual.ser"}) {
            harness->addWorld(world, fixture(world));
        }
        // The worlds are added first, as every later `load` finds its map among them by name. The
        // mixer and `playSound` are then replaced in the game's services, before any level exists,
        // so no sound can start unseen.
        Game& game = *harness->runtime.game;
        mixer = new RecordingMixer(*game.services.media.mixer);
        game.services.media.mixer = mixer;
        // The capture copies the old function before the assignment replaces it. Reading
        // `game.services.playSound` inside the lambda instead would make it call itself without
        // end.
        game.services.playSound = [inner = game.services.playSound](std::string_view group,
                                                                    double factor) {
            SourcePtr source = inner(group, factor);
            sources.push_back(source);
            return source;
        };
    }
    // The harness's own mixer goes back into the services before anything is deleted. The recorder
    // is deleted last, since the harness may still use sounds while it is taken down.
    static void TearDownTestSuite() {
        Game& game = *harness->runtime.game;
        game.services.media.mixer = harness->mixer.get();
        sources.clear();
        delete harness;
        delete mixer;
    }

    // Takes null for the time when no level is loaded. Names and joints then stay empty and zero,
    // and only assets and loops are compared.
    static Held held(const Level* lvl) {
        Held now;
        now.assets = harness->runtime.assets->counts();
        for (const auto& source : sources) {
            // A one-shot sound ends by itself and may still be ringing when its object is
            // destroyed, so only looping sources count.
            if (auto live = source.lock(); live && live->isLooping() && live->isPlaying()) {
                ++now.loops;
            }
        }
        for (const auto& stream : mixer->streams) {
            // Streams and queues count whenever they play, looping or not, because their object is
            // expected to stop them.
            if (auto live = stream.lock(); live && live->isPlaying()) {
                ++now.loops;
            }
        }
        if (lvl) {
            for (const auto& [key, value] : lvl->obj->fields()) {
                if (!value.isNil()) {
                    const auto* text = std::get_if<std::string>(&key);
                    // A numeric key goes through `std::to_string`, so 1 would appear as
                    // `1.000000`.
                    now.named.insert(text ? *text : std::to_string(std::get<double>(key)));
                }
            }
            now.joints = lvl->world->joints().size();
        }
        return now;
    }

    // Runs whole frames in the game's order: the step, then the drawing between `clear` and
    // `present`, then the mixer. Drawing is included because an object may bind or start things
    // there that it must also release.
    static void frames(Level& lvl, int count) {
        Game& game = *harness->runtime.game;
        for (int i = 0; i < count; ++i) {
            game.update(lvl, 1.0 / 60);
            harness->renderer.clear();
            game.sync(lvl, 1.0 / 60);
            harness->renderer.present();
            mixer->update();
        }
    }

    static inline LevelHarness* harness = nullptr;
    static inline RecordingMixer* mixer = nullptr;
    static inline std::vector<std::weak_ptr<platform::Source>> sources;
};

// The checks cover both directions. `insert` fails on a second row for a class, the loop finds a
// class without a row, and the equal sizes then rule out a row whose class is no longer
// registered.
TEST_F(Lifecycle, EveryClassHasARow) {
    std::set<std::string> covered;
    for (const Row& row : rows()) {
        EXPECT_TRUE(covered.insert(row.type).second) << "two rows for " << row.type;
    }
    for (const obj::ObjectClass& objectClass : obj::objectClasses()) {
        EXPECT_TRUE(covered.count(std::string(objectClass.name())))
            << "no lifecycle row for " << objectClass.name();
    }
    EXPECT_EQ(covered.size(), obj::objectClasses().size());
}

// Create in a running level, step and draw, destroy (held by a pointer where the class takes
// one), then unload: nothing the object bound, played, listed or joined outlives it.
TEST_F(Lifecycle, DestroyReleasesWhatCreateBound) {
    Game& game = *harness->runtime.game;
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.type);
        // Taken before the level is loaded, for comparison after it is unloaded.
        const Held before = held(nullptr);
        auto def = std::make_shared<LevelDef>();
        def->data = record({{"title", row.type}, {"map", row.world}});
        // This object has no name, so the level adds nothing to the named set and the check below
        // can expect `o` alone.
        def->obj = list({record({{"type", "base"}})});
        def->lights = record({{"layer", 5}, {"ignore", list({})}});
        LevelPtr lvl = game.load(def);
        game.lvl = lvl;
        Assets& assets = *harness->runtime.assets;
        // Bound by the test in the level's place, and before the snapshot, so that the extra
        // reference is in both sides of the comparison after destruction.
        if (row.levelAsset) {
            assets.bind(row.levelAsset);
        }
        const Held loaded = held(lvl.get());

        row.def->set("type", row.type);
        obj::Base& object = *lvl->createObject(row.type, row.def);
        frames(*lvl, 3);
        // Proves that the object was really created under its name. Without this, a class that
        // made nothing would pass the comparisons below.
        EXPECT_EQ(held(lvl.get()).named, std::set<std::string>{"o"});
        if (row.press) {
            const Value id("lifecycle");
            const obj::CallArgs args{0, &id, row.x, row.y};
            // The call returns the object that took the press, so this also proves that the row's
            // point lies on it. No release follows: the object is destroyed while the pointer
            // still holds it, and anything made for the hold must go as well.
            EXPECT_EQ(lvl->callObjects(obj::Call::press, args), &object) << "press missed";
            frames(*lvl, 3);
        }
        // From here on `object` refers to something destroyed and must not be used. The frames
        // after the collection run the level without it, so a leftover that starts playing or
        // binds again would show in the snapshot.
        lvl->destroyObject(object);
        game.collectGarbage();
        frames(*lvl, 2);
        EXPECT_EQ(held(lvl.get()), loaded);
        if (row.levelAsset) {
            assets.unbind(row.levelAsset);
        }

        // Both references to the level, the game's and the local one, are dropped before
        // collecting, because either would keep its tables alive. The mixer is updated once more
        // before the last snapshot, and the next row starts from this state.
        game.unload(lvl);
        game.lvl.reset();
        lvl.reset();
        game.collectGarbage();
        mixer->update();
        EXPECT_EQ(held(nullptr), before);
    }
}

} // namespace

} // namespace marbellow
