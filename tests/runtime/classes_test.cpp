/*
 * Checks the list of object classes against a written-out tree and makes one object of each class
 * by name. A single pass over the list collects names and parents, checks their order and compares
 * each new object with its entry; the collected map is compared as a whole at the end.
 */
#include "core/level/game.hpp"
#include "obj/registry.hpp"
#include "support/console_capture.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace marbellow {
namespace {

// Every name a definition's `type` may give has its class, placed in the class tree.
TEST(ClassRegistry, TheThirtyFourClassesAndTheirParents) {
    // Capturing starts before the game is made, so that output from its construction is included.
    ConsoleCapture console;
    Game game{GameServices{}};
    // An empty parent marks the root.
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
    std::map<std::string_view, std::string_view> listed;
    std::set<std::string_view> earlier;
    for (const obj::ObjectClass& objectClass : obj::objectClasses()) {
        const std::string_view name = objectClass.name();
        listed[name] = objectClass.parent();
        // The set holds only the names already passed, so a parent further down the list fails
        // here.
        EXPECT_TRUE(objectClass.parent().empty() || earlier.count(objectClass.parent()))
            << name << " is listed before its parent";
        earlier.insert(name);
        obj::ObjectPtr made = game.instance(name);
        ASSERT_NE(made, nullptr) << name;
        // Comparing addresses shows that the object belongs to this very class and not to its
        // parent.
        EXPECT_EQ(&made->classInfo(), &objectClass.info) << name;
        EXPECT_EQ(game.classes.parentOf(name), objectClass.parent()) << name;
    }
    // Comparing whole maps finds a class missing on either side.
    EXPECT_EQ(listed, parents);
    EXPECT_TRUE(console.contains("loading game objects"));
}

} // namespace
} // namespace marbellow
