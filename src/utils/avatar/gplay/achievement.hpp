#pragma once

// An achievement of the games library. Nothing in the game makes one: the backend exchanges no
// statistics.

#include "utils/avatar/gplay/lib.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace marbellow::gplay {

// An achievement handle of the library, released with the library's call when dropped.
class Achievement {
  public:
    // Starts fetching the achievement `id` (non-empty, else it raises); the answer arrives as an
    // event.
    static void fetch(const Api& api, std::string_view id);
    // The achievement `id` (non-empty) as fetched within `timeoutMs` (above 0), or none.
    static std::unique_ptr<Achievement> fetchSync(const Api& api, std::string_view id,
                                                  std::int32_t timeoutMs);

    Achievement(const Api& api, native::gAchievement* handle) : m_api(api), m_handle(handle) {}
    ~Achievement();
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    void increment();
    void increment(std::uint32_t steps);
    void unlock();

  private:
    const Api& m_api;
    native::gAchievement* m_handle;
};

} // namespace marbellow::gplay
