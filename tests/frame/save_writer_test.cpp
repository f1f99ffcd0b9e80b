#include "support/console_capture.hpp"
#include "support/save_folder_app.hpp"
#include "utils/host/save_writer.hpp"
#include "utils/pure/log.hpp"

#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace marbellow {
namespace {

using namespace std::chrono_literals;

// A write function that records what it wrote and holds each write until the test lets it go,
// so the test sees the writer with writes in flight and waiting.
class HeldWrites {
  public:
    SaveWriter::Write function() {
        return [this](const std::string& path, const std::string& text) {
            std::unique_lock lock(m_mutex);
            m_started.push_back(path);
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released > m_done; });
            ++m_done;
            m_written.push_back(path + "=" + text);
            m_writers.push_back(std::this_thread::get_id());
            return path == "fails" ? std::optional<std::string>("fails: no room") : std::nullopt;
        };
    }
    void release(int count = 1000) {
        std::lock_guard lock(m_mutex);
        m_released += count;
        m_changed.notify_all();
    }
    void waitForStart(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_started.size() >= count; });
    }
    std::vector<std::string> written() {
        std::lock_guard lock(m_mutex);
        return m_written;
    }
    std::vector<std::thread::id> writers() {
        std::lock_guard lock(m_mutex);
        return m_writers;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_started;
    std::vector<std::string> m_written;
    std::vector<std::thread::id> m_writers;
    int m_released = 0;
    int m_done = 0;
};

TEST(SaveWriter, WritesInOrderAndALaterTextSupersedesAWaitingOne) {
    HeldWrites held;
    SaveWriter writer(held.function());
    writer.submit("a", "1");
    held.waitForStart(1);
    // "a=1" is being written; of the rest only the newest text of each file is written, in the
    // order of the newest hand-overs.
    writer.submit("b", "1");
    writer.submit("a", "2");
    writer.submit("c", "1");
    writer.submit("b", "2");
    EXPECT_EQ(writer.pending("a"), "2");
    EXPECT_EQ(writer.pending("b"), "2");
    EXPECT_EQ(writer.pending("d"), std::nullopt);
    held.release();
    writer.drain();
    EXPECT_EQ(held.written(), (std::vector<std::string>{"a=1", "a=2", "c=1", "b=2"}));
    EXPECT_EQ(writer.pending("a"), std::nullopt);
    for (std::thread::id id : held.writers()) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(SaveWriter, AWriteInFlightStaysPendingUntilItEnds) {
    HeldWrites held;
    SaveWriter writer(held.function());
    writer.submit("a", "1");
    held.waitForStart(1);
    EXPECT_EQ(writer.pending("a"), "1");
    auto drained = std::async(std::launch::async, [&] { writer.drain(); });
    EXPECT_EQ(drained.wait_for(50ms), std::future_status::timeout);
    held.release();
    drained.wait();
    EXPECT_EQ(writer.pending("a"), std::nullopt);
}

TEST(SaveWriter, FailuresWaitForTheGameThreadInOrder) {
    HeldWrites held;
    held.release();
    SaveWriter writer(held.function());
    int told = 0;
    writer.submit("fails", "1", [&told] { ++told; });
    writer.submit("ok", "1", [&told] { told += 10; });
    writer.drain();
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(writer.hasFailures());
    std::vector<SaveWriter::Failure> failures = writer.takeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, "fails: no room");
    failures[0].then();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(writer.hasFailures());
}

TEST(SaveWriter, EndingFinishesEveryWriteHandedOver) {
    HeldWrites held;
    {
        SaveWriter writer(held.function());
        writer.submit("a", "1");
        writer.submit("b", "1");
        held.release();
    }
    EXPECT_EQ(held.written(), (std::vector<std::string>{"a=1", "b=1"}));
}

// The app's side: reads see a pending save, a failure is printed on the game thread with the
// caller's own line after it, and the file is on disk however soon the app ends.
class LaterSaves : public ::testing::Test {
  protected:
    LaterSaves() { files.save.write("1.3.1/options.ser", "return { old = true }"); }
    test::SaveFolderApp files;
    App& app = files.app;
};

TEST_F(LaterSaves, ReadsOfAFileWithASavePendingSeeItsText) {
    // A large write ahead keeps the writer busy, so the saves below are still waiting.
    ASSERT_TRUE(app.saveLater("1.3.1/large.ser", std::string(std::size_t{64} << 20, 'x')));
    ASSERT_TRUE(app.saveLater("/1.3.1/new.ser", "return { fresh = true }"));
    ASSERT_TRUE(app.saveLater("1.3.1/options.ser", "return { old = false }"));
    EXPECT_TRUE(app.exists("1.3.1/new.ser"));
    EXPECT_EQ(app.read("1.3.1/new.ser"), "return { fresh = true }");
    EXPECT_EQ(app.load("1.3.1/options.ser").table()->get("old"), Value(false));
    app.finishSaves();
    EXPECT_EQ(files.save.readFile("1.3.1/new.ser"), "return { fresh = true }");
    EXPECT_EQ(app.load("1.3.1/options.ser").table()->get("old"), Value(false));
}

TEST_F(LaterSaves, AnImmediateSaveComesAfterThePendingOnes) {
    ASSERT_TRUE(app.saveLater("1.3.1/large.ser", std::string(std::size_t{64} << 20, 'x')));
    ASSERT_TRUE(app.saveLater("1.3.1/options.ser", "later"));
    ASSERT_TRUE(app.save("1.3.1/options.ser", "now"));
    app.finishSaves();
    EXPECT_EQ(files.save.readFile("1.3.1/options.ser"), "now");
}

TEST_F(LaterSaves, AFailedSaveIsPrintedOnTheGameThreadThenItsOwnLine) {
    ConsoleCapture console;
    std::vector<std::string> errors;
    std::vector<std::thread::id> threads;
    app.onerror = [&](const std::string& text) {
        errors.push_back(text);
        threads.push_back(std::this_thread::get_id());
    };
    ASSERT_TRUE(app.saveLater("missing/progress.sav", "x", [] { log("saving failed"); }));
    // The failure is held until the frame reports it, however long the write has been over.
    while (app.exists("missing/progress.sav")) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(console.lines().empty());
    app.reportSaveFailures();
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[0].rfind("missing/progress.sav: ", 0), 0u) << console.lines()[0];
    EXPECT_EQ(console.lines()[1], "saving failed");
    EXPECT_EQ(errors, std::vector<std::string>{console.lines()[0]});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    app.reportSaveFailures();
    EXPECT_EQ(console.lines().size(), 2u);
}

TEST(LaterSavesAtTheEnd, NoFileIsLostWhenTheAppEndsRightAfterASave) {
    TempDir data;
    TempDir save;
    save.write("1.3.1/options.ser", "");
    platform::SystemClock clock;
    platform::SystemRandom random(1);
    Env env;
    Options op;
    {
        platform::FileSystem fs({data.str(), save.str(), "marbellow"});
        App app(fs, clock, random, env, op);
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(app.saveLater("1.3.1/" + std::to_string(i) + ".sav", std::to_string(i)));
        }
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(save.readFile("1.3.1/" + std::to_string(i) + ".sav"), std::to_string(i));
    }
}

} // namespace
} // namespace marbellow
