#pragma once

#include "utils/pure/value.hpp"

#include <span>
#include <string>
#include <variant>

namespace marbellow {

// The option record: exactly these 24 options; their defaults fix their types.
struct Options {
    bool devmode = false;
    bool profiling = false;
    bool debugdraw = false;
    bool terminal = false;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool windowed = false;
    double aa = 2;
    double vsync = 0;
    bool stretch = true;
    bool audio = true;
    double svolume = 1;
    double mvolume = 1;
    std::string mext = "ogg";
    std::string sext = "ogg";
    double viterations = 10;
    double piterations = 8;
    double framerate = 60;
    double frameskip = 10;
    std::string language = "none";
    double ppm = 0;
    double particles = 1000;
};

// One option: its name and where it lives in the record, so the reader and writer stay generic.
struct OptionField {
    const char* name;
    std::variant<bool Options::*, double Options::*, std::string Options::*> member;
};

std::span<const OptionField> optionFields();

// Takes every stored option whose type equals its default's type; other keys are ignored.
// Values the game cannot run with fall back to their default with a console line.
void mergeOptions(Options& options, const Table& stored);

// The 24 options as a record in the literal-table form. A number that is not finite is
// replaced by its default (with a console line) so the file always reads back.
std::string writeOptions(const Options& options);

} // namespace marbellow
