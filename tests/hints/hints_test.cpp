/*
 * Checks the message geometry as plain arithmetic first, then the behaviour of live messages
 * through the frame fixture. A test queues a balloon or an alert and draws frames of a chosen
 * length. The draw's result tells whether a message was shown, query() tests points against the
 * box last drawn, and ready() tells whether tips are being held back. Message time advances by the
 * seconds given to a draw, so the order of queueing and drawing decides each result. The closing
 * tests read pixels back to check alignment and colours.
 */
#include "core/text/rtl.hpp"
#include "hints/support/hint_frame.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace marbellow::test {
namespace {

using platform::Vec2;
using Tri = std::array<Vec2, 3>;

// The inputs are the anchor (x, y), the offset (ox, oy), the text width w, the line count and the
// window width vw. The expected values follow: the centre, the text size without its margin, and
// the pointer's corners if there is one.
struct ShapeCase {
    const char* name;
    double x, y, ox, oy, w;
    int lines;
    double vw;
    double cx, cy, width, height;
    std::optional<Tri> pointer;
};

// Ascent 10 in a 640 by 400 window unless the case says otherwise.
TEST(BalloonShape, PlacesClampsAndPointsAsTheTableSays) {
    // An offset moves the box along the axis of its larger component by a further 1.5 ascents plus
    // half the text size: 200 + 20 + 15 + 5 = 240 in the equal case. Centres keep an ascent plus
    // half the text size from the window's edges, so a width of 100 in 640 allows 60 to 580. In a
    // window 50 wide these bounds cross at 60 and -10, and 60 is taken.
    const std::vector<ShapeCase> cases{
        {"no offset: centred, no pointer", 300, 200, 0, 0, 100, 1, 640, 300, 200, 100, 10, {}},
        {"two lines are 2.25 ascents high", 300, 200, 0, 0, 100, 2, 640, 300, 200, 100, 22.5, {}},
        {"narrow text is one ascent wide", 300, 200, 0, 0, 4, 1, 640, 300, 200, 10, 10, {}},
        {"equal components count as vertical", 300, 200, 20, 20, 100, 1, 640, 320, 240, 100, 10,
         Tri{{{320, 230}, {320, 220}, {330, 230}}}},
        {"upward: pointer under the box", 300, 200, 0, -30, 100, 1, 640, 300, 150, 100, 10,
         Tri{{{300, 160}, {300, 170}, {310, 160}}}},
        {"to the left: pointer on the right edge", 300, 200, -30, 5, 100, 1, 640, 205, 205, 100, 10,
         Tri{{{260, 200}, {270, 200}, {260, 210}}}},
        {"to the right: pointer on the left edge", 300, 200, 30, 0, 100, 1, 640, 395, 200, 100, 10,
         Tri{{{340, 195}, {330, 195}, {340, 205}}}},
        {"kept off the right edge", 620, 200, 0, 0, 100, 1, 640, 580, 200, 100, 10, {}},
        {"kept off the left edge", 10, 200, 0, 0, 100, 1, 640, 60, 200, 100, 10, {}},
        {"kept off the bottom", 300, 398, 0, 0, 100, 1, 640, 300, 385, 100, 10, {}},
        {"far above the top: pointer on top", 300, 20, 0, -40, 100, 1, 640, 300, 15, 100, 10,
         Tri{{{300, 5}, {300, -5}, {310, 5}}}},
        {"pointer kept an ascent inside the box", 300, 200, 0, -30, 100, 1, 640, 300, 150, 100, 10,
         Tri{{{300, 160}, {300, 170}, {310, 160}}}},
        {"too small a window: the lower bound wins",
         30,
         200,
         0,
         0,
         100,
         1,
         50,
         60,
         200,
         100,
         10,
         {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        BalloonShape s = shapeBalloon(c.x, c.y, c.ox, c.oy, c.w, c.lines, 10, c.vw, 400);
        EXPECT_DOUBLE_EQ(s.cx, c.cx);
        EXPECT_DOUBLE_EQ(s.cy, c.cy);
        EXPECT_DOUBLE_EQ(s.width, c.width);
        EXPECT_DOUBLE_EQ(s.height, c.height);
        ASSERT_EQ(s.pointer.has_value(), c.pointer.has_value());
        // The assertion above ends the test when just one side has a pointer, so inside this loop
        // both are present. Without an expected pointer the loop does not run.
        for (std::size_t i = 0; c.pointer && i < 3; ++i) {
            EXPECT_DOUBLE_EQ((*s.pointer)[i].x, (*c.pointer)[i].x) << "corner " << i;
            EXPECT_DOUBLE_EQ((*s.pointer)[i].y, (*c.pointer)[i].y) << "corner " << i;
        }
    }
}

TEST(BalloonShape, TheTextRunsRightToLeftOnlyInArabic) {
    EXPECT_EQ(alignFor("ar"), platform::Align::right);
    // The left-aligned codes include Hebrew, although its script runs right to left, and a code
    // that names no language.
    for (const char* code : {"en", "he", "ja", "none"}) {
        EXPECT_EQ(alignFor(code), platform::Align::left) << code;
    }
}

using Messages = HintFrame;

TEST_F(Messages, ABalloonWithTimeLeftRefusesTheNext) {
    // Zero is a limit that is already used up, while leaving the argument out gives a balloon with
    // no limit at all.
    hints->balloon("zero", 100, 100, 0, 0, 0);
    EXPECT_FALSE(drawFrame(0.016)) << "a balloon of 0 seconds ends at its first draw";

    hints->balloon("first", 100, 100, 0, 0, 1);
    // The first balloon still has its full second, so this call is dropped and not queued for
    // later.
    hints->balloon("second", 500, 300, 0, 0, 5);
    EXPECT_TRUE(drawFrame(0.5));
    EXPECT_TRUE(hints->query(100, 100));
    EXPECT_FALSE(hints->query(500, 300));
    // The time is taken off before the box is drawn: 1 - 0.5 - 0.5 reaches 0, and that same frame
    // shows nothing.
    EXPECT_FALSE(drawFrame(0.5)) << "the first runs out";
    EXPECT_FALSE(drawFrame(0.5)) << "and is never drawn again";

    hints->balloon("second", 500, 300, 0, 0);
    EXPECT_TRUE(drawFrame(0.5));
    EXPECT_TRUE(hints->query(500, 300));
    hints->balloon("third", 100, 100, 0, 0);
    EXPECT_TRUE(drawFrame(0.5)) << "a balloon without a limit is replaced by the next";
    EXPECT_TRUE(hints->query(100, 100));
    // A balloon without a limit never makes the hints unready, so a new tip may take its place.
    EXPECT_TRUE(hints->ready());
}

TEST_F(Messages, AnAlertReplacesABalloonAndHoldsTipsBackForItsTime) {
    hints->balloon("tip", 100, 100, 0, 0);
    hints->alert("announcement", 3);
    EXPECT_FALSE(hints->ready());
    hints->balloon("refused", 100, 100, 0, 0, 1);
    // 2.75 and 0.25 are exact in binary and add up to exactly 3, so the alert ends on the second
    // draw without a rounding error.
    EXPECT_TRUE(drawFrame(2.75));
    // An alert takes no anchor and sits at the window centre, so the old tip's place at (100, 100)
    // must be empty.
    EXPECT_TRUE(hints->query(width / 2.0, height / 2.0));
    EXPECT_FALSE(hints->query(100, 100));
    EXPECT_FALSE(drawFrame(0.25));
    EXPECT_TRUE(hints->ready());
    hints->balloon("accepted", 100, 100, 0, 0, 1);
    EXPECT_TRUE(drawFrame(0.25));
    EXPECT_TRUE(hints->query(100, 100));
}

TEST_F(Messages, AResetWithADelaySuppressesTipsForThatManyDrawnSeconds) {
    hints->balloon("tip", 100, 100, 0, 0);
    hints->reset(5);
    EXPECT_FALSE(hints->ready());
    // A tip is offered before each frame, as a level would do. 39 frames of 0.125 s make 4.875 s,
    // and the fortieth reaches 5 and ends the suppression, though it still draws nothing because
    // the refused tips were not kept.
    for (int frame = 0; frame < 39; ++frame) {
        hints->balloon("tip", 100, 100, 0, 0);
        EXPECT_FALSE(drawFrame(0.125)) << "frame " << frame;
    }
    EXPECT_FALSE(hints->ready()) << "4.875 s drawn";
    EXPECT_FALSE(drawFrame(0.125));
    EXPECT_TRUE(hints->ready());
    hints->balloon("tip", 100, 100, 0, 0);
    EXPECT_TRUE(drawFrame(0.125));

    hints->reset(5);
    hints->reset();
    EXPECT_TRUE(hints->ready()) << "a reset without delay ends the suppression";
    hints->balloon("tip", 100, 100, 0, 0);
    EXPECT_TRUE(drawFrame(0.1));
}

TEST_F(Messages, QueryIsStrictlyInsideTheBoxOfTheLastDraw) {
    EXPECT_FALSE(hints->query(300, 200)) << "nothing drawn yet";
    double l = small->ascent();
    for (const char* text : {"one line", "two\nlines"}) {
        SCOPED_TRACE(text);
        hints->balloon(text, 300, 200, 0, 0);
        ASSERT_TRUE(drawFrame(0.016));
        // The box adds half an ascent around the text. One line gives a half height of 0.5 l + 0.5
        // l = l, and two lines of 2.25 l in total give 1.125 l + 0.5 l = 1.625 l.
        double half = std::string_view(text).find('\n') == std::string_view::npos ? l : 1.625 * l;
        EXPECT_TRUE(hints->query(300, 200 - half + 0.01));
        EXPECT_TRUE(hints->query(300, 200 + half - 0.01));
        EXPECT_FALSE(hints->query(300, 200 - half)) << "the border is outside";
        EXPECT_FALSE(hints->query(300, 200 + half));
        // The same margin applies sideways: half the text width plus half an ascent.
        double right = 300 + (small->width(text) + l) / 2;
        EXPECT_TRUE(hints->query(right - 0.01, 200));
        EXPECT_FALSE(hints->query(right, 200));
    }
    hints->reset();
    // A draw without a message also clears the box that query() tests, so the old position stops
    // answering.
    EXPECT_FALSE(drawFrame(0.016));
    EXPECT_FALSE(hints->query(300, 200)) << "the last draw drew nothing";
}

TEST_F(Messages, AnAlertFollowsTheWindowCentre) {
    hints->alert("centred", 3);
    // The window shrinks after the alert was issued. Its centre is worked out at the draw, so it
    // moves from (320, 200) to (200, 150).
    size = {400, 300};
    ASSERT_TRUE(drawFrame(0.016));
    EXPECT_TRUE(hints->query(200, 150));
    // This point would lie inside the box if it were still centred on the old window.
    EXPECT_FALSE(hints->query(320 + medium->width("centred") / 2, 200));
}

TEST_F(Messages, MoveReplacesOnlyTheGivenOffsetComponents) {
    hints->balloon("tip", 300, 200, 0, -40);
    // The empty optional keeps the horizontal offset of 0, while the 0 given replaces the vertical
    // -40.
    hints->move(200, 250, std::nullopt, 0);
    ASSERT_TRUE(drawFrame(0.016));
    EXPECT_TRUE(hints->query(200, 250)) << "offset (0, 0): centred on the new anchor";
    // With -40 back, the box rises clear of its anchor, so the anchor is no longer inside it.
    hints->move(200, 250, 0, -40);
    ASSERT_TRUE(drawFrame(0.016));
    EXPECT_FALSE(hints->query(200, 250));
}

TEST_F(Messages, AMessageWithoutItsFontIsNotDrawn) {
    // Alerts use the medium font. Without it the draw reports nothing shown, yet the alert keeps
    // its text and its remaining time for a later frame.
    fonts.medium = nullptr;
    hints->alert("no font yet", 3);
    EXPECT_FALSE(drawFrame(0.016));
    fonts.medium = medium.get();
    EXPECT_TRUE(drawFrame(0.016)) << "the font record is read at each draw";
}

// The ink of the shorter second line sits at the side the alignment names.
TEST_F(Messages, LinesAlignToTheRightForArabic) {
    const char* text = "A MUCH LONGER FIRST LINE\nshort";
    double l = small->ascent();
    small->setLineHeight(0.75);
    double w = small->width(text);
    // Below the first line's baseline, through the second line.
    double top = 200 - 2.25 * l / 2 - l / 4 + l + 1;
    int left = static_cast<int>(300 - w / 2), right = static_cast<int>(300 + w / 2);
    // The long first line sets the box width and the short one fills one end of it. Sampling a
    // third at either side leaves the middle out, so the far third holds no ink as long as the
    // short line takes less than two thirds of the width.
    int third = static_cast<int>(w / 3);
    for (platform::Align align : {platform::Align::left, platform::Align::right}) {
        hints->align = align;
        // This balloon has no time limit, so the second pass can replace it with the same text
        // under the other alignment.
        hints->balloon(text, 300, 200, 0, 0);
        ASSERT_TRUE(drawFrame(0.016));
        platform::ImageData picture = renderer->readPixels();
        int y0 = static_cast<int>(top), y1 = static_cast<int>(top + small->lineSpacing());
        int inkLeft = darkIn(picture, left, y0, left + third, y1);
        int inkRight = darkIn(picture, right - third, y0, right, y1);
        if (align == platform::Align::right) {
            EXPECT_EQ(inkLeft, 0);
            EXPECT_GT(inkRight, 20);
        } else {
            EXPECT_GT(inkLeft, 20);
            EXPECT_EQ(inkRight, 0);
        }
    }
}

TEST_F(Messages, TheBalloonIsAWhiteBoxWithItsPointerAndBlackText) {
    hints->align = alignFor("ar");
    hints->balloon(rtl("هذه الكرة تتدحرج\nإلى المخرج"), 470, 330, 0, -50);
    ASSERT_TRUE(drawFrame(0.016));
    // The Arabic frame is already drawn, so the change affects the following messages and not the
    // picture read next.
    hints->align = platform::Align::left;
    platform::ImageData arabic = savePicture("hints_balloon_arabic.png");
    EXPECT_TRUE(whiteAt(arabic, 470, 330 - 50 - static_cast<int>(small->ascent())))
        << "the pointer under the box";

    hints->balloon("Pull the plunger back and let go\nto launch the ball", 180, 300, 0, -60);
    ASSERT_TRUE(drawFrame(0.016));
    platform::ImageData tip = savePicture("hints_balloon.png");
    double l = small->ascent();
    // The pointer's tip is at 300 - 60. The text centre lies 1.5 ascents and half the text height
    // of 2.25 ascents above it.
    double cy = 300 - 60 - 1.5 * l - 2.25 * l / 2;
    double w = small->width("Pull the plunger back and let go");
    int x0 = static_cast<int>(180 - w / 2), x1 = static_cast<int>(180 + w / 2);
    // A quarter ascent left of the text falls within the half ascent of margin, where no glyph can
    // darken the white.
    EXPECT_TRUE(whiteAt(tip, x0 - static_cast<int>(l / 4), static_cast<int>(cy)));
    // This is half an ascent below the box, inside the pointer. The triangle has its tip at x 180
    // and widens to the right, so a point 6 pixels right of the tip lies in it.
    EXPECT_TRUE(whiteAt(tip, 186, static_cast<int>(cy + 1.125 * l + l)));
    EXPECT_GT(darkIn(tip, x0, static_cast<int>(cy - 1.125 * l), x1, static_cast<int>(cy)), 200)
        << "black text in the box";

    hints->alert("Hints: on", 3);
    ASSERT_TRUE(drawFrame(0.016));
    platform::ImageData alert = savePicture("hints_alert.png");
    // Four pixels left of the text is still margin, so the sample reads the box and not a letter.
    EXPECT_TRUE(whiteAt(alert, width / 2 - static_cast<int>(medium->width("Hints: on") / 2) - 4,
                        height / 2));
    EXPECT_GT(darkIn(alert, 200, 170, 440, 230), 200);
}

} // namespace
} // namespace marbellow::test
