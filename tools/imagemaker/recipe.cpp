/*
 * Reads a description table into a Recipe, the list of steps that the canvas draws in order.
 * readRecipe takes the size first, because some shapes are built from it, and then addOps turns
 * each item into an Op through shape, paint and blend. A table may name parts to draw before and
 * after its own items, and these are read by the same function one level deeper. Mistakes are
 * thrown as GameError and gain the file name at the outermost level.
 */
#include "recipe.hpp"

#include "glyphs.hpp"
#include "source_files.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>

namespace imagemaker {

using marbellow::GameError;
using marbellow::Table;
using marbellow::Value;

namespace {

// The fallback applies only when the key is absent; a value that is present is always used.
double number(const Table& t, const char* key, double fallback) {
    const Value& v = t.get(key);
    return v.isNil() ? fallback : v.asNumber();
}

// Checks the type as well, so a missing key and a value that is no number both give an error that
// names the key.
double required(const Table& t, const char* key) {
    const Value& v = t.get(key);
    if (!v.isNumber()) {
        throw GameError(std::string("missing number: ") + key);
    }
    return v.asNumber();
}

// Red, green and blue run from 0 to 255 but alpha from 0 to 1. Missing entries count as full, so
// {255, 0} gives red 1, green 0, blue 1 and alpha 1.
Rgba color(const Table& t) {
    auto c = [&](std::size_t i, double fallback) {
        return static_cast<float>(t.size() >= i ? t.at(i).asNumber() : fallback);
    };
    return {c(1, 255) / 255, c(2, 255) / 255, c(3, 255) / 255, c(4, 1)};
}

// Pairs up a flat list: {0, 0, 10, 0, 10, 5} gives three points. Table positions count from 1, so
// x values sit at odd places. `least` counts points, not numbers.
std::vector<Vec2> points(const Table& flat, std::size_t least) {
    if (flat.size() % 2 != 0 || flat.size() < 2 * least) {
        throw GameError("a point list needs an even count of at least " +
                        std::to_string(2 * least) + " numbers");
    }
    std::vector<Vec2> out;
    for (std::size_t i = 1; i < flat.size(); i += 2) {
        out.push_back({flat.at(i).asNumber(), flat.at(i + 1).asNumber()});
    }
    return out;
}

// Both keys may be given together, and their lines are then joined, the single one first. Each
// line must have at least `least` points.
std::vector<std::vector<Vec2>> lineList(const Table& t, const char* single, const char* many,
                                        std::size_t least) {
    std::vector<std::vector<Vec2>> out;
    if (t.has(single)) {
        out.push_back(points(t.get(single).asTable(), least));
    }
    if (t.has(many)) {
        for (const Value& line : t.get(many).asTable().items()) {
            out.push_back(points(line.asTable(), least));
        }
    }
    if (out.empty()) {
        throw GameError(std::string("missing ") + single);
    }
    return out;
}

// Without a gradient, the paint is a flat colour, white by default. If both gradients are given,
// linear wins.
Paint paint(const Table& t) {
    Paint p;
    if (t.has("color")) {
        p.color = color(t.get("color").asTable());
    }
    if (t.has("linear") || t.has("radial")) {
        if (!t.has("stops")) {
            throw GameError("a gradient needs stops");
        }
        for (const Value& s : t.get("stops").asTable().items()) {
            const Table& st = s.asTable();
            // A stop is its position followed by a colour, so {0.5, 255, 0, 0} is opaque red at
            // 0.5. The colour is copied to a table of its own because color() reads from place 1.
            Table rest;
            for (std::size_t i = 2; i <= st.size(); ++i) {
                rest.push(st.at(i));
            }
            p.stops.push_back({st.at(1).asNumber(), color(rest)});
        }
        // Paint::at reads the first stop without a check, so an empty list must be refused here.
        if (p.stops.empty()) {
            throw GameError("a gradient needs stops");
        }
    }
    if (t.has("linear")) {
        const Table& g = t.get("linear").asTable();
        p.kind = Paint::Kind::Linear;
        p.from = {g.at(1).asNumber(), g.at(2).asNumber()};
        p.to = {g.at(3).asNumber(), g.at(4).asNumber()};
    } else if (t.has("radial")) {
        const Table& g = t.get("radial").asTable();
        p.kind = Paint::Kind::Radial;
        p.centre = {g.at(1).asNumber(), g.at(2).asNumber()};
        p.rx = g.at(3).asNumber();
        // One radius makes the gradient circular.
        p.ry = g.size() >= 4 ? g.at(4).asNumber() : p.rx;
    }
    if (t.has("noise")) {
        const Table& n = t.get("noise").asTable();
        // The values follow the order of the fields in Noise. The scale has no fallback, since 0
        // would switch the noise off.
        p.noise = {required(n, "scale"),     number(n, "amount", 1),
                   number(n, "contrast", 1), static_cast<int>(number(n, "octaves", 4)),
                   number(n, "seed", 0),     number(n, "stretch", 1)};
    }
    return p;
}

// The first entry of a step names its shape. Of the recipe only width and height are read, so they
// must be set before this is called.
std::shared_ptr<const Shape> shape(const Table& t, const Recipe& r,
                                   const std::filesystem::path& fonts) {
    const std::string& kind = t.at(1).asString();
    // Called only by the kinds that have a position, so the others can leave out x and y.
    auto at = [&] { return Vec2{required(t, "x"), required(t, "y")}; };
    if (kind == "fill") {
        return makeEverything(r.width, r.height);
    }
    if (kind == "circle") {
        return makeCircle(at(), required(t, "r"));
    }
    if (kind == "ellipse") {
        return makeEllipse(at(), required(t, "rx"), required(t, "ry"), number(t, "angle", 0));
    }
    if (kind == "ring") {
        return makeRing(at(), required(t, "r"), required(t, "width"));
    }
    if (kind == "rect") {
        return makeRect(at(), required(t, "w"), required(t, "h"), number(t, "r", 0));
    }
    if (kind == "polygon") {
        return makePolygon(lineList(t, "points", "outlines", 3));
    }
    if (kind == "star") {
        return makePolygon({starPoints(at(), required(t, "r"), required(t, "inner"),
                                       static_cast<int>(required(t, "n")), number(t, "angle", 0))});
    }
    if (kind == "stroke") {
        return makeStrokes(lineList(t, "points", "lines", 2), required(t, "width"));
    }
    if (kind == "scribble") {
        return makeStrokes(scribbleLines(at(), required(t, "r"),
                                         static_cast<int>(required(t, "count")),
                                         static_cast<unsigned>(number(t, "seed", 1))),
                           required(t, "width"));
    }
    if (kind == "ridge") {
        std::vector<Wave> waves;
        for (const Value& v : t.get("waves").asTable().items()) {
            const Table& w = v.asTable();
            double count = w.at(1).asNumber();
            // With whole periods the crest has the same height at the left and right borders, so
            // the picture can repeat sideways.
            if (count != std::floor(count) || count < 1) {
                throw GameError("a ridge's wave needs a whole count of periods");
            }
            waves.push_back({static_cast<int>(count), w.at(2).asNumber(),
                             w.size() >= 3 ? w.at(3).asNumber() : 0.0});
        }
        return makeRidge(r.width, r.height, required(t, "y"), std::move(waves));
    }
    if (kind == "text") {
        const std::string font = (fonts / t.get("font").asString()).string();
        return makePolygon(textOutlines(font, t.get("text").asString(), required(t, "size"),
                                        number(t, "spacing", 0), at()));
    }
    throw GameError("unknown shape: " + kind);
}

Blend blend(const Table& t) {
    const Value& v = t.get("bm");
    if (v.isNil() || v.asString() == "alpha") {
        return Blend::Alpha;
    }
    if (v.asString() == "add") {
        return Blend::Add;
    }
    if (v.asString() == "erase") {
        return Blend::Erase;
    }
    throw GameError("unknown blend mode: " + v.asString());
}

// Declared ahead because addPart and addOps call each other.
void addOps(const Table& t, Recipe& r, const std::filesystem::path& root,
            const std::filesystem::path& fonts, int depth);

// A shared part (a flag's sheen, a medal) drawn under or over an image's own steps.
void addPart(const std::string& name, Recipe& r, const std::filesystem::path& root,
             const std::filesystem::path& fonts, int depth) {
    // The table stays alive until this whole call has returned, so addOps may hold references into
    // it. A part's own width and height are not read: its shapes use the size of the image that
    // includes it.
    addOps(*tools::readSourceTable(root / name), r, root, fonts, depth + 1);
}

void addOps(const Table& t, Recipe& r, const std::filesystem::path& root,
            const std::filesystem::path& fonts, int depth) {
    // The description itself is at depth 0 and parts may go down to depth 8. The limit also ends a
    // part that names itself, directly or through another.
    if (depth > 8) {
        throw GameError("base descriptions nest too deeply");
    }
    // The base comes before the loop and `over` after it, since later steps are drawn on top.
    if (t.has("base")) {
        addPart(t.get("base").asString(), r, root, fonts, depth);
    }
    for (const Value& item : t.items()) {
        const Table& step = item.asTable();
        Op op{shape(step, r, fonts), paint(step), number(step, "feather", 0),
              number(step, "alpha", 1), blend(step)};
        r.ops.push_back(std::move(op));
    }
    if (t.has("over")) {
        addPart(t.get("over").asString(), r, root, fonts, depth);
    }
}

} // namespace

Recipe readRecipe(const std::filesystem::path& file, const std::filesystem::path& root,
                  const std::filesystem::path& fonts) {
    try {
        const marbellow::TablePtr table = tools::readSourceTable(file);
        const Table& t = *table;
        Recipe r;
        r.fixedPixels = marbellow::isTrue(t.get("static"));
        r.width = required(t, "width");
        r.height = required(t, "height");
        // One pixel of the coarsest set is 4 mm, so a side of 12 mm gives 3, 6 and 12 pixels in
        // the three sets. Fixed-pixel images are not scaled and skip this test.
        if (!r.fixedPixels &&
            (static_cast<long>(r.width) % 4 != 0 || static_cast<long>(r.height) % 4 != 0 ||
             r.width <= 0 || r.height <= 0)) {
            throw GameError("width and height must be whole multiples of 4 mm");
        }
        addOps(t, r, root, fonts, 0);
        return r;
    } catch (const GameError& e) {
        // A mistake inside a part is also reported under the name of the description being read,
        // not that of the part.
        throw GameError(file.string() + ": " + e.what());
    }
}

} // namespace imagemaker
