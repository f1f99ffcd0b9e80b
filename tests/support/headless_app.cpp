/*
 * Assembles the app on a test window and drives its start-up loader to the end.
 */
#include "support/headless_app.hpp"

#include "core/level/routine.hpp"
#include "core/loader.hpp"
#include "lvl/modules.hpp"
#include "support/gl_window.hpp"

#include <gtest/gtest.h>
#include <utility>

namespace marbellow::test {

// Members are built in the header's order, whatever the order here: the window comes before the
// renderer that takes it, and the save folder before the file system that takes its path.
HeadlessApp::HeadlessApp(const std::string& title, int width, int height, std::uint64_t seed,
                         std::string dataFolder)
    : window(openWindow(title, width, height)), renderer(*window),
      mixer(platform::Mixer::open(false)), random(seed),
      fs({std::move(dataFolder), save.str(), "marbellow"}), app(fs, clock, random, env, op),
      runtime(renderer) {
    app.window = window.get();
    app.mixer = mixer.get();
    app.dw = 1024;
    app.dh = 600;
    app.w = width;
    app.h = height;
    defineLevels(app, runtime);
}

int runStartupLoader(App& app, Runtime& runtime) {
    Routine task = startupLoader(app, runtime);
    int resumes = 0;
    for (;;) {
        // Counted before the resume, so the one that finishes or fails is included: a loader that
        // ends on its third resume gives 3.
        ++resumes;
        Routine::Outcome outcome = task.resume();
        if (outcome.kind == Routine::Outcome::Kind::failed) {
            ADD_FAILURE() << outcome.failure;
            return resumes;
        }
        if (outcome.kind == Routine::Outcome::Kind::finished) {
            return resumes;
        }
    }
}

} // namespace marbellow::test
