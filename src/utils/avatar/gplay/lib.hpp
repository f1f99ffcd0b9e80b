#pragma once

// The library module of the backend: the games library loaded from one folder, its entry points
// resolved by name, the names of its event codes and the local player.

#include "platform/native.hpp"
#include "utils/avatar/gplay/native_api.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace marbellow::gplay {

namespace native {
// Every entry point of the games library, resolved when it is loaded.
struct Api {
#define GPLAY_POINTER(name, result, parameters) result(*name) parameters = nullptr;
    GPLAY_FUNCTIONS(GPLAY_POINTER)
#undef GPLAY_POINTER
};
} // namespace native
using Api = native::Api;

class Player;

class Lib {
  public:
    // The library's file in `folder`; raises the platform's load error when it is missing,
    // cannot be loaded or lacks an entry point.
    static std::unique_ptr<Lib> load(const std::string& folder);

    const Api& api() const { return m_api; }

    // The local player as the library fetches it now (blocks up to 5000 ms).
    std::unique_ptr<Player> localUser() const;

  private:
    Lib(platform::NativeLibrary library, const Api& api) : m_library(library), m_api(api) {}
    platform::NativeLibrary m_library;
    Api m_api;
};

// The library's base name on every system.
constexpr std::string_view kLibraryBaseName = "gplay";

// The name of an event code ("gpgEventAuthSignIn"), or the code in hexadecimal for one the
// table does not hold.
std::string eventName(std::int32_t code);

} // namespace marbellow::gplay
