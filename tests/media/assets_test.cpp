/*
 * Tests how named assets become files, and how they are loaded, counted, shared and freed. A
 * name's ending selects a path prefix and a kind of content; `bind` loads at the first request and
 * counts the later ones, and `unbind` frees at the last. Tests write small files with `writeData`,
 * bind them and compare the results, error texts and printed lines. The later tests cover decoding
 * ahead on workers, which must not change what `bind` shows, and the geometry of meshes with their
 * coarser versions.
 */
#include "core/visuals/assets.hpp"
#include "platform/audio/sound_data.hpp"
#include "platform/graphics/image.hpp"
#include "support/console_capture.hpp"
#include "support/fixtures.hpp"
#include "support/gl_window.hpp"
#include "support/media_fixture.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>

using namespace marbellow;

namespace {

class AssetsTest : public media_test::MediaTest {
  protected:
    void SetUp() override {
        // The base class goes first, since it provides the `app` that `Assets` is built on. Every
        // test gets its own `Assets`, so counts never carry over.
        MediaTest::SetUp();
        assets = std::make_unique<Assets>(*app);
        assets->paths = {{"png", "gfx/png/500"}, {"ogg", "sfx/"}, {"ser", "gfx/ser"}};
    }
    // Turns the outcome into text, so that one comparison covers both the refusal and its message.
    // A bind that succeeds by surprise gives "no error" and keeps its count.
    std::string bindError(const std::string& name) {
        try {
            assets->bind(name);
        } catch (const GameError& e) {
            return e.what();
        }
        return "no error";
    }
    std::unique_ptr<Assets> assets;
};

// The prefix and name are simply joined. Image and mesh names bring their own leading slash, while
// sound names have none and their prefix ends in one. A kind without a prefix, such as `wav`,
// leaves the name as its path, and the dot in `/a.b/noext` belongs to a folder, so that name has
// no kind.
TEST_F(AssetsTest, PathsFollowTheKindsPrefix) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"/common/star.png", "gfx/png/500/common/star.png"},
        {"/ui/next.ser", "gfx/ser/ui/next.ser"},
        {"bump1.ogg", "sfx/bump1.ogg"},
        {"/sounds/x.wav", "/sounds/x.wav"},
        {"/a.b/noext", "/a.b/noext"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assets->pathOf(c.name), c.path) << c.name;
    }
    EXPECT_EQ(Assets::kindOf("/a.b/noext"), "");
    EXPECT_EQ(Assets::kindOf("x.ser"), "ser");
}

TEST_F(AssetsTest, CountsReferencesAndFreesAtTheLastUnbind) {
    writeData("sfx/bump1.ogg", media_test::silentWav());
    ConsoleCapture console;
    // The second argument gives the asset another name to be fetched by. Two binds make a count of
    // two, though the file is loaded only once.
    const Asset& first = assets->bind("bump1.ogg", "bump1");
    const Asset& second = assets->bind("bump1.ogg");
    ASSERT_TRUE(first.sound);
    EXPECT_EQ(first.sound, second.sound);
    EXPECT_EQ(assets->get("bump1")->sound, first.sound);
    EXPECT_EQ(assets->get("bump1.ogg")->sound, first.sound);

    assets->unbind("bump1.ogg");
    EXPECT_NE(assets->get("bump1.ogg"), nullptr);
    // This release brings the count to zero and also gives the other name, so neither finds the
    // asset afterwards.
    assets->unbind("bump1.ogg", "bump1");
    EXPECT_EQ(assets->get("bump1.ogg"), nullptr);
    EXPECT_EQ(assets->get("bump1"), nullptr);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"loading: sfx/bump1.ogg", "unloading: sfx/bump1.ogg"}));

    // One unbind more than there were binds is an error, not something to ignore.
    try {
        assets->unbind("bump1.ogg");
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "bad unload request: bump1.ogg");
    }
}

TEST_F(AssetsTest, UnknownKindsAndMissingFilesEndTheGame) {
    writeData("gfx/ser/lvl/odd.ser", "return { 1, 2, 3, width = 10, height = 10 }");
    writeData("gfx/ser/lvl/text.ser", "return \"nothing\"");
    writeData("sfx/noise.ogg", "not a sound");
    // No prefix is set for `txt`, so the message shows the bare name; the others show the full
    // path. The two mesh files exist and parse, but one has three numbers, which make no triangle,
    // and the other returns a string instead of a table.
    EXPECT_EQ(bindError("/common/readme.txt"), "loading failed: /common/readme.txt");
    EXPECT_EQ(bindError("/lvl/missing.ser"), "loading failed: gfx/ser/lvl/missing.ser");
    EXPECT_EQ(bindError("/lvl/odd.ser"), "loading failed: gfx/ser/lvl/odd.ser");
    EXPECT_EQ(bindError("/lvl/text.ser"), "loading failed: gfx/ser/lvl/text.ser");
    EXPECT_EQ(bindError("missing.ogg"), "loading failed: sfx/missing.ogg");
    EXPECT_EQ(bindError("noise.ogg"), "loading failed: sfx/noise.ogg");
    // A failed bind leaves no count behind.
    EXPECT_THROW(assets->unbind("/lvl/odd.ser"), GameError);
}

TEST_F(AssetsTest, DdsImagesAreReadAtTheirNameAndDecoded) {
    // Kept in scope to the end of the test, as binding a picture needs a live graphics context.
    auto [window, renderer] = test::openGlWindow("dds assets", 16, 16);
    const std::string dxt5 = test::fixtureText("dds/dxt5.dds");
    writeData("thumbs/dxt5.dds", dxt5);
    // One byte short, so the decoder must notice that the last block is incomplete.
    writeData("thumbs/cut.dds", dxt5.substr(0, dxt5.size() - 1));
    const Asset& asset = assets->bind("/thumbs/dxt5.dds");
    ASSERT_TRUE(asset.image);
    EXPECT_EQ(asset.image->width(), 6);
    EXPECT_EQ(asset.image->height(), 5);
    EXPECT_EQ(bindError("/thumbs/cut.dds"), "loading failed: /thumbs/cut.dds");
}

// Decoding ahead changes when the work is done, not what a bind gives, prints or refuses.
TEST_F(AssetsTest, FilesDecodedAheadBindAsTheyWouldWithoutIt) {
    auto [window, renderer] = test::openGlWindow("assets decoded ahead", 16, 16);
    const platform::ImageData picture{3, 2, std::vector<unsigned char>(3 * 2 * 4, 200)};
    const std::vector<unsigned char> png = platform::encodePng(picture);
    writeData("gfx/png/500/bg/wide.png", std::string(png.begin(), png.end()));
    writeData("gfx/png/500/bg/cut.png", std::string(png.begin(), png.begin() + 20));
    writeData("sfx/bump1.ogg", media_test::silentWav(300));
    writeData("sfx/noise.ogg", "not a sound");
    // Writing a file beneath it makes `folder.ogg` a folder with a sound's name. Decoding ahead
    // has to get past it, and it is never bound.
    writeData("sfx/folder.ogg/inner.ogg", media_test::silentWav());
    writeData("gfx/ser/ui/next.ser", "return { 0, 0, 200, 0, 0, 100, width = 200, height = 100 }");
    writeData("gfx/ser/lvl/odd.ser", "return { 1, 2, 3, width = 10, height = 10 }");
    writeData("gfx/ser/lvl/broken.ser", "return { 1, 2,");

    ConsoleCapture console;
    // Mixes good, damaged and missing files, and lists `/bg/wide.png` twice to show that a
    // repeated name does no harm.
    const std::vector<std::string> names{
        "/bg/wide.png", "/bg/cut.png",  "bump1.ogg",    "noise.ogg",       "missing.ogg",
        "folder.ogg",   "/ui/next.ser", "/lvl/odd.ser", "/lvl/broken.ser", "/bg/wide.png"};
    assets->decodeAhead(names);
    // Nothing is printed yet, not even for the bad files: the lines and errors wait for the `bind`
    // that asks for each.
    EXPECT_TRUE(console.lines().empty());

    const Asset& sound = assets->bind("bump1.ogg", "bump1");
    ASSERT_TRUE(sound.sound);
    EXPECT_EQ(sound.sound->frames(), 300);
    const Asset& image = assets->bind("/bg/wide.png");
    ASSERT_TRUE(image.image);
    EXPECT_EQ(std::pair(image.image->width(), image.image->height()), std::pair(3, 2));
    EXPECT_EQ(bindError("/bg/cut.png"), "loading failed: gfx/png/500/bg/cut.png");
    EXPECT_EQ(bindError("noise.ogg"), "loading failed: sfx/noise.ogg");
    EXPECT_EQ(bindError("missing.ogg"), "loading failed: sfx/missing.ogg");
    const std::shared_ptr<MeshRecord> mesh = assets->bind("/ui/next.ser").mesh;
    ASSERT_TRUE(mesh && mesh->mesh);
    EXPECT_EQ(mesh->getDimensions(), (std::pair<double, double>{200, 100}));
    EXPECT_EQ(mesh->mesh->triangleCount(), 1u);
    // Meshes that fail ahead are read again and refused with the faults they always report.
    EXPECT_EQ(bindError("/lvl/odd.ser"), "loading failed: gfx/ser/lvl/odd.ser");
    EXPECT_EQ(bindError("/lvl/broken.ser"), "loading failed: gfx/ser/lvl/broken.ser");
    // Taken from the parser itself, so the test does not depend on its wording.
    const std::string parseError = literal::parse("return { 1, 2,", "gfx/ser/lvl/broken.ser").error;
    ASSERT_FALSE(parseError.empty());
    // The lines follow the order of the binds, not of `names`, and `folder.ogg` has none because
    // nobody bound it.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "loading: sfx/bump1.ogg", "loading: gfx/png/500/bg/wide.png",
                  "loading: gfx/png/500/bg/cut.png", "loading: sfx/noise.ogg",
                  "loading: sfx/missing.ogg", "loading: gfx/ser/ui/next.ser",
                  "loading: gfx/ser/lvl/odd.ser", "loading: gfx/ser/lvl/broken.ser", parseError}));

    // Released and bound again, the image is read afresh: what was decoded ahead is used once.
    assets->unbind("/bg/wide.png");
    EXPECT_TRUE(assets->bind("/bg/wide.png").image);
    EXPECT_EQ(console.lines().back(), "loading: gfx/png/500/bg/wide.png");
}

// Results nobody takes are dropped with the assets, their workers finished or stopped.
TEST_F(AssetsTest, AssetsEndWithDecodesNotTaken) {
    for (int i = 1; i <= 12; ++i) {
        writeData("sfx/ring" + std::to_string(i) + ".ogg", media_test::silentWav(44100));
    }
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back("ring" + std::to_string(i) + ".ogg");
    }
    // Twelve sounds of 44100 frames each give the workers something to do. Only the last is taken,
    // so eleven results are waiting or unfinished when `reset` destroys the assets. The test
    // passes by getting through that without a crash or a hang.
    assets->decodeAhead(names);
    EXPECT_TRUE(assets->bind("ring12.ogg").sound);
    assets.reset();
}

TEST_F(AssetsTest, MeshPointsAreCentredAndFlipped) {
    auto parsed =
        literal::parse("return { 0, 0, 200, 0, 0, 100, width = 200, height = 100 }", "mesh.ser");
    ASSERT_TRUE(parsed.ok());
    // With a box of 200 by 100, x becomes x - 100 and y becomes 50 - y. The file's corner (0, 0)
    // turns into (-100, 50), and (0, 100) into (-100, -50), so y points up from the centre.
    auto points = vectorMeshPoints(parsed.value.asTable());
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 3u);
    const platform::Vec2 want[] = {{-100, 50}, {100, 50}, {-100, -50}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ((*points)[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ((*points)[i].y, want[i].y) << i;
    }
}

TEST_F(AssetsTest, MeshRecordKeepsItsBoxAndLosesItsMeshAtRelease) {
    writeData("gfx/ser/ui/next.ser", "return { 0, 0, 200, 0, 0, 100, width = 200, height = 100 }");
    // This copy shares ownership of the record, so the record outlives the unbind while the mesh
    // inside it does not. Whoever keeps a record must check `mesh` before drawing.
    auto record = assets->bind("/ui/next.ser").mesh;
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->mesh);
    EXPECT_EQ(record->mesh->triangleCount(), 1u);
    EXPECT_EQ(record->getDimensions(), (std::pair<double, double>{200, 100}));
    assets->unbind("/ui/next.ser");
    EXPECT_EQ(record->mesh, nullptr);
}

// Coarser versions come with the mesh, in order; a malformed one refuses the whole file, as a
// malformed point does.
TEST_F(AssetsTest, MeshCoarserVersionsAreReadAndMalformedOnesRefused) {
    // Six numbers make a triangle, so these lists hold three, two and one.
    const std::string three = "0, 0, 10, 0, 0, 10, 10, 0, 10, 10, 0, 10, 0, 10, 10, 10, 5, 10";
    const std::string two = "0, 0, 10, 0, 0, 10, 10, 0, 10, 10, 0, 10";
    const std::string one = "0, 0, 10, 0, 0, 10";
    writeData("gfx/ser/lvl/fine.ser",
              "return { " + three + ", width = 10, height = 10, coarser = {" + "{tolerance = 1, " +
                  two + "}, {tolerance = 4, " + one + "}}}");
    const auto record = assets->bind("/lvl/fine.ser").mesh;
    ASSERT_TRUE(record && record->mesh);
    EXPECT_EQ(record->mesh->triangleCount(), 3u);
    // A gap of `tolerance` units drawn `scale` pixels to the unit may be a quarter of a pixel.
    const std::pair<double, std::size_t> drawn[] = {{1, 3},    {0.3, 3},    {0.25, 2},
                                                    {0.07, 2}, {0.0625, 1}, {0.001, 1}};
    // A version serves once tolerance times scale is at most 0.25, and the coarsest that serves is
    // drawn. At 0.25 the version of tolerance 1 just fits, giving two triangles. At 0.07 the one
    // of tolerance 4 would be off by 0.28, so two remain; at 0.0625 it comes to exactly 0.25 and
    // one is drawn.
    for (const auto& [scale, triangles] : drawn) {
        EXPECT_EQ(record->mesh->trianglesDrawnAt(scale), triangles) << scale;
    }

    // In turn: not a table, half a triangle, no tolerance, a tolerance that is no number,
    // tolerances that do not increase, a coordinate that is no number, and bare numbers where
    // tables belong.
    const std::string bad[] = {
        "coarser = 3",
        "coarser = {{tolerance = 1, 0, 0, 10}}",
        "coarser = {{0, 0, 10, 0, 0, 10}}",
        "coarser = {{tolerance = \"big\", " + one + "}}",
        "coarser = {{tolerance = 2, " + one + "}, {tolerance = 2, " + one + "}}",
        "coarser = {{tolerance = 1, 0, 0, 10, 0, 0, \"ten\"}}",
        "coarser = {" + one + "}",
    };
    for (const std::string& entry : bad) {
        SCOPED_TRACE(entry);
        // The finest triangle and the box are valid each time, so only the `coarser` entry can
        // cause the refusal. The same file is rewritten for every entry, which works because a
        // failed bind keeps nothing under its name.
        writeData("gfx/ser/lvl/bad.ser",
                  "return { " + one + ", width = 10, height = 10, " + entry + " }");
        EXPECT_EQ(bindError("/lvl/bad.ser"), "loading failed: gfx/ser/lvl/bad.ser");
    }
}

} // namespace
