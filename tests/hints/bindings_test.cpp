#include "core/bindings.hpp"
#include "support/save_folder_app.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/host/scene/constructors.hpp"
#include "utils/host/scene/layer.hpp"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace marbellow {
namespace {

// A state that records the calls it hears, for the actions it was made with.
class Recorder final : public State {
  public:
    Recorder(std::vector<std::string>& heard, std::initializer_list<const char*> actions) {
        for (const char* action : actions) {
            on(action, [&heard, name = std::string(action)](Args args) {
                std::string call = name;
                for (const Value& arg : args) {
                    call +=
                        " " + (arg.isString() ? arg.asString()
                                              : std::to_string(static_cast<int>(arg.asNumber())));
                }
                heard.push_back(call);
                return Value();
            });
        }
    }
};

class Routing : public ::testing::Test, protected test::SaveFolderApp {
  protected:
    Routing() : SaveFolderApp(1) {
        for (auto& layer : layers) {
            layer = scene::newLayer(0, 0);
        }
        app.state.define("level", [this] {
            return std::make_unique<Recorder>(
                heard, std::initializer_list<const char*>{"press", "release", "hint", "pause",
                                                          "reset", "prev", "next"});
        });
        app.state.define("menu", [this] {
            return std::make_unique<Recorder>(
                heard, std::initializer_list<const char*>{"pause", "prev", "next"});
        });
        installInput(app, input, bindings,
                     {[this](std::string_view key) { return held.count(std::string(key)) > 0; },
                      [this] { ++toggles; },
                      [this](int n) -> scene::Node* {
                          return levelRunning && n >= 0 && n < 6 ? layers[n].get() : nullptr;
                      }});
    }
    std::vector<std::string> press(const std::string& key) {
        heard.clear();
        app.keypressed(key);
        return heard;
    }

    PointerInput input;
    KeyBindings bindings = defaultBindings();
    std::vector<std::string> heard;
    std::set<std::string> held;
    int toggles = 0;
    bool levelRunning = true;
    std::array<scene::LayerPtr, 6> layers;
};

using Strings = std::vector<std::string>;

TEST_F(Routing, BoundKeysCallTheirActionOnTheTopStateOnly) {
    app.state.push("level");
    const std::vector<std::pair<const char*, const char*>> table{
        {"h", "hint"},     {"search", "hint"}, {"p", "pause"},   {"escape", "pause"},
        {"menu", "pause"}, {"r", "reset"},     {"left", "prev"}, {"right", "next"}};
    EXPECT_EQ(bindings.size(), table.size());
    for (auto [key, action] : table) {
        EXPECT_EQ(press(key), Strings{action}) << key;
    }
    for (const char* key : {"q", "return", "kpenter", "lalt", "space", "3", "up"}) {
        EXPECT_EQ(press(key), Strings{}) << key;
    }
    app.state.push("menu");
    EXPECT_EQ(press("r"), Strings{}) << "the menu has no reset";
    EXPECT_EQ(press("left"), Strings{"prev"});
}

TEST_F(Routing, AltEnterTogglesInEveryStateAndEnterAloneDoesNothing) {
    EXPECT_EQ(press("return"), Strings{});
    EXPECT_EQ(toggles, 0);
    for (const char* alt : {"lalt", "ralt"}) {
        held = {alt};
        for (const char* enter : {"return", "kpenter"}) {
            press(enter);
        }
    }
    EXPECT_EQ(toggles, 4) << "with no state at all";
    held = {"lalt"};
    app.state.push("menu");
    press("return");
    EXPECT_EQ(toggles, 5);
    EXPECT_EQ(press("p"), Strings{"pause"}) << "Alt held does not hide the bindings";
    EXPECT_EQ(toggles, 5);
}

TEST_F(Routing, DigitKeysToggleLevelLayersInDeveloperModeOnly) {
    app.state.push("level");
    press("3");
    EXPECT_TRUE(layers[3]->getVisible()) << "not in developer mode";
    app.op.devmode = true;
    press("3");
    EXPECT_FALSE(layers[3]->getVisible());
    EXPECT_TRUE(layers[2]->getVisible());
    press("3");
    EXPECT_TRUE(layers[3]->getVisible());
    press("0");
    EXPECT_FALSE(layers[0]->getVisible());
    for (const char* key : {"7", "9", "12", "kp3"}) {
        EXPECT_EQ(press(key), Strings{}) << key;
    }
    levelRunning = false;
    press("5");
    EXPECT_TRUE(layers[5]->getVisible()) << "no level runs";
}

TEST_F(Routing, PointerPressesAndReleasesReachTheTopStateInWindowPixels) {
    EXPECT_EQ(app.input, &input);
    input.mousePressed(12, 34, 1, false);
    EXPECT_EQ(heard, Strings{}) << "an empty stack hears nothing";
    app.state.push("level");
    input.mousePressed(120, 45, 3, false);
    input.touchPressed(7, 300, 200);
    input.mouseMoved(130, 50, false);
    input.touchMoved(7, 310, 210);
    input.touchReleased(7, 320, 220);
    input.mouseReleased(140, 55, 3, false);
    EXPECT_EQ(heard, (Strings{"press middle 120 45", "press 7 300 200", "release 7 320 220",
                              "release middle 140 55"}));
    heard.clear();
    app.state.push("menu");
    input.mousePressed(1, 2, 1, false);
    EXPECT_EQ(heard, Strings{}) << "the menu state has no press here";
}

} // namespace
} // namespace marbellow

namespace marbellow {
namespace {

TEST(KeyFor, NamesThePlatformsOwnKeyFirstThenTheFirstByName) {
    struct Case {
        const char* name;
        KeyBindings bindings;
        bool phone;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {"desktop: h, not the phone's search", defaultBindings(), false, "h"},
        {"phone: search", defaultBindings(), true, "search"},
        {"desktop: only a phone key is bound",
         {{"search", "hint"}, {"r", "reset"}},
         false,
         "search"},
        {"among equals the first by name",
         {{"x", "hint"}, {"f1", "hint"}, {"h", "hint"}},
         false,
         "f1"},
        {"nothing bound", {{"r", "reset"}}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyFor(c.bindings, "hint", c.phone), c.key);
    }
}

} // namespace
} // namespace marbellow
