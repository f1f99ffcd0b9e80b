#include "utils/pure/error.hpp"
#include "utils/pure/states.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

// A state that records every operation it hears into a shared journal.
class Recording : public State {
  public:
    Recording(std::string tag, std::vector<std::string>& journal) {
        for (const char* action : {"enter", "exit", "update"}) {
            on(action, [tag, action, &journal](Args args) {
                std::string line = tag + "." + action;
                if (!args.empty() && args[0].isString()) {
                    line += "(" + args[0].asString() + ")";
                }
                journal.push_back(line);
                return Value();
            });
        }
    }
    using State::on;
};

class Stack : public ::testing::Test {
  protected:
    Stack() {
        for (const char* name : {"states.splash", "states.play", "states.menu"}) {
            stack.define(name, [this, name] { return std::make_unique<Recording>(name, journal); });
        }
    }
    StateStack stack;
    std::vector<std::string> journal;
};

TEST_F(Stack, PopOnAnEmptyStackCallsNothing) {
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_TRUE(stack.call("update", {}).isNil());
    EXPECT_TRUE(journal.empty());
}

TEST_F(Stack, ExitRunsBeforeTheNextEnterAndEnterSeesItselfOnTop) {
    State& splash = stack.push("states.splash");
    static_cast<Recording&>(splash).on("update", [this](Args) {
        stack.pop();
        Value level("title");
        stack.push("states.play", {&level, 1});
        return Value();
    });
    stack.call("update", {});
    EXPECT_EQ(journal, (std::vector<std::string>{"states.splash.enter", "states.splash.exit",
                                                 "states.play.enter(title)"}));
    EXPECT_EQ(stack.top()->name(), "states.play");
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(Stack, ACallInsideExitReachesTheStateBelow) {
    stack.push("states.play");
    State& menu = stack.push("states.menu");
    static_cast<Recording&>(menu).on("exit", [this](Args) {
        Value level("7");
        stack.call("update", {&level, 1});
        return Value();
    });
    journal.clear();
    stack.pop();
    EXPECT_EQ(journal, std::vector<std::string>{"states.play.update(7)"});
}

TEST_F(Stack, AFailingExitStillRemovesTheState) {
    stack.push("states.play");
    State& menu = stack.push("states.menu");
    static_cast<Recording&>(menu).on("exit", [](Args) -> Value { throw GameError("exit failed"); });
    EXPECT_THROW(stack.pop(), GameError);
    EXPECT_EQ(stack.top()->name(), "states.play");
}

TEST_F(Stack, StatesAreSingletonsUnlessFreshInstancesAreOn) {
    State* first = &stack.push("states.menu");
    stack.pop();
    EXPECT_EQ(&stack.push("states.menu"), first);
    stack.pop();
    stack.setFreshInstances(true);
    State* fresh = &stack.push("states.menu");
    EXPECT_NE(fresh, first);
    stack.collect();
    EXPECT_EQ(stack.top(), fresh);
}

TEST_F(Stack, UnknownActionsAndBadStatesAreHandledAsDocumented) {
    stack.push("states.play");
    EXPECT_TRUE(stack.call("reset", {}).isNil());
    try {
        stack.rawpush(nullptr);
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "state object must be a table");
    }
    EXPECT_THROW(stack.push("states.nothing"), GameError);
}

} // namespace
} // namespace marbellow
