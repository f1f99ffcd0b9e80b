/*
 * Searching, counting, reordering and deep copying for tables that have an array part, read by
 * position from 1, and a part of keyed fields. The searches, reverse and shuffle use the array
 * part alone, while the counts and copy cover both. Copying recurses between copyValue and
 * copyInto, which share one map from source tables to their copies.
 */
#include "utils/pure/table.hpp"

#include "utils/pure/error.hpp"

#include <algorithm>
#include <unordered_map>

namespace marbellow::table {

namespace {
void requireValue(const Value& value) {
    if (value.isNil()) {
        throw GameError("second argument cannot be nil");
    }
}

// Array items come first, then the field values; the counts do not depend on that order.
std::vector<Value> allValues(const Table& table) {
    std::vector<Value> values(table.items().begin(), table.items().end());
    for (const auto& [key, value] : table.fields()) {
        values.push_back(value);
    }
    return values;
}

using Copies = std::unordered_map<const Table*, TablePtr>;

Value copyValue(const Value& value, Copies& copies);

void copyInto(const Table& source, Table& destination, Copies& copies) {
    for (std::size_t i = 1; i <= source.size(); ++i) {
        destination.set(static_cast<double>(i), copyValue(source.at(i), copies));
    }
    for (const auto& [key, value] : source.fields()) {
        destination.setKey(key, copyValue(value, copies));
    }
}

Value copyValue(const Value& value, Copies& copies) {
    Table* table = value.tableOrNull();
    if (!table) {
        // Anything that is not a table is returned as it is; only tables need a new object.
        return value;
    }
    auto known = copies.find(table);
    if (known != copies.end()) {
        return Value(known->second);
    }
    auto made = Table::make();
    // Registered before it is filled, so a cycle ends: for a table a with a.self = a, copying the
    // field finds a in the map and points it at the new table instead of recursing forever.
    copies.emplace(table, made);
    copyInto(*table, *made, copies);
    return Value(made);
}
} // namespace

std::optional<std::size_t> find(const Table& list, const Value& value, std::size_t start) {
    requireValue(value);
    // Positions start at 1, so a start of 0 is raised to 1; a start past the end runs no step and
    // finds nothing.
    for (std::size_t i = std::max<std::size_t>(start, 1); i <= list.size(); ++i) {
        if (list.at(i) == value) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> rfind(const Table& list, const Value& value,
                                 std::optional<std::size_t> start) {
    requireValue(value);
    // A start past the end is lowered to the last position. The index is unsigned, but the loop
    // stops on reaching 0, before it could wrap; an empty list starts there.
    for (std::size_t i = std::min(start.value_or(list.size()), list.size()); i >= 1; --i) {
        if (list.at(i) == value) {
            return i;
        }
    }
    return std::nullopt;
}

bool empty(const Table& table) {
    return table.empty();
}

void clear(Table& table) {
    table.clear();
}

std::size_t count(const Table& table) {
    return table.size() + table.fields().size();
}

std::pair<std::size_t, std::size_t> ucount(const Table& table) {
    std::vector<Value> values = allValues(table);
    std::vector<Value> distinct;
    for (const Value& value : values) {
        // Each value is compared with all distinct ones so far, which needs only equality but
        // takes quadratic time. Values 5, 7, 5 give 2 distinct.
        if (!value.isNil() &&
            std::find(distinct.begin(), distinct.end(), value) == distinct.end()) {
            distinct.push_back(value);
        }
    }
    return {distinct.size(), count(table)};
}

std::pair<std::size_t, std::size_t> vcount(const Table& table, const Value& value) {
    requireValue(value);
    std::vector<Value> values = allValues(table);
    auto n = static_cast<std::size_t>(std::count(values.begin(), values.end(), value));
    return {n, count(table)};
}

void reverse(Table& list, Table* destination) {
    // Working on a copy leaves the source list unchanged when a destination is given, and lets
    // both be the same table.
    std::vector<Value> items = list.items();
    std::reverse(items.begin(), items.end());
    Table& target = destination ? *destination : list;
    target.items() = std::move(items);
}

void shuffle(Table& list, RandomSource& random, Table* destination) {
    std::vector<Value> items = list.items();
    for (std::size_t i = items.size(); i >= 1; --i) {
        // The draw covers the whole list at every step, not just the positions up to i, and there
        // is one draw per item. Items a, b, c with draws 1, 1, 1 become c, b, a, then b, c, a, and
        // the last swap changes nothing.
        auto j =
            static_cast<std::size_t>(random.integer(1, static_cast<std::int64_t>(items.size())));
        std::swap(items[i - 1], items[j - 1]);
    }
    Table& target = destination ? *destination : list;
    target.items() = std::move(items);
}

TablePtr copy(const TablePtr& source, TablePtr destination) {
    if (destination && destination == source) {
        throw GameError("source and destination tables must be different");
    }
    if (!destination) {
        destination = Table::make();
    }
    Copies copies;
    // The root is entered too, so a reference back to the source inside it becomes a reference to
    // the destination.
    copies.emplace(source.get(), destination);
    copyInto(*source, *destination, copies);
    return destination;
}

} // namespace marbellow::table
