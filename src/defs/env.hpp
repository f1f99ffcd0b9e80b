#pragma once

#include <string>

namespace marbellow {

// The environment record: one for the run, completed by the start-up loader.
struct Env {
    std::string version = "1.3.1";
    std::string build = "2018.01.06.B";
    std::string platform = "unknown";
    std::string savepath = "1.3.1/";
    std::string options = "1.3.1/options.ser";
    std::string progress = "1.3.1/progress.sav";
    std::string host;    // the platform's version, three whole numbers joined by points
    bool mobile = false; // true on "Android" and "iOS"
    // The one folder where the store's client library is looked for ("" looks nowhere): the
    // program's own folder, or the one given with --libraries.
    std::string libraries;
};

} // namespace marbellow
