/*
 * Reads the system's steady, processor and wall clocks and converts them to the units of the Clock
 * interface.
 */
#include "platform/clock.hpp"

#include <ctime>

namespace platform {

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

std::int64_t SystemClock::processorMilliseconds() const {
    // Multiplies before dividing, since dividing first would drop everything below a whole second.
    return static_cast<std::int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

LocalTime SystemClock::localTime() const {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    LocalTime t;
    // The C library counts years from 1900 and months, weekdays and year days from 0; only the day
    // of the month already starts at 1.
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.weekday = parts.tm_wday + 1;
    t.yearday = parts.tm_yday + 1;
    return t;
}

} // namespace platform
