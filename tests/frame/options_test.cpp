#include "defs/options.hpp"
#include "support/console_capture.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace marbellow {
namespace {

Options merged(std::string_view text) {
    Options options;
    auto parsed = literal::parse(text, "options.ser");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    if (const Table* table = parsed.value.tableOrNull()) {
        mergeOptions(options, *table);
    }
    return options;
}

TEST(OptionsMerge, StoredValuesReplaceDefaultsOfTheSameTypeOnly) {
    Options o = merged(R"(return { language = "de", svolume = 0.5, windowed = 1,
        framerate = "60", unknown = 3, width = inf })");
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.svolume, 0.5);
    EXPECT_FALSE(o.windowed);
    EXPECT_EQ(o.framerate, 60);
    EXPECT_EQ(o.width, 0);

    const Options defaults;
    EXPECT_EQ(o.mext, defaults.mext);
    EXPECT_EQ(o.particles, defaults.particles);
    EXPECT_TRUE(o.audio);
}

TEST(OptionsMerge, ValuesTheGameCannotRunWithFallBackWithALine) {
    struct Case {
        const char* text;
        const char* option;
    };
    const Case cases[] = {
        {"return { framerate = 0 }", "framerate"},
        {"return { frameskip = -1 }", "frameskip"},
        {"return { ppm = 300 }", "ppm"},
        {"return { particles = -5 }", "particles"},
        {"return { svolume = 1.5 }", "svolume"},
        {"return { mvolume = -0.1 }", "mvolume"},
        {"return { aa = 3 }", "aa"},
        {"return { width = 1e999 }", "width"},
        {"return { viterations = 1e9 }", "viterations"},
        {"return { viterations = 0 }", "viterations"},
        {"return { piterations = 1e9 }", "piterations"},
        {"return { particles = 2e6 }", "particles"},
        {"return { framerate = 1e9 }", "framerate"},
        {"return { frameskip = 1e9 }", "frameskip"},
        {"return { width = 1e9 }", "width"},
        {"return { height = 1e6 }", "height"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        Options o = merged(c.text);
        const Options defaults;
        EXPECT_EQ(o.framerate, defaults.framerate);
        EXPECT_EQ(o.frameskip, defaults.frameskip);
        EXPECT_EQ(o.ppm, defaults.ppm);
        EXPECT_EQ(o.particles, defaults.particles);
        EXPECT_EQ(o.svolume, defaults.svolume);
        EXPECT_EQ(o.mvolume, defaults.mvolume);
        EXPECT_EQ(o.aa, defaults.aa);
        EXPECT_EQ(o.width, defaults.width);
        EXPECT_EQ(o.height, defaults.height);
        EXPECT_EQ(o.viterations, defaults.viterations);
        EXPECT_EQ(o.piterations, defaults.piterations);
        ASSERT_EQ(console.lines().size(), 1u) << c.text;
        EXPECT_NE(console.lines()[0].find(c.option), std::string::npos) << console.lines()[0];
    }
}

TEST(OptionsMerge, ValuesAtTheEndsOfTheirRangesAreTaken) {
    ConsoleCapture console;
    Options o = merged("return { viterations = 100, piterations = 1, particles = 100000,"
                       " framerate = 1000, frameskip = 100, width = 16384, height = 16384 }");
    EXPECT_EQ(o.viterations, 100);
    EXPECT_EQ(o.piterations, 1);
    EXPECT_EQ(o.particles, 100000);
    EXPECT_EQ(o.framerate, 1000);
    EXPECT_EQ(o.frameskip, 100);
    EXPECT_EQ(o.width, 16384);
    EXPECT_EQ(o.height, 16384);
    EXPECT_TRUE(console.lines().empty());
}

TEST(OptionsWriter, WritesAllOptionsAndReadsBackTheSame) {
    Options o;
    o.language = "fr";
    o.windowed = true;
    o.x = 120;
    o.svolume = 0.25;
    std::string text = writeOptions(o);
    auto parsed = literal::parse(text, "options.ser");
    ASSERT_TRUE(parsed.ok());
    const Table& t = parsed.value.asTable();
    EXPECT_EQ(t.fields().size(), 24u);
    Options back = merged(text);
    EXPECT_EQ(back.language, "fr");
    EXPECT_TRUE(back.windowed);
    EXPECT_EQ(back.x, 120);
    EXPECT_EQ(back.svolume, 0.25);
}

TEST(OptionsWriter, ANumberThatIsNotFiniteIsWrittenAsItsDefault) {
    ConsoleCapture console;
    Options o;
    o.x = std::numeric_limits<double>::infinity();
    o.mvolume = std::nan("");
    Options back = merged(writeOptions(o));
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.mvolume, 1);
    EXPECT_EQ(console.lines().size(), 2u);
}

} // namespace
} // namespace marbellow
