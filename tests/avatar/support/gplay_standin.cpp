#include "gplay_standin.hpp"

#include "platform/native.hpp"

#include <SDL.h>
#include <cstdlib>
#include <stdexcept>

namespace marbellow::test {

namespace {

template <typename Function>
Function control(const platform::NativeLibrary& library, const char* name) {
    auto function = reinterpret_cast<Function>(library.symbol(name));
    if (!function) {
        throw std::runtime_error(std::string("the games stand-in lacks ") + name);
    }
    return function;
}

} // namespace

std::string GplayStandin::folder() {
    const char* dir = std::getenv("MARBELLOW_GPLAY_STANDIN");
    return dir ? dir : "";
}

GplayStandin::GplayStandin() {
    std::string error;
    std::optional<platform::NativeLibrary> library =
        platform::NativeLibrary::open(folder() + "/libgplay.so", error);
    if (!library) {
        throw std::runtime_error("cannot load the games stand-in: " + error);
    }
    m_reset = control<decltype(m_reset)>(*library, "GplayStandIn_Reset");
    m_apply = control<decltype(m_apply)>(*library, "GplayStandIn_Apply");
    m_calls = control<decltype(m_calls)>(*library, "GplayStandIn_Calls");
    m_timeout = control<decltype(m_timeout)>(*library, "GplayStandIn_LastTimeout");
    m_live = control<decltype(m_live)>(*library, "GplayStandIn_LiveHandles");
    m_misuses = control<decltype(m_misuses)>(*library, "GplayStandIn_Misuses");
    m_state = control<decltype(m_state)>(*library, "GplayStandIn_AchievementState");
    m_steps = control<decltype(m_steps)>(*library, "GplayStandIn_AchievementSteps");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("no event queue: ") + SDL_GetError());
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    m_reset();
}

GplayStandin::~GplayStandin() {
    m_reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace marbellow::test
