/*
 * Checks how sound files are sorted into groups by the letters of their names, and how one member
 * of a group is picked and played at the chosen volume. The fixture fills a data folder with
 * silent sounds and a few strays, then builds the assets and the sounds over the app. The tests
 * then load the folder, script the random numbers and set the volume option.
 */
#include "core/audio/sfx.hpp"
#include "core/visuals/assets.hpp"
#include "defs/options.hpp"
#include "support/console_capture.hpp"
#include "support/media_fixture.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

using namespace marbellow;

namespace {

class SfxTest : public media_test::MediaTest {
  protected:
    // The base set-up comes first, since it creates the app that both objects are built on.
    void SetUp() override {
        MediaTest::SetUp();
        for (const char* name : {"bump1.ogg", "bump2.ogg", "bump3.ogg", "doorshut.ogg", "intro.ogg",
                                 "extra/inner1.ogg", "readme.txt", "ring2b.ogg", "7up.ogg"}) {
            writeData(std::string("sfx/") + name, media_test::silentWav());
        }
        assets = std::make_unique<Assets>(*app);
        sfx = std::make_unique<Sfx>(*app, *assets);
    }
    std::unique_ptr<Assets> assets;
    std::unique_ptr<Sfx> sfx;
};

TEST(SfxGroupName, IsTheFirstRunOfNonDigits) {
    // In 04ring2b the leading 04 is passed over, ring is taken and the 2 ends the run, so the
    // final b is lost. A stem with no letters gives an empty group.
    struct Case {
        const char* stem;
        const char* group;
    } cases[] = {{"doorshut", "doorshut"}, {"ring2", "ring"}, {"ring2b", "ring"},
                 {"bump12", "bump"},       {"7up", "up"},     {"12", ""},
                 {"04ring2b", "ring"},     {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Sfx::groupName(c.stem), c.group) << c.stem;
    }
}

TEST_F(SfxTest, GroupsEveryFileAndSkipsStrays) {
    ConsoleCapture console;
    sfx->addAll();
    std::vector<std::string> names;
    for (const auto& [name, members] : sfx->groups()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bump", "doorshut", "intro", "ring", "up"}));
    const auto& bump = sfx->group("bump");
    ASSERT_EQ(bump.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bump[static_cast<std::size_t>(k)],
                  assets->get("bump" + std::to_string(k + 1))->sound);
    }
    EXPECT_TRUE(console.contains("skipping: sfx/extra"));
    EXPECT_TRUE(console.contains("skipping: sfx/readme.txt"));
    // The extra folder is skipped whole: no message names the file inside it.
    EXPECT_FALSE(console.contains("inner"));
}

TEST_F(SfxTest, AStemOfDigitsOnlyEndsTheGame) {
    writeData("sfx/12.ogg", media_test::silentWav());
    try {
        sfx->add("12.ogg");
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "no sound group: sfx/12.ogg");
    }
}

TEST_F(SfxTest, PlaysARandomMemberAtTheSoundVolume) {
    sfx->addAll();
    const auto& bump = sfx->group("bump");
    for (int k = 1; k <= 3; ++k) {
        // The scripted integer counts from 1, so 2 must pick bump[1], the sound of bump2.ogg.
        random.integers.push_back(k);
        EXPECT_EQ(sfx->sounds("bump"), bump[static_cast<std::size_t>(k - 1)]);
    }

    struct Case {
        double svolume, factor, volume;
    } cases[] = {{0.8, 0.5, 0.4}, {1, 1, 1}, {0, 1, 0}};
    for (const auto& c : cases) {
        app->op.svolume = c.svolume;
        // The volume is the option times the factor, 0.8 * 0.5 = 0.4; at zero the source still
        // starts.
        auto source = sfx->playSound("doorshut", c.factor);
        ASSERT_TRUE(source);
        EXPECT_FLOAT_EQ(source->volume(), static_cast<float>(c.volume));
        EXPECT_TRUE(source->isPlaying());
    }
    EXPECT_THROW(sfx->playSound("swoosh"), GameError);
}

} // namespace
