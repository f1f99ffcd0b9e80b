#include "utils/avatar/portal_selector.hpp"

#include "utils/avatar/dummy/dummy_portal.hpp"
#include "utils/avatar/store_or_offline.hpp"

namespace marbellow::avatar {

// Android always runs offline; the other systems try the store first.
std::unique_ptr<Portal> select(std::string_view osName, const std::string& libraryFolder) {
    if (osName == "Android") {
        return std::make_unique<Dummy>();
    }
    return std::make_unique<StoreOrOffline>(libraryFolder);
}

} // namespace marbellow::avatar
