#pragma once

// Level 7's recorded routes as input scripts: taps on the gate door. From about 7 s the ball waits
// against the closed door; opened 0.75 to 0.95 s after an even second, the ball drops onto the
// bridge while it rises and is carried to the exit ramp. Opened at any other moment, it falls
// into the pit, rolls back over body 7 and the lift brings it round to wait at the door again
// some seven seconds later, when a tap in a later window lets it over.

#include <initializer_list>
#include <sstream>
#include <string>

namespace level7_test {

// A tap on the door's hit area at each of `times`, held for a tenth of a second.
inline std::string taps(std::initializer_list<double> times) {
    std::ostringstream script;
    for (double t : times) {
        script << t << " press 0.62 -0.55\n" << t + 0.1 << " release 0.62 -0.55\n";
    }
    return script.str();
}

inline const std::string kThroughEarly = taps({10.78});
inline const std::string kThrough = taps({10.85});
inline const std::string kThroughLate = taps({10.92});

// Mistimed taps across the lift's cycle, each followed by a tap in a later window.
struct Miss {
    double tap;
    double retry;
};

inline constexpr Miss kMisses[] = {
    {9.5, 20.85},  // while the lift rises
    {12.3, 22.85}, // as the bridge falls
    {13.0, 22.85}, // just after the window
    {15.5, 26.85}, // while the lift rises, later
    {19.5, 30.85}, // the same, later still
};

// The mistimed route the tip tests follow.
inline const std::string kTooLateThenThrough = taps({kMisses[0].tap, kMisses[0].retry});

} // namespace level7_test
