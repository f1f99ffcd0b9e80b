/*
 * Holds one table of level names and builder functions and registers every entry with the level
 * library. The table is expanded twice, first into function declarations, then into the array that
 * defineLevels walks. levelServices wraps the app in callbacks, and each registered builder
 * carries its own copy of them. The callbacks refer to the app and to the language pointer without
 * owning them, so both must outlive the library's use of the builders.
 */
#include "lvl/modules.hpp"

#include "core/level_library.hpp"
#include "core/runtime.hpp"
#include "core/text/text.hpp"
#include "lvl/kit/platform_clip.hpp"
#include "platform/clock.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/log.hpp"

namespace marbellow {

// Every level module: its name and the function that builds its definition, each in its own file
// under lvl/levels/ or lvl/scenes/. Adding a level is its file and one line here.
#define MARBELLOW_LEVEL_MODULES(MODULE)                                                            \
    MODULE("title", titleScene)                                                                    \
    MODULE("1", level1)                                                                            \
    MODULE("2", level2)                                                                            \
    MODULE("3", level3)                                                                            \
    MODULE("4", level4)                                                                            \
    MODULE("5", level5)                                                                            \
    MODULE("6", level6)                                                                            \
    MODULE("7", level7)                                                                            \
    MODULE("8", level8)                                                                            \
    MODULE("9", level9)                                                                            \
    MODULE("10", level10)                                                                          \
    MODULE("11", level11)                                                                          \
    MODULE("12", level12)                                                                          \
    MODULE("13", level13)                                                                          \
    MODULE("14", level14)                                                                          \
    MODULE("15", level15)                                                                          \
    MODULE("16", level16)                                                                          \
    MODULE("55", level55)                                                                          \
    MODULE("ants", antsScene)                                                                      \
    MODULE("ending", endingScene)                                                                  \
    MODULE("ending2", ending2Scene)                                                                \
    MODULE("oscilloscope", oscilloscopeScene)                                                      \
    MODULE("pinball", pinballScene)                                                                \
    MODULE("rain", rainScene)

// The entry for "8" becomes a declaration of level8 taking the services, so no header per level is
// needed. A level function defined with other parameters compiles in its own file but fails at
// link time.
#define MARBELLOW_DECLARE_MODULE(name, function)                                                   \
    LevelDefPtr function(const kit::Services& services);
MARBELLOW_LEVEL_MODULES(MARBELLOW_DECLARE_MODULE)
#undef MARBELLOW_DECLARE_MODULE

namespace {

// A plain character pointer and a function pointer keep the entry a literal type, which lets the
// whole table be constexpr.
struct Module {
    const char* name;
    LevelDefPtr (*build)(const kit::Services& services);
};

// The comma belongs to the entry, so the expansions line up as an initializer list; the one left
// after the last entry is allowed there.
#define MARBELLOW_MODULE_ENTRY(name, function) Module{name, function},
constexpr Module kModules[] = {MARBELLOW_LEVEL_MODULES(MARBELLOW_MODULE_ENTRY)};
#undef MARBELLOW_MODULE_ENTRY

} // namespace

// `lang` is a reference to the caller's pointer, not a copy of it, and the text callback keeps
// that reference. The argument must therefore be a lasting pointer variable; a temporary would be
// gone by the first call.
kit::Services levelServices(App& app, const LocaleTable* const& lang) {
    kit::Services services;
    services.text = [&lang](std::string_view key) {
        // With no language loaded, or a key the table lacks, the caller gets an empty string.
        const std::string* text = lang ? lang->find(key) : nullptr;
        return text ? *text : std::string();
    };
    services.env = &app.env;
    services.exists = [&app](std::string_view path) { return app.exists(path); };
    services.getdir = [&app](std::string_view folder) { return app.getdir(folder); };
    services.localTime = [&app] { return app.clock.localTime(); };
    // Width and height are read at the call, so a resized window is seen by the next caller.
    services.windowSize = [&app] { return std::pair(app.w, app.h); };
    services.push = [&app](std::string_view state, std::span<const Value> args) {
        app.state.push(state, args);
    };
    services.callTop = [&app](std::string_view action, std::span<const Value> args) {
        return app.state.call(action, args);
    };
    services.openVideo = [&app](std::string_view path) -> std::shared_ptr<kit::Video> {
        std::optional<std::string> bytes = app.read(path);
        // A file that can't be read and an app without a mixer both give null without a log line;
        // the mixer test also guards the dereference below.
        if (!bytes || !app.mixer) {
            return nullptr;
        }
        // The bytes are moved into the clip, so they can't be used again after this line.
        std::shared_ptr<kit::Video> clip = kit::openPlatformClip(std::move(*bytes), *app.mixer);
        if (!clip) {
            log("not a clip the game can play:", path);
        }
        return clip;
    };
    return services;
}

void defineLevels(LevelLibrary& library, const kit::Services& services) {
    for (const Module& module : kModules) {
        // The lambda copies the function pointer and the services, so the caller's services may be
        // a temporary, as they are in the overload below. Nothing is built here; build runs when
        // the library calls the lambda.
        library.define(module.name, [build = module.build, services] { return build(services); });
    }
}

// It is the runtime's own `lang` member that gets bound, so the runtime has to stay in place as
// long as its levels can be built.
void defineLevels(App& app, Runtime& runtime) {
    defineLevels(runtime.levels, levelServices(app, runtime.lang));
}

} // namespace marbellow
