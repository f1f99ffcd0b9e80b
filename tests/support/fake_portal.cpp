/*
 * Logs statistic calls as text; a set is only logged and never reaches the values that a get
 * answers from.
 */
#include "support/fake_portal.hpp"

#include "utils/pure/literal.hpp"

namespace marbellow {

bool FakePortal::setStat(std::string_view type, std::string_view name, const Value& value) {
    calls.push_back("setStat " + std::string(type) + " " + std::string(name) + " " +
                    literal::formatValue(value));
    return true;
}

Value FakePortal::getStat(std::string_view type, std::string_view name) {
    calls.push_back("getStat " + std::string(type) + " " + std::string(name));
    auto it = stored.find(std::string(name));
    // An unknown name gives a default Value; the type plays no part in the lookup.
    return it == stored.end() ? Value() : it->second;
}

} // namespace marbellow
