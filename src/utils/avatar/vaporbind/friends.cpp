/*
 * Fetches the client's friends interface and turns its raw answers into strings, numbers and
 * lists. `init` is the way in: it gets a client handle from the binding, asks it for the interface
 * and raises if there is none, so the methods use the interface pointer without testing it. Each
 * query goes straight to the client and nothing is cached, so two calls in a row may differ. The
 * object holds plain pointers to the entry point table and the interface, and both must outlive
 * it.
 */
#include "utils/avatar/vaporbind/friends.hpp"

#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>

namespace marbellow::vaporbind {

namespace {

// Building a std::string from a null pointer is undefined, so a null answer becomes "" here.
std::string textOf(const char* text) {
    return text ? text : "";
}

// Only 0 is refused. An id with malformed fields still goes to the client, as this is not the full
// test of `isValidSteamID`.
void checkSteamID(native::CSteamID steamID) {
    if (steamID == 0) {
        throw GameError("invalid argument #1, steamID not set");
    }
}

// Shifts the client's positions from 0 to keys from 1: a count of 3 gives (1, at(0)), (2, at(1)),
// (3, at(2)).
template <typename Element, typename At>
std::vector<std::pair<int, Element>> indexed(int count, At at) {
    std::vector<std::pair<int, Element>> elements;
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first; the
    // loop then runs zero times and the result is empty.
    elements.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int index = 1; index <= count; ++index) {
        elements.emplace_back(index, at(index - 1));
    }
    return elements;
}

} // namespace

Friends Friends::init(Vaporbind& binding) {
    ClientAccess access = binding.getISteamClient();
    // The version string fixes which interface layout is requested, so it has to match the entry
    // points called on the result. A client without that version gives null, hence the advice in
    // the error.
    native::ISteamFriends* self = binding.api().SteamAPI_ISteamClient_GetISteamFriends(
        access.client, access.user, access.pipe, "SteamFriends015");
    if (!self) {
        throw GameError("Failed to get SteamFriends interface, try updating Steam client");
    }
    return Friends(binding.api(), self);
}

std::string Friends::getPersonaName() const {
    return textOf(m_api->SteamAPI_ISteamFriends_GetPersonaName(m_self));
}

std::string Friends::getState() const {
    switch (m_api->SteamAPI_ISteamFriends_GetPersonaState(m_self)) {
    case native::k_EPersonaStateOffline:
        return "offline";
    case native::k_EPersonaStateOnline:
        return "online";
    case native::k_EPersonaStateBusy:
        return "busy";
    case native::k_EPersonaStateAway:
        return "away";
    case native::k_EPersonaStateSnooze:
        return "snooze";
    case native::k_EPersonaStateLookingToTrade:
        return "looking2trade";
    case native::k_EPersonaStateLookingToPlay:
        return "looking2play";
    // A state without a case above gives "unknown" instead of raising, so callers must expect that
    // name too.
    default:
        return "unknown";
    }
}

std::string Friends::getFriendName(native::CSteamID steamID) const {
    return textOf(m_api->SteamAPI_ISteamFriends_GetFriendPersonaName(m_self, steamID));
}

std::string Friends::getFriendNickname(native::CSteamID steamID) const {
    return textOf(m_api->SteamAPI_ISteamFriends_GetPlayerNickname(m_self, steamID));
}

std::string Friends::getFriendRelationship(native::CSteamID steamID) const {
    checkSteamID(steamID);
    // The client's "blocked" is an ignored invite and its "ignored" a block.
    switch (m_api->SteamAPI_ISteamFriends_GetFriendRelationship(m_self, steamID)) {
    case native::k_EFriendRelationshipNone:
        return "none";
    case native::k_EFriendRelationshipBlocked:
        return "invite_ignored";
    case native::k_EFriendRelationshipRequestRecipient:
        return "invite_recipient";
    case native::k_EFriendRelationshipFriend:
        return "friend";
    case native::k_EFriendRelationshipRequestInitiator:
        return "invite_sender";
    case native::k_EFriendRelationshipIgnored:
        return "blocked";
    case native::k_EFriendRelationshipIgnoredFriend:
        return "ignored_friend";
    case native::k_EFriendRelationshipSuggested:
        return "suggested";
    default:
        return "unknown";
    }
}

int Friends::getFriendSteamLevel(native::CSteamID steamID) const {
    checkSteamID(steamID);
    return m_api->SteamAPI_ISteamFriends_GetFriendSteamLevel(m_self, steamID);
}

// Without flags the test covers the same immediate friends that `iter_friends` lists. Flags given
// as 0 are not the same as no flags: the 0 is passed on.
bool Friends::isFriend(native::CSteamID steamID, std::optional<int> flags) const {
    checkSteamID(steamID);
    return m_api->SteamAPI_ISteamFriends_HasFriend(m_self, steamID,
                                                   flags.value_or(native::k_EFriendFlagImmediate));
}

// The result is the client's image handle, not pixel data.
int Friends::getUserAvatarSmall(native::CSteamID steamID) const {
    checkSteamID(steamID);
    return m_api->SteamAPI_ISteamFriends_GetSmallFriendAvatar(m_self, steamID);
}

int Friends::getUserAvatarMedium(native::CSteamID steamID) const {
    checkSteamID(steamID);
    return m_api->SteamAPI_ISteamFriends_GetMediumFriendAvatar(m_self, steamID);
}

int Friends::getUserAvatarLarge(native::CSteamID steamID) const {
    checkSteamID(steamID);
    return m_api->SteamAPI_ISteamFriends_GetLargeFriendAvatar(m_self, steamID);
}

int Friends::size() const {
    return m_api->SteamAPI_ISteamFriends_GetFriendCount(m_self, native::k_EFriendFlagNone);
}

std::vector<std::pair<int, native::CSteamID>> Friends::iter_friends() const {
    // The count and the lookup must use the same flag, because the client's index counts within
    // the list that the flag selects.
    int count =
        m_api->SteamAPI_ISteamFriends_GetFriendCount(m_self, native::k_EFriendFlagImmediate);
    return indexed<native::CSteamID>(count, [this](int at) {
        return m_api->SteamAPI_ISteamFriends_GetFriendByIndex(m_self, at,
                                                              native::k_EFriendFlagImmediate);
    });
}

std::vector<std::pair<int, native::FriendsGroupID_t>> Friends::iter_groups() const {
    // The limit cuts the list without an error: with 130 groups, only the first 100 are returned.
    int count =
        std::min(m_api->SteamAPI_ISteamFriends_GetFriendsGroupCount(m_self), k_cFriendsGroupLimit);
    return indexed<native::FriendsGroupID_t>(count, [this](int at) {
        return m_api->SteamAPI_ISteamFriends_GetFriendsGroupIDByIndex(m_self, at);
    });
}

std::vector<std::pair<int, native::CSteamID>> Friends::iter_clans() const {
    int count = m_api->SteamAPI_ISteamFriends_GetClanCount(m_self);
    return indexed<native::CSteamID>(
        count, [this](int at) { return m_api->SteamAPI_ISteamFriends_GetClanByIndex(m_self, at); });
}

} // namespace marbellow::vaporbind
