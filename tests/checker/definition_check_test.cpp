// The definition checker over the shipped library and over small broken definitions on level 1's
// world file and the built data tree.

#include "lvl/builder.hpp"
#include "lvl/check/definition_check.hpp"
#include "support/headless_app.hpp"
#include "utils/pure/literal.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace marbellow::test {
namespace {

// The loop table lives with the sources, next to tests/fixtures ($MARBELLOW_FIXTURES).
Value loopTable() {
    const char* fixtures = std::getenv("MARBELLOW_FIXTURES");
    // Two steps up from the fixtures directory reach the source root: /src/tests/fixtures gives
    // /src/tests, then /src, and so /src/data/loops.txt. The variable must not end in a slash,
    // since the first step would only remove that. Without the variable, "." shrinks to an empty
    // path and the file is sought as data/loops.txt under the working directory.
    const std::filesystem::path file =
        std::filesystem::path(fixtures ? fixtures : ".").parent_path().parent_path() / "data" /
        "loops.txt";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    literal::Parsed parsed = literal::parse(text.str(), file.string());
    // The ASSERT macros return without a value and cannot stand in a function that returns a
    // Value, so a parse error is recorded here and the test still runs on with whatever value the
    // parser gave.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value;
}

// Problems become their printed lines, in the order the checker gave them, so that one vector
// comparison covers wording, number and order, and a failure prints readable text.
std::vector<std::string> lines(const std::vector<check::Problem>& problems) {
    std::vector<std::string> out;
    for (const check::Problem& problem : problems) {
        out.push_back(problem.line());
    }
    return out;
}

// GoogleTest builds a new fixture object for each test, so the data tree is read afresh and a test
// may change it without touching the others.
class DefinitionCheck : public HeadlessApp, public ::testing::Test {
  protected:
    // The headless application is a base class and so is complete before the data member is built
    // from it; the data tree needs that order.
    DefinitionCheck()
        : HeadlessApp("checker", 64, 64, 1), data(check::dataTree(app, loopTable())) {}

    // A definition on level 1's world with the given objects and music.
    std::vector<std::string> problemsOf(std::string_view obj, std::string_view music = "{}",
                                        std::string_view lights = {}) {
        // The music and the objects swap places here: the helper takes the objects first because
        // most callers give nothing else, while define wants the music before them. Map 1.ser is
        // what gives ids such as body 15, body 55 or joint 2 their meaning in the tests below.
        LevelDefPtr def =
            lvl::define("broken", R"({title = "broken", map = "1.ser"})", music, obj, lights);
        return lines(check::checkDefinition("broken", *def, data));
    }

    // Left mutable so that a test can replace one of its tables before running the check.
    check::DataTree data;
};

TEST_F(DefinitionCheck, EveryLevelAndSceneOfTheLibraryIsSound) {
    // An empty library would have no problems to report and would pass the comparison below
    // without checking anything.
    ASSERT_FALSE(runtime.levels.names().empty());
    EXPECT_EQ(lines(check::checkLibrary(runtime.levels, data)), std::vector<std::string>{});
}

TEST_F(DefinitionCheck, ASoundDefinitionOnTheRealDataHasNoProblem) {
    // These are the valid twins of many rows in the fault table, so a checker that rejected too
    // much fails here. The first callobj names "motor" before the oscillator that carries the
    // name, so names must be found across the whole definition, not just among earlier objects.
    // Five animation frames are accepted here, where the fault table asks for a sixth.
    EXPECT_EQ(problemsOf(R"({
      {type = "plunger", bid = 100, hitmask = 17},
      {type = "trigger", bid = 15, func = "complete"},
      {type = "trigger", func = "showTip", delay = 1, params = {5, "level1.goal", 13, 0, 0.1}},
      {type = "jointsfx", jid = 2, sfx = "fan"},
      {type = "trigger", bid = 15, func = "callobj", params = {"motor", "enable", true}},
      {type = "oscillator", name = "motor", jid = 2},
      {layer = 3, type = "image", color = {0, 0, 0},
        {file = "/lvl/1-gear.ser", 27, 28},
        {file = "/bg/chain.png", fill = "tile", 65},
      },
      {type = "animation", images = "/anim/guyturning%d.ser", nframes = 5},
    })",
                         R"({solo = "chords120", ambience = "wind"})",
                         "{layer = 0, ignore = {55}}"),
              std::vector<std::string>{});
}

// One object that is sound on level 1's world, for faults outside the objects.
constexpr const char* kBall = R"({{type = "material", bid = 55, sfx = "ball"}})";

// One row of the fault table: a label for the failure trace, the objects, the music, and the
// complete line expected from the checker.
struct Fault {
    const char* what;
    const char* obj;
    const char* music;
    const char* line;
};

TEST_F(DefinitionCheck, EachFaultIsNamedByLevelObjectAndKey) {
    // Each row holds a single fault. Objects are numbered after sections are expanded: the bare
    // ids 55 and 56 make two images, so the wrong 56 is reported at object 2. A callobj fault is
    // reported at the trigger that makes the call, not at the oscillator. The music rows use the
    // sound ball object, so that only the music can be at fault.
    const Fault faults[] = {
        {"mistyped bid", R"({{type = "image", file = "/common/ball.ser", bid = 555}})", "{}",
         "level broken, object 1 (image): no body 555 for bid"},
        {"bare body id of a section", R"({{type = "image", file = "/common/ball.ser", 55, 56}})",
         "{}", "level broken, object 2 (image): no body 56 for bid"},
        {"mistyped tid", R"({{type = "trigger", bid = 15, tid = 56, func = "complete"}})", "{}",
         "level broken, object 1 (trigger): no body 56 for tid"},
        {"tid list", R"({{type = "trigger", bid = 15, tid = {55, 57}, func = "complete"}})", "{}",
         "level broken, object 1 (trigger): no body 57 for tid"},
        {"mistyped hitmask", R"({{type = "plunger", name = "p", bid = 100, hitmask = 171}})", "{}",
         "level broken, object 1 (plunger \"p\"): no body 171 for hitmask"},
        {"plunger on a body without its joint", R"({{type = "plunger", bid = 55}})", "{}",
         "level broken, object 1 (plunger): body 55 has no prismatic joint"},
        {"plunger without a body", R"({{type = "plunger", hitmask = 17}})", "{}",
         "level broken, object 1 (plunger): no bid"},
        {"mistyped jid", R"({{type = "jointsfx", jid = 99, sfx = "fan"}})", "{}",
         "level broken, object 1 (jointsfx): no joint 99 for jid"},
        {"motor on a gear joint", R"({{type = "oscillator", jid = 5}})", "{}",
         "level broken, object 1 (oscillator): joint 5 for jid is a gear joint, not revolute or "
         "prismatic"},
        {"misspelled key", R"({{type = "plunger", bid = 100, hitmsk = 17}})", "{}",
         "level broken, object 1 (plunger): key \"hitmsk\" is declared by no class of plunger"},
        {"key of another class", R"({{type = "trigger", bid = 15, func = "complete", file = "x"}})",
         "{}", "level broken, object 1 (trigger): key \"file\" is declared by no class of trigger"},
        {"unknown class", R"({{type = "imgae", file = "/common/ball.ser"}})", "{}",
         "level broken, object 1 (imgae): no class \"imgae\""},
        {"unknown trigger event", R"({{type = "trigger", bid = 15, func = "strat"}})", "{}",
         "level broken, object 1 (trigger): event \"strat\" of func has no handler"},
        {"missing image", R"({{type = "image", file = "/bg/sunset9.png"}})", "{}",
         "level broken, object 1 (image): no file gfx/png/500/bg/sunset9.png for file"},
        {"missing mesh", R"({{type = "image", file = "/lvl/1-gera.ser", bid = 27}})", "{}",
         "level broken, object 1 (image): no file gfx/ser/lvl/1-gera.ser for file"},
        {"missing cloud image", R"({{type = "clouds", layer = 2, image = "/common/clod1.png"}})",
         "{}", "level broken, object 1 (clouds): no file gfx/png/500/common/clod1.png for image"},
        {"missing animation frame", R"({{type = "animation", images = "/anim/guyturning%d.ser",
           nframes = 6}})",
         "{}",
         "level broken, object 1 (animation): no file gfx/ser/anim/guyturning6.ser for images"},
        {"tip key absent from English",
         R"({{type = "trigger", func = "showTip", params = {5, "level1.gaol", 13, 0, 0}}})", "{}",
         "level broken, object 1 (trigger): locale key \"level1.gaol\" is not in the English "
         "table"},
        {"callobj of an object the definition lacks",
         R"({{type = "trigger", bid = 15, func = "callobj", params = {"lamp", "enable", false}},
           {type = "oscillator", name = "lmap", jid = 2}})",
         "{}", "level broken, object 1 (trigger): callobj names no object \"lamp\""},
        {"callobj of an operation the class lacks",
         R"({{type = "trigger", bid = 15, func = "callobj", params = {"motor", "enabel", true}},
           {type = "oscillator", name = "motor", jid = 2}})",
         "{}",
         "level broken, object 1 (trigger): callobj: oscillator \"motor\" has no operation "
         "\"enabel\""},
        {"loop absent", kBall, R"({ambience = "wnd"})",
         "level broken, music: loop \"wnd\" of slot ambience is not in the loop table"},
        {"loop on another channel", kBall, R"({solo = "wind"})",
         "level broken, music: loop \"wind\" of slot solo is made for channel \"ambience\""},
        {"no such slot", kBall, R"({bass = "wind"})",
         "level broken, music: no music slot \"bass\""},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Comparing with a list of one line also fails when a fault draws a second report. EXPECT
        // lets the remaining rows run after a mismatch.
        EXPECT_EQ(problemsOf(fault.obj, fault.music), std::vector<std::string>{fault.line});
    }
}

TEST_F(DefinitionCheck, AMisspelledSectionKeyIsNamedOnceAtItsFirstObject) {
    // Both images inherit the section's key, yet a single line is expected, at object 1, rather
    // than one for each image.
    EXPECT_EQ(problemsOf(R"({
      {layer = 3, type = "image", colour = {0, 0, 0},
        {file = "/common/ball.ser", bid = 55}, {file = "/common/ball-fg.ser", bid = 55}}})"),
              std::vector<std::string>{"level broken, object 1 (image): key \"colour\" is declared "
                                       "by no class of image"});
}

TEST_F(DefinitionCheck, EveryProblemIsListedInDefinitionOrder) {
    // Faults are spread over every part of the definition, and the expected order is lights,
    // music, texts, world, then the objects by number. It differs from the order of the arguments
    // here, where the lights come last.
    LevelDefPtr def =
        lvl::define("broken", R"({title = "broken", map = "1.ser"})", R"({drums = "drums99"})", R"({
      {type = "trigger", bid = 150, func = "complete"},
      {type = "image", fil = "/common/ball.ser"},
      {type = "trigger", func = "chargeup", delay = 1}})",
                    "{layer = 0, ignore = {55, 999}}");
    // These lists are set straight on the definition after it is built. Each of texts and
    // staticBodies mixes a good entry with a bad one: "level1.goal" and body 1 must draw no line,
    // while "level1.gaol" and body 55 must.
    def->texts = {"level1.goal", "level1.gaol"};
    def->inactiveBodies = {55};
    def->staticBodies = {1, 55};
    EXPECT_EQ(lines(check::checkDefinition("broken", *def, data)),
              (std::vector<std::string>{
                  "level broken, lights: no body 999 for ignore",
                  "level broken, music: loop \"drums99\" of slot drums is not in the loop table",
                  "level broken, texts: locale key \"level1.gaol\" is not in the English table",
                  "level broken, world: body 55 is active at load, not inactive",
                  "level broken, world: body 55 is not static at load",
                  "level broken, object 1 (trigger): no body 150 for bid",
                  "level broken, object 2 (image): key \"fil\" is declared by no class of image",
                  "level broken, object 3 (trigger): event \"chargeup\" of func has no handler",
              }));
}

TEST_F(DefinitionCheck, AMissingWorldFileIsNamed) {
    // The trigger names body 15, but with no world to look it up in, the absent file must be the
    // only problem, with no further line about the body.
    LevelDefPtr def = lvl::define("broken", R"({title = "broken", map = "missing.ser"})", "{}",
                                  R"({{type = "trigger",
        bid = 15, func = "complete"}})");
    EXPECT_EQ(lines(check::checkDefinition("broken", *def, data)),
              std::vector<std::string>{"level broken, world: no world file lvl/ser/missing.ser"});
}

TEST_F(DefinitionCheck, ANumberedLevelNeedsItsProverbInTheEnglishTable) {
    // The name is what matters: "54" makes the checker ask for "level54.hint", while the
    // definitions named "broken" are asked for no such key. The ball object refers to no locale
    // key itself.
    LevelDefPtr def = lvl::define("54", R"({title = "54", map = "1.ser"})", "{}", kBall);
    // A fresh table takes the place of the English one, so the proverb's key cannot be found
    // whatever the shipped translations hold.
    data.english = Value(Table::make());
    EXPECT_EQ(lines(check::checkDefinition("54", *def, data)),
              std::vector<std::string>{
                  "level 54, data: locale key \"level54.hint\" is not in the English table"});
}

} // namespace
} // namespace marbellow::test
