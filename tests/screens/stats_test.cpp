/*
 * Checks the statistics table, first as a list of texts and then as a screen. statsList reads the
 * player's record and writes labels and values through a locale; the Stats screen is opened with
 * the name of that list and shows it as rows that fade in. The list tests need just a record and a
 * locale, while the screen tests push the state and feed it frames by hand. The first frame after
 * opening moves no time on the screen's clock, so tests that time the rows or a press spend one
 * first.
 */
#include "core/audio/music.hpp"
#include "core/save/progress.hpp"
#include "core/text/format.hpp"
#include "core/text/text.hpp"
#include "layouts/lists.hpp"
#include "layouts/stats.hpp"
#include "states/stats.hpp"
#include "support/screen_frame.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

class StatsList : public test::ScreenFrame {
  protected:
    const LocaleTable& english() { return runtime.text->english(); }
    const LocaleTable& arabic() { return *runtime.text->find("ar"); }
};

TEST_F(StatsList, ANewPlayerHasNothingYet) {
    TablePtr record = Progress::defaults();
    // The list is flat, each label followed by its value, so values stand at the odd indices that
    // the later tests read.
    std::vector<std::string> expected{"Time played",      "0 min",   "Distance rolled", "0 km",
                                      "Levels completed", "0 of 57", "Optimal levels",  "0 of 57",
                                      "Secret routes",    "0 of 20", "Achievements",    "0 of 21"};
    EXPECT_EQ(statsList(english(), *record), expected);
    // A module name resolves to a plain function, which can be compared by address; an unknown
    // name throws instead of giving null.
    EXPECT_EQ(listModule("layouts.stats"), &statsList);
    EXPECT_THROW(listModule("layouts.nothing"), GameError);
}

TEST_F(StatsList, ASeasonedPlayerHasMinutesRoundedUpAndKilometresRoundedDown) {
    struct Case {
        double elapsed, distance;
        const char* minutes;
        const char* kilometres;
    };
    TablePtr record = Progress::defaults();
    record->set("completed", 54);
    record->set("optimal", 31);
    record->set("bonus", 20);
    record->set("adept_achievement", true);
    record->set("complete_achievement", true);
    record->set("bonus_achievement", true);
    record->set("moon_achievement", "true"); // only the flag itself counts
    // Seconds round up to minutes: 119.5 gives 2, exactly 120 stays 2, and 7261 / 60 = 121.02
    // gives 122. Metres round down to kilometres: 999 gives 0 and 123456 gives 123.
    for (Case c : {Case{119.5, 999, "2 min", "0 km"}, Case{120, 1000, "2 min", "1 km"},
                   Case{7261, 123456, "122 min", "123 km"}}) {
        record->set("elapsed", c.elapsed);
        record->set("distance", c.distance);
        std::vector<std::string> list = statsList(english(), *record);
        ASSERT_EQ(list.size(), 12u);
        EXPECT_EQ(list[1], c.minutes) << c.elapsed;
        EXPECT_EQ(list[3], c.kilometres) << c.distance;
        EXPECT_EQ(list[5], "54 of 57");
        EXPECT_EQ(list[7], "31 of 57");
        EXPECT_EQ(list[9], "20 of 20");
        EXPECT_EQ(list[11], "3 of 21");
    }
}

TEST_F(StatsList, ArabicWritesItsOwnLabelsAndDigits) {
    TablePtr record = Progress::defaults();
    record->set("elapsed", 119.5);
    record->set("completed", 54);
    std::vector<std::string> list = statsList(arabic(), *record);
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list[0], arabic().formatKey("stats.elapsed", {}));
    EXPECT_NE(list[0], "Time played");
    // 119.5 seconds round up to 2 minutes, so the expected text is formatted with 2.
    EXPECT_EQ(list[1], arabic().formatKey("units.minutes", {2}));
    EXPECT_NE(list[1].find(arabicDigits("2")), std::string::npos);
    EXPECT_NE(list[5].find(arabicDigits("54")), std::string::npos);
    EXPECT_NE(list[5].find(arabicDigits("57")), std::string::npos);
    // A single Latin digit left over would mean that some number was written without the locale's
    // digits.
    for (const std::string& text : list) {
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
    }
}

class StatsScreen : public test::ScreenFrame {
  protected:
    Stats& open() {
        Value args[] = {Value("layouts.stats")};
        return static_cast<Stats&>(app.state.push("states.stats", args));
    }
};

TEST_F(StatsScreen, RowsFadeInOneAfterAnotherOverAQuarterSecondEach) {
    Stats& stats = open();
    ASSERT_EQ(stats.rows(), 6u);
    frame(10); // the first update lets no time pass
    EXPECT_EQ(stats.shown(), 0);
    struct Case {
        double t;
        std::size_t row;
        double alpha;
    };
    // Row r starts to fade in at 0.25 + r / 12 seconds and takes 0.25 more. Row 6 starts at 0.75,
    // so at 0.95 it has reached 0.2 / 0.25 = 0.8, and at 1.0 it is full.
    const Case cases[] = {
        {0.25 + 1 / 12.0, 1, 0},
        {0.25 + 1 / 12.0 + 0.125, 1, 0.5},
        {0.25 + 1 / 12.0 + 0.25, 1, 1},
        {0.25 + 3 / 12.0, 3, 0},
        {0.25 + 3 / 12.0 + 0.05, 3, 0.2},
        {0.95, 6, 0.8},
        {1.0, 6, 1},
        {1.0, 1, 1},
    };
    double t = 0;
    for (const Case& c : cases) {
        // The step is the difference from the case before. It is negative for the fourth case,
        // which goes from about 0.583 back to 0.5 seconds.
        frame(c.t - t);
        t = c.t;
        EXPECT_NEAR(stats.label(c.row)->getAlpha(), c.alpha, 1e-5) << c.t << " row " << c.row;
        EXPECT_NEAR(stats.value(c.row)->getAlpha(), c.alpha, 1e-5) << c.t << " row " << c.row;
    }
    EXPECT_NEAR(stats.label(6)->getAlpha(), 1, 1e-5);
}

TEST_F(StatsScreen, APressClosesItOnlyAfterTheFirstSecond) {
    for (const char* action : {"press", "pause", "cancel"}) {
        Stats& stats = open();
        frame(0.016);
        // Five steps of 0.2 bring the clock to 1.0 seconds, where a press is still ignored; the
        // extra 0.05 further down takes it past the limit.
        for (int i = 0; i < 5; ++i) {
            frame(0.2);
        }
        call(action, {Value(1), Value(5.0), Value(5.0)});
        EXPECT_EQ(app.state.top(), &stats) << action << " at " << stats.shown();
        frame(0.05);
        call(action, {Value(1), Value(5.0), Value(5.0)});
        EXPECT_EQ(app.state.top(), nullptr) << action;
        EXPECT_EQ(stats.view(), nullptr);
    }
}

TEST_F(StatsScreen, AMusicFadeGoesOnWhileItIsShown) {
    runtime.music->playTrack("solo", "chords120", 1);
    // Fading out over 2 seconds loses half a level each second: 0.75 after 0.5 seconds, 0.25 after
    // 1.5, and ended by 2.5. The music counts the first frame in full, though the screen's own
    // clock does not.
    runtime.music->stopTrack("solo", 2);
    TrackPtr track = runtime.music->tracks().back();
    open();
    frame(0.5);
    EXPECT_NEAR(track->level(), 0.75, 1e-9);
    frame(1.0);
    EXPECT_NEAR(track->level(), 0.25, 1e-9);
    frame(1.0);
    EXPECT_TRUE(track->ended());
}

TEST_F(StatsScreen, ShowsTheTableOverTheDarkenedWindow) {
    runtime.record->set("elapsed", 3600);
    runtime.record->set("completed", 12);
    open();
    frame(0.016);
    // Twelve steps make 1.2 seconds, past the 1.0 at which the last row is fully faded in, so the
    // picture has all its text at full strength.
    for (int i = 0; i < 12; ++i) {
        frame(0.1);
    }
    platform::ImageData picture = savePicture("stats_en.png");
    // The counts of bright pixels leave out a sixth of the window at the top and at the bottom.
    int cp = height / 6;
    // The window is dark blue, the band lighter, and the rows hold bright text on both sides.
    EXPECT_LT(test::brightness(picture, 2, 2), 40);
    EXPECT_GT(test::brightness(picture, width / 2, height / 2),
              test::brightness(picture, 2, 2) + 20);
    EXPECT_GT(test::brighterIn(picture, 0, cp, width / 2, height - cp, 200), 100);
    EXPECT_GT(test::brighterIn(picture, width / 2, cp, width, height - cp, 200), 100);

    app.state.pop();
    // The language must change before the screen opens again, so that its rows are made from the
    // Arabic texts.
    runtime.lang = runtime.text->find("ar");
    open();
    frame(0.016);
    for (int i = 0; i < 12; ++i) {
        frame(0.1);
    }
    platform::ImageData arabic = savePicture("stats_ar.png");
    EXPECT_GT(test::brighterIn(arabic, 0, cp, width / 2, height - cp, 200), 100);
}

} // namespace
} // namespace marbellow
