/*
 * Turns a .sound table into a checked Recipe with defaults filled in, and converts note and chord
 * names to numbers. readRecipe reads the top level and passes each layer to readLayer, which
 * passes filters and envelope on to readFilter and readEnvelope. Each of these wraps its table in
 * a Fields, reads the keys it knows and calls finish() last, since a key not read by then counts
 * as a mistake. Rejected values throw GameError, with the path and the place inside the recipe in
 * front where a Fields reports them.
 */
#include "recipe.hpp"

#include "source_files.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace marbellow::synth {

namespace {

// One table of a recipe: typed reads with defaults, and a check that no key is left unread, so
// a misspelt key is an error and not a silently ignored wish.
class Fields {
  public:
    Fields(const Table& table, std::string where) : m_table(table), m_where(std::move(where)) {}

    double number(const std::string& key, double fallback) {
        const Value& v = take(key);
        if (v.isNil()) {
            return fallback;
        }
        if (!v.isNumber()) {
            fail(key, "a number expected");
        }
        return v.asNumber();
    }
    double positive(const std::string& key, double fallback) {
        double v = number(key, fallback);
        // Written as a negation so that NaN is refused along with zero and negative numbers.
        if (!(v > 0)) {
            fail(key, "a number above 0 expected");
        }
        return v;
    }
    std::string text(const std::string& key, const std::string& fallback) {
        const Value& v = take(key);
        if (v.isNil()) {
            return fallback;
        }
        if (!v.isString()) {
            fail(key, "a text expected");
        }
        return v.asString();
    }
    bool flag(const std::string& key, bool fallback) {
        const Value& v = take(key);
        if (v.isNil()) {
            return fallback;
        }
        if (!v.isBool()) {
            fail(key, "true or false expected");
        }
        return v.asBool();
    }
    // Marks the key as read even when the table lacks it; an absent key comes back as nil, which
    // the typed readers turn into their fallback. A key read only under a condition is therefore
    // an unknown key whenever that condition fails.
    const Value& take(const std::string& key) {
        m_read.insert(key);
        return m_table.get(key);
    }
    // Every key of the table must have been read.
    void finish() const {
        for (const auto& [key, value] : m_table.fields()) {
            const auto* name = std::get_if<std::string>(&key);
            // Keys that are not strings can never have been read through take(), so they are
            // refused too and printed as numbers.
            if (!name || !m_read.contains(*name)) {
                throw GameError(m_where + ": unknown key " +
                                (name ? *name : literal::formatNumber(std::get<double>(key))));
            }
        }
    }
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw GameError(m_where + ": " + key + ": " + what);
    }
    const std::string& where() const { return m_where; }

  private:
    // Held by reference: the table must outlive this object.
    const Table& m_table;
    std::string m_where;
    std::set<std::string> m_read;
};

// Takes the Fields only to report an unknown name with the place of the table it came from.
Wave waveNamed(const std::string& name, const Fields& f) {
    static const std::map<std::string, Wave> waves{
        {"sine", Wave::Sine},     {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"square", Wave::Square}, {"pulse", Wave::Pulse},       {"noise", Wave::Noise},
        {"pink", Wave::Pink},     {"brown", Wave::Brown},       {"modes", Wave::Modes},
        {"fm", Wave::Fm},         {"pluck", Wave::Pluck}};
    auto it = waves.find(name);
    if (it == waves.end()) {
        f.fail("wave", "unknown wave " + name);
    }
    return it->second;
}

Biquad::Type filterNamed(const std::string& name, const Fields& f) {
    static const std::map<std::string, Biquad::Type> types{{"lowpass", Biquad::Type::Lowpass},
                                                           {"highpass", Biquad::Type::Highpass},
                                                           {"bandpass", Biquad::Type::Bandpass},
                                                           {"peak", Biquad::Type::Peak}};
    auto it = types.find(name);
    if (it == types.end()) {
        f.fail("type", "unknown filter " + name);
    }
    return it->second;
}

// Defaults for freq, q and rate are the initial values of FilterSpec; these three must be above 0,
// while the other numbers may be 0 or negative.
FilterSpec readFilter(const Table& t, const std::string& where) {
    Fields f(t, where);
    FilterSpec spec;
    spec.type = filterNamed(f.text("type", "lowpass"), f);
    spec.freq = f.positive("freq", spec.freq);
    spec.q = f.positive("q", spec.q);
    spec.gain = f.number("gain", 0);
    spec.to = f.number("to", 0);
    spec.time = f.number("time", 0);
    spec.wobble = f.number("wobble", 0);
    spec.rate = f.positive("rate", spec.rate);
    f.finish();
    return spec;
}

Envelope readEnvelope(const Table& t, const std::string& where) {
    Fields f(t, where);
    Envelope env;
    env.attack = f.number("attack", env.attack);
    env.hold = f.number("hold", 0);
    env.decay = f.number("decay", 0);
    // The default depends on the decay, so that must be read first: a decay without a sustain
    // falls to 0, and an envelope without a decay stays at 1.
    env.sustain = f.number("sustain", env.decay > 0 ? 0 : 1);
    env.release = f.number("release", env.release);
    const Value& shape = f.take("shape");
    if (!shape.isNil()) {
        const Table& points = shape.asTable();
        // At least two points are needed, flattened into one list: {0, 0, 0.5, 1} becomes (0, 0)
        // and (0.5, 1).
        if (points.size() < 4 || points.size() % 2 != 0) {
            f.fail("shape", "pairs of time and level expected");
        }
        // Tables count from 1, so times sit at odd indices and levels at even ones.
        for (std::size_t i = 1; i < points.size(); i += 2) {
            double t0 = points.at(i).asNumber(), v0 = points.at(i + 1).asNumber();
            // Equal times pass, which allows a jump in level at one moment.
            if (!env.shape.empty() && t0 < env.shape.back().first) {
                f.fail("shape", "times must not go back");
            }
            env.shape.emplace_back(t0, v0);
        }
    }
    f.finish();
    return env;
}

Layer readLayer(const Table& t, const std::string& where) {
    Fields f(t, where);
    Layer l;
    l.wave = waveNamed(f.text("wave", "sine"), f);
    // A note name takes the place of freq: "A4" gives note 69 and so 440 Hz. The freq key is then
    // not read, so a layer with both a note name and freq fails in finish().
    const Value& note = f.take("note");
    l.freq =
        note.isString() ? noteFrequency(noteNumber(note.asString())) : f.positive("freq", l.freq);
    l.to = f.number("to", 0);
    l.glide = f.number("glide", 0);
    l.width = f.number("width", l.width);
    const Value& modes = f.take("modes");
    if (!modes.isNil()) {
        for (const Value& m : modes.asTable().items()) {
            const Table& mt = m.asTable();
            if (mt.size() != 3) {
                f.fail("modes", "each mode is {ratio, gain, decay}");
            }
            l.modes.push_back({mt.at(1).asNumber(), mt.at(2).asNumber(), mt.at(3).asNumber()});
        }
    }
    // The other waves may do without modes, but this one has no default set to fall back on.
    if (l.wave == Wave::Modes && l.modes.empty()) {
        f.fail("modes", "the modes wave needs its modes");
    }
    l.fmRatio = f.number("ratio", 1);
    l.fmIndex = f.number("index", 0);
    l.fmDecay = f.number("indexdecay", 0);
    l.damp = f.number("damp", l.damp);
    // The cast drops the fraction, so 2.7 becomes 2 and 0.5 becomes 0, which the check further
    // down refuses.
    l.unison = static_cast<int>(f.number("unison", 1));
    l.detune = f.number("detune", 0);
    l.vibratoRate = f.number("vibrato", 0);
    // Giving only a rate is enough to hear the vibrato, since the depth then defaults to 20
    // instead of 0. The amdepth key follows the same pattern with 0.5.
    l.vibratoDepth = f.number("vibratodepth", l.vibratoRate > 0 ? 20 : 0);
    l.wobble = f.number("wobble", 0);
    l.wobbleRate = f.positive("wobblerate", l.wobbleRate);
    l.amRate = f.number("am", 0);
    l.amDepth = f.number("amdepth", l.amRate > 0 ? 0.5 : 0);
    l.swell = f.number("swell", 0);
    l.swellRate = f.positive("swellrate", l.swellRate);
    const Value& filters = f.take("filter");
    if (filters.isTable()) {
        const Table& ft = filters.asTable();
        // Tells a list from a single filter by its numbered entries: {type = "peak"} has none and
        // is read as one filter. An empty table also lands there and yields one lowpass with
        // default settings. List entries carry their index in error messages, as in ".filter[2]".
        if (ft.size() > 0) {
            for (std::size_t i = 1; i <= ft.size(); ++i) {
                l.filters.push_back(
                    readFilter(ft.at(i).asTable(), where + ".filter[" + std::to_string(i) + "]"));
            }
        } else {
            l.filters.push_back(readFilter(ft, where + ".filter"));
        }
    } else if (!filters.isNil()) {
        f.fail("filter", "a filter table or a list of them expected");
    }
    const Value& env = f.take("env");
    if (env.isTable()) {
        l.env = readEnvelope(env.asTable(), where + ".env");
    }
    l.gain = f.number("gain", 1);
    l.pan = f.number("pan", 0);
    l.drive = f.number("drive", 0);
    l.start = f.number("start", 0);
    l.dur = f.number("dur", 0);
    l.count = static_cast<int>(f.number("count", 1));
    l.every = f.number("every", l.every);
    l.jitter = f.number("jitter", 0);
    l.spread = f.number("spread", 0);
    l.fall = f.number("fall", 1);
    l.scatter = f.number("scatter", 0);
    l.melody = f.text("melody", "");
    l.pattern = f.text("pattern", "");
    l.chords = f.text("chords", "");
    l.arp = f.text("arp", "");
    l.step = f.positive("step", l.step);
    l.chordBeats = f.positive("chordbeats", l.chordBeats);
    // Accepts a note name or a plain note number, and falls back to 60, which is C4.
    const Value& center = f.take("center");
    l.center = center.isString() ? noteNumber(center.asString())
                                 : static_cast<int>(center.isNil() ? 60 : center.asNumber());
    l.root = f.flag("root", false);
    l.legato = f.positive("legato", l.legato);
    l.humanize = f.number("humanize", 0);
    l.swing = f.number("swing", 0);
    l.transpose = static_cast<int>(f.number("transpose", 0));
    // Checked after the casts, so it sees the whole numbers that are really used. Both failures
    // are reported under the unison key.
    if (l.unison < 1 || l.count < 1) {
        f.fail("unison", "unison and count must be at least 1");
    }
    // An empty text means the key was left out and passes; a given value must be one of the three
    // directions.
    if (!l.arp.empty() && l.arp != "up" && l.arp != "down" && l.arp != "updown") {
        f.fail("arp", "up, down or updown expected");
    }
    f.finish();
    return l;
}

} // namespace

// Rounds to the nearest frame rather than cutting off, so a product that lands just under a whole
// number does not lose a frame.
std::size_t Recipe::frames() const {
    return static_cast<std::size_t>(std::llround(seconds() * kRate));
}

Recipe readRecipe(const std::string& path) {
    const Value recipe(tools::readSourceTable(path));
    std::filesystem::path p(path);
    Recipe r;
    // Name and folder come from the path, not from the table: "sfx/hit.sound" gives "hit" and
    // "sfx". The folder must be known before the reads below, because recipes in "loops" default
    // to unnumbered, looping and stereo, and others to the opposite.
    r.name = p.stem().string();
    r.folder = p.parent_path().filename().string();
    Fields f(recipe.asTable(), path);
    r.numbered = f.flag("numbered", r.folder != "loops");
    r.variants = static_cast<int>(f.number("variants", 1));
    r.vary = f.number("vary", 0);
    r.loop = f.flag("loop", r.folder == "loops");
    r.tempo = f.number("tempo", 0);
    r.bars = static_cast<int>(f.number("bars", 0));
    r.meter = static_cast<int>(f.number("meter", 4));
    // With a tempo the length stays 0 here and the length key is not read, so a recipe that gives
    // both is refused by finish() as having an unknown key.
    r.length = r.tempo > 0 ? 0 : f.positive("length", 1);
    r.level = f.number("level", -3);
    r.stereo = f.flag("stereo", r.folder == "loops");
    const Value& reverb = f.take("reverb");
    // Without a reverb table the fields keep the initial values of Recipe; the 0.5, 0.5 and 0.2
    // apply only when the table exists but omits a key.
    if (reverb.isTable()) {
        Fields rf(reverb.asTable(), path + ".reverb");
        r.reverbSize = rf.number("size", 0.5);
        r.reverbDamp = rf.number("damp", 0.5);
        r.reverbMix = rf.number("mix", 0.2);
        rf.finish();
    }
    const Value& layers = f.take("layers");
    if (!layers.isTable() || layers.asTable().size() == 0) {
        f.fail("layers", "a list of layers expected");
    }
    for (std::size_t i = 1; i <= layers.asTable().size(); ++i) {
        r.layers.push_back(
            readLayer(layers.asTable().at(i).asTable(), path + ": layer " + std::to_string(i)));
    }
    f.finish();
    // An unnumbered sound has a single file name, so several variants would be written over one
    // another.
    if (r.variants < 1 || (!r.numbered && r.variants != 1)) {
        throw GameError(path + ": variants must be 1 or more, and 1 for an unnumbered sound");
    }
    // Bars default to 0, so a tempo without bars ends here; meter defaults to 4 and fails only
    // when set below 1.
    if (r.tempo > 0 && (r.bars < 1 || r.meter < 1)) {
        throw GameError(path + ": a tempo needs bars and a meter");
    }
    if (r.level > -1) {
        throw GameError(path + ": level must stay below -1 dBFS");
    }
    return r;
}

// Converts a capital letter, an optional # or b and one octave digit from 0 to 8 into a MIDI note
// number. C4 gives 0 + 12 * 5 = 60, and Bb3 gives 11 - 1 + 12 * 4 = 58.
int noteNumber(const std::string& name) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    auto bad = [&] { return GameError("not a note name: " + name); };
    if (name.size() < 2 || !steps.contains(name[0])) {
        throw bad();
    }
    int pitch = steps.at(name[0]);
    std::size_t i = 1;
    if (name[i] == '#') {
        ++pitch, ++i;
    } else if (name[i] == 'b') {
        --pitch, ++i;
    }
    // The length test comes first: for "C#" i is already 2, the end of the name, and the digit
    // tests are skipped. It also refuses anything after the digit, such as "C10".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        throw bad();
    }
    return pitch + 12 * (name[i] - '0' + 1);
}

// Equal temperament around A4, note 69, at 440 Hz: 12 steps up double it, so 81 gives 880.
// Fractions are allowed, so detuned pitches work as well.
double noteFrequency(double midi) {
    return 440 * std::pow(2.0, (midi - 69) / 12);
}

// Returns the root in semitones from C and the chord's intervals above that root. "F#m7" splits
// into "F#" and "m7", giving 6 and {0, 3, 7, 10}; a bare "C" has the empty quality, a major triad.
std::pair<int, std::vector<int>> chordNotes(const std::string& name) {
    static const std::map<std::string, std::vector<int>> qualities{{"", {0, 4, 7}},
                                                                   {"m", {0, 3, 7}},
                                                                   {"7", {0, 4, 7, 10}},
                                                                   {"m7", {0, 3, 7, 10}},
                                                                   {"maj7", {0, 4, 7, 11}},
                                                                   {"6", {0, 4, 7, 9}},
                                                                   {"m6", {0, 3, 7, 9}},
                                                                   {"sus2", {0, 2, 7}},
                                                                   {"sus4", {0, 5, 7}},
                                                                   {"dim", {0, 3, 6}},
                                                                   {"add9", {0, 4, 7, 14}},
                                                                   {"m9", {0, 3, 7, 10, 14}},
                                                                   {"maj9", {0, 4, 7, 11, 14}},
                                                                   {"9", {0, 4, 7, 10, 14}},
                                                                   {"madd9", {0, 3, 7, 14}}};
    if (name.empty()) {
        throw GameError("empty chord name");
    }
    // A 'b' in second place is read as a flat; no quality in the table begins with b, so the split
    // is unambiguous.
    std::size_t split = (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) ? 2 : 1;
    // Borrows the parser of noteNumber by adding octave 4 and subtracting C4. The result is not
    // wrapped into one octave: Cb gives -1 and B# gives 12. A bad letter throws from there, so its
    // message shows the note with the 4 attached.
    int root = noteNumber(name.substr(0, split) + "4") - 60;
    auto it = qualities.find(name.substr(split));
    if (it == qualities.end()) {
        throw GameError("not a chord name: " + name);
    }
    return {root, it->second};
}

} // namespace marbellow::synth
