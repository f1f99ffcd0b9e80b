/*
 * Holds the rules of progress syncing as tables and checks Progress::sync against them. Two sides
 * are covered: which statistics and flags go to the store and in what order, read from the calls
 * the fake portal records, and which achievement flags the statistics set in the record. The rule
 * tests run with the portal offline, so that stored values cannot mix with those the test puts in.
 */
#include "core/save/legacy.hpp"
#include "core/save/progress.hpp"
#include "support/fake_portal.hpp"
#include "support/save_folder_app.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace marbellow {
namespace {

// Every flag in kRules appears here, plus three that no rule sets: moon, shower and equinox.
const char* const kFlags[] = {
    "adept_achievement",      "complete_achievement",   "master_achievement",
    "lucky_achievement",      "innovator_achievement",  "bonus_achievement",
    "distance1_achievement",  "distance2_achievement",  "distance3_achievement",
    "debugger_achievement",   "mosquito_achievement",   "exterminator_achievement",
    "strategist_achievement", "competitor_achievement", "addict_achievement",
    "pinball1_achievement",   "pinball2_achievement",   "pinball3_achievement",
    "moon_achievement",       "shower_achievement",     "equinox_achievement",
};

// The flag is expected once the statistic reaches the threshold, and not at one below it.
struct Rule {
    const char* flag;
    const char* statistic;
    int threshold;
};

// Several flags can hang on one statistic, as with distance at 1000, 5000 and 10000. The 57 is the
// number of levels in a saved list, so those two rules ask for every level.
const Rule kRules[] = {
    {"adept_achievement", "optimal", 1},           {"complete_achievement", "completed", 57},
    {"master_achievement", "optimal", 57},         {"lucky_achievement", "bonus", 1},
    {"innovator_achievement", "bonus", 5},         {"bonus_achievement", "bonus", 20},
    {"distance1_achievement", "distance", 1000},   {"distance2_achievement", "distance", 5000},
    {"distance3_achievement", "distance", 10000},  {"debugger_achievement", "antscleared", 100},
    {"mosquito_achievement", "antsmosquitoes", 5}, {"exterminator_achievement", "antscombo", 10},
    {"strategist_achievement", "rainwin", 1},      {"competitor_achievement", "rainstreak", 5},
    {"addict_achievement", "raincompleted", 100},  {"pinball1_achievement", "pinballbrounds", 1},
    {"pinball2_achievement", "pinballbrounds", 3}, {"pinball3_achievement", "pinballbrounds", 5},
};

// The level counts come from the level lists, so they are given as that many set flags.
const std::map<std::string, std::string> kCountLists = {
    {"completed", "level_completed"}, {"optimal", "level_optimal"}, {"bonus", "level_bonus"}};

// The base class is built before the members, so app is ready when legacy and progress are
// constructed from it. Among the members, portal must come before legacy, and legacy before
// progress.
class SyncTables : public ::testing::Test, protected test::SaveFolderApp {
  protected:
    SyncTables() : SaveFolderApp(5), legacy(app, portal), progress(app, portal, legacy) { fresh(); }
    // Puts empty tables in place of the level lists, so that no level counts yet and setStatistic
    // has a table to write into.
    void fresh() {
        progress.data = Progress::defaults();
        for (const auto& [count, list] : kCountLists) {
            progress.data->set(list, Table::make());
        }
    }
    // A statistic that is counted from a list is given as that many levels: completed at 3 sets
    // levels 1 to 3, and 0 sets none. Levels are only added, so going down to a smaller value
    // needs fresh() first.
    void setStatistic(const std::string& name, double value) {
        auto list = kCountLists.find(name);
        if (list == kCountLists.end()) {
            progress.data->set(name, value);
            return;
        }
        Table& flags = progress.data->get(list->second).asTable();
        for (int level = 1; level <= value; ++level) {
            flags.set(static_cast<double>(level), true);
        }
    }
    bool flag(const char* name) const { return isTrue(progress.data->get(name)); }

    FakePortal portal;
    LegacyImport legacy;
    Progress progress;
};

TEST_F(SyncTables, TheStoreGetsFourteenStatisticsThenNineFlagsAndOneSave) {
    // The values differ from one another, so a value sent under another statistic's name would
    // show in the call list.
    const std::pair<const char*, int> sent[] = {
        {"distance", 1000},   {"completed", 21},      {"bonus", 22},       {"optimal", 23},
        {"raincompleted", 2}, {"rainwin", 3},         {"rainstreak", 4},   {"rainmoves", 5},
        {"antscompleted", 6}, {"antscleared", 7},     {"antsaccuracy", 8}, {"antsmosquitoes", 9},
        {"antscombo", 10},    {"pinballbrounds", 11},
    };
    for (const auto& [name, value] : sent) {
        if (kCountLists.count(name)) {
            // The record's level lists are empty here, so the expected 21, 22 and 23 can only come
            // from the store, and syncing must not lower them to 0.
            portal.stored[name] = Value(value);
        } else {
            progress.data->set(name, value);
        }
    }
    progress.data->set("distance", 1000.5); // the store gets it rounded down
    // These statistics are set but have no calls in the expected list, so sending one of them
    // would fail the test.
    for (const char* name : {"songsplayed", "elapsed", "rainloss", "pinballrounds"}) {
        progress.data->set(name, 40);
    }
    for (const char* name : kFlags) {
        progress.data->set(name, true);
    }
    progress.sync();

    // The connection and the readiness of the statistics are asked for before the first value is
    // read.
    std::vector<std::string> expected = {"isConnected", "areStatsReady"};
    for (const auto& [name, value] : sent) {
        expected.push_back("getStat int " + std::string(name));
        expected.push_back("setStat int " + std::string(name) + " " + std::to_string(value));
    }
    // All 21 flags are set above, but only these nine are sent, in this order, which is not that
    // of kFlags.
    for (const char* name :
         {"moon_achievement", "shower_achievement", "equinox_achievement", "debugger_achievement",
          "mosquito_achievement", "exterminator_achievement", "distance1_achievement",
          "distance2_achievement", "distance3_achievement"}) {
        expected.push_back("setStat bool " + std::string(name) + " true");
    }
    expected.push_back("saveStats");
    // As lines, so a failure shows every call.
    auto lines = [](const std::vector<std::string>& calls) {
        std::string text;
        for (const std::string& call : calls) {
            text += call + "\n";
        }
        return text;
    };
    EXPECT_EQ(lines(portal.calls), lines(expected));
}

// Offline, so the rules see the record's own values.
TEST_F(SyncTables, EachRuleSetsItsFlagAtItsThresholdAndNotOneBelow) {
    portal.connected = false;
    std::map<std::string, std::pair<bool, bool>> got, expected;
    for (const Rule& rule : kRules) {
        bool at = false, below = false;
        // Each pair carries a pointer to the variable its outcome goes into. For the innovator
        // rule, 5 bonus levels must set the flag and 4 must not.
        for (auto [value, result] :
             {std::pair{rule.threshold, &at}, std::pair{rule.threshold - 1, &below}}) {
            // The threshold itself is tried first, so without a new record its flag and levels
            // would still be there for the value one below.
            fresh();
            setStatistic(rule.statistic, value);
            progress.sync();
            *result = flag(rule.flag);
        }
        got[rule.flag] = {at, below};
        expected[rule.flag] = {true, false};
    }
    EXPECT_EQ(got, expected);
}

TEST_F(SyncTables, FlagsWithoutAStatisticAreNeverSetByRules) {
    portal.connected = false;
    for (const Rule& rule : kRules) {
        // 57 satisfies the rules with thresholds up to that number. The three statistics with
        // thresholds from 100 to 10000 are raised further below.
        setStatistic(rule.statistic, 57);
    }
    for (const char* name : {"distance", "antscleared", "raincompleted"}) {
        progress.data->set(name, 1e6);
    }
    progress.sync();
    std::set<std::string> set, expected;
    for (const char* name : kFlags) {
        if (flag(name)) {
            set.insert(name);
        }
    }
    for (const Rule& rule : kRules) {
        expected.insert(rule.flag);
    }
    // Comparing sets of names catches both a rule that did not fire and a flag set without one,
    // and a failure prints which.
    EXPECT_EQ(set, expected);
}

} // namespace
} // namespace marbellow
