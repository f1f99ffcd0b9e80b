#pragma once

// The level modules by name ("title", "1", "ending"...): each gives its level definition. A
// definition is built once per run and reused by every load of that level, restarts included, so
// writes that objects make into it persist; with fresh definitions on (developer mode) it is built
// anew at every request.

#include "core/level/definition.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow {

class LevelLibrary {
  public:
    using Builder = std::function<LevelDefPtr()>;

    void define(std::string name, Builder builder);
    bool has(std::string_view name) const;
    // The names of every level module, in name order.
    std::vector<std::string> names() const;
    // The definition of the named level; GameError "module 'levels.<name>' not found" for a
    // name without a module.
    LevelDefPtr get(std::string_view name);
    void setFreshDefinitions(bool fresh) { m_fresh = fresh; }

  private:
    struct Entry {
        Builder builder;
        LevelDefPtr built;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
    bool m_fresh = false;
};

} // namespace marbellow
