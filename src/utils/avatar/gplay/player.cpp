/*
 * Keeps the local player as a handle that PlayerHandle owns and Player may lack. init obtains the
 * handle; the getters then go through checkedHandle, which turns a missing or invalid one into an
 * error. The load calls go straight to the library and need no handle.
 */
#include "utils/avatar/gplay/player.hpp"

#include "utils/pure/error.hpp"

namespace marbellow::gplay {

namespace {
std::string textOrEmpty(const char* text) {
    // Building a std::string from a null pointer is undefined, so null becomes empty text.
    return text ? text : "";
}
} // namespace

PlayerHandle::PlayerHandle(const Api& api, native::gPlayer* handle)
    : m_api(api), m_handle(handle) {}

PlayerHandle::~PlayerHandle() {
    m_api.gplay_player_release(m_handle);
}

bool PlayerHandle::isValid() const {
    return m_api.gplay_player_valid(m_handle);
}

std::string PlayerHandle::getID() const {
    return textOrEmpty(m_api.gplay_player_id(m_handle));
}

std::string PlayerHandle::getName() const {
    return textOrEmpty(m_api.gplay_player_name(m_handle));
}

void Player::init(std::int32_t timeoutMs) {
    if (timeoutMs <= 0) {
        throw GameError("invalid argument #1, timeout must be > 0");
    }
    // The old handle goes first, so a fetch that times out leaves no player rather than the
    // previous one.
    m_gplayer.reset();
    if (native::gPlayer* handle = m_api.gplay_player_fetch_self_sync(timeoutMs)) {
        m_gplayer = std::make_unique<PlayerHandle>(m_api, handle);
    }
}

const PlayerHandle& Player::checkedHandle() const {
    if (!m_gplayer) {
        throw GameError("local player not initialized!");
    }
    if (!m_gplayer->isValid()) {
        throw GameError("local player invalid!");
    }
    return *m_gplayer;
}

std::string Player::getID() const {
    return checkedHandle().getID();
}

std::string Player::getName() const {
    return checkedHandle().getName();
}

void Player::loadPlayer() {
    m_api.gplay_player_fetch_self();
}

bool Player::loadStats() {
    m_api.gplay_achievement_fetch_all();
    return true;
}

} // namespace marbellow::gplay
