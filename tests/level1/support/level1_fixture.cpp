/*
 * Builds a game around one level, steps it at a fixed rate and feeds it scripted touches. The
 * order is open, load, then runUntil or draw; TearDown must come before another open. A scripted
 * touch goes from scene to screen coordinates into the pointer input, whose press and release
 * callbacks turn it back into scene coordinates and call the level's objects.
 */
#include "support/level1_fixture.hpp"

#include "lvl/modules.hpp"
#include "support/artifacts.hpp"

#include <algorithm>
#include <cstdlib>

namespace level1_test {

// Also resets the script position and the completion count, so a test can reopen at another size
// and start afresh.
void Level1Test::open(int width, int height) {
    sounds.clear();
    completed = 0;
    nextAction = 0;
    platform::WindowConfig config;
    config.title = "level 1 test";
    config.fullscreen = false;
    config.positioned = true;
    config.width = width;
    config.height = height;
    window = platform::Window::create(config);
    renderer = std::make_unique<platform::Renderer>(*window);
    fs = std::make_unique<platform::FileSystem>(
        platform::FileSystem::Config{std::getenv("MARBELLOW_DATA"), save.str(), "marbellow"});
    mixer = platform::Mixer::silent([] { return 0.0; });
    app = std::make_unique<App>(*fs, clock, random, env, op);
    app->mixer = mixer.get();
    // Must agree with the 250 image folder chosen below, as the effects and media get the same
    // scale.
    options.ppm = 250;
    assets = std::make_unique<Assets>(*app);
    assets->paths["png"] = "gfx/png/250";
    assets->paths["ser"] = "gfx/ser";
    input = std::make_unique<PointerInput>();
    // The effects' images, which the start-up loader pre-loads.
    for (const char* image : {"/common/particle.png", "/common/light.png"}) {
        assets->bind(image);
    }

    GameServices services = marbellow::test::testServices(
        [this](std::string_view path) { return app->load(path); }, sounds, &options, width, height);
    services.newEffects = [this](std::span<const scene::LayerPtr> layers) {
        std::array<scene::LayerPtr, 6> six;
        // Copies at most six layers; with fewer, the remaining slots stay null.
        std::copy_n(layers.begin(), std::min<std::size_t>(layers.size(), six.size()), six.begin());
        EffectMap made = makeLevelEffects(
            {particles, clock, random, options.ppm}, six,
            [this](std::string_view name) -> std::shared_ptr<const platform::Image> {
                const Asset* asset = assets->get(name);
                return asset ? asset->image : nullptr;
            });
        return levelEffects(std::move(made));
    };
    services.progress = progress;
    // Moves have no callback below: the level polls the pointer's position through this service
    // instead.
    services.pointer = [this](const Value& id) { return input->position(id); };
    services.renderer = renderer.get();
    services.media.assets = assets.get();
    services.media.random = &random;
    services.media.renderer = renderer.get();
    services.media.ppm = options.ppm;
    // The services are moved into the game, so everything they hold has to be set before this
    // line.
    game = std::make_unique<Game>(std::move(services));
    defineLevels(library, kit::Services{});

    // Reads lvl when called, not when wired, which lets the callbacks be set before load fills it
    // in. The id is passed by address and is valid just for the duration of the call.
    auto at = [this](const Value& id, double px, double py, obj::Call call) {
        const auto p = lvl->view->screenToScene(px, py);
        obj::CallArgs args;
        args.id = &id;
        args.x = p.x;
        args.y = p.y;
        lvl->callObjects(call, args);
    };
    input->press = [at](const Value& id, double x, double y) { at(id, x, y, obj::Call::press); };
    input->release = [at](const Value& id, double x, double y) {
        at(id, x, y, obj::Call::release);
    };
}

// Users go before what they use: the level, then the game, which was given raw pointers to the
// assets and renderer, and the window last. The game must exist, so this can't run twice without
// an open between.
void Level1Test::TearDown() {
    if (lvl) {
        game->unload(lvl);
        lvl.reset();
    }
    game->collectGarbage();
    game.reset();
    assets.reset();
    app.reset();
    mixer.reset();
    fs.reset();
    renderer.reset();
    window.reset();
}

void Level1Test::load() {
    LevelDefPtr def = library.get("1");
    // Replaced before the level is loaded from the definition, so finishing is counted and does
    // nothing else.
    def->events["complete"] = [this](Level&, std::span<const Value>) {
        ++completed;
        return Value();
    };
    lvl = game->load(def);
    game->lvl = lvl;
}

// Gives 0 while the level's time isn't a number.
double Level1Test::time() const {
    const double* t = lvl->data->get("time").number();
    return t ? *t : 0;
}

void Level1Test::runUntil(double t, const std::vector<Action>& script) {
    // The tolerance absorbs rounding in summed steps of 1/60; without it a time of 3.4999999999
    // would cost an extra step.
    while (time() < t - 1e-9) {
        // Due actions play before the step, so one at 0.02 s waits until level time 2/60.
        // nextAction survives between calls: passing the same script again resumes it rather than
        // replaying it.
        while (nextAction < script.size() && script[nextAction].t <= time() + 1e-9) {
            const Action& a = script[nextAction++];
            if (a.kind == Action::press) {
                press(a.x, a.y);
            } else if (a.kind == Action::move) {
                move(a.x, a.y);
            } else {
                release(a.x, a.y);
            }
        }
        game->update(*lvl, dt);
        game->collectGarbage();
    }
}

void Level1Test::press(double x, double y) {
    const auto p = lvl->view->sceneToScreen(x, y);
    // Press, move and release share touch id 1, which makes them one continuous gesture.
    input->touchPressed(1, p.x, p.y);
}

void Level1Test::move(double x, double y) {
    const auto p = lvl->view->sceneToScreen(x, y);
    input->touchMoved(1, p.x, p.y);
}

void Level1Test::release(double x, double y) {
    const auto p = lvl->view->sceneToScreen(x, y);
    input->touchReleased(1, p.x, p.y);
}

platform::ImageData Level1Test::draw(const std::string& artifact) {
    // runUntil only updates, so the view is synced here before it is drawn and read back.
    game->sync(*lvl, dt);
    renderer->clear({0, 0, 0, 1});
    lvl->view->draw(*renderer);
    platform::ImageData frame = renderer->readPixels();
    marbellow::test::saveArtifact(frame, artifact);
    return frame;
}

} // namespace level1_test
