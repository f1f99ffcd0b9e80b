/*
 * Lays a layer out in time as a flat list of events, with start times and gates in seconds. Chords
 * take precedence over a melody, a melody over a drum pattern, and a layer with none of these
 * becomes plain repeated hits. The sequences share one scheme: a grid fixes the beat and the total
 * length, and step k reads its symbol modulo the sequence length, so short texts repeat to fill a
 * loop. Random values come from the caller's generator in turn, so an added or removed draw
 * changes the events that follow.
 */
#include "sequence.hpp"

#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace marbellow::synth {

namespace {

// Splits at whitespace and drops bar lines, which must stand alone: "A4 | C5" gives two tokens,
// while "A4|" stays one.
std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) {
        if (t != "|") {
            out.push_back(t);
        }
    }
    return out;
}

struct Grid {
    double beat;   // seconds
    double beats;  // length of the sequence in beats
    double offset; // seconds before the first step
};

// In a loop with a tempo the length is bars times meter, whatever the text holds; otherwise the
// sequence plays once at its own length. Without a tempo a beat counts as one second.
Grid gridOf(const Recipe& r, const Layer& l, double ownBeats) {
    double beat = r.tempo > 0 ? r.beatSeconds() : 1;
    double beats = r.loop && r.tempo > 0 ? r.bars * r.meter : ownBeats;
    return {beat, beats, l.start};
}

// Steps count from 0, so the odd ones are swung. With step 0.25, a beat of 0.5 s and swing 0.2,
// step 1 falls at 0.125 + 0.025 = 0.15 s.
double stepTime(const Grid& g, const Layer& l, long k, Rng& rng) {
    double t = g.offset + k * l.step * g.beat;
    if (k % 2 == 1) {
        t += l.swing * l.step * g.beat;
    }
    return t + l.humanize * rng.signedUniform();
}

// Nothing is drawn when `humanize` is 0, so switching it on also shifts the random numbers of
// later events.
double humanVelocity(const Layer& l, Rng& rng) {
    return l.humanize > 0 ? 1 - 0.12 * rng.uniform() : 1;
}

void addPattern(const Recipe& r, const Layer& l, double pitch, Rng& rng, std::vector<Event>& out) {
    std::string steps;
    for (char c : l.pattern) {
        if (c != ' ' && c != '|') {
            steps += c;
        }
    }
    Grid g = gridOf(r, l, steps.size() * l.step);
    // Rounding absorbs the division error that could otherwise lose the last step.
    long total = std::lround(g.beats / l.step);
    for (long k = 0; k < total; ++k) {
        char c = steps[k % steps.size()];
        // A level of 0 stands for both a rest and an unknown mark; the check below tells them
        // apart.
        double v = c == 'X' ? 1 : c == 'x' ? 0.7 : c == 'o' ? 0.4 : 0;
        if (c != '.' && v == 0) {
            throw GameError(r.name + ": pattern steps are X, x, o or .");
        }
        if (v > 0) {
            out.push_back({stepTime(g, l, k, rng), l.dur,
                           l.freq * pitch * std::pow(2, l.transpose / 12.0),
                           v * humanVelocity(l, rng), rng.next()});
        }
    }
}

void addMelody(const Recipe& r, const Layer& l, double pitch, Rng& rng, std::vector<Event>& out) {
    std::vector<std::string> steps = tokens(l.melody);
    Grid g = gridOf(r, l, steps.size() * l.step);
    long total = std::lround(g.beats / l.step);
    for (long k = 0; k < total; ++k) {
        const std::string& s = steps[k % steps.size()];
        if (s == "-" || s == ".") {
            continue;
        }
        // The note absorbs the "-" steps after it, which the outer loop then skips. "A4 - - ." at
        // step 0.25, a 0.5 s beat and legato 0.9 gives a gate of 3 * 0.25 * 0.5 * 0.9 = 0.3375 s.
        // Counting stops at the end of the grid, so a hold does not carry over into the start of a
        // loop.
        long held = 1;
        while (k + held < total && steps[(k + held) % steps.size()] == "-") {
            ++held;
        }
        double f = noteFrequency(noteNumber(s) + l.transpose) * pitch;
        out.push_back({stepTime(g, l, k, rng), held * l.step * g.beat * l.legato, f,
                       humanVelocity(l, rng), rng.next()});
    }
}

// The chord's notes voiced close around the layer's centre (or its root below it).
std::vector<int> voiced(const std::string& name, const Layer& l) {
    auto [root, intervals] = chordNotes(name);
    int low = l.center - 6;
    // Moves a note by octaves into the twelve semitones from `floor` up. The second modulo is
    // needed because % is negative when the note lies below the floor.
    auto place = [](int pc, int floor) { return floor + (((pc - floor) % 12) + 12) % 12; };
    if (l.root) {
        return {place(root, low - 12)};
    }
    std::vector<int> notes;
    // Folding each note separately inverts the chord: with center 60 the floor is 54, and Am7
    // becomes 55, 57, 60, 64. Intervals an octave or more apart can land on the same key, which is
    // kept once so it does not sound doubled.
    for (int i : intervals) {
        int n = place(root + i, low);
        if (std::find(notes.begin(), notes.end(), n) == notes.end()) {
            notes.push_back(n);
        }
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

void addChords(const Recipe& r, const Layer& l, double pitch, Rng& rng, std::vector<Event>& out) {
    std::vector<std::string> names = tokens(l.chords);
    Grid g = gridOf(r, l, names.size() * l.chordBeats);
    auto chordAt = [&](double beat) {
        // The small offset keeps a beat that rounding left just under a chord boundary from
        // picking the previous chord.
        long c = static_cast<long>(std::floor(beat / l.chordBeats + 1e-9));
        return voiced(names[c % names.size()], l);
    };
    auto note = [&](double t, double gate, int midi, double v) {
        out.push_back({t, gate, noteFrequency(midi + l.transpose) * pitch, v, rng.next()});
    };
    if (l.pattern.empty() && l.arp.empty()) {
        long total = std::lround(g.beats / l.chordBeats);
        for (long c = 0; c < total; ++c) {
            double t = g.offset + c * l.chordBeats * g.beat;
            // Each note of a held chord draws its own timing, so `humanize` spreads the chord
            // slightly; swing does not apply here.
            for (int midi : chordAt(c * l.chordBeats)) {
                note(t + l.humanize * rng.signedUniform(), l.chordBeats * g.beat * l.legato, midi,
                     humanVelocity(l, rng));
            }
        }
        return;
    }
    std::string steps;
    // An arpeggio without a pattern plays on every step.
    for (char c : l.pattern.empty() ? std::string("x") : l.pattern) {
        if (c != ' ' && c != '|') {
            steps += c;
        }
    }
    long total = std::lround(g.beats / l.step);
    for (long k = 0; k < total; ++k) {
        char c = steps[k % steps.size()];
        if (c == '.') {
            continue;
        }
        double v = (c == 'X' ? 1 : c == 'o' ? 0.4 : 0.7) * humanVelocity(l, rng);
        double gate = l.dur > 0 ? l.dur : l.step * g.beat * l.legato;
        std::vector<int> notes = chordAt(k * l.step);
        double t = stepTime(g, l, k, rng);
        if (l.arp.empty()) {
            for (int midi : notes) {
                note(t, gate, midi, v);
            }
            continue;
        }
        // The lowest note an octave up completes the run, and guarantees the two notes that the
        // "updown" order below relies on.
        notes.push_back(notes.front() + 12);
        std::vector<int> order = notes;
        if (l.arp == "down") {
            std::reverse(order.begin(), order.end());
        } else if (l.arp == "updown") {
            // The way back leaves out both ends so they do not sound twice in a row: 55 57 60 64
            // 67 is followed by 64 60 57.
            order.insert(order.end(), notes.rbegin() + 1, notes.rend() - 1);
        }
        // The position follows the step number, so rests use up their place in the order and a new
        // chord does not restart it.
        note(t, gate, order[k % order.size()], v);
    }
}

} // namespace

std::vector<Event> layEvents(const Recipe& recipe, const Layer& l, double pitch, Rng& rng) {
    std::vector<Event> out;
    if (!l.chords.empty()) {
        addChords(recipe, l, pitch, rng, out);
    } else if (!l.melody.empty()) {
        addMelody(recipe, l, pitch, rng, out);
    } else if (!l.pattern.empty()) {
        addPattern(recipe, l, pitch, rng, out);
    } else {
        double v = 1;
        for (int i = 0; i < l.count; ++i) {
            // The first hit is never late: the sound starts when it is played.
            double t = l.start + i * l.every + (i > 0 ? l.jitter * rng.uniform() : 0);
            // `fall` compounds from hit to hit while `scatter` does not: with fall 0.5 the levels
            // before scatter are 1, 0.5, 0.25.
            double f = l.freq * pitch * std::pow(2.0, l.spread * rng.signedUniform());
            out.push_back({t, l.dur, f, v * (1 - l.scatter * rng.uniform()), rng.next()});
            v *= l.fall;
        }
    }
    return out;
}

} // namespace marbellow::synth
