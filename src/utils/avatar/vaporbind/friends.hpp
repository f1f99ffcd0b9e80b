#pragma once

// The friends interface: display names, relationships, levels, avatars and the iteration over
// friends, friend groups and clans. Enumerations reach the caller as short names.

#include "utils/avatar/vaporbind/native_api.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marbellow::vaporbind {

class Vaporbind;
namespace native {
struct Api;
}
using Api = native::Api;

// The most friend groups that the group iteration yields.
constexpr int k_cFriendsGroupLimit = 100;

class Friends {
  public:
    static Friends init(Vaporbind& binding);

    // "" when the client gives no name.
    std::string getPersonaName() const;
    std::string getState() const;
    // Any id is asked for, 0 included.
    std::string getFriendName(native::CSteamID steamID) const;
    std::string getFriendNickname(native::CSteamID steamID) const;
    // These raise for an id of 0.
    std::string getFriendRelationship(native::CSteamID steamID) const;
    int getFriendSteamLevel(native::CSteamID steamID) const;
    bool isFriend(native::CSteamID steamID, std::optional<int> flags = std::nullopt) const;
    int getUserAvatarSmall(native::CSteamID steamID) const;
    int getUserAvatarMedium(native::CSteamID steamID) const;
    // -1 while the avatar is still on its way.
    int getUserAvatarLarge(native::CSteamID steamID) const;

    int size() const;
    // (index from 1, element) pairs, the count read once.
    std::vector<std::pair<int, native::CSteamID>> iter_friends() const;
    std::vector<std::pair<int, native::FriendsGroupID_t>> iter_groups() const;
    std::vector<std::pair<int, native::CSteamID>> iter_clans() const;

  private:
    Friends(const Api& api, native::ISteamFriends* self) : m_api(&api), m_self(self) {}
    const Api* m_api;
    native::ISteamFriends* m_self;
};

} // namespace marbellow::vaporbind
