#include "core/level/game.hpp"
#include "support/console_capture.hpp"

#include <gtest/gtest.h>
#include <map>

namespace marbellow {
namespace {

// Every name a definition's `type` may give has its class, placed in the class tree.
TEST(ClassRegistry, TheThirtyFourClassesAndTheirParents) {
    ConsoleCapture console;
    Game game{GameServices{}};
    const std::map<std::string_view, std::string_view> parents{
        {"base", ""},
        {"sprite", "base"},
        {"image", "sprite"},
        {"animation", "image"},
        {"comet", "image"},
        {"label", "sprite"},
        {"polygon", "sprite"},
        {"polyline", "sprite"},
        {"scope", "sprite"},
        {"group", "base"},
        {"birds", "group"},
        {"clouds", "group"},
        {"droplets", "group"},
        {"fireflies", "group"},
        {"stars", "group"},
        {"tumblers", "group"},
        {"ants", "group"},
        {"mosquitoes", "group"},
        {"interactive", "base"},
        {"plunger", "interactive"},
        {"flipper", "interactive"},
        {"door", "interactive"},
        {"slider", "interactive"},
        {"drag", "interactive"},
        {"drawer", "interactive"},
        {"frozen", "interactive"},
        {"graffiti", "interactive"},
        {"breakable", "base"},
        {"trigger", "base"},
        {"oscillator", "base"},
        {"pulse", "base"},
        {"jointsfx", "base"},
        {"material", "base"},
        {"light", "base"},
    };
    ASSERT_EQ(objectClassNames().size(), 34u);
    for (std::string_view name : objectClassNames()) {
        obj::ObjectPtr made = game.instance(name);
        ASSERT_NE(made, nullptr) << name;
        const obj::ClassInfo& info = made->classInfo();
        EXPECT_EQ(info.name, name);
        ASSERT_TRUE(parents.count(name)) << name;
        EXPECT_EQ(info.parent ? info.parent->name : std::string_view(), parents.at(name)) << name;
        EXPECT_EQ(game.classes.parentOf(name), parents.at(name)) << name;
    }
    EXPECT_TRUE(console.contains("loading game objects"));
}

} // namespace
} // namespace marbellow
