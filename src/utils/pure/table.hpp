#pragma once

#include "utils/pure/random_source.hpp"
#include "utils/pure/value.hpp"

#include <optional>
#include <utility>

namespace marbellow::table {

// List positions are 1-based, as everywhere in the game's data.

// The first position from `start` to the end whose item equals the value; raises
// "second argument cannot be nil" for a nil value.
std::optional<std::size_t> find(const Table& list, const Value& value, std::size_t start = 1);
// Like find, from `start` (default: the last position) down to 1.
std::optional<std::size_t> rfind(const Table& list, const Value& value,
                                 std::optional<std::size_t> start = std::nullopt);

bool empty(const Table& table);
void clear(Table& table);
// Number of entries, array and hash part together.
std::size_t count(const Table& table);
// Number of distinct values and number of entries.
std::pair<std::size_t, std::size_t> ucount(const Table& table);
// Occurrences of the value and number of entries; raises "second argument cannot be nil".
std::pair<std::size_t, std::size_t> vcount(const Table& table, const Value& value);

// Reverses the list in place, or into `destination` when given.
void reverse(Table& list, Table* destination = nullptr);
// Swaps each position, from the last to the first, with one chosen uniformly from the whole list.
void shuffle(Table& list, RandomSource& random, Table* destination = nullptr);
// A deep copy; shared sub-tables and cycles stay shared as in the source. With a destination, its
// entries are overwritten; it must differ from the source ("source and destination tables must
// be different").
TablePtr copy(const TablePtr& source, TablePtr destination = nullptr);

} // namespace marbellow::table
