#pragma once

// The C interface of the native games library as the backend calls it: the opaque handles, the
// event codes and every entry point, each listed once in the tables below. The backend resolves
// the entry points by name at run time; the test stand-in of the library implements them from
// the same table.
//
// The library posts the results of its asynchronous calls to the platform's event queue, one
// event per result, carrying its event code.

#include <cstdint>

namespace marbellow::gplay::native {

// Opaque handles; each one the library hands out is released once with its release call.
struct gPlayer;
struct gAchievement;

// The event codes; the high 16 bits give the group (1 sign-in, 2 fetches, 3 flush).
#define GPLAY_EVENT_CODES(X)                                                                       \
    X(gpgEventAuthUnknown, 0x00010000)                                                             \
    X(gpgEventAuthStartSignIn, 0x00010001)                                                         \
    X(gpgEventAuthStartSignOut, 0x00010002)                                                        \
    X(gpgEventAuthSignIn, 0x00010003)                                                              \
    X(gpgEventAuthSignOut, 0x00010004)                                                             \
    X(gpgEventPlayerFetchSelf, 0x00020001)                                                         \
    X(gpgEventAchievementsFetchAll, 0x00020002)                                                    \
    X(gpgEventAchievementFetch, 0x00020003)                                                        \
    X(gpgEventFlushComplete, 0x00030000)

enum gpgEventCodes : std::int32_t {
#define GPLAY_EVENT_CODE(name, value) name = value,
    GPLAY_EVENT_CODES(GPLAY_EVENT_CODE)
#undef GPLAY_EVENT_CODE
};

// Every entry point: X(name, result, parameters). Time-outs are in milliseconds.
#define GPLAY_FUNCTIONS(X)                                                                         \
    X(gplay_is_authorized, bool, ())                                                               \
    X(gplay_start_authorization_ui, void, (bool onInterfaceThread))                                \
    X(gplay_sign_out, void, ())                                                                    \
    X(gplay_flush, void, ())                                                                       \
    X(gplay_flush_sync, bool, (std::int32_t timeoutMs))                                            \
    X(gplay_quit, void, ())                                                                        \
    X(gplay_player_fetch_self, void, ())                                                           \
    X(gplay_player_fetch_self_sync, gPlayer*, (std::int32_t timeoutMs))                            \
    X(gplay_player_valid, bool, (gPlayer * player))                                                \
    X(gplay_player_id, const char*, (gPlayer * player))                                            \
    X(gplay_player_name, const char*, (gPlayer * player))                                          \
    X(gplay_player_release, void, (gPlayer * player))                                              \
    X(gplay_achievement_fetch_all, void, ())                                                       \
    X(gplay_achievement_fetch_all_sync, bool, (std::int32_t timeoutMs))                            \
    X(gplay_achievement_fetch, void, (const char* id))                                             \
    X(gplay_achievement_fetch_sync, gAchievement*, (const char* id, std::int32_t timeoutMs))       \
    X(gplay_achievement_increment, void, (gAchievement * achievement))                             \
    X(gplay_achievement_increment_with_steps, void,                                                \
      (gAchievement * achievement, std::uint32_t steps))                                           \
    X(gplay_achievement_unlock, void, (gAchievement * achievement))                                \
    X(gplay_achievement_release, void, (gAchievement * achievement))

} // namespace marbellow::gplay::native
