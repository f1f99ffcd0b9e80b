#pragma once

#include "utils/pure/error.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow {

// The registry of a class hierarchy: classes by name with single inheritance, so data can name
// a class and ask what it derives from. The classes themselves are C++ classes of Base.
template <typename Base>
class ClassRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // `parent` is empty for a root class; a parent must be defined first.
    void define(std::string name, std::string parent, Factory factory) {
        if (!parent.empty() && !find(parent)) {
            throw GameError("undefined class");
        }
        if (Entry* known = find(name)) {
            known->parent = std::move(parent);
            known->factory = std::move(factory);
            return;
        }
        m_entries.push_back({std::move(name), std::move(parent), std::move(factory)});
    }

    bool defined(std::string_view name) const { return find(name) != nullptr; }

    // A new instance; raises "undefined class" for a name that was never defined.
    std::unique_ptr<Base> instance(std::string_view name) const {
        const Entry* entry = find(name);
        if (!entry || !entry->factory) {
            throw GameError("undefined class");
        }
        return entry->factory();
    }

    // Whether the class is `ancestor` or derives from it.
    bool derives(std::string_view name, std::string_view ancestor) const {
        for (const Entry* entry = find(name); entry; entry = find(entry->parent)) {
            if (entry->name == ancestor) {
                return true;
            }
        }
        return false;
    }

    std::string_view parentOf(std::string_view name) const {
        const Entry* entry = find(name);
        return entry ? std::string_view(entry->parent) : std::string_view();
    }

  private:
    struct Entry {
        std::string name;
        std::string parent;
        Factory factory;
    };

    Entry* find(std::string_view name) {
        for (Entry& entry : m_entries) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }
    const Entry* find(std::string_view name) const {
        return const_cast<ClassRegistry*>(this)->find(name);
    }

    std::vector<Entry> m_entries;
};

} // namespace marbellow
