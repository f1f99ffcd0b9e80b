/*
 * Turns the fixtures of chosen bodies in a world file into circles and polygons of a new mesh
 * source. fixtureSource indexes the bodies by id, fills one Placer from the box, the origin and
 * the first listed body, then hands each fixture to be drawn to addFixture. Bodies, fixtures and
 * their parts are tables recognised by a tag, which tagOf reads and sub searches for. Placed
 * coordinates come out in thousandths of a world unit, so a size that bypasses the Placer has to
 * be scaled by 1000 as well.
 */
#include "fixtures.hpp"

#include "source_files.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace meshmaker {

using marbellow::GameError;
using marbellow::Table;
using marbellow::TablePtr;
using marbellow::Value;

namespace {

constexpr double kStrip = 20; // width of the strip drawn along a chain or an edge, mesh units

// Only a missing field takes the fallback; a field of another type raises GameError instead of
// passing for the default.
double number(const Table& t, std::string_view key, double fallback) {
    const Value& v = t.get(key);
    if (v.isNil()) {
        return fallback;
    }
    if (!v.isNumber()) {
        throw GameError(std::string(key) + " must be a number");
    }
    return v.asNumber();
}

double required(const Table& t, std::string_view key) {
    if (!t.get(key).isNumber()) {
        throw GameError("a fixture point needs x and y");
    }
    return t.get(key).asNumber();
}

// The tag is kept under key 0, outside the items counted from 1. Anything that is not a table, or
// has no text there, gives an empty string, which matches none of the tags asked for here.
std::string tagOf(const Value& v) {
    const Table* t = v.tableOrNull();
    const std::string* s = t ? t->get(0.0).string() : nullptr;
    return s ? *s : std::string();
}

// Gives the first item with the tag, or null when there is none, so a caller either wraps the
// result in need or treats the part as optional.
const Table* sub(const Table& t, std::string_view tag) {
    for (const Value& item : t.items()) {
        if (tagOf(item) == tag) {
            return item.tableOrNull();
        }
    }
    return nullptr;
}

const Table& need(const Table* t, std::string_view what) {
    if (!t) {
        throw GameError("missing " + std::string(what));
    }
    return *t;
}

// Two numbers of a source field such as `box = {6, 5}`.
std::pair<double, double> pair(const Table& source, std::string_view key, double x, double y) {
    const Value& v = source.get(key);
    if (v.isNil()) {
        return {x, y};
    }
    const Table* t = v.tableOrNull();
    if (!t || t->size() != 2 || !t->at(1).isNumber() || !t->at(2).isNumber()) {
        throw GameError(std::string(key) + " must hold two numbers");
    }
    return {t->at(1).asNumber(), t->at(2).asNumber()};
}

// The file holds a list, and its first entry is the table of world items that is returned.
TablePtr readWorld(const std::filesystem::path& file) {
    const TablePtr world = tools::readSourceTable(file);
    const Table* t = world.get();
    if (t->size() < 1 || !t->at(1).isTable()) {
        throw GameError(file.string() + ": no world list");
    }
    return t->at(1).table();
}

// The kind goes in as item 1, where the outline code looks for it.
TablePtr shape(const char* kind) {
    TablePtr s = Table::make();
    s->push(kind);
    return s;
}

// `flat` alternates x and y, the layout that a polygon's `points` field must have.
TablePtr polygon(const std::vector<double>& flat) {
    TablePtr points = Table::make();
    for (double v : flat) {
        points->push(v);
    }
    TablePtr s = shape("polygon");
    s->set("points", points);
    return s;
}

// Places body-frame points into mesh units: through the body's transform to the world, into
// the first body's frame when `frame` is set, then relative to the box centred on the origin.
struct Placer {
    double fx = 0, fy = 0, fa = 0;
    bool frame = false;
    double ox = 0, oy = 0, w = 0, h = 0;

    std::pair<double, double> operator()(const Table& body, double px, double py) const {
        const double bx = number(body, "x", 0), by = number(body, "y", 0),
                     ba = number(body, "a", 0);
        // The point is turned about the body's own origin before the body's position is added; the
        // other order would swing the position round as well.
        double x = bx + px * std::cos(ba) - py * std::sin(ba);
        double y = by + px * std::sin(ba) + py * std::cos(ba);
        // Undoes the first body's placement: its position is subtracted first, then its angle is
        // turned back, so that body ends up unrotated at the origin.
        if (frame) {
            const double dx = x - fx, dy = y - fy;
            x = dx * std::cos(-fa) - dy * std::sin(-fa);
            y = dx * std::sin(-fa) + dy * std::cos(-fa);
        }
        // Whole thousandths, halves to even, so a point lands where the physics puts it.
        return {std::nearbyint((x - ox + w / 2) * 1000), std::nearbyint((y - oy + h / 2) * 1000)};
    }
};

// A thin rectangle along each segment of a line.
void strips(Table& out, const std::vector<std::pair<double, double>>& line) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        auto [x0, y0] = line[i];
        auto [x1, y1] = line[i + 1];
        const double len = std::hypot(x1 - x0, y1 - y0);
        // A repeated point has no direction, and the division below would fail on its zero length.
        if (len == 0) {
            continue;
        }
        // The segment's normal scaled to half the strip width. From (0, 0) to (100, 0) it is (0,
        // 10), which gives the corners (0, -10), (100, -10), (100, 10) and (0, 10).
        const double nx = -(y1 - y0) / len * kStrip / 2, ny = (x1 - x0) / len * kStrip / 2;
        out.push(polygon({x0 - nx, y0 - ny, x1 - nx, y1 - ny, x1 + nx, y1 + ny, x0 + nx, y0 + ny}));
    }
}

// Appends the shapes of one fixture to `out`: one polygon for "p", one circle for "c", and a strip
// per segment of non-zero length for "h" and "e". A type that is absent or not a text becomes an
// empty kind and ends in the error below.
void addFixture(Table& out, const Table& body, const Table& f, const Placer& place) {
    const Value& type = f.get("type");
    const std::string kind = type.isString() ? type.asString() : std::string();
    auto point = [&](const Table& t) { return place(body, required(t, "x"), required(t, "y")); };
    if (kind == "p") {
        std::vector<double> flat;
        for (const Value& v : f.items()) {
            auto [x, y] = point(need(v.tableOrNull(), "vertex"));
            flat.push_back(x);
            flat.push_back(y);
        }
        out.push(polygon(flat));
    } else if (kind == "c") {
        const Table& r = need(sub(f, "R"), "R");
        if (r.size() < 1 || !r.at(1).isNumber()) {
            throw GameError("R must hold the radius");
        }
        // The circle's centre is optional and falls back to the body's origin.
        const Table* lp = sub(f, "LP");
        auto [cx, cy] =
            lp ? place(body, required(*lp, "x"), required(*lp, "y")) : place(body, 0, 0);
        TablePtr s = shape("circle");
        s->set("x", cx);
        s->set("y", cy);
        // Moving and turning leave a radius unchanged, so it skips the Placer and takes only the
        // scale: 0.25 becomes 250.
        s->set("r", std::nearbyint(r.at(1).asNumber() * 1000));
        out.push(s);
    } else if (kind == "h") {
        std::vector<std::pair<double, double>> line;
        for (const Value& v : f.items()) {
            line.push_back(point(need(v.tableOrNull(), "vertex")));
        }
        // A closed chain repeats its first point at the end, which makes strips draw the closing
        // segment too.
        if (marbellow::isTrue(f.get("l")) && !line.empty()) {
            line.push_back(line.front());
        }
        strips(out, line);
    } else if (kind == "e") {
        strips(out, {point(need(sub(f, "V1"), "V1")), point(need(sub(f, "V2"), "V2"))});
    } else {
        throw GameError("unknown fixture type: " + kind);
    }
}

} // namespace

TablePtr fixtureSource(const Table& source, const std::filesystem::path& worlds) {
    const Value& name = source.get("world");
    const Table* ids = source.get("bodies").tableOrNull();
    if (!name.isString() || !ids || ids->size() == 0) {
        throw GameError("a world source needs a world file name and a list of bodies");
    }
    TablePtr list = readWorld(worlds / name.asString());
    // The map points into tables reached through `list`, so `list` has to stay alive as long as
    // the map is used. If two bodies share an id, the later one wins.
    std::map<double, const Table*> bodies;
    for (const Value& item : list->items()) {
        const Value& id = item.isTable() ? item.asTable().get("id") : Value();
        if (tagOf(item) == "B" && id.isNumber()) {
            bodies[id.asNumber()] = item.tableOrNull();
        }
    }
    // Looks up a listed id; an id that is not a number takes the same error path as an unknown
    // one, with its type name in the message.
    auto body = [&](const Value& id) -> const Table& {
        auto it = id.isNumber() ? bodies.find(id.asNumber()) : bodies.end();
        if (it == bodies.end()) {
            throw GameError(name.asString() + " has no body " +
                            (id.isNumber() ? marbellow::literal::formatNumber(id.asNumber())
                                           : std::string(id.typeName())));
        }
        return *it->second;
    };
    Placer place;
    std::tie(place.w, place.h) = pair(source, "box", 6, 5);
    std::tie(place.ox, place.oy) = pair(source, "origin", 0, 0);
    place.frame = marbellow::isTrue(source.get("frame"));
    // The list was checked to be non-empty above, so item 1 exists. Its placement is the reference
    // frame for all the listed bodies when `frame` is set.
    const Table& first = body(ids->at(1));
    place.fx = number(first, "x", 0);
    place.fy = number(first, "y", 0);
    place.fa = number(first, "a", 0);
    const bool all = marbellow::isTrue(source.get("all"));

    // Only the size and the shapes go into the result. Other fields, such as `tolerance`, must be
    // read from the source before it is replaced, as makeMeshes does.
    TablePtr out = Table::make();
    out->set("width", std::nearbyint(place.w * 1000));
    out->set("height", std::nearbyint(place.h * 1000));
    for (const Value& id : ids->items()) {
        const Table& b = body(id);
        for (const Value& item : b.items()) {
            if (tagOf(item) != "F") {
                continue;
            }
            const Table& f = item.asTable();
            // Sensors and fixtures that collide with nothing are not part of the silhouette.
            if (!all && (marbellow::isTrue(f.get("s")) || number(f, "m", 0xFFFF) == 0)) {
                continue;
            }
            addFixture(*out, b, f, place);
        }
    }
    // Drawn shapes of the source itself (grass, fillers) join the fixtures, in the box's units.
    for (const Value& shape : source.items()) {
        out->push(shape);
    }
    return out;
}

} // namespace meshmaker
