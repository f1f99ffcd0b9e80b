/*
 * Collects the asset names of one kind from a definition tree by a depth-first walk. `Walk`
 * carries the wanted kind, the tables already entered and the names found, while its `value` and
 * `table` call each other.
 */
#include "core/visuals/image_names.hpp"

#include "core/visuals/assets.hpp"
#include "utils/pure/value.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace marbellow {

namespace {

struct Walk {
    std::string_view kind;
    std::unordered_set<const Table*> seen;
    std::vector<std::string> names;

    void value(const Value& v) {
        if (const std::string* text = v.string()) {
            // The linear search drops duplicates while keeping the order of first appearance.
            if (Assets::kindOf(*text) == kind && std::ranges::find(names, *text) == names.end()) {
                names.push_back(*text);
            }
        } else if (const Table* table = v.tableOrNull()) {
            this->table(*table);
        }
    }
    void table(const Table& t) {
        // A table reached twice is walked once, which also ends the recursion on tables that
        // contain themselves.
        if (!seen.insert(&t).second) {
            return;
        }
        for (const Value& item : t.items()) {
            value(item);
        }
        for (const auto& field : t.fields()) {
            value(field.second);
        }
    }
};

std::vector<std::string> namesOfKind(const Table& tree, std::string_view kind) {
    Walk walk;
    walk.kind = kind;
    walk.table(tree);
    // Returning a member would copy it, hence the explicit move.
    return std::move(walk.names);
}

} // namespace

std::vector<std::string> imageNamesIn(const Table& tree) {
    return namesOfKind(tree, "png");
}

std::vector<std::string> meshNamesIn(const Table& tree) {
    return namesOfKind(tree, "ser");
}

} // namespace marbellow
