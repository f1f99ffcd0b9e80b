#include "platform/random.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/oo.hpp"
#include "utils/pure/table.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

TablePtr list(std::initializer_list<Value> items) {
    auto t = Table::make();
    for (const Value& v : items) {
        t->push(v);
    }
    return t;
}

TEST(TableFind, FirstPositionFromStart) {
    auto t = list({"a", "x", "b", "c", "x"});
    EXPECT_EQ(table::find(*t, "x"), 2u);
    EXPECT_EQ(table::find(*t, "x", 3), 5u);
    EXPECT_EQ(table::find(*t, "zzz"), std::nullopt);
    EXPECT_EQ(table::rfind(*t, "x"), 5u);
    EXPECT_EQ(table::rfind(*t, "x", 4), 2u);
    EXPECT_THROW(table::find(*t, Value()), GameError);
}

TEST(TableCopy, DeepWithSharedSubtablesAndCycles) {
    auto shared = list({1, 2});
    auto source = Table::make();
    source->set("a", shared);
    source->set("b", shared);
    source->set("self", source);
    auto copied = table::copy(source);
    ASSERT_NE(copied, source);
    EXPECT_NE(copied->get("a").table(), shared);
    EXPECT_EQ(copied->get("a").table(), copied->get("b").table());
    EXPECT_EQ(copied->get("self").table(), copied);
    EXPECT_THROW(table::copy(source, source), GameError);
    // Shared ownership cannot free cycles: break them so the leak checker stays quiet.
    source->set("self", Value());
    copied->set("self", Value());
}

TEST(TableCounts, CountsAndShuffles) {
    auto t = list({"a", "b", "a"});
    t->set("k", "a");
    EXPECT_EQ(table::count(*t), 4u);
    EXPECT_EQ(table::ucount(*t), (std::pair<std::size_t, std::size_t>(2, 4)));
    EXPECT_EQ(table::vcount(*t, "a"), (std::pair<std::size_t, std::size_t>(3, 4)));

    platform::SystemRandom random(7);
    auto numbers = list({1, 2, 3, 4, 5, 6, 7, 8});
    table::shuffle(*numbers, random);
    double sum = 0;
    for (const Value& v : numbers->items()) {
        sum += v.asNumber();
    }
    EXPECT_EQ(numbers->size(), 8u);
    EXPECT_EQ(sum, 36);
    table::reverse(*t);
    EXPECT_EQ(t->at(2).asString(), "b");
}

TEST(TableValues, ArrayAndHashPartsMeet) {
    auto t = Table::make();
    t->set(2.0, "two");
    t->set(1.0, "one");
    EXPECT_EQ(t->size(), 2u);
    EXPECT_TRUE(t->fields().empty());
    for (int i = 0; i < 40; ++i) {
        t->set("key" + std::to_string(i), i);
    }
    EXPECT_EQ(t->get("key33").asNumber(), 33);
    t->set("key33", Value());
    EXPECT_TRUE(t->get("key33").isNil());
    EXPECT_EQ(t->get("key34").asNumber(), 34);
    EXPECT_TRUE(truthy(Value(0)));
    EXPECT_TRUE(truthy(Value("")));
    EXPECT_FALSE(isTrue(Value(1)));
}

struct Shape {
    virtual ~Shape() = default;
    virtual std::string what() const { return "shape"; }
};
struct Round : Shape {
    std::string what() const override { return "round"; }
};

TEST(ClassModel, NamesParentsAndUndefinedClasses) {
    ClassRegistry<Shape> classes;
    classes.define("base", "", [] { return std::make_unique<Shape>(); });
    classes.define("round", "base", [] { return std::make_unique<Round>(); });
    classes.define("ball", "round", [] { return std::make_unique<Round>(); });
    EXPECT_EQ(classes.instance("ball")->what(), "round");
    EXPECT_TRUE(classes.derives("ball", "base"));
    EXPECT_FALSE(classes.derives("base", "ball"));
    EXPECT_EQ(classes.parentOf("ball"), "round");
    try {
        classes.instance("square");
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "undefined class");
    }
}

} // namespace
} // namespace marbellow

namespace marbellow {
namespace {

TEST(TableInheritance, TextKeysAreLookedUpLiveInTheParentChain) {
    auto root = Table::make();
    root->set("type", "trigger");
    auto section = Table::make();
    section->setParent(root);
    section->set("func", "waypoint");
    auto item = Table::make();
    item->setParent(section);
    item->set("bid", 37);
    item->set(1.0, "positional");

    EXPECT_EQ(item->get("type").asString(), "trigger");
    EXPECT_EQ(item->get("func").asString(), "waypoint");
    EXPECT_TRUE(item->own("func").isNil());
    section->set("later", true);
    EXPECT_TRUE(isTrue(item->get("later")));
    item->set("func", "switch");
    EXPECT_EQ(item->get("func").asString(), "switch");
    EXPECT_EQ(section->get("func").asString(), "waypoint");

    section.reset();
    EXPECT_TRUE(item->get("type").isNil());
}

} // namespace
} // namespace marbellow
