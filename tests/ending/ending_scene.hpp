#pragma once

// Both endings run through the level harness from their names: the level chain's next scenes
// are stand-ins where the library lacks them, and the music channels may be recorded.

#include "support/level_harness.hpp"
#include "support/recording_music.hpp"

#include <memory>
#include <string>
#include <vector>

namespace marbellow::ending_test {

class EndingScene {
  public:
    struct Options {
        int width = 960;
        int height = 540;
        bool recordMusic = true;
        std::string musicExtension = "ogg"; // another one leaves every music piece missing
    };
    explicit EndingScene(const std::string& scene, const Options& options);
    explicit EndingScene(const std::string& scene) : EndingScene(scene, Options{}) {}

    LevelHarness& harness() { return *m_harness; }
    Level& level() const { return m_harness->level(); }
    double time() const { return m_harness->levelTime(); }

    // The state on top of the stack is the credits screen, the statistics screen.
    bool creditsShown() const;
    bool statsShown() const;
    // Frames until the credits have shown five seconds, then a press that closes them.
    void closeCredits();
    // Frames until the level time reached the seconds (or the level changed).
    void runTo(double seconds);

    // The view's centre and size.
    double viewX() const;
    double viewY() const;
    double alpha(const char* name) const;
    // The `play` calls the music channels received, in order, since the last look.
    std::vector<test::RecordingMusic::Call> played();

  private:
    test::RecordingMusic m_music;
    std::unique_ptr<LevelHarness> m_harness;
};

} // namespace marbellow::ending_test
