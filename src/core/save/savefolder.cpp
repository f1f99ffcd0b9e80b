/*
 * Makes the versioned save folder at start-up, taking an existing options file as proof of it.
 */
#include "core/save/savefolder.hpp"

#include "defs/env.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/log.hpp"

namespace marbellow {

void createSaveFolder(App& app) {
    if (app.exists(app.env.options)) {
        return;
    }
    log("creating save directory");
    app.mkdir(app.env.version);
}

} // namespace marbellow
