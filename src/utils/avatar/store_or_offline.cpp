/*
 * Chooses between the store and offline backends by moving m_active, which starts at the offline
 * one.
 */
#include "utils/avatar/store_or_offline.hpp"

#include "utils/pure/log.hpp"

namespace marbellow::avatar {

StoreOrOffline::StoreOrOffline(const std::string& libraryFolder) {
    std::string why;
    if (auto binding = vaporbind::Vaporbind::load(libraryFolder, why)) {
        m_store = std::make_unique<SteamPortal>(std::move(binding));
    }
}

void StoreOrOffline::connect() {
    if (!m_store) {
        log("Failed to initialize Steam API, Steam integration will not be available");
        return;
    }
    m_store->connect();
    // Until this holds, every portal call but connect goes to the offline backend.
    if (m_store->online()) {
        m_active = m_store.get();
    }
}

} // namespace marbellow::avatar
