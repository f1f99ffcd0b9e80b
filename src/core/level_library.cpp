/*
 * Keeps one builder and at most one built definition under each level name, and runs the builder
 * only when a request finds nothing kept or fresh definitions are on.
 */
#include "core/level_library.hpp"

#include "utils/pure/error.hpp"

namespace marbellow {

void LevelLibrary::define(std::string name, Builder builder) {
    // Replaces the whole entry, so defining a name again also drops the definition its former
    // builder made.
    m_entries[std::move(name)] = Entry{std::move(builder), nullptr};
}

bool LevelLibrary::has(std::string_view name) const {
    return m_entries.count(name) > 0;
}

std::vector<std::string> LevelLibrary::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries) {
        names.push_back(name);
    }
    return names;
}

LevelDefPtr LevelLibrary::get(std::string_view name) {
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        throw GameError("module 'levels." + std::string(name) + "' not found");
    }
    Entry& entry = found->second;
    if (m_fresh || !entry.built) {
        entry.built = entry.builder();
    }
    return entry.built;
}

} // namespace marbellow
