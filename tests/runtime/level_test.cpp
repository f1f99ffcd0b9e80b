/*
 * Exercises how a level keeps, walks and destroys its objects, using probes that write each call
 * to a shared log. Most tests build a few probes, trigger a walk or a removal, and compare the log
 * or the object list with the expected order. Objects are stored oldest first and walked from the
 * newest down, which decides what happens when one is added or removed during a walk. The rest
 * covers the list of names, key lookup and a level that is replaced while it is being updated.
 */
#include "core/level/level.hpp"
#include "runtime/support/harness.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

// A level of probes named "a", "b", "c", ... in creation order, all logging to the harness.
struct ProbeLevel {
    explicit ProbeLevel(int count, bool consumeAll = false) {
        // The section carries the type and the log for all its entries, so each entry needs only
        // what sets it apart.
        TablePtr section = rec({{"type", "probe"}, {"log", Value(RefPtr(h.log))}});
        for (int i = 0; i < count; ++i) {
            section->push(rec({{"bid", 28},
                               {"name", std::string(1, static_cast<char>('a' + i))},
                               {"consume", consumeAll}}));
        }
        lvl = h.load(h.def(rec({}, {section})));
        // Loading logs a "create" line for each probe; they are dropped so that tests see only
        // their own calls.
        h.log->lines.clear();
    }
    // Unchecked: the name must be listed and must belong to a Probe, for a missing name would
    // dereference null.
    Probe& probe(const char* name) { return static_cast<Probe&>(*lvl->object(name)); }

    // Declared before the level so that it is destroyed after it.
    Harness h;
    LevelPtr lvl;
};

TEST(CallObjects, WalksNewestFirstAndStopsOnExactlyTrue) {
    ProbeLevel p(3);
    // Takes effect at once, since a probe reads `consume` from its definition at each press.
    p.probe("b").def()->set("consume", true);
    obj::CallArgs args;
    // Returns the object that took the call, or null when the walk reaches the end. Here b takes
    // it and a is never asked.
    obj::Base* taker = p.lvl->callObjects(obj::Call::press, args);
    EXPECT_EQ(taker, p.lvl->object("b"));
    EXPECT_EQ(p.h.log->lines, (std::vector<std::string>{"press c", "press b"}));

    // A value that merely counts as true does not stop the walk.
    p.probe("b").def()->set("consume", 1);
    p.h.log->lines.clear();
    EXPECT_EQ(p.lvl->callObjects(obj::Call::press, args), nullptr);
    EXPECT_EQ(p.h.log->lines.size(), 3u);
}

TEST(CallObjects, ClassesWithoutTheCallAreSkipped) {
    ProbeLevel p(1);
    // Being the newest object, it would be visited first if its class named the call.
    auto mute = std::static_pointer_cast<Mute>(p.lvl->createObject("mute", rec({})));
    p.lvl->callObjects(obj::Call::update, {});
    EXPECT_EQ(mute->updates, 0);
    EXPECT_EQ(p.h.log->lines, (std::vector<std::string>{"update a"}));
}

TEST(CallObjects, RemovalDuringTheWalkShiftsNewerObjects) {
    // c removes a (older): b and c shift down, so the walk meets c again at position 2.
    ProbeLevel p(3);
    p.probe("c").onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        p.lvl->destroyObject(*p.lvl->object("a"));
    };
    p.lvl->callObjects(obj::Call::update, {});
    // The probe logs its update before running the callback, so "destroy a" falls between the two
    // updates of c.
    EXPECT_EQ(p.h.log->lines,
              (std::vector<std::string>{"update c", "destroy a", "update c", "update b"}));
}

TEST(CallObjects, ObjectsMadeDuringTheWalkAreNotVisited) {
    ProbeLevel p(2);
    p.probe("a").onUpdate = [&](Probe&) {
        // z is not part of the section, so it needs the log in its own definition. It is appended
        // behind the walk, which is already at the oldest position.
        p.lvl->createObject("probe", rec({{"name", "z"}, {"log", Value(RefPtr(p.h.log))}}));
    };
    p.lvl->callObjects(obj::Call::update, {});
    EXPECT_EQ(p.h.log->lines, (std::vector<std::string>{"update b", "update a", "create z"}));
    EXPECT_EQ(p.lvl->objects().size(), 3u);
}

TEST(CallObjects, ALevelSwappedAwayMidWalkUpdatesNoOlderObject) {
    ProbeLevel p(3);
    // The runner's swap: the next level is built, then this one is flushed and unloaded.
    p.probe("b").onUpdate = [&](Probe&) {
        LevelPtr next = p.h.load(p.h.def(rec({}, {rec({{"type", "probe"}})})));
        p.h.game->flushStats(*p.lvl);
        // The level is torn down while b's update is still running. The walk has to notice this
        // and leave a without an update.
        p.h.game->unload(p.lvl);
        p.lvl = next;
    };
    LevelPtr old = p.lvl;
    int updateEvents = 0;
    old->events["update"] = [&](Level&, std::span<const Value>) {
        ++updateEvents;
        return Value();
    };
    Level* raw = old.get();
    // Gives up the test's own reference. Once the callback replaces `p.lvl`, only the game keeps
    // the old level alive, so `raw` may be used until `collectGarbage` and not after it.
    old.reset();
    p.h.game->update(*raw, 1.0 / 60);
    EXPECT_EQ(p.h.log->lines, (std::vector<std::string>{"update c", "update b", "destroy c",
                                                        "destroy b", "destroy a"}));
    EXPECT_EQ(updateEvents, 0);
    EXPECT_TRUE(raw->destroyed());
    EXPECT_TRUE(raw->co.empty());
    p.h.game->collectGarbage();
    // The new level must still run once the old one has been collected.
    p.h.step(p.lvl);
}

TEST(Objects, NamesListAndUnlistThemselves) {
    ProbeLevel p(1);
    TablePtr twin = rec({{"name", "a"}, {"log", Value(RefPtr(p.h.log))}});
    obj::ObjectPtr later = p.lvl->createObject("probe", twin);
    // A name lists one object at a time, and the latest to be created takes it over.
    EXPECT_EQ(p.lvl->object("a"), later.get());
    // Holding the pointer keeps the object alive after its destruction, so that its cleared fields
    // can be read.
    obj::ObjectPtr first = p.lvl->objects().front();

    // The older one's destruction leaves the newer one listed under the shared name.
    p.lvl->destroyObject(*first);
    EXPECT_EQ(p.lvl->object("a"), later.get());
    EXPECT_TRUE(first->name.isNil());
    EXPECT_EQ(first->lvl, nullptr);
    EXPECT_EQ(first->body, nullptr);
    // A destroyed object no longer belongs to the level, so destroying it again is an error and
    // not a silent no-op.
    EXPECT_THROW(p.lvl->destroyObject(*first), GameError);

    // The listed one takes the name with it, and a nameless object lists nothing.
    p.lvl->destroyObject(*later);
    EXPECT_EQ(p.lvl->object("a"), nullptr);
    p.lvl->createObject("probe", rec({}));
    EXPECT_TRUE(p.lvl->obj->empty());
}

TEST(Objects, AnObjectMadeInsideACreateComesBeforeItsCreator) {
    ProbeLevel p(1);
    TablePtr child = rec({{"name", "kid"}});
    // An object joins the list only once its `create` has returned. The child's finishes inside
    // the parent's, giving a, kid, mum, so a walk meets mum before her child.
    obj::ObjectPtr parent = p.lvl->createObject("probe", rec({{"name", "mum"}, {"child", child}}));
    const auto& objects = p.lvl->objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1].get(), p.lvl->object("kid"));
    EXPECT_EQ(objects[2], parent);
}

TEST(Objects, CollectRemovesExactlyTheObjectsOnDestroyedBodies) {
    ProbeLevel p(4);
    for (const char* name : {"a", "c"}) {
        // a and c share body 40, b keeps its own and d has none at all. Only a body that has been
        // destroyed counts, so d survives the collection without one.
        p.probe(name).body = p.lvl->world->getBody(40);
    }
    p.probe("d").body.reset();
    p.lvl->world->destroyBody(p.lvl->world->getBody(40));
    p.lvl->callObjects(obj::Call::collect, {});
    ASSERT_EQ(p.lvl->objects().size(), 2u);
    EXPECT_EQ(p.lvl->objects()[0].get(), p.lvl->object("b"));
    EXPECT_EQ(p.lvl->objects()[1].get(), p.lvl->object("d"));
}

TEST(Objects, DestroyObjectsGoesNewestFirst) {
    ProbeLevel p(3);
    p.lvl->destroy();
    EXPECT_EQ(p.h.log->lines, (std::vector<std::string>{"destroy c", "destroy b", "destroy a"}));
    EXPECT_TRUE(p.lvl->objects().empty());
    EXPECT_EQ(p.lvl->data, nullptr);
    EXPECT_EQ(p.lvl->world, nullptr);
    // Firing an event on a destroyed level gives nil and does not throw.
    EXPECT_EQ(p.lvl->event("load"), Value());
}

TEST(Objects, KeysReadTheDefinitionThenTheClassDefault) {
    ProbeLevel p(1);
    Probe& a = p.probe("a");
    EXPECT_EQ(a.key("consume"), Value(false));
    a.def()->set("consume", true);
    EXPECT_EQ(a.key("consume"), Value(true));
    // `bid` is not among the probe's own keys but is found in the definition. A key known to
    // neither the definition nor the class throws, which catches misspelt names.
    EXPECT_EQ(a.key("bid"), Value(28));
    EXPECT_THROW(a.key("colour"), GameError);
}

} // namespace
} // namespace marbellow::test
