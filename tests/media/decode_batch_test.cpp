// A batch reads each file through its reader on the workers and hands back what it decodes to,
// or nothing for a file that is missing or not of its kind.

#include "core/visuals/decode_batch.hpp"
#include "support/media_fixture.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace marbellow;

namespace {

TEST(DecodeBatch, ReadsAndDecodesEveryKindOnTheWorkers) {
    const platform::ImageData picture{3, 2, std::vector<unsigned char>(3 * 2 * 4, 90)};
    const std::vector<unsigned char> png = platform::encodePng(picture);
    const std::map<std::string, std::string> files = {
        {"wide.png", std::string(png.begin(), png.end())},
        {"cut.png", std::string(png.begin(), png.begin() + 20)},
        {"bump.ogg", media_test::silentWav(300)},
        {"noise.ogg", "not a sound"},
        {"next.ser", "return { 0, 0, 200, 0, 0, 100, width = 200, height = 100 }"},
        {"odd.ser", "return { 1, 2, 3, width = 10, height = 10 }"},
        {"broken.ser", "return { 1, 2,"},
    };
    using Kind = DecodeBatch::Kind;
    std::vector<DecodeBatch::Job> jobs = {
        {Kind::png, "wide.png"},   {Kind::png, "cut.png"},     {Kind::png, "gone.png"},
        {Kind::sound, "bump.ogg"}, {Kind::sound, "noise.ogg"}, {Kind::mesh, "next.ser"},
        {Kind::mesh, "odd.ser"},   {Kind::mesh, "broken.ser"}, {Kind::mesh, "gone.ser"},
    };
    DecodeBatch batch(
        jobs,
        [&files](const std::string& path) -> std::optional<std::string> {
            auto found = files.find(path);
            return found == files.end() ? std::nullopt : std::optional(found->second);
        },
        3);

    // Taken in any order, each result once.
    const DecodeBatch::Result mesh = batch.take(5);
    ASSERT_TRUE(mesh.mesh && mesh.mesh->mesh);
    EXPECT_EQ(mesh.mesh->getDimensions(), (std::pair<double, double>{200, 100}));
    EXPECT_EQ(mesh.mesh->mesh->triangleCount(), 1u);
    const DecodeBatch::Result image = batch.take(0);
    ASSERT_TRUE(image.image);
    EXPECT_EQ(image.image->pixels, picture.pixels);
    const DecodeBatch::Result sound = batch.take(3);
    ASSERT_TRUE(sound.sound);
    EXPECT_EQ(sound.sound->frames(), 300);
    for (std::size_t job : {1u, 2u, 4u, 6u, 7u, 8u}) {
        const DecodeBatch::Result empty = batch.take(job);
        EXPECT_FALSE(empty.image || empty.sound || empty.mesh) << jobs[job].path;
    }
}

// With its only worker held up, a result taken is made by the taker, never waited for. The held
// read lets go once the other file is read, or at the latest after a long while, so that a taker
// that waits fails the test instead of hanging it.
TEST(DecodeBatch, AJobNoWorkerHasBegunIsDoneByTheTaker) {
    const std::string mesh = "return { 0, 0, 200, 0, 0, 100, width = 200, height = 100 }";
    std::atomic<bool> secondRead{false};
    std::atomic<std::thread::id> secondReader;
    DecodeBatch batch(
        {{DecodeBatch::Kind::mesh, "held.ser"}, {DecodeBatch::Kind::mesh, "next.ser"}},
        [&](const std::string& path) -> std::optional<std::string> {
            if (path == "held.ser") {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!secondRead && std::chrono::steady_clock::now() < until) {
                    std::this_thread::yield();
                }
            } else {
                secondReader = std::this_thread::get_id();
                secondRead = true;
            }
            return mesh;
        },
        1);
    // The worker goes to the first job and holds there: the second is the taker's, whenever the
    // worker starts.
    EXPECT_TRUE(batch.take(1).mesh);
    EXPECT_EQ(secondReader.load(), std::this_thread::get_id());
    EXPECT_TRUE(batch.take(0).mesh);
}

} // namespace
