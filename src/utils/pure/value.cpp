/*
 * Implements a dynamic value and the table that stores such values by position or by key. A table
 * keeps positions 1 to size() in one vector and its other keys in a second, in insertion order;
 * extending the array pulls over number keys that now continue it. Lookups return references, into
 * a table or to one shared nil, so a missing key is not an error. Large hash parts also get a text
 * index, which must stay in step with the second vector's positions.
 */
#include "utils/pure/value.hpp"

#include "utils/pure/error.hpp"

#include <cmath>

namespace marbellow {

namespace {
const Value kNil;
constexpr std::size_t kIndexThreshold = 16;

// Accepts only whole keys from 1 to limit. With a limit of 3, 2 gives position 2, while 0, 2.5 and
// 4 fail.
bool arrayPosition(double key, std::size_t limit, std::size_t& position) {
    // The negated comparison also turns away NaN, and the range is tested before the cast below,
    // which is undefined for a number that does not fit.
    if (!(key >= 1) || key > static_cast<double>(limit) || std::floor(key) != key) {
        return false;
    }
    position = static_cast<std::size_t>(key);
    return true;
}

[[noreturn]] void typeError(std::string_view wanted, const Value& got) {
    throw GameError(std::string(wanted) + " expected, got " + std::string(got.typeName()));
}
} // namespace

// A null pointer leaves the value nil, so a value built here that reports itself as a table has an
// object behind it, which asTable() relies on.
Value::Value(TablePtr table) {
    if (table) {
        m_data = std::move(table);
    }
}

Value::Value(RefPtr ref) {
    if (ref) {
        m_data = std::move(ref);
    }
}

bool Value::asBool() const {
    if (!isBool()) {
        typeError("boolean", *this);
    }
    return std::get<bool>(m_data);
}

double Value::asNumber() const {
    if (!isNumber()) {
        typeError("number", *this);
    }
    return std::get<double>(m_data);
}

const std::string& Value::asString() const {
    if (!isString()) {
        typeError("string", *this);
    }
    return std::get<std::string>(m_data);
}

Table& Value::asTable() const {
    return *table();
}

const TablePtr& Value::table() const {
    if (!isTable()) {
        typeError("table", *this);
    }
    return std::get<TablePtr>(m_data);
}

const RefPtr& Value::ref() const {
    if (!isRef()) {
        typeError("reference", *this);
    }
    return std::get<RefPtr>(m_data);
}

Table* Value::tableOrNull() const {
    auto p = std::get_if<TablePtr>(&m_data);
    return p ? p->get() : nullptr;
}

std::string_view Value::typeName() const {
    // The case numbers are the positions of the types in the variant, so reordering those types
    // means changing these and the index tests in the header.
    switch (m_data.index()) {
    case 0:
        return "nil";
    case 1:
        return "boolean";
    case 2:
        return "number";
    case 3:
        return "string";
    case 4:
        return "table";
    default:
        return std::get<RefPtr>(m_data)->kind();
    }
}

// The variant compares the held type first, so 1 differs from true and from "1". A NaN is unequal
// even to itself.
bool Value::operator==(const Value& other) const {
    return m_data == other.m_data;
}

const Value& Table::at(std::size_t position) const {
    if (position < 1 || position > m_items.size()) {
        return kNil;
    }
    return m_items[position - 1];
}

void Table::push(Value value) {
    m_items.push_back(std::move(value));
    absorbFollowingFields();
}

const Value& Table::get(std::string_view key) const {
    auto index = findField(key);
    if (index >= 0) {
        return m_fields[static_cast<std::size_t>(index)].second;
    }
    // The parent's value lives in the parent, which stays alive while the caller's item does.
    TablePtr parent = m_parent.lock();
    return parent ? parent->get(key) : kNil;
}

const Value& Table::own(std::string_view key) const {
    auto index = findField(key);
    return index < 0 ? kNil : m_fields[static_cast<std::size_t>(index)].second;
}

const Value& Table::get(double key) const {
    std::size_t position = 0;
    if (arrayPosition(key, m_items.size(), position)) {
        return m_items[position - 1];
    }
    auto index = findField(key);
    return index < 0 ? kNil : m_fields[static_cast<std::size_t>(index)].second;
}

const Value& Table::getKey(const Key& key) const {
    return std::visit([this](const auto& k) -> const Value& { return get(k); }, key);
}

void Table::set(std::string_view key, Value value) {
    auto index = findField(key);
    // Writes always go to the table itself, never to the parent it inherits from.
    if (index >= 0) {
        // Writing nil removes the own field, after which get() shows the parent's value again, if
        // it has one.
        if (value.isNil()) {
            eraseField(static_cast<std::size_t>(index));
        } else {
            m_fields[static_cast<std::size_t>(index)].second = std::move(value);
        }
        return;
    }
    if (!value.isNil()) {
        setField(std::string(key), std::move(value));
    }
}

void Table::set(double key, Value value) {
    // NaN equals nothing, itself included, so a field stored under it could never be found again.
    if (std::isnan(key)) {
        throw GameError("table index is NaN");
    }
    std::size_t position = 0;
    if (arrayPosition(key, m_items.size(), position)) {
        m_items[position - 1] = std::move(value);
        // Trailing nils are dropped so that the array ends at a real value, while a nil in the
        // middle stays as a hole: with a, nil, c, clearing position 3 leaves size 1.
        while (!m_items.empty() && m_items.back().isNil()) {
            m_items.pop_back();
        }
        return;
    }
    // Key size()+1 extends the array. A field already stored under that key goes first, since
    // push() looks only for the keys after it and would leave the old one in the hash part.
    if (key == static_cast<double>(m_items.size() + 1) && !value.isNil()) {
        auto index = findField(key);
        if (index >= 0) {
            eraseField(static_cast<std::size_t>(index));
        }
        push(std::move(value));
        return;
    }
    auto index = findField(key);
    if (index >= 0) {
        if (value.isNil()) {
            eraseField(static_cast<std::size_t>(index));
        } else {
            m_fields[static_cast<std::size_t>(index)].second = std::move(value);
        }
    } else if (!value.isNil()) {
        setField(key, std::move(value));
    }
}

void Table::setKey(const Key& key, Value value) {
    std::visit([this, &value](const auto& k) { set(k, std::move(value)); }, key);
}

void Table::clear() {
    m_items.clear();
    m_fields.clear();
    m_textIndex.reset();
}

std::ptrdiff_t Table::findField(std::string_view key) const {
    if (m_textIndex) {
        auto it = m_textIndex->find(key);
        return it == m_textIndex->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto text = std::get_if<std::string>(&m_fields[i].first);
        if (text && *text == key) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

std::ptrdiff_t Table::findField(double key) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto number = std::get_if<double>(&m_fields[i].first);
        if (number && *number == key) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// Appends without looking for the key, so callers must have found it missing first.
void Table::setField(Key key, Value value) {
    m_fields.emplace_back(std::move(key), std::move(value));
    if (m_textIndex) {
        if (auto text = std::get_if<std::string>(&m_fields.back().first)) {
            m_textIndex->emplace(*text, m_fields.size() - 1);
        }
    } else if (m_fields.size() > kIndexThreshold) {
        rebuildIndex();
    }
}

void Table::eraseField(std::size_t index) {
    m_fields.erase(m_fields.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_textIndex) {
        // Erasing shifts each later field down by one, which makes the stored positions wrong.
        // Once built, the index is kept even below the threshold, until clear().
        rebuildIndex();
    }
}

// Keeps the number that follows the array out of the hash part. With positions 1 and 2 filled and
// a field 4, writing 3 pushes it, then moves 4 over, and size() becomes 4.
void Table::absorbFollowingFields() {
    if (m_fields.empty()) {
        return;
    }
    for (;;) {
        auto index = findField(static_cast<double>(m_items.size() + 1));
        if (index < 0) {
            return;
        }
        Value moved = std::move(m_fields[static_cast<std::size_t>(index)].second);
        eraseField(static_cast<std::size_t>(index));
        m_items.push_back(std::move(moved));
    }
}

void Table::rebuildIndex() {
    m_textIndex =
        std::make_unique<std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>>();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (auto text = std::get_if<std::string>(&m_fields[i].first)) {
            m_textIndex->emplace(*text, i);
        }
    }
}

} // namespace marbellow
