/*
 * Builds a whole game around a hidden window for the swarm tests and takes it down again. SetUp
 * goes from window and file system through app and assets to the game, because the later parts
 * hold pointers or references to the earlier ones. A test then calls load, advances the level
 * itself and may unload early; sounds and shine keep their records across levels.
 */
#include "obj_swarm/support/swarm_fixture.hpp"

#include "core/level/level.hpp"
#include "obj/media.hpp"
#include "support/artifacts.hpp"
#include "support/fixtures.hpp"
#include "support/gl_window.hpp"

#include <cstdlib>
#include <tuple>

namespace marbellow::test {

void SwarmTest::SetUp() {
    std::tie(window, renderer) = openGlWindow("swarm test", 600, 400);
    fs = std::make_unique<platform::FileSystem>(
        platform::FileSystem::Config{std::getenv("MARBELLOW_DATA"), save.str(), "marbellow"});
    mixer = platform::Mixer::silent([] { return 0.0; });
    app = std::make_unique<App>(*fs, clock, random, env, op);
    app->mixer = mixer.get();
    options.ppm = 500;
    options.svolume = 0.5;
    assets = std::make_unique<Assets>(*app);
    assets->paths["png"] = "gfx/png/500";
    assets->paths["ser"] = "gfx/ser";

    GameServices services = testServices(worldFixtures("obj"), sounds, &options, 600, 400);
    // Every level gets the same shine, so its entries add up over a test that loads more than
    // once.
    services.newEffects = [this](std::span<const scene::LayerPtr>) {
        return LevelEffects{{"shine", shine}};
    };
    services.media.assets = assets.get();
    services.media.random = &random;
    services.media.ppm = options.ppm;
    // services is moved away here, so everything in it has to be set before this line.
    game = std::make_unique<Game>(std::move(services));
}

void SwarmTest::TearDown() {
    // The level goes while the game and assets it uses still exist; the rest follows in reverse
    // order of creation.
    unload();
    game.reset();
    assets.reset();
    app.reset();
    mixer.reset();
    fs.reset();
    renderer.reset();
    window.reset();
}

obj::Base& SwarmTest::load(TablePtr def) {
    auto level = std::make_shared<LevelDef>();
    level->data = rec({{"title", "swarm"}, {"map", "swarm.ser"}});
    level->obj = std::move(def);
    lvl = game->load(level);
    // With a list of definitions this is the last object; the others are reached through
    // lvl->objects().
    return *lvl->objects().back();
}

void SwarmTest::sync(double dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        game->sync(*lvl, dt);
    }
}

platform::ImageData SwarmTest::draw(const std::string& artifact) {
    renderer->clear({0, 0, 0, 1});
    lvl->view->draw(*renderer);
    platform::ImageData frame = renderer->readPixels();
    saveArtifact(frame, artifact);
    return frame;
}

void SwarmTest::unload() {
    // Makes a second call harmless, as when TearDown follows a test that has already unloaded.
    if (lvl) {
        game->unload(lvl);
        game->collectGarbage();
        lvl.reset();
    }
}

RecordingSource& SwarmTest::loop(const std::string& group) const {
    // Gives the oldest recording of the group; a missing one throws, so the test fails with the
    // group's name.
    if (const auto of = soundsOf(sounds, group); !of.empty()) {
        return *of.front();
    }
    throw std::runtime_error("no loop " + group);
}

} // namespace marbellow::test
