/*
 * Computes how a shape with keys looks in one frame by blending two neighbouring keys over a copy
 * of the shape. The frame number and phase choose the pair, and the last key leads back to the
 * first, so the frames loop.
 */
#include "frames.hpp"

#include "utils/pure/error.hpp"

#include <cmath>
#include <string>

namespace meshmaker {

using marbellow::GameError;
using marbellow::Table;
using marbellow::TablePtr;
using marbellow::Value;

namespace {

// Lists are blended item by item and may be nested; both sides must agree in type and length at
// every level.
Value blend(const Value& a, const Value& b, double f) {
    if (a.isNumber() && b.isNumber()) {
        return a.asNumber() + (b.asNumber() - a.asNumber()) * f;
    }
    if (a.isTable() && b.isTable() && a.asTable().size() == b.asTable().size()) {
        TablePtr out = Table::make();
        for (std::size_t i = 1; i <= a.asTable().size(); ++i) {
            out->push(blend(a.asTable().at(i), b.asTable().at(i), f));
        }
        return out;
    }
    throw GameError("keys must hold numbers or lists of numbers of the same length");
}

} // namespace

TablePtr shapeAtFrame(const Table& shape, int k, int n) {
    TablePtr out = Table::make();
    for (const Value& v : shape.items()) {
        out->push(v);
    }
    for (const auto& [key, value] : shape.fields()) {
        out->setKey(key, value);
    }
    const Value& keys = shape.get("keys");
    if (!keys.isTable() || keys.asTable().size() == 0) {
        return out;
    }
    const Table& list = keys.asTable();
    const auto count = static_cast<double>(list.size());
    const Value& phase = shape.get("phase");
    // Dividing k - 1 by n keeps the last frame from repeating the first.
    double cycle =
        std::fmod(static_cast<double>(k - 1) / n + (phase.isNumber() ? phase.asNumber() : 0), 1.0);
    // fmod keeps the sign, so a negative phase needs lifting into the cycle.
    if (cycle < 0) {
        cycle += 1;
    }
    double pos = cycle * count;
    auto i = static_cast<std::size_t>(std::floor(pos));
    double f = pos - std::floor(pos);
    // Eases the motion to a stop at each key. With 2 keys, k = 2 and n = 8, pos is 0.25 and f
    // becomes 0.15625.
    f = f * f * (3 - 2 * f);
    const Table& from = list.at(i % list.size() + 1).asTable();
    const Table& to = list.at((i + 1) % list.size() + 1).asTable();
    for (const auto& [key, value] : from.fields()) {
        const Value& other = to.getKey(key);
        if (other.isNil()) {
            throw GameError("every key must set the same fields");
        }
        out->setKey(key, blend(value, other, f));
    }
    return out;
}

} // namespace meshmaker
