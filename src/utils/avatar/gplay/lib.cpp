/*
 * Opens the games library, fills the table of entry points that the wrappers call through, and
 * turns event codes into names. load gives out a Lib only when every entry point was found, so
 * callers need not test a pointer before using it.
 */
#include "utils/avatar/gplay/lib.hpp"

#include "utils/avatar/gplay/player.hpp"
#include "utils/pure/error.hpp"

#include <cstdio>

namespace marbellow::gplay {

std::unique_ptr<Lib> Lib::load(const std::string& folder) {
    const std::string path = folder + "/" + platform::nativeLibraryFile(kLibraryBaseName);
    std::string error;
    std::optional<platform::NativeLibrary> library = platform::NativeLibrary::open(path, error);
    if (!library) {
        throw GameError(error);
    }
    Api api;
    std::string missing;
#define GPLAY_RESOLVE(name, result, parameters)                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(library->symbol(#name));                       \
    if (!api.name && missing.empty()) {                                                            \
        missing = #name;                                                                           \
    }
    GPLAY_FUNCTIONS(GPLAY_RESOLVE)
#undef GPLAY_RESOLVE
    if (!missing.empty()) {
        throw GameError(path + " lacks " + missing);
    }
    return std::unique_ptr<Lib>(new Lib(*library, api));
}

// The player keeps a reference to m_api, so this Lib must outlive it. A failed fetch still gives a
// Player, but one without a handle.
std::unique_ptr<Player> Lib::localUser() const {
    auto player = std::make_unique<Player>(m_api);
    player->init();
    return player;
}

std::string eventName(std::int32_t code) {
    switch (code) {
#define GPLAY_EVENT_NAME(name, value)                                                              \
    case native::name:                                                                             \
        return #name;
        GPLAY_EVENT_CODES(GPLAY_EVENT_NAME)
#undef GPLAY_EVENT_NAME
    }
    char hex[16];
    // The cast prints a negative code as its bit pattern: -1 gives 0xffffffff, ten characters that
    // fit the buffer with their terminator.
    std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(code));
    return hex;
}

} // namespace marbellow::gplay
