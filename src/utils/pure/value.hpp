#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace marbellow {

class Table;
using TablePtr = std::shared_ptr<Table>;

// Anything of the game that data can refer to (a level object, a body, a joint, a sound source).
class Referable {
  public:
    virtual ~Referable() = default;
    virtual std::string_view kind() const = 0;
};
using RefPtr = std::shared_ptr<Referable>;

// A dynamic value: nil, a flag, a number, a text, a table or a reference to a game object.
class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : m_data(flag) {}
    Value(double number) : m_data(number) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T number) : m_data(static_cast<double>(number)) {}
    Value(const char* text) : m_data(std::string(text)) {}
    Value(std::string_view text) : m_data(std::string(text)) {}
    Value(std::string text) : m_data(std::move(text)) {}
    Value(TablePtr table);
    Value(RefPtr ref);

    bool isNil() const { return m_data.index() == 0; }
    bool isBool() const { return m_data.index() == 1; }
    bool isNumber() const { return m_data.index() == 2; }
    bool isString() const { return m_data.index() == 3; }
    bool isTable() const { return m_data.index() == 4; }
    bool isRef() const { return m_data.index() == 5; }

    // Checked accessors: a value of another type raises a GameError naming both types.
    bool asBool() const;
    double asNumber() const;
    const std::string& asString() const;
    Table& asTable() const;
    const TablePtr& table() const;
    const RefPtr& ref() const;

    // Unchecked views: nullptr when the value has another type.
    const double* number() const { return std::get_if<double>(&m_data); }
    const std::string* string() const { return std::get_if<std::string>(&m_data); }
    Table* tableOrNull() const;

    // "nil", "boolean", "number", "string", "table" or the referred object's kind.
    std::string_view typeName() const;

    // Tables and references compare by identity, everything else by value.
    bool operator==(const Value& other) const;

  private:
    std::variant<std::monostate, bool, double, std::string, TablePtr, RefPtr> m_data;
};

// "Counts as true": everything but nil and false (0 and "" count as true).
inline bool truthy(const Value& v) {
    return !(v.isNil() || (v.isBool() && !v.asBool()));
}
// "Exactly true": the value true itself.
inline bool isTrue(const Value& v) {
    return v.isBool() && v.asBool();
}

// A key of a table's hash part: a text or a number.
using Key = std::variant<double, std::string>;

// A table with a 1-based array part and a hash part kept in insertion order.
class Table {
  public:
    static TablePtr make() { return std::make_shared<Table>(); }

    // Array part: positions 1 to size().
    std::size_t size() const { return m_items.size(); }
    const Value& at(std::size_t position) const;
    void push(Value value);
    std::vector<Value>& items() { return m_items; }
    const std::vector<Value>& items() const { return m_items; }

    // Any key; integral numbers 1..size()+1 address the array part. A text key the table lacks
    // is looked up in its parent, live, up the chain.
    const Value& get(std::string_view key) const;
    const Value& get(double key) const;
    const Value& getKey(const Key& key) const;
    void set(std::string_view key, Value value);
    void set(double key, Value value);
    void setKey(const Key& key, Value value);
    bool has(std::string_view key) const { return !get(key).isNil(); }
    // Only the table's own text key, without the parent chain.
    const Value& own(std::string_view key) const;

    // Live inheritance of text keys (object definitions read their sub-section's defaults).
    // The parent is held weakly: a sub-section owns its items, never the other way round.
    void setParent(const TablePtr& parent) { m_parent = parent; }
    TablePtr parent() const { return m_parent.lock(); }

    // The hash part in insertion order.
    const std::vector<std::pair<Key, Value>>& fields() const { return m_fields; }
    bool empty() const { return m_items.empty() && m_fields.empty(); }
    void clear();

  private:
    std::ptrdiff_t findField(std::string_view key) const;
    std::ptrdiff_t findField(double key) const;
    void setField(Key key, Value value);
    void eraseField(std::size_t index);
    void absorbFollowingFields();
    void rebuildIndex();

    std::vector<Value> m_items;
    std::vector<std::pair<Key, Value>> m_fields;
    std::weak_ptr<Table> m_parent;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Built once the hash part grows large, so small records stay a flat scan.
    std::unique_ptr<std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>>
        m_textIndex;
};

} // namespace marbellow
