/*
 * Runs the mute, hint and toggle commands against real options, record and hints objects, with the
 * display faked. The fixture hands its own members to the commands object, so a test sets a
 * member, calls a command and reads the outcome from the options, the record, the hint text and
 * the captured console lines. No frame is drawn here, so hint time stands still and a shown text
 * stays until another call replaces it.
 */
#include "core/cmd.hpp"
#include "core/level/hints.hpp"
#include "core/text/text.hpp"
#include "defs/options.hpp"
#include "support/console_capture.hpp"
#include "utils/pure/value.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace marbellow {
namespace {

// A display that can refuse switches and remembers maximising.
class FakeDisplay final : public Display {
  public:
    bool fullscreen() const override { return full; }
    void setFullscreen(bool on) override {
        // A refused switch leaves full as it was and reports nothing, so a caller learns of it by
        // reading fullscreen() back.
        if (!refuse) {
            full = on;
        }
    }
    std::pair<int, int> size() const override { return windowSize; }
    std::pair<int, int> desktopSize() const override { return {1920, 1080}; }
    void maximize() override { ++maximised; }

    bool full = true;
    bool refuse = false;
    std::pair<int, int> windowSize{1280, 720};
    int maximised = 0;
};

class Commanding : public ::testing::Test {
  protected:
    // The texts are joined through format.status: "Audio" and "off" go in as $1 and $2 and come
    // out as "Audio: off".
    Commanding()
        : english("en", {{"format.status", "$1: $2"},
                         {"display.mode", "Display"},
                         {"display.mode_fullscreen", "fullscreen"},
                         {"display.mode_windowed", "windowed"},
                         {"gameplay.hints", "Hints"},
                         {"gameplay.hints_enabled", "on"},
                         {"gameplay.hints_disabled", "off"},
                         {"audio.audio", "Audio"},
                         {"audio.audio_on", "on"},
                         {"audio.audio_off", "off"}}),
          hints(fonts,
                [] {
                    return std::pair{800, 600};
                }),
          record(Table::make()),
          cmd({op, display, hints, *record, [this]() -> const LocaleTable& { return english; },
               [this] { ++quits; }}) {}

    // Members are built in this order and destroyed in reverse. cmd comes last because its
    // initialiser dereferences record and is given the members above it.
    LocaleTable english;
    Options op;
    FakeDisplay display;
    HintFonts fonts;
    Hints hints;
    TablePtr record;
    int quits = 0;
    Commands cmd;
};

TEST_F(Commanding, MuteSetsBothVolumesToTheSoundVolumesOppositeState) {
    struct Case {
        double svolume, mvolume, after;
        const char *alert, *line;
    };
    // The sound volume alone decides. At 0.4 it counts as on, so both volumes drop to 0. At 0 both
    // rise to 1, and the music's earlier 0.7 is not brought back.
    for (const Case& c : std::vector<Case>{{0.4, 0.7, 0, "Audio: off", "mute:false"},
                                           {0, 0.7, 1, "Audio: on", "mute:true"},
                                           {0, 1, 1, "Audio: on", "mute:true"},
                                           {1, 0, 0, "Audio: off", "mute:false"}}) {
        SCOPED_TRACE(c.line);
        op.svolume = c.svolume;
        op.mvolume = c.mvolume;
        ConsoleCapture console;
        cmd.mute();
        EXPECT_EQ(op.svolume, c.after);
        EXPECT_EQ(op.mvolume, c.after);
        EXPECT_EQ(hints.text(), c.alert);
        EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(Commanding, HintFlipsTheProgressSwitchAndAnAbsentOneTurnsTipsOn) {
    cmd.hint();
    // The record starts without a "hints" entry, which counts as off, so the first call turns it
    // on. The second must store false itself.
    EXPECT_TRUE(isTrue(record->get("hints")));
    EXPECT_EQ(hints.text(), "Hints: on");
    cmd.hint();
    EXPECT_EQ(record->get("hints"), Value(false));
    EXPECT_EQ(hints.text(), "Hints: off");
}

TEST_F(Commanding, AnAnnouncementReplacesTheTipAndBlocksTipsForThreeSeconds) {
    // Ten seconds are left on this tip, which would hold off another balloon but not the
    // announcement.
    hints.balloon("a tip", 10, 10, 0, 0, 10);
    cmd.hint();
    EXPECT_EQ(hints.text(), "Hints: on");
    EXPECT_FALSE(hints.ready());
    hints.balloon("refused", 10, 10, 0, 0);
    EXPECT_EQ(hints.text(), "Hints: on");
}

TEST_F(Commanding, ToggleSwitchesModeAndMaximisesAWindowNearlyAsHighAsTheDesktop) {
    ConsoleCapture console;
    cmd.toggle();
    EXPECT_FALSE(display.full);
    EXPECT_TRUE(op.windowed);
    EXPECT_EQ(hints.text(), "Display: windowed");
    EXPECT_EQ(display.maximised, 0) << "720 of 1080 keeps its size";

    cmd.toggle();
    EXPECT_TRUE(display.full);
    EXPECT_FALSE(op.windowed);
    EXPECT_EQ(hints.text(), "Display: fullscreen");
    // The console line carries the new fullscreen state, the opposite of op.windowed.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"toggle:false", "toggle:true"}));

    // The desktop is 1080 high: a window 24 pixels lower is maximised, one 25 pixels lower keeps
    // its size.
    for (auto [height, maximised] : std::vector<std::pair<int, int>>{{1056, 1}, {1055, 0}}) {
        // Starting from fullscreen again makes this toggle a switch to windowed, where the window
        // height matters.
        display.full = true;
        display.maximised = 0;
        display.windowSize = {1280, height};
        cmd.toggle();
        EXPECT_EQ(display.maximised, maximised) << "window height " << height;
    }
}

TEST_F(Commanding, ARefusedSwitchChangesNothing) {
    display.refuse = true;
    ConsoleCapture console;
    cmd.toggle();
    EXPECT_FALSE(op.windowed);
    EXPECT_TRUE(hints.text().empty());
    EXPECT_TRUE(hints.ready());
    EXPECT_TRUE(console.lines().empty());
}

} // namespace
} // namespace marbellow
