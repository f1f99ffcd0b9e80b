#include "utils/avatar/portal_selector.hpp"

#include "utils/avatar/dummy/dummy_portal.hpp"

namespace marbellow::avatar {

// Android always runs offline. The store backend for the other systems is not part of this
// build, so they run offline as well: there is no fall-back between backends, the choice is
// this one rule.
std::unique_ptr<Portal> select(std::string_view osName) {
    static_cast<void>(osName);
    return std::make_unique<Dummy>();
}

} // namespace marbellow::avatar
