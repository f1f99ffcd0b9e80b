/*
 * Loads the client library from a folder, resolves its entry points and gives access to the client
 * interface. Loading is all or nothing: a `Lib` exists only when every listed function was found,
 * so its users can call through the table without testing each pointer. Load failures come back as
 * null with a text, whereas `getISteamClient` raises. The Steam ID test is plain arithmetic and
 * needs no loaded library.
 */
#include "utils/avatar/vaporbind/lib.hpp"

#include "utils/pure/error.hpp"

namespace marbellow::vaporbind {

std::string libraryBaseName() {
#if defined(_WIN64)
    return "steam_api64";
#else
    return "steam_api";
#endif
}

std::unique_ptr<Lib> Lib::load(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no library folder";
        return nullptr;
    }
    const std::string path = folder + "/" + platform::nativeLibraryFile(libraryBaseName());
    std::optional<platform::NativeLibrary> library = platform::NativeLibrary::open(path, error);
    if (!library) {
        return nullptr;
    }
    Api api;
    std::string missing;
// Each member's name doubles as the exported symbol's name. The lookups go on after a miss, but
// only the first missing name is kept for the error.
#define VAPORBIND_RESOLVE(name, result, parameters)                                                \
    api.name = reinterpret_cast<decltype(api.name)>(library->symbol(#name));                       \
    if (!api.name && missing.empty()) {                                                            \
        missing = #name;                                                                           \
    }
    VAPORBIND_FUNCTIONS(VAPORBIND_RESOLVE)
#undef VAPORBIND_RESOLVE
    if (!missing.empty()) {
        error = path + " lacks " + missing;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. The library handle is
    // stored next to the pointers that lead into it.
    return std::unique_ptr<Lib>(new Lib(*library, api));
}

ClientAccess Lib::getISteamClient() const {
    native::HSteamUser user = m_api.SteamAPI_GetHSteamUser();
    if (user == 0) {
        throw GameError("Failed to get Steam user handle, is steam client running?");
    }
    native::HSteamPipe pipe = m_api.SteamAPI_GetHSteamPipe();
    if (pipe == 0) {
        throw GameError("Failed to get Steam client process pipe handle");
    }
    native::ISteamClient* client = m_api.SteamInternal_CreateInterface("SteamClient017");
    if (!client) {
        throw GameError("Failed to create Steam client interface, try updating Steam client");
    }
    return {client, user, pipe};
}

// The fields from the low end are account (32 bits), instance (20), type (4) and universe (8). For
// example, 0x0110000100000001 splits into account 1, instance 1, type 1 (individual) and universe
// 1, and is valid; with account 0 it is not.
bool isValidSteamID(std::uint64_t steamID) {
    const std::uint64_t account = steamID & native::k_unSteamAccountIDMask;
    const std::uint64_t instance = (steamID >> 32) & native::k_unSteamAccountInstanceMask;
    const auto type = static_cast<int>((steamID >> 52) & 0xF);
    const auto universe = static_cast<int>(steamID >> 56);
    if (type <= native::k_EAccountTypeInvalid || type >= native::k_EAccountTypeMax) {
        return false;
    }
    if (universe <= native::k_EUniverseInvalid || universe >= native::k_EUniverseMax) {
        return false;
    }
    switch (type) {
    case native::k_EAccountTypeIndividual:
        return account != 0 && instance <= native::k_unSteamUserWebInstance;
    case native::k_EAccountTypeClan:
        return account != 0 && instance == 0;
    case native::k_EAccountTypeGameServer:
        return account != 0;
    // Other types within the range pass whatever their account and instance are.
    default:
        return true;
    }
}

} // namespace marbellow::vaporbind
