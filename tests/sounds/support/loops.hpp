#pragma once

#include <string>
#include <vector>

namespace sounds {

struct LoopEntry {
    std::string name, channel;
    double tempo = 0;
    int meter = 0;
    // The levels and scenes whose `music` names the loop, and those whose own routines play it.
    std::vector<std::string> levels, routines;
};

// The table of data/loops.txt; fails the calling test when it cannot be read.
std::vector<LoopEntry> loopTable();

// Sound groups that the game plays looping (sliding, motors, swarms, the pencil).
const std::vector<std::string>& loopedGroups();

} // namespace sounds
