#pragma once

#include "utils/pure/value.hpp"

#include <optional>

namespace marbellow {

struct App;
namespace avatar {
class Portal;
}

// The progress of an older release (1.1.0 back to 1.0.0) in the form of the progress record,
// looked for once, when the current progress file yields nothing.
class LegacyImport {
  public:
    LegacyImport(App& app, avatar::Portal& portal) : m_app(app), m_portal(portal) {}

    // The converted table of the first release found, or false; computed on first use.
    const Value& result();

  private:
    Value search();

    App& m_app;
    avatar::Portal& m_portal;
    std::optional<Value> m_result;
};

} // namespace marbellow
