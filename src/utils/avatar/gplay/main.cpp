/*
 * Offers the portal interface over the games library, asking it for the sign-in state on each
 * isConnected call. connect fetches the player only if sign-in is already complete, so isConnected
 * can later be true while getUser still gives empty texts. loadStats starts a fetch and saveStats
 * flushes, but setStat and getStat only log.
 */
#include "utils/avatar/gplay/main.hpp"

#include "platform/native.hpp"
#include "utils/pure/log.hpp"

namespace marbellow::avatar {

GplayPortal::GplayPortal(const std::string& libraryFolder)
    : m_lib(gplay::Lib::load(libraryFolder)) {}

void GplayPortal::connect() {
    if (!m_lib->api().gplay_is_authorized()) {
        log("[gplay] connect: login failed or still in progress");
        return;
    }
    m_player = m_lib->localUser();
    if (m_player->isValid()) {
        log("Hello, [" + m_player->getID() + ":" + m_player->getName() + "]");
    }
}

void GplayPortal::disconnect() {
    // Releasing the player calls into the library, so it has to come before gplay_quit.
    m_player.reset();
    m_lib->api().gplay_quit();
}

void GplayPortal::update() {
    std::int32_t code = 0;
    while (platform::takeLibraryEvent(code)) {
        log("got event [" + gplay::eventName(code) + "]");
    }
}

bool GplayPortal::isConnected() {
    return m_lib->api().gplay_is_authorized();
}

User GplayPortal::getUser() {
    // Player's getters raise without a valid handle, while getUser must not fail.
    if (!m_player || !m_player->isValid()) {
        return {"", ""};
    }
    return {m_player->getName(), m_player->getID()};
}

bool GplayPortal::loadStats() {
    log("[gplay] loadStats");
    // True means only that the fetch was started.
    return m_player && m_player->loadStats();
}

bool GplayPortal::saveStats() {
    log("[gplay] saveStats");
    return m_lib->api().gplay_flush_sync(kGplayFlushTimeoutMs);
}

bool GplayPortal::setStat(std::string_view, std::string_view name, const Value&) {
    log("[gplay] dummy set stat [" + std::string(name) + "]");
    return false;
}

Value GplayPortal::getStat(std::string_view, std::string_view name) {
    log("[gplay] dummy get stat [" + std::string(name) + "]");
    return {};
}

} // namespace marbellow::avatar
