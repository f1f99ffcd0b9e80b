/*
 * Runs an ending inside a level harness so that tests can step it and look at its state. The
 * constructor must finish the setup before it starts the scene; after that the tests advance
 * frames, tell the current screen by the type of the top state, and read the view, sprites and
 * recorded music.
 */
#include "ending_scene.hpp"

#include "core/level/game.hpp"
#include "obj/visual/sprite.hpp"
#include "states/credits.hpp"
#include "states/stats.hpp"

#include <algorithm>

namespace marbellow::ending_test {

EndingScene::EndingScene(const std::string& scene, const Options& options) {
    LevelHarness::Config config;
    config.width = options.width;
    config.height = options.height;
    m_harness = std::make_unique<LevelHarness>(config);
    m_harness->op.mext = options.musicExtension;
    for (const char* next : {"rain", "title", "54"}) {
        if (!m_harness->runtime.levels.has(next)) {
            m_harness->defineStandIn(next);
        }
    }
    // Set before start(), so music the scene asks for while starting is recorded too.
    if (options.recordMusic) {
        m_harness->runtime.game->services.music = &m_music;
    }
    m_harness->start(scene);
}

bool EndingScene::creditsShown() const {
    return dynamic_cast<Credits*>(m_harness->app.state.top()) != nullptr;
}

bool EndingScene::statsShown() const {
    return dynamic_cast<Stats*>(m_harness->app.state.top()) != nullptr;
}

void EndingScene::closeCredits() {
    auto* credits = dynamic_cast<Credits*>(m_harness->app.state.top());
    // The click waits until shown() has passed kStill. Without Credits on top the cast gives null
    // and the click is sent at once.
    while (credits && credits->shown() <= Credits::kStill) {
        m_harness->frame();
    }
    m_harness->press(0, 0);
    m_harness->release(0, 0);
}

void EndingScene::runTo(double seconds) {
    const std::string title = m_harness->title();
    // A change of title also ends the run. The 1e-9 absorbs rounding in the summed frame times,
    // which could otherwise cost an extra frame.
    while (m_harness->title() == title && time() < seconds - 1e-9) {
        m_harness->frame();
    }
}

double EndingScene::viewX() const {
    return level().view->getScene().x;
}

double EndingScene::viewY() const {
    return level().view->getScene().y;
}

double EndingScene::alpha(const char* name) const {
    return dynamic_cast<obj::Sprite&>(*level().object(Value(name))).sprite->getAlpha();
}

std::vector<test::RecordingMusic::Call> EndingScene::played() {
    std::vector<test::RecordingMusic::Call> calls = m_music.take();
    std::erase_if(calls, [](const test::RecordingMusic::Call& call) {
        return call.kind != test::RecordingMusic::Call::Kind::play;
    });
    return calls;
}

} // namespace marbellow::ending_test
