/*
 * Checks the credits roll from text to pixels. A text goes through parseCredits, which puts locale
 * texts in for keys and then turns leading stars into line sizes; the screen gives the lines their
 * places in one layer and slides that layer up. The screen tests share a fixture that pushes the
 * screen with a file name and a duration and steps frames by hand. They rest on one timetable:
 * five seconds still, then a steady roll until the duration is over.
 */
#include "core/text/text.hpp"
#include "platform/graphics/text.hpp"
#include "states/credits.hpp"
#include "support/screen_frame.hpp"
#include "utils/host/scene/sprite.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

using Size = CreditLine::Size;

TEST(CreditsText, KeysAreReplacedBeforeThePrefixesAreRead) {
    LocaleTable lang("en", {{"credits.art", "Art"}, {"starred", "*Starred"}, {"game.name", "M"}});
    struct Case {
        const char* text;
        std::vector<CreditLine> lines;
    };
    // A star that comes from a replaced text counts too: *{starred} becomes **Starred, a large
    // line. At most two stars are taken, which leaves *three. A key the table lacks stays as
    // written, braces and all, and a newline at the end adds no empty line.
    const Case cases[] = {
        {"**{credits.art}\n", {{Size::large, "Art"}}},
        {"*{credits.art} and {game.name}\n", {{Size::medium, "Art and M"}}},
        {"{credits.art}", {{Size::small, "Art"}}},
        {"{starred}", {{Size::medium, "Starred"}}},
        {"*{starred}", {{Size::large, "Starred"}}},
        {"{credits.nobody}\n", {{Size::small, "{credits.nobody}"}}},
        {"{a{credits.art}} {open", {{Size::small, "{a{credits.art}} {open"}}},
        {"one\n\n***three", {{Size::small, "one"}, {Size::small, ""}, {Size::large, "*three"}}},
        {"", {{Size::small, ""}}},
    };
    for (const Case& c : cases) {
        std::vector<CreditLine> got = parseCredits(c.text, lang);
        ASSERT_EQ(got.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].size, c.lines[i].size) << c.text << " line " << i + 1;
            EXPECT_EQ(got[i].text, c.lines[i].text) << c.text << " line " << i + 1;
        }
    }
}

TEST(CreditsText, AKeyMissingFromTheLocaleComesFromEnglish) {
    Locales locales = loadLocales({{"en", "return { ['credits.art'] = 'Art' }"},
                                   {"de", "return { ['credits.music'] = 'Musik' }"}});
    std::vector<CreditLine> got =
        parseCredits("*{credits.art}\n{credits.music}", *locales.find("de"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, "Art");
    EXPECT_EQ(got[1].text, "Musik");
}

class CreditsScreen : public test::ScreenFrame {
  protected:
    // The default of 167 seconds is 5 still and 162 rolling, the split the timed tests below count
    // with.
    Credits& open(const std::string& text, double seconds = 167) {
        EXPECT_TRUE(app.save("roll.txt", text));
        Value args[] = {Value("roll.txt"), Value(seconds)};
        return static_cast<Credits&>(app.state.push("states.credits", args));
    }
    // Advances the screen by whole frames of dt until it has shown `until` seconds.
    void runTo(const Credits& credits, double until, double dt = 0.5) {
        // The tiny slack keeps rounding in the summed steps from losing the last frame. The loop
        // also ends once the screen has left the stack, and it can stop up to one dt short of the
        // time asked for.
        while (app.state.top() == &credits && credits.shown() + dt <= until + 1e-9) {
            frame(dt);
        }
    }
    // Children count from 1, so this is the view's first child; the cast is unchecked and holds
    // only while the rolling layer has that place.
    scene::Layer& roll(const Credits& credits) {
        return static_cast<scene::Layer&>(*credits.view()->getChild(1));
    }
};

TEST_F(CreditsScreen, LaysTheNameInTheMiddleAndEachLineOneLineHeightApart) {
    Credits& credits = open("**{credits.end}\n\n{credits.nobody}");
    // A line is an eighth of the window high. The empty second line gets no sprite but keeps its
    // slot, so the roll covers three lines plus one window height.
    double line = height / 8.0;
    EXPECT_DOUBLE_EQ(credits.distance(), 3 * line + height);
    scene::Layer& layer = roll(credits);
    ASSERT_EQ(layer.size(), 3u); // the name and the two lines that are not empty
    struct Expected {
        double top;
        std::string text;
        const platform::Font* font;
    };
    // y 0 is the middle of the window and height / 2 its bottom edge. The first line starts one
    // line height below that edge and the third starts three below it, with the blank one as a gap
    // between.
    const Expected expected[] = {
        {0, "Marbellow", runtime.fonts.large.get()},
        {line + height / 2.0, "The End", runtime.fonts.large.get()},
        {3 * line + height / 2.0, "{credits.nobody}", runtime.fonts.small.get()}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& sprite = static_cast<scene::Sprite&>(*layer.getChild(i + 1));
        auto text = std::dynamic_pointer_cast<const platform::Text>(sprite.getGraphic());
        ASSERT_TRUE(text) << i;
        EXPECT_DOUBLE_EQ(sprite.getPosition().y, expected[i].top) << i;
        EXPECT_EQ(text->text(), expected[i].text);
        EXPECT_EQ(&text->font(), expected[i].font) << i;
    }
}

TEST_F(CreditsScreen, StaysStillForFiveSecondsThenRollsAtASteadySpeedAndCloses) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "line\n";
    }
    Credits& credits = open(text);
    double distance = 40 * height / 8.0 + height;
    EXPECT_DOUBLE_EQ(credits.distance(), distance);
    struct Case {
        double t, rolled;
    };
    // The times must rise, as runTo only goes forward. At 86 seconds the share rolled is (86 - 5)
    // / 162, exactly half. The layer's y is the negative of the distance, so the text moves up.
    for (Case c : {Case{3, 0}, Case{5, 0}, Case{5.5, distance * 0.5 / 162}, Case{86, distance / 2},
                   Case{166.5, distance * 161.5 / 162}}) {
        runTo(credits, c.t);
        ASSERT_EQ(app.state.top(), &credits) << c.t;
        EXPECT_NEAR(credits.rolled(), c.rolled, 1e-6) << c.t;
        EXPECT_NEAR(roll(credits).getPosition().y, -c.rolled, 1e-6) << c.t;
    }
    // This step goes from 166.5 to 167 seconds, the full duration, where the screen closes itself
    // and drops its view.
    frame(0.5);
    EXPECT_EQ(app.state.top(), nullptr);
    EXPECT_EQ(credits.view(), nullptr);
}

TEST_F(CreditsScreen, APressOrPauseClosesItOnlyAfterFiveSeconds) {
    for (const char* action : {"press", "pause", "cancel"}) {
        Credits& credits = open("line\n");
        runTo(credits, 3);
        call(action, {Value(1), Value(10.0), Value(10.0)});
        EXPECT_EQ(app.state.top(), &credits) << action;
        runTo(credits, 6);
        call(action, {Value(1), Value(10.0), Value(10.0)});
        EXPECT_EQ(app.state.top(), nullptr) << action;
    }
}

TEST_F(CreditsScreen, AResizeStretchesTheRollToTheNewWindowAndClearsTheHints) {
    Credits& credits = open("line\n");
    runtime.hints->alert("hello", 3);
    // The scene keeps the size of the old window while the bounds take the new one, so the picture
    // stretches and the lines keep their places.
    call("resize", {Value(1280), Value(720)});
    scene::View::SceneRect scene = credits.view()->getScene();
    EXPECT_DOUBLE_EQ(scene.w, width);
    EXPECT_DOUBLE_EQ(scene.h, height);
    EXPECT_EQ(credits.view()->getBounds().w, 1280);
    EXPECT_EQ(credits.view()->getBounds().h, 720);
    EXPECT_EQ(runtime.hints->text(), "");
}

TEST_F(CreditsScreen, AMissingFileOrATooShortDurationIsAnError) {
    Value missing[] = {Value("nothere.txt"), Value(167)};
    EXPECT_THROW(app.state.push("states.credits", missing), GameError);
    app.state.pop();
    EXPECT_TRUE(app.save("roll.txt", "line\n"));
    // The first 5 seconds stand still, so a duration of 5 leaves no time to roll in.
    Value tooShort[] = {Value("roll.txt"), Value(5)};
    EXPECT_THROW(app.state.push("states.credits", tooShort), GameError);
}

TEST_F(CreditsScreen, TheGameDataRollsItsHeadingsIntoView) {
    Credits& credits = open(*app.read("credits.txt"));
    frame(1);
    platform::ImageData still = savePicture("credits_still.png");
    // The name sits just below the middle of the window, the rest is dark.
    EXPECT_GT(test::brighterIn(still, 0, height / 2, width, height / 2 + 40, 128), 100);
    EXPECT_EQ(test::brighterIn(still, 0, 0, width, height / 2 - 4, 128), 0);
    // A fifth of the rolling time is 32.4 seconds, so this runs to about 37.4 and the lines from
    // below the window have come into view.
    runTo(credits, 5 + 162.0 * 0.2);
    platform::ImageData rolling = savePicture("credits_rolling.png");
    EXPECT_GT(test::brighterIn(rolling, 0, 0, width, height, 128), 200);
}

// The shipped roll in every language: each key it names is found, and each line fits across a 5:4
// screen played full screen (the fonts are sized by the desktop's height).
TEST_F(CreditsScreen, TheGameDataNamesOnlyKnownKeysAndFitsAFullScreenInEveryLanguage) {
    const std::string text = *app.read("credits.txt");
    const double across = 1.25 * app.dh;
    for (const std::string& code : runtime.text->codes()) {
        // The language has to be set before the screen opens, or the lines would be made from the
        // one before.
        runtime.lang = runtime.text->find(code);
        Credits& credits = open(text);
        scene::Layer& layer = roll(credits);
        // An empty roll would otherwise pass, because the loop below would have nothing to check.
        ASSERT_GT(layer.size(), 30u) << code;
        for (std::size_t i = 1; i <= layer.size(); ++i) {
            auto& sprite = static_cast<scene::Sprite&>(*layer.getChild(i));
            auto shown = std::dynamic_pointer_cast<const platform::Text>(sprite.getGraphic());
            ASSERT_TRUE(shown) << code << " " << i;
            // A key that is not found stays in its braces, so a brace in the shown text gives it
            // away.
            EXPECT_EQ(shown->text().find('{'), std::string::npos) << code << ": " << shown->text();
            EXPECT_LT(shown->width(), 0.95 * across) << code << ": " << shown->text();
        }
        app.state.pop();
    }
}

} // namespace
} // namespace marbellow
