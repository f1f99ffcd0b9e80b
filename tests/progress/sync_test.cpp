/*
 * Runs Progress::sync against a fake portal and checks both sides of the exchange. Each test fills
 * the local record and, where it matters, the portal's stored stats, syncs, then reads the merged
 * record and the portal's call log. That log is not cleared between syncs, so a check made after a
 * second sync also covers the first.
 */
#include "core/save/legacy.hpp"
#include "core/save/progress.hpp"
#include "support/console_capture.hpp"
#include "support/fake_portal.hpp"
#include "support/save_folder_app.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace marbellow {
namespace {

class Sync : public ::testing::Test, protected test::SaveFolderApp {
  protected:
    Sync() : SaveFolderApp(5), legacy(app, portal), progress(app, portal, legacy) {
        // Empty lists let the tests add levels through asTable() without creating the tables
        // first.
        for (const char* list : {"level_completed", "level_optimal", "level_bonus"}) {
            progress.data->set(list, Table::make());
        }
    }
    bool called(const std::string& call) const {
        return std::find(portal.calls.begin(), portal.calls.end(), call) != portal.calls.end();
    }
    Table& record() { return *progress.data; }

    // Members are built in declaration order, and progress takes the other two, so it must stay
    // last.
    FakePortal portal;
    LegacyImport legacy;
    Progress progress;
};

TEST_F(Sync, MergesTheLargerValueAndSendsItRoundedDown) {
    record().set("distance", 999.6);
    portal.stored["distance"] = Value(0);
    ConsoleCapture console;
    progress.sync();
    EXPECT_TRUE(console.contains("syncing stats"));
    EXPECT_TRUE(called("setStat int distance 999"));
    // Only the value sent is cut to 999; the record keeps its fraction.
    EXPECT_EQ(record().get("distance").asNumber(), 999.6);
    EXPECT_FALSE(isTrue(record().get("distance1_achievement")));

    record().set("distance", 1000.25);
    progress.sync();
    EXPECT_TRUE(isTrue(record().get("distance1_achievement")));
    // Flags go out before the rules run, so one earned in this sync is not sent until the next.
    EXPECT_FALSE(called("setStat bool distance1_achievement true"));
    progress.sync();
    EXPECT_TRUE(called("setStat bool distance1_achievement true"));
    EXPECT_EQ(std::count(portal.calls.begin(), portal.calls.end(), "saveStats"), 3);
}

TEST_F(Sync, HugeAndNotFiniteValuesAreClampedBeforeTheyAreSent) {
    record().set("distance", 1e300);
    portal.stored["rainwin"] = Value(std::numeric_limits<double>::infinity());
    portal.stored["antscombo"] = Value("nan");
    progress.sync();
    EXPECT_TRUE(called("setStat int distance 2147483647"));
    EXPECT_TRUE(called("setStat int rainwin 0"));
    EXPECT_TRUE(called("setStat int antscombo 0"));
    // Clamping applies to the outgoing number alone, so the record keeps 1e300.
    EXPECT_EQ(record().get("distance").asNumber(), 1e300);
}

TEST_F(Sync, AStoreCountAboveTheListsRaisesTheCount) {
    for (int level = 1; level <= 12; ++level) {
        record().get("level_completed").asTable().set(static_cast<double>(level), true);
    }
    // Twelve levels are listed, but the store's 30 is larger and wins, even as text.
    portal.stored["completed"] = Value("30");
    // Text that is no number cannot raise the count, which stays at the empty list's 0.
    portal.stored["optimal"] = Value("lots");
    progress.sync();
    EXPECT_EQ(record().get("completed").asNumber(), 30);
    EXPECT_EQ(record().get("optimal").asNumber(), 0);
}

TEST_F(Sync, LevelFlagsAreSentButNeverSetByRules) {
    record().set("moon_achievement", true);
    record().set("songsplayed", 40);
    record().set("pinballbrounds", 3);
    progress.sync();
    EXPECT_TRUE(called("setStat bool moon_achievement true"));
    EXPECT_FALSE(called("getStat int songsplayed"));
    // Three rounds reach the second pinball flag but not the third.
    EXPECT_TRUE(isTrue(record().get("pinball2_achievement")));
    EXPECT_FALSE(isTrue(record().get("pinball3_achievement")));
    EXPECT_FALSE(isTrue(record().get("shower_achievement")));
}

TEST_F(Sync, OfflineOnlyRecountsAndAppliesRules) {
    portal.ready = false;
    record().get("level_optimal").asTable().set(4.0, true);
    record().get("level_optimal").asTable().set("pinball", true);
    ConsoleCapture console;
    progress.sync();
    EXPECT_FALSE(console.contains("syncing stats"));
    EXPECT_EQ(portal.calls, (std::vector<std::string>{"isConnected", "areStatsReady"}));
    // Two entries give a count of 1 because the text key "pinball" is not counted.
    EXPECT_EQ(record().get("optimal").asNumber(), 1);
    EXPECT_TRUE(isTrue(record().get("adept_achievement")));
}

} // namespace
} // namespace marbellow
