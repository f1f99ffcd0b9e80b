/*
 * Loads small levels from definitions built in the test and checks how nested sections become
 * objects. A section passes its keys down to its items, a bare number stands for a record with
 * that `bid`, and an object keeps the definition it was made from. The remaining tests cover loads
 * that end in an error, the order in which a level is built, and events fired before the objects
 * are ready. Each test loads through a harness of its own, so handlers and logs do not carry over.
 */
#include "core/level/level.hpp"
#include "runtime/support/harness.hpp"
#include "support/console_capture.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

// Every object the level made, oldest first, with the definition it was given.
std::vector<TablePtr> definitions(const Level& lvl) {
    std::vector<TablePtr> defs;
    for (const auto& object : lvl.objects()) {
        defs.push_back(object->def());
    }
    return defs;
}

TEST(DefinitionTree, SectionDefaultsReachItemsAndBareNumbers) {
    Harness h;
    TablePtr params = rec({}, {1});
    TablePtr own = rec({{"bid", 37}, {"params", params}});
    // The section holds one full record and one bare number; neither has a `type` of its own, so
    // both depend on the section for it.
    TablePtr section = rec({{"type", "probe"}, {"func", "waypoint"}}, {own, 28});
    LevelPtr lvl = h.load(h.def(rec({}, {section})));

    const auto defs = definitions(*lvl);
    ASSERT_EQ(defs.size(), 2u);
    // The object holds the record itself and not a copy, which is why later writes can reach it.
    EXPECT_EQ(defs[0], own);
    EXPECT_EQ(defs[0]->get("params"), Value(params));
    EXPECT_EQ(defs[0]->get("func"), Value("waypoint"));
    EXPECT_EQ(defs[1]->get("bid"), Value(28));
    EXPECT_EQ(defs[1]->get("type"), Value("probe"));
    EXPECT_EQ(defs[1]->get("func"), Value("waypoint"));
    // get() also looks in the enclosing section, while own() looks only in the record, so the
    // value was inherited and not copied in.
    EXPECT_TRUE(defs[1]->own("func").isNil());
    EXPECT_EQ(lvl->objects()[0]->body, lvl->world->getBody(37));
    EXPECT_EQ(lvl->objects()[1]->body, lvl->world->getBody(28));
}

TEST(DefinitionTree, InheritanceIsLiveAndWritesPersistAcrossLoads) {
    Harness h;
    TablePtr own = rec({{"bid", 37}});
    // `type` stands two levels above the items, so lookups have to pass through this section,
    // which has no keys.
    TablePtr inner = rec({}, {own, 28});
    TablePtr outer = rec({{"type", "probe"}}, {inner});
    LevelDefPtr def = h.def(rec({}, {outer}));
    LevelPtr first = h.load(def);

    // A key added to a section after load is seen by its items.
    outer->set("colour", "red");
    EXPECT_EQ(first->objects()[0]->def()->get("colour"), Value("red"));
    EXPECT_EQ(first->objects()[1]->def()->get("colour"), Value("red"));

    // An object's write into its definition stays for later loads; the record made for a
    // bare number is new at every load, so its write is gone.
    first->objects()[0]->def()->set("written", true);
    first->objects()[1]->def()->set("written", true);
    // Taken before the unload so that the record of the first load can be compared with that of
    // the second.
    const TablePtr bareFirst = first->objects()[1]->def();
    h.game->unload(first);

    LevelPtr second = h.load(def);
    EXPECT_EQ(second->objects()[0]->def(), own);
    EXPECT_TRUE(isTrue(second->objects()[0]->def()->get("written")));
    EXPECT_NE(second->objects()[1]->def(), bareFirst);
    EXPECT_TRUE(second->objects()[1]->def()->get("written").isNil());
    // The section still holds the plain number; the record made for it was not written back. at()
    // counts from one.
    EXPECT_EQ(inner->at(2), Value(28));
}

TEST(DefinitionTree, ItemsStopAtTheFirstGap) {
    Harness h;
    TablePtr section = rec({{"type", "probe"}}, {28, 40, 37});
    // items() counts from zero, so this empties the place of 40. Only 28 becomes an object, and 37
    // behind the gap is not reached.
    section->items()[1] = Value();
    LevelPtr lvl = h.load(h.def(rec({}, {section})));
    EXPECT_EQ(lvl->objects().size(), 1u);
}

TEST(DefinitionTree, ATypeWithoutAClassEndsTheGameWithItsName) {
    Harness h;
    try {
        h.load(h.def(rec({}, {rec({{"type", "wobbler"}})})));
        ADD_FAILURE() << "wobbler";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "wobbler");
    }
}

TEST(DefinitionTree, LoadFailsOnMissingDataItNeeds) {
    Harness h;
    LevelDefPtr noWorld = h.def(rec({}, {28}), "missing.ser");
    EXPECT_THROW(h.load(noWorld), GameError);

    // Here the world file is the usual one and only the object tree is absent.
    LevelDefPtr noObj = h.def(nullptr);
    EXPECT_THROW(h.load(noObj), GameError);

    // The lights name 99 among the things to ignore, which the level does not have, and the
    // message is just that number.
    LevelDefPtr badIgnore = h.def(rec({{"type", "probe"}}, {28}));
    badIgnore->lights = rec({{"layer", 2}, {"ignore", rec({}, {99})}});
    try {
        h.load(badIgnore);
        ADD_FAILURE();
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "99");
    }
}

TEST(DefinitionTree, AWorldFileWithoutAWorldListNamesTheFileAndWhatItGave) {
    // A missing file and an empty one read the same, while a value of the wrong kind and a table
    // without a first item each get a message of their own.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.ser", "lvl/ser/missing.ser: the world file is missing, unreadable or gives "
                        "nothing"},
        {"empty.ser", "lvl/ser/empty.ser: the world file is missing, unreadable or gives nothing"},
        {"number.ser", "lvl/ser/number.ser: the world file gives a number, not a table whose "
                       "first item is the world list"},
        {"empty_table.ser", "lvl/ser/empty_table.ser: the world file's table has no first item, "
                            "the world list"},
    };
    for (const auto& [map, message] : cases) {
        Harness h;
        try {
            h.load(h.def(rec({}, {28}), map));
            ADD_FAILURE() << map;
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(DefinitionTree, LoadBuildsTheLevelInOrder) {
    Harness h;
    ConsoleCapture console;
    std::vector<std::string> seen;
    LevelDefPtr def = h.def(rec({{"type", "probe"}, {"log", Value(RefPtr(h.log))}}, {28}));
    def->data->set("time", 5);
    def->data->set("ball", 55);
    def->events["spawn"] = [&](Level& lvl, std::span<const Value>) {
        // Recording the number of objects shows that they exist by the time of the spawn; "spawn
        // 0" would mean that it ran too early.
        seen.push_back("spawn " + std::to_string(lvl.objects().size()));
        return Value();
    };
    def->events["load"] = [&](Level&, std::span<const Value>) {
        seen.push_back("load");
        return Value();
    };
    LevelPtr lvl = h.load(def);

    EXPECT_EQ(console.lines().at(0), "loading level: 7");
    EXPECT_EQ(seen, (std::vector<std::string>{"spawn 1", "load"}));
    EXPECT_EQ(lvl->data->get("time"), Value(5));
    EXPECT_EQ(lvl->layers.size(), 6u);
    EXPECT_EQ(lvl->view->getScene().w, 6);
    EXPECT_EQ(lvl->view->getScene().h, 4);
    EXPECT_EQ(lvl->fx.size(), 6u);
    EXPECT_EQ(lvl->co.size(), 5u);
    // The level's own spawn replaced the default, which would have set `spawnx`.
    EXPECT_TRUE(lvl->data->get("spawnx").isNil());
    EXPECT_EQ(h.log->lines, (std::vector<std::string>{"create ?"}));
}

TEST(DefinitionTree, EventsFiredWhileObjectsAreCreatedReachNoHandler) {
    Harness h;
    int heard = 0;
    h.game->events["shout"] = [&](Level&, std::span<const Value>) {
        ++heard;
        return Value();
    };
    LevelPtr lvl = h.load(h.def(rec({}, {rec({{"type", "probe"}, {"shout", "shout"}})})));
    EXPECT_EQ(heard, 0);
    // The same handler hears the event once loading is done, so the zero above comes from the
    // timing and not from a missing handler.
    lvl->event("shout");
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace marbellow::test
