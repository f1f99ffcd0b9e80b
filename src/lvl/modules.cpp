#include "lvl/modules.hpp"

#include "core/runtime.hpp"
#include "core/text/text.hpp"
#include "defs/env.hpp"
#include "lvl/levels/numbered.hpp"
#include "lvl/scenes/title/title.hpp"
#include "utils/host/app.hpp"

namespace marbellow {

namespace {

TitleServices titleServices(App& app, Runtime& rt) {
    TitleServices services;
    services.text = [&rt](std::string_view key) {
        const std::string* text = rt.lang ? rt.lang->find(key) : nullptr;
        return text ? *text : std::string();
    };
    services.version = [&app] { return app.env.version + "/" + app.env.host; };
    services.build = [&app] { return app.env.build; };
    services.levelSelect = [&app] {
        app.state.call("reset");
        const Value page[] = {Value("layouts.levels")};
        app.state.push("states.menu", page);
    };
    return services;
}

} // namespace

void defineLevels(App& app, Runtime& rt) {
    LevelLibrary& library = rt.levels;
    library.define("title", [&app, &rt] { return titleLevel(titleServices(app, rt)); });
    defineNumberedLevels(library);
}

} // namespace marbellow
