#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

struct LocalTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 1; // 1 = Sunday to 7 = Saturday
    int yearday = 1; // 1 to 366
};

// Time as the game sees it. Game code takes a Clock&, so tests fix the time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds since the clock was made (program start).
    virtual double seconds() const = 0;
    // Processor time used by the program, in milliseconds.
    virtual std::int64_t processorMilliseconds() const = 0;
    virtual LocalTime localTime() const = 0;
};

class SystemClock final : public Clock {
  public:
    SystemClock();
    double seconds() const override;
    std::int64_t processorMilliseconds() const override;
    LocalTime localTime() const override;

  private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace platform
