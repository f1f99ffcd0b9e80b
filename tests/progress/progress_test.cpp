/*
 * Exercises the life of a progress file: importing it into a record, exporting the record, and
 * reading the result back from disk. The fixture can reopen everything over the same save folder,
 * which stands for a restart of the program. Exports are written in the background, so the file is
 * read only after finishSaves. Damaged, oversized, unreadable and unwritable files are covered
 * too, as are user ids used as file names.
 */
#include "core/save/legacy.hpp"
#include "core/save/progress.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/random.hpp"
#include "support/console_capture.hpp"
#include "support/fake_portal.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace marbellow {
namespace {

// Time stands still unless a test changes now, so the dates in a saved file can be compared as
// exact texts.
class FixedClock : public platform::Clock {
  public:
    double seconds() const override { return 0; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return now; }
    platform::LocalTime now{2026, 3, 20, 18, 5, 9, 6, 79};
};

class ProgressFile : public ::testing::Test {
  protected:
    // Creates the release folder that saves go into; a test that wants a save to fail removes it
    // again.
    ProgressFile() { save.write("1.3.1/options.ser", "return {}"); }

    // Starts over as a new run of the program would, with the save folder, clock and portal kept.
    // The objects go in the reverse of the order they are built in, because each is constructed
    // from earlier ones.
    void open() {
        progress.reset();
        legacy.reset();
        app.reset();
        fs.reset();
        fs = std::make_unique<platform::FileSystem>(
            platform::FileSystem::Config{data.str(), save.str(), "marbellow"});
        env = Env{};
        op = Options{};
        app = std::make_unique<App>(*fs, clock, random, env, op);
        app->env.progress = "1.3.1/1.sav";
        legacy = std::make_unique<LegacyImport>(*app, portal);
        progress = std::make_unique<Progress>(*app, portal, *legacy);
    }

    // Waits for pending writes, then parses the file from disk. The returned table is held by
    // last, so the reference is good only until the next call.
    Table& saved() {
        app->finishSaves();
        auto parsed = literal::parse(save.readFile("1.3.1/1.sav"), "1.sav");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        last = parsed.value.isTable() ? parsed.value.table() : Table::make();
        return *last;
    }
    TablePtr last;

    TempDir data;
    TempDir save;
    FixedClock clock;
    platform::SystemRandom random{5};
    FakePortal portal;
    // Declared in the order of dependence: destruction runs backwards, so progress goes first and
    // the file system last.
    std::unique_ptr<platform::FileSystem> fs;
    Env env;
    Options op;
    std::unique_ptr<App> app;
    std::unique_ptr<LegacyImport> legacy;
    std::unique_ptr<Progress> progress;
};

// With no earlier file to take a creation date from, both dates come from the same clock reading.
// Each level list is written as 57 zeros.
TEST_F(ProgressFile, AFirstSaveWritesDefaultsWithEqualDates) {
    open();
    progress->importRecord();
    progress->data->set("user", "tester");
    ASSERT_TRUE(progress->exportRecord());
    const Table& t = saved();
    EXPECT_EQ(t.get("created").asString(), "2026-03-20T18:05:09");
    EXPECT_EQ(t.get("modified").asString(), "2026-03-20T18:05:09");
    EXPECT_EQ(t.get("level_completed").asString(), std::string(57, '0'));
    EXPECT_EQ(t.get("level_bonus").asString(), std::string(57, '0'));
    EXPECT_TRUE(isTrue(t.get("hints")));
    EXPECT_EQ(t.get("user").asString(), "tester");
    EXPECT_EQ(t.fields().size(), 27u + 21u + 3u + 4u);
    std::string text = save.readFile("1.3.1/1.sav");
    EXPECT_EQ(text.substr(0, 9), "return {\n");
    EXPECT_EQ(text.back(), '}');
    // The leading newline ties the match to a whole field name; without it a field such as
    // raincompleted could match as well.
    EXPECT_NE(text.find("\ncompleted=0,\n"), std::string::npos);
}

// A text where a number belongs leaves the default 0 in place, while the good distance beside it
// is taken. The list "101" sets levels 1 and 3 and leaves level 2 nil rather than false; on saving
// it is filled with 54 zeros to 57 characters.
TEST_F(ProgressFile, FieldsOfTheWrongTypeKeepDefaultsAndDeveloperModeNamesThem) {
    save.write("1.3.1/1.sav", "return { completed = \"9\", distance = 12.5, extra = 1,"
                              " level_completed = \"101\" }");
    open();
    app->op.devmode = true;
    ConsoleCapture console;
    progress->importRecord();
    EXPECT_EQ(progress->data->get("completed").asNumber(), 0);
    EXPECT_EQ(progress->data->get("distance").asNumber(), 12.5);
    EXPECT_TRUE(console.contains("mismatched field: completed"));
    EXPECT_TRUE(console.contains("unused field: extra"));
    const Table& flags = progress->data->get("level_completed").asTable();
    EXPECT_TRUE(isTrue(flags.get(1.0)));
    EXPECT_TRUE(flags.get(2.0).isNil());
    EXPECT_TRUE(isTrue(flags.get(3.0)));

    progress->exportRecord();
    const Table& t = saved();
    EXPECT_EQ(t.get("level_completed").asString(), "101" + std::string(54, '0'));
    EXPECT_TRUE(t.get("extra").isNil());
}

TEST_F(ProgressFile, FieldsAddedByScenesAreWrittenButNotTakenBack) {
    open();
    progress->importRecord();
    progress->data->set("rainlstreak", 3);
    progress->data->get("level_completed").asTable().set(12.0, true);
    // A text key stands beside the numbered levels here, and level 12 must still come out at index
    // 11.
    progress->data->get("level_completed").asTable().set("ants", true);
    progress->exportRecord();
    const Table& t = saved();
    EXPECT_EQ(t.get("rainlstreak").asNumber(), 3);
    EXPECT_EQ(t.get("level_completed").asString()[11], '1');

    open();
    progress->importRecord();
    EXPECT_TRUE(progress->data->get("rainlstreak").isNil());
}

// The import reports the bad file and goes on to look for legacy progress. The export must then
// copy the old text aside before overwriting it, since that is the last chance to keep it. A
// second export finds a good file and makes no further copy.
TEST_F(ProgressFile, AMalformedFileIsKeptAsideBeforeTheFirstSave) {
    save.write("1.3.1/1.sav", "return { completed = ");
    open();
    ConsoleCapture console;
    progress->importRecord();
    EXPECT_TRUE(console.contains("1.3.1/1.sav:1:"));
    EXPECT_TRUE(console.contains("checking for legacy progress"));
    progress->exportRecord();
    app->finishSaves();
    EXPECT_EQ(save.readFile("1.3.1/1.sav.malformed"), "return { completed = ");
    EXPECT_TRUE(saved().get("hints").isBool());
    progress->exportRecord();
    EXPECT_FALSE(std::filesystem::exists(save.path() / "1.3.1/1.sav.malformed2"));
}

TEST_F(ProgressFile, ASaveStillWaitingCountsAsTheFileForTheCreationDate) {
    open();
    progress->importRecord();
    // A large write ahead keeps the writer busy, so the first save is still waiting.
    ASSERT_TRUE(app->saveLater("1.3.1/large.ser", std::string(std::size_t{64} << 20, 'x')));
    progress->exportRecord();
    // The second save comes a minute later, so modified moves to 18:06:09. The creation date must
    // come from the first save although that may not be on disk yet.
    clock.now.minute = 6;
    progress->exportRecord();
    const Table& t = saved();
    EXPECT_EQ(t.get("created").asString(), "2026-03-20T18:05:09");
    EXPECT_EQ(t.get("modified").asString(), "2026-03-20T18:06:09");
}

// With the release folder gone the write cannot succeed. The failure is reported on the console,
// and the record in memory keeps the date stamped for the save.
TEST_F(ProgressFile, AFailedSaveSaysSoAndKeepsTheRecord) {
    std::filesystem::remove_all(save.path() / "1.3.1");
    open();
    ConsoleCapture console;
    progress->exportRecord();
    app->finishSaves();
    EXPECT_TRUE(console.contains("saving progress failed"));
    EXPECT_EQ(progress->data->get("modified").asString(), "2026-03-20T18:05:09");
}

TEST_F(ProgressFile, AProgressFileThatCannotBeReadIsReportedAndGivesDefaults) {
    // A folder in the file's place exists but cannot be read as a file, which is a different case
    // from a missing one.
    std::filesystem::create_directories(save.path() / "1.3.1/1.sav");
    open();
    ConsoleCapture console;
    progress->importRecord();
    EXPECT_TRUE(console.contains("1.3.1/1.sav: not a regular file"));
    EXPECT_EQ(progress->data->get("user").asString(), "PLAYER");
    EXPECT_EQ(progress->data->get("completed").asNumber(), 0);
}

TEST_F(ProgressFile, AHugeProgressFileIsNeitherReadNorCopiedThroughMemory) {
    save.write("1.3.1/1.sav", "");
    // The file is grown to 1 GiB without writing its contents, so the test itself uses hardly any
    // memory for it.
    std::filesystem::resize_file(save.path() / "1.3.1/1.sav", std::uintmax_t{1} << 30);
    open();
    ConsoleCapture console;
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    progress->importRecord();
    EXPECT_TRUE(progress->exportRecord());
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    // On Linux ru_maxrss counts kilobytes, so the bound is 256 MiB, a quarter of the file. Loading
    // the file even once would go past it. The export still succeeds although the old file could
    // not be kept.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024);
    EXPECT_TRUE(console.contains("cannot keep unreadable progress: 1.3.1/1.sav: larger than"));
    EXPECT_TRUE(saved().get("hints").isBool());
}

// Plain ids pass unchanged. Others, the empty one and one of 65 characters included, become "id-"
// and 16 more characters, 19 in total. The same id must give the same name each time, or a user's
// file would not be found again, and different ids must not share one.
TEST(FileSafeId, OnlyPlainIdsNameFiles) {
    EXPECT_EQ(fileSafeId("1"), "1");
    EXPECT_EQ(fileSafeId("11000010a3b4c5d"), "11000010a3b4c5d");
    for (const char* id : {"../../etc/passwd", "a/b", "", "x y", "é"}) {
        std::string safe = fileSafeId(id);
        EXPECT_EQ(safe.rfind("id-", 0), 0u) << id;
        EXPECT_EQ(safe.size(), 19u);
        EXPECT_EQ(safe, fileSafeId(id));
    }
    EXPECT_NE(fileSafeId("a/b"), fileSafeId("a/c"));
    EXPECT_EQ(fileSafeId(std::string(65, 'a')).substr(0, 3), "id-");
}

} // namespace
} // namespace marbellow
