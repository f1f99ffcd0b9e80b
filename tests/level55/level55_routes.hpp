#pragma once

// Level 55's recorded routes as input scripts, and a clock that gives the game the local date a
// test sets. The ball rests against the door from the start; a tap on the leaf opens it for 60 s
// and the ball rolls the whole way down to the exit cup.

#include "platform/clock.hpp"

namespace level55_test {

inline constexpr const char* kOpenTheDoor = R"(
0.5 press -1.95 1.45
0.6 release
)";

// A tap beside the door, on the high shelf's end: nothing opens.
inline constexpr const char* kTapBeside = R"(
0.5 press 0.6 1.2
0.6 release
)";

// The local date is the test's; frame time still runs from the program's start.
class CalendarClock final : public platform::Clock {
  public:
    CalendarClock(int month, int day) { setDate(month, day); }
    void setDate(int month, int day, int hour = 12, int minute = 0) {
        m_date.year = 2027;
        m_date.month = month;
        m_date.day = day;
        m_date.hour = hour;
        m_date.minute = minute;
    }
    double seconds() const override { return m_system.seconds(); }
    std::int64_t processorMilliseconds() const override { return m_system.processorMilliseconds(); }
    platform::LocalTime localTime() const override { return m_date; }

  private:
    platform::SystemClock m_system;
    platform::LocalTime m_date;
};

} // namespace level55_test
