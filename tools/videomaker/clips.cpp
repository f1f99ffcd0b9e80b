/*
 * Draws and scores four short advertisements, each a pair of functions: one paints the picture at
 * time t, the other places notes, sweeps and noises at fixed seconds. A picture depends on t alone
 * and repaints its whole background first, so frames can be drawn in any order. Picture and sound
 * share no timing constants: a title at 1.8 s and its tune at 1.8 s agree only because both
 * functions hold the same number, so a cue must be moved in both. clips() hands out the list.
 */
#include "clips.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace videomaker {

namespace {

using platform::DrawMode;
constexpr double kPi = std::numbers::pi;

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

// Overshoots a little before it settles: things pop in.
double popIn(double x) {
    // The clamp keeps the size at 0 before the start and at 1 after the end. Between them it peaks
    // at about 1.1, a little past halfway (x near 0.58), and then sinks back to 1.
    x = clamp01(x);
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

// Fast at first, slowing to a stop: half the time covers 0.875 of the way.
double easeOut(double x) {
    return 1 - std::pow(1 - clamp01(x), 3);
}

// Stars that twinkle round a point, each in its own beat.
void sparkles(Painter& paint, double t, double x, double y, double spread, double level) {
    for (int i = 0; i < 6; ++i) {
        const double a = i * 1.9 + 0.4;
        // The beats are 2.3 radians apart, so the stars do not flash together. Each is hidden for
        // the negative half of its sine, and the positive half also sets its size, up to 7.
        const double beat = std::sin(t * 7 + i * 2.3);
        if (beat <= 0) {
            continue;
        }
        paint.grey(level);
        paint.star(x + spread * std::cos(a), y + 0.45 * spread * std::sin(a), 7 * beat, t);
    }
}

// The bottle slides up until 0.8 s, bubbles start at 1.0, the title pops in at 1.8 and the caption
// at 2.6.
void fizzPicture(Painter& paint, double t) {
    platform::Renderer& r = paint.renderer();
    paint.grey(0.86);
    r.rectangle(DrawMode::fill, 0, 0, kClipWidth, kClipHeight);
    paint.grey(0.74);
    // Steps of two leave every other sixteenth of the circle bare, which makes eight turning rays.
    for (int i = 0; i < 16; i += 2) {
        const double a = t * 0.3 + i * kPi / 8;
        paint.wedge(95, 150, 420, a, a + kPi / 8);
    }
    // The square makes the bottle slow down as it arrives: 240 below its place at 0 s, 60 at 0.4 s
    // and 0 from 0.8 s on.
    const double rise = std::pow(1 - clamp01(t / 0.8), 2) * 240;
    r.push();
    r.translate(95, 150 + rise);
    // Twelve bubbles a twelfth of a cycle apart make a steady stream; each climbs 90 and starts
    // again at the cap. They are painted before the bottle, which therefore covers their lower
    // edge.
    for (int i = 0; i < 12 && t > 1.0; ++i) {
        const double phase = std::fmod((t - 1.0) * 0.9 + i / 12.0, 1.0);
        const double x = 30 * std::sin(i * 2.1 + t * 3) * phase;
        const double y = -100 - phase * 90;
        paint.grey(0.15);
        paint.disc(x, y, 3 + 5 * phase);
        // The lighter, smaller disc on the dark one leaves a rim that grows from 1.5 to 2.5 wide.
        paint.grey(0.97);
        paint.disc(x, y, 1.5 + 4 * phase);
    }
    paint.grey(0.08);
    r.roundedRectangle(DrawMode::fill, -32, -50, 64, 130, 16);
    r.rectangle(DrawMode::fill, -12, -92, 24, 50);
    paint.grey(0.3);
    r.rectangle(DrawMode::fill, -16, -100, 32, 12);
    paint.grey(0.92);
    r.rectangle(DrawMode::fill, -32, 0, 64, 34);
    paint.grey(0.1);
    paint.caption("FIZZ", 0, 17, 0.8);
    // Back to clip coordinates: the title and caption are placed in the frame, not relative to the
    // bottle.
    r.pop();
    if (t > 1.8) {
        paint.grey(0.05);
        paint.title("FIZZ!", 225, 85, popIn((t - 1.8) / 0.35) * 1.1);
        sparkles(paint, t, 225, 85, 80, 0.05);
    }
    if (t > 2.6) {
        paint.grey(0.1);
        paint.caption("ICE COLD", 225, 150, popIn((t - 2.6) / 0.3));
    }
}

// The burst and the falling sweep at 1.0 open the bottle as the bubbles appear, and a quiet hiss
// follows. The tune starts with the title, and the low note at 2.6 with the caption.
void fizzSound(Jingle& sound) {
    sound.noise(1.0, 0.08, 0.5, 1.0);
    sound.sweep(1.0, 0.12, 700, 220, 0.4, Timbre::sine);
    sound.noise(1.05, 2.2, 0.08, 0.95);
    const std::array<double, 4> tune{523.25, 659.26, 783.99, 1046.5};
    for (std::size_t i = 0; i < tune.size(); ++i) {
        const bool last = i + 1 == tune.size();
        sound.note(1.8 + 0.2 * static_cast<double>(i), last ? 0.9 : 0.22, tune[i], 0.3,
                   Timbre::square);
    }
    sound.note(1.8, 1.7, 130.81, 0.3, Timbre::sine);
    sound.note(2.6, 1.2, 196.0, 0.25, Timbre::sine);
}

void soapPicture(Painter& paint, double t) {
    platform::Renderer& r = paint.renderer();
    paint.grey(0.18);
    r.rectangle(DrawMode::fill, 0, 0, kClipWidth, kClipHeight);
    paint.grey(0.26);
    // Squares of 36 on a grid of 40 leave lines of 4 in the darker ground, like tiles.
    for (int y = 0; y < kClipHeight; y += 40) {
        for (int x = 0; x < kClipWidth; x += 40) {
            r.rectangle(DrawMode::fill, x + 2, y + 2, 36, 36);
        }
    }
    const double sway = std::sin(t * 2.5);
    const double barX = 160 + 60 * sway;
    // Each of the 18 bubbles takes about 2.2 s to rise 190 while it grows from 4 to 18. Its x is
    // counted from the bar's present place, so the whole stream sways with the bar.
    for (int i = 0; i < 18; ++i) {
        const double phase = std::fmod(t * 0.45 + i / 18.0, 1.0);
        const double x = barX + 120 * std::sin(i * 1.7) * phase + 8 * std::sin(t * 4 + i);
        const double y = 150 - phase * 190;
        const double size = 4 + 14 * phase;
        paint.grey(0.95, 0.9);
        paint.ring(x, y, size, 1.6);
        paint.grey(1.0);
        paint.disc(x - size * 0.4, y - size * 0.4, size * 0.18);
    }
    r.push();
    r.translate(barX, 170);
    // The rotation comes after the translation, so the bar tilts about its own centre, leaning
    // with the sway.
    r.rotate(0.15 * sway);
    paint.grey(0.93);
    r.roundedRectangle(DrawMode::fill, -56, -28, 112, 56, 22);
    paint.grey(0.72);
    paint.caption("SOAP", 0, 0, 0.9);
    r.pop();
    if (t > 2.2) {
        paint.grey(0.97);
        paint.title("SO CLEAN", 160, 55, popIn((t - 2.2) / 0.35) * 0.95);
        sparkles(paint, t, 160, 55, 110, 1.0);
    }
}

void soapSound(Jingle& sound) {
    const std::array<double, 7> bloops{0.3, 0.75, 1.1, 1.4, 1.85, 2.0, 3.1};
    for (std::size_t i = 0; i < bloops.size(); ++i) {
        // The start pitch goes round 300, 360 and 420 Hz, so that the seven bloops do not sound
        // alike; all of them rise to 900.
        sound.sweep(bloops[i], 0.12, 300 + 60.0 * static_cast<double>(i % 3), 900, 0.3,
                    Timbre::sine);
    }
    // The bells start 0.15 s apart but last 1.2 s, so they ring together as a chord under the
    // title.
    const std::array<double, 4> tune{783.99, 987.77, 1174.66, 1567.98};
    for (std::size_t i = 0; i < tune.size(); ++i) {
        sound.note(2.2 + 0.15 * static_cast<double>(i), 1.2, tune[i], 0.25, Timbre::bell);
    }
    sound.note(2.2, 1.6, 196.0, 0.3, Timbre::sine);
}

// Three lines through the centre, 60 degrees apart, look like six spokes. The line width is
// renderer state that outlasts the call, so it is put back to 1.
void wheel(Painter& paint, double x, double y, double turn) {
    platform::Renderer& r = paint.renderer();
    paint.grey(0.08);
    paint.disc(x, y, 15);
    paint.grey(0.6);
    r.setLineWidth(2);
    for (int i = 0; i < 3; ++i) {
        const double a = turn + i * kPi / 3;
        r.line(x - 10 * std::cos(a), y - 10 * std::sin(a), x + 10 * std::cos(a),
               y + 10 * std::sin(a));
    }
    r.setLineWidth(1);
}

// The car drives in until 1.6 s, holds the middle while the title and caption pop in, and speeds
// off from 3.0 s.
void motorPicture(Painter& paint, double t) {
    platform::Renderer& r = paint.renderer();
    paint.grey(0.82);
    r.rectangle(DrawMode::fill, 0, 0, kClipWidth, kClipHeight);
    paint.grey(0.96);
    paint.disc(262, 48, 24);
    paint.grey(0.62);
    const std::array<platform::Vec2, 3> hillA{platform::Vec2{-20, 185}, {70, 120}, {170, 185}};
    r.polygon(DrawMode::fill, hillA);
    const std::array<platform::Vec2, 3> hillB{platform::Vec2{120, 185}, {240, 105}, {350, 185}};
    r.polygon(DrawMode::fill, hillB);
    paint.grey(0.24);
    r.rectangle(DrawMode::fill, 0, 182, kClipWidth, 58);
    const double speed = t < 3.0 ? 260 : 260 + (t - 3.0) * 500;
    paint.grey(0.9);
    for (int i = -1; i < 6; ++i) {
        // Seven dashes 70 apart fill a strip of 420 exactly, so wrapping leaves no gap. fmod keeps
        // the sign of its first argument; adding 420 and wrapping again brings negative values
        // into 0 to 420. The shift by 50 lets a dash, 36 wide, pass fully out on the left before
        // it jumps.
        const double x = std::fmod(i * 70 - t * speed, 420.0) + 420;
        r.rectangle(DrawMode::fill, std::fmod(x, 420.0) - 50, 210, 36, 5);
    }
    double carX = -80 + 240 * easeOut(t / 1.6);
    if (t > 3.0) {
        // The distance grows with the square of the time, so the car pulls away smoothly from
        // rest: 75 further on at 3.5 s, 300 at 4.0 s.
        carX += std::pow(t - 3.0, 2) * 300;
    }
    const double bob = 1.5 * std::sin(t * 20);
    paint.grey(0.95, 0.8);
    for (int i = 0; i < 4; ++i) {
        r.rectangle(DrawMode::fill, carX - 130 - 20 * i, 140 + 10 * i, 50, 2);
    }
    r.push();
    r.translate(carX, 150 + bob);
    paint.grey(0.08);
    r.roundedRectangle(DrawMode::fill, -62, -8, 124, 30, 10);
    r.roundedRectangle(DrawMode::fill, -34, -32, 66, 30, 12);
    paint.grey(0.7);
    r.roundedRectangle(DrawMode::fill, -28, -27, 26, 18, 5);
    r.roundedRectangle(DrawMode::fill, 2, -27, 25, 18, 5);
    paint.grey(0.95);
    paint.disc(58, 2, 4);
    r.pop();
    // Distance over the wheel radius of 15 gives the angle in radians: 30 along the picture turns
    // the wheels by 2.
    const double turn = carX / 15;
    // The wheels are placed in clip coordinates after the pop and take only 0.3 of the bob, so the
    // body seems to bounce on its springs.
    wheel(paint, carX - 36, 172 + bob * 0.3, turn);
    wheel(paint, carX + 36, 172 + bob * 0.3, turn);
    if (t > 1.8) {
        paint.grey(0.06);
        paint.title("ZOOM 8", 160, 58, popIn((t - 1.8) / 0.35) * 1.05);
    }
    if (t > 2.4) {
        paint.grey(0.1);
        paint.caption("THE CAR OF TOMORROW", 160, 100, popIn((t - 2.4) / 0.3) * 0.75);
    }
}

// The engine is three sweeps that overlap by 0.1 s, so it never drops out: driving in, idling from
// 1.6 and pulling away from 3.0. The two horn calls fall between the arrival and the tune, which
// starts with the caption at 2.4.
void motorSound(Jingle& sound) {
    sound.sweep(0.0, 1.7, 70, 150, 0.35, Timbre::saw);
    sound.sweep(1.6, 1.5, 95, 90, 0.2, Timbre::saw);
    for (double at : {1.7, 1.95}) {
        sound.note(at, 0.18, 440, 0.22, Timbre::square);
        sound.note(at, 0.18, 554.37, 0.22, Timbre::square);
    }
    const std::array<double, 4> tune{587.33, 739.99, 880.0, 1174.66};
    for (std::size_t i = 0; i < tune.size(); ++i) {
        const bool last = i + 1 == tune.size();
        sound.note(2.4 + 0.16 * static_cast<double>(i), last ? 0.7 : 0.18, tune[i], 0.25,
                   Timbre::square);
    }
    sound.sweep(3.0, 1.0, 120, 260, 0.3, Timbre::saw);
    sound.noise(3.0, 0.9, 0.2, 0.6);
}

// x and y are the centre of the note's head. The caller sets the grey and opacity first, which
// lets radioPicture fade the notes.
void note(Painter& paint, double x, double y) {
    platform::Renderer& r = paint.renderer();
    paint.disc(x, y, 6);
    r.rectangle(DrawMode::fill, x + 4, y - 24, 3, 24);
    r.rectangle(DrawMode::fill, x + 4, y - 24, 11, 4);
}

void radioPicture(Painter& paint, double t) {
    platform::Renderer& r = paint.renderer();
    for (int x = 0; x < kClipWidth; x += 20) {
        paint.grey(x % 40 ? 0.66 : 0.72);
        r.rectangle(DrawMode::fill, x, 0, 20, kClipHeight);
    }
    paint.grey(0.3);
    r.rectangle(DrawMode::fill, 0, 200, kClipWidth, 40);
    // The rings fade out as they widen from 30 to 160. They are painted before the radio, so they
    // seem to come from behind it.
    for (int i = 0; i < 3; ++i) {
        const double phase = std::fmod(t * 0.8 + i / 3.0, 1.0);
        paint.grey(0.1, 1 - phase);
        paint.ring(125, 150, 30 + 130 * phase, 3);
    }
    paint.grey(0.08);
    r.setLineWidth(3);
    r.line(200, 98, 252, 36);
    r.setLineWidth(1);
    r.roundedRectangle(DrawMode::fill, 82, 95, 156, 105, 18);
    paint.grey(0.35);
    paint.disc(125, 150, 32);
    paint.grey(0.1);
    for (double radius : {8.0, 16.0, 24.0}) {
        paint.ring(125, 150, radius, 2);
    }
    paint.grey(0.85);
    paint.disc(197, 132, 19);
    paint.grey(0.1);
    const double dial = -2.2 + 1.6 * std::sin(t * 1.3);
    r.setLineWidth(2);
    r.line(197, 132, 197 + 16 * std::cos(dial), 132 + 16 * std::sin(dial));
    r.setLineWidth(1);
    paint.grey(0.6);
    paint.disc(186, 177, 7);
    paint.disc(210, 177, 7);
    for (int i = 0; i < 3; ++i) {
        const double phase = std::fmod(t * 0.5 + i / 3.0, 1.0);
        // A note stays opaque for the first two thirds of its climb and then fades: at phase 0.8
        // its opacity is 0.6.
        paint.grey(0.08, std::min(1.0, (1 - phase) * 3));
        note(paint, 262 + 14 * std::sin(t * 5 + i * 2), 190 - phase * 170);
    }
    if (t > 2.0) {
        paint.grey(0.05);
        paint.title("TUNE IN!", 112, 45, popIn((t - 2.0) / 0.35) * 0.95);
        sparkles(paint, t, 112, 45, 95, 0.05);
    }
}

void radioSound(Jingle& sound) {
    const std::array<double, 8> tune{659.26, 783.99, 880.0, 783.99, 659.26, 587.33, 659.26, 783.99};
    for (std::size_t i = 0; i < tune.size(); ++i) {
        sound.note(0.3 + 0.2 * static_cast<double>(i), 0.22, tune[i], 0.25, Timbre::square);
        if (i % 2 == 0) {
            // Every second note gets a bass two octaves lower (a quarter of the frequency), held
            // for 0.4 s to fill both beats.
            sound.note(0.3 + 0.2 * static_cast<double>(i), 0.4, tune[i] / 4, 0.25, Timbre::sine);
        }
    }
    // The melody's last note ends at 1.92 s, just before these bells ring in the title at 2.0.
    sound.note(2.0, 1.2, 1046.5, 0.25, Timbre::bell);
    sound.note(2.0, 1.2, 1318.51, 0.2, Timbre::bell);
    for (double hertz : {523.25, 659.26, 783.99}) {
        sound.note(2.6, 1.3, hertz, 0.18, Timbre::sine);
    }
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. No sound cue runs past the 4.0 given with each clip; the motor's last sweep ends
// exactly there.
const std::array<Clip, 4>& clips() {
    static const std::array<Clip, 4> all{
        Clip{"fizz", 4.0, fizzPicture, fizzSound},
        Clip{"soap", 4.0, soapPicture, soapSound},
        Clip{"motor", 4.0, motorPicture, motorSound},
        Clip{"radio", 4.0, radioPicture, radioSound},
    };
    return all;
}

} // namespace videomaker
