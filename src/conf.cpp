/*
 * Resets the app's environment and options to their defaults, lays the stored options over them
 * unless a reset was asked for, and turns the result into window and audio settings.
 */
#include "conf.hpp"

#include "defs/env.hpp"
#include "defs/options.hpp"
#include "utils/host/app.hpp"

#include <algorithm>

namespace marbellow {

PlatformConfig configure(App& app, std::span<const std::string> arguments) {
    app.env = Env{};
    app.op = Options{};
    bool reset = std::find(arguments.begin(), arguments.end(), "--reset") != arguments.end();
    if (!reset) {
        Value stored = app.load(app.env.options);
        // Anything stored that is not a table is ignored and the defaults stand.
        if (const Table* table = stored.tableOrNull()) {
            mergeOptions(app.op, *table);
        }
    }

    const Options& op = app.op;
    PlatformConfig config;
    config.console = op.terminal;
    config.fullscreen = !op.windowed;
    config.positioned = op.windowed;
    // The clamp comes before the cast because converting a double beyond int's range is undefined.
    // A stored width of -50 becomes 0, which asks for the desktop's size.
    config.x = static_cast<int>(std::clamp(op.x, -1e5, 1e5));
    config.y = static_cast<int>(std::clamp(op.y, -1e5, 1e5));
    config.width = static_cast<int>(std::clamp(op.width, 0.0, 1e5));
    config.height = static_cast<int>(std::clamp(op.height, 0.0, 1e5));
    config.vsync = static_cast<int>(std::clamp(op.vsync, -1.0, 1.0));
    config.msaa = static_cast<int>(op.aa);
    config.audio = op.audio;
    return config;
}

} // namespace marbellow
