#pragma once

// The input script of a playthrough: one action per line, at a time in seconds of play (level
// time, counted on across restarts), pointer positions in scene metres with y up.
//   0.5 press 1.2 -0.8      the left button goes down at the point
//   0.5 press 1.2 -0.8 3    the same with button 3 (1 left, 2 right, 3 middle)
//   0.9 move 1.2 -1.4       the pointer moves there
//   1.0 release             the button goes up where the pointer is (or: release x y [button])
//   3.0 key r               a key press, by the platform's key name
// Blank lines and text after '#' are ignored. Times never go back.

#include <string>
#include <string_view>
#include <vector>

namespace marbellow {

struct ScriptAction {
    enum class Kind { press, move, release, key };
    double t = 0;
    Kind kind = Kind::press;
    double x = 0, y = 0;
    bool at = false; // a release that names its point
    int button = 1;
    std::string key;

    bool operator==(const ScriptAction&) const = default;
};

using InputScript = std::vector<ScriptAction>;

// Reads a script; a line it cannot read is a GameError naming the source and the line.
InputScript parseInputScript(std::string_view text, const std::string& source = "input script");
// Reads the script file; an unreadable file is a GameError naming it.
InputScript readInputScript(const std::string& path);

} // namespace marbellow
