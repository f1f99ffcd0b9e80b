#pragma once

// The library module of the binding: the client library loaded from one folder, its entry points
// resolved by name, the access to the client interface and the Steam ID test.

#include "platform/native.hpp"
#include "utils/avatar/vaporbind/native_api.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace marbellow::vaporbind {

// Longest statistic, achievement or most-achieved name in bytes.
constexpr std::size_t k_cchStatNameMax = 128;

namespace native {
// Every entry point of the client library, resolved when it is loaded.
struct Api {
#define VAPORBIND_POINTER(name, result, parameters) result(*name) parameters = nullptr;
    VAPORBIND_FUNCTIONS(VAPORBIND_POINTER)
#undef VAPORBIND_POINTER
};
} // namespace native
using Api = native::Api;

// The client interface with the user and pipe handles it was asked with.
struct ClientAccess {
    native::ISteamClient* client;
    native::HSteamUser user;
    native::HSteamPipe pipe;
};

class Lib {
  public:
    // The library's file in `folder` (an empty folder means none), or nothing with the reason
    // in `error` when it is missing, cannot be loaded or lacks an entry point.
    static std::unique_ptr<Lib> load(const std::string& folder, std::string& error);

    const Api& api() const { return m_api; }

    // Asked anew on every call; raises when a handle or the interface is missing.
    ClientAccess getISteamClient() const;

  private:
    Lib(platform::NativeLibrary library, const Api& api) : m_library(library), m_api(api) {}
    platform::NativeLibrary m_library;
    Api m_api;
};

// The library's base name on this system.
std::string libraryBaseName();

// Whether the 64-bit Steam ID has valid fields.
bool isValidSteamID(std::uint64_t steamID);

} // namespace marbellow::vaporbind
