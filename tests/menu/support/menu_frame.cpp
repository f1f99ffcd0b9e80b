#include "support/menu_frame.hpp"

#include "defs/options.hpp"
#include "platform/graphics/image.hpp"
#include "states/registry.hpp"
#include "support/artifacts.hpp"
#include "support/gl_window.hpp"
#include "utils/pure/log.hpp"

namespace marbellow {

RunnerStandIn::RunnerStandIn(App& app, Runtime& runtime) {
    for (const char* action : {"load", "reset", "update", "draw"}) {
        on(action, [this, action, &app, &runtime](Args args) {
            const std::string name = action;
            // Frame actions are left out of the log, so tests see load and reset without an entry
            // for every frame.
            if (name != "update" && name != "draw") {
                heard.push_back(name);
            }
            if (name == "load" && !args.empty()) {
                loaded = args[0].asString();
            }
            if (name == "reset") {
                langAtReset = runtime.lang->code();
                optionAtReset = app.op.language;
            }
            return Value();
        });
    }
}

MenuFrame::MenuFrame(int width, int height) : HeadlessApp("menu", width, height, 3) {
    app.dw = 1920;
    app.dh = 1080;
    test::runStartupLoader(app, runtime);
    defineStates(app, runtime);
    app.state.define("states.play", [this] {
        auto stand = std::make_unique<RunnerStandIn>(app, runtime);
        runner = stand.get();
        return stand;
    });
    app.state.push("states.play");
}

MenuFrame::~MenuFrame() {
    // The states refer to app and runtime, so the stack is emptied here, before the base class is
    // destroyed.
    while (app.state.top()) {
        app.state.pop();
    }
}

Menu& MenuFrame::open(const std::string& module) {
    Value name(module);
    app.state.push("states.menu", {&name, 1});
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(untilIdle()) << module;
    return *menu();
}

Menu* MenuFrame::menu() const {
    return dynamic_cast<Menu*>(app.state.top());
}

void MenuFrame::frame(double dt) {
    Value step(dt);
    app.state.call("update", {&step, 1});
    app.state.call("draw", {&step, 1});
}

bool MenuFrame::untilIdle() {
    // Input is checked before each frame, so a menu that is already idle costs no frame. At 1/60 s
    // a frame, the limit is about 3.3 s.
    for (int i = 0; i < 200 && menu(); ++i) {
        if (menu()->inputOn()) {
            return true;
        }
        frame();
    }
    return false;
}

bool MenuFrame::untilClosed() {
    for (int i = 0; i < 200; ++i) {
        if (!menu()) {
            return true;
        }
        frame();
    }
    return false;
}

void MenuFrame::press(double x, double y, const std::string& id) {
    Value args[] = {Value(id), Value(x), Value(y)};
    app.state.call("press", args);
}

void MenuFrame::release(double x, double y, const std::string& id) {
    Value args[] = {Value(id), Value(x), Value(y)};
    app.state.call("release", args);
}

void MenuFrame::click(std::pair<double, double> at) {
    press(at.first, at.second);
    release(at.first, at.second);
}

platform::ImageData MenuFrame::snapshot(const std::string& file) {
    // A zero step draws the page without advancing its time. The pixels are read before present,
    // because a back buffer need not keep its contents after a swap.
    renderer.clear();
    Value step(0.0);
    app.state.call("draw", {&step, 1});
    platform::ImageData pixels = renderer.readPixels();
    renderer.present();
    test::saveArtifact(pixels, "menu/" + file);
    return pixels;
}

} // namespace marbellow
