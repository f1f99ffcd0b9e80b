#include "gplay_standin.hpp"

#include "avatar/support/standin_library.hpp"

#include <SDL.h>
#include <cstdlib>
#include <stdexcept>

namespace marbellow::test {

namespace {

const std::string kWhat = "the games stand-in";

} // namespace

std::string GplayStandin::folder() {
    const char* dir = std::getenv("MARBELLOW_GPLAY_STANDIN");
    return dir ? dir : "";
}

GplayStandin::GplayStandin() {
    const platform::NativeLibrary library = openStandin(folder() + "/libgplay.so", kWhat);
    m_reset = control<decltype(m_reset)>(library, "GplayStandIn_Reset", kWhat);
    m_apply = control<decltype(m_apply)>(library, "GplayStandIn_Apply", kWhat);
    m_calls = control<decltype(m_calls)>(library, "GplayStandIn_Calls", kWhat);
    m_timeout = control<decltype(m_timeout)>(library, "GplayStandIn_LastTimeout", kWhat);
    m_live = control<decltype(m_live)>(library, "GplayStandIn_LiveHandles", kWhat);
    m_misuses = control<decltype(m_misuses)>(library, "GplayStandIn_Misuses", kWhat);
    m_state = control<decltype(m_state)>(library, "GplayStandIn_AchievementState", kWhat);
    m_steps = control<decltype(m_steps)>(library, "GplayStandIn_AchievementSteps", kWhat);
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("no event queue: ") + SDL_GetError());
    }
    // The queue belongs to the whole process, so events left by an earlier test could otherwise
    // reach this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    m_reset();
}

GplayStandin::~GplayStandin() {
    m_reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace marbellow::test
