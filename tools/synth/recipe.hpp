#pragma once

#include "dsp.hpp"

#include <string>
#include <utility>
#include <vector>

namespace marbellow::synth {

// A sound described in a recipe file (data/sounds/<folder>/<name>.sound, a literal table). Times
// are seconds, except in sequences, whose steps are beats of the recipe's tempo.

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise, Pink, Brown, Modes, Fm, Pluck };

struct FilterSpec {
    Biquad::Type type = Biquad::Type::Lowpass;
    double freq = 1000;
    double q = 0.707;
    double gain = 0;   // dB, for the peaking bell
    double to = 0;     // cutoff at the end of the sweep; 0 keeps `freq`
    double time = 0;   // length of the sweep; 0 spans the voice
    double wobble = 0; // random cutoff motion, in octaves
    double rate = 0.5; // its speed, in swells per second
};

struct Mode {
    double ratio = 1, gain = 1, decay = 1;
};

struct Envelope {
    double attack = 0.002;
    double hold = 0;
    double decay = 0; // seconds to fall by 60 dB toward `sustain`; 0 holds the level
    double sustain = 1;
    double release = 0.02;
    std::vector<std::pair<double, double>> shape; // (time, level) points, in place of the above
};

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440;
    double to = 0;    // pitch at the end of the glide; 0 keeps `freq`
    double glide = 0; // seconds of the glide; 0 spans the voice
    double width = 0.5;
    std::vector<Mode> modes;
    double fmRatio = 1, fmIndex = 0, fmDecay = 0;
    double damp = 0.5; // pluck: how fast the string loses its brightness
    int unison = 1;
    double detune = 0;                        // cents between unison voices
    double vibratoRate = 0, vibratoDepth = 0; // Hz, cents
    double wobble = 0, wobbleRate = 1;        // random pitch motion in cents
    double amRate = 0, amDepth = 0;           // tremolo
    double swell = 0, swellRate = 0.3;        // random level motion, 0..1
    std::vector<FilterSpec> filters;
    Envelope env;
    double gain = 1;
    double pan = 0;
    double drive = 0;
    double start = 0;
    double dur = 0; // gate length; 0: one-shots run out, plain tones last to the end
    // Repeats of a one-shot: `count` hits `every` seconds apart with random `jitter` seconds,
    // `spread` octaves of pitch, `scatter` random loss of level (0..1) and `fall` gain factor
    // from one hit to the next.
    int count = 1;
    double every = 0.1, jitter = 0, spread = 0, fall = 1, scatter = 0;
    // Sequences (step in beats): a melody of note names, "-" holds, "." rests; a drum pattern
    // of X (accent), x, o (ghost) and "."; chords by name, each `every` beats long, held or
    // played to `pattern`, or broken as an arpeggio.
    std::string melody, pattern, chords, arp;
    double step = 0.25;
    double chordBeats = 4;
    int center = 60;   // MIDI note around which chords are voiced
    bool root = false; // chords give only their root, an octave below `center`
    double legato = 0.9;
    double humanize = 0; // seconds of random timing
    double swing = 0;    // delay of every second step, as a part of the step
    int transpose = 0;
};

struct Recipe {
    std::string name;
    std::string folder;   // "sfx" or "loops"
    bool numbered = true; // files <name>1.ogg ... or the single <name>.ogg
    int variants = 1;
    double vary = 0;   // octaves of random pitch and filter offset between variants
    double length = 1; // seconds, for recipes without a tempo
    bool loop = false;
    double tempo = 0;
    int bars = 0, meter = 4;
    double level = -3;   // the ceiling that peaks bend toward, in dBFS
    double target = -20; // integrated loudness in LUFS, given by the sound's kind (targets.hpp)
    bool stereo = false;
    double reverbSize = 0, reverbDamp = 0.5, reverbMix = 0;
    std::vector<Layer> layers;

    double beatSeconds() const { return tempo > 0 ? 60 / tempo : 0; }
    double seconds() const { return tempo > 0 ? bars * meter * beatSeconds() : length; }
    std::size_t frames() const;
};

// Reads one recipe; raises GameError naming the file and the offending key.
Recipe readRecipe(const std::string& path);

// MIDI note number of a name such as "A4", "C#3" or "Bb2"; raises GameError when malformed.
int noteNumber(const std::string& name);
double noteFrequency(double midi);
// Semitones above the root of a chord name such as "Am7", "Fmaj7" or "Gsus4", and its root.
std::pair<int, std::vector<int>> chordNotes(const std::string& name);

} // namespace marbellow::synth
