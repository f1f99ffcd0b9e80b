#pragma once

#include "states/play.hpp"
#include "support/level_harness.hpp"
#include "support/test_levels.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {

constexpr double kStep = 1.0 / 60;

// The chain 4 - 5 - 6 of test levels, "scene" with `nopause` and "end" without a next level.
class Runner : public ::testing::Test {
  protected:
    explicit Runner(std::function<void(Level&, int)> onStep5 = {}) {
        addTestLevels(harness, {{"4", {}, "5", false, {}},
                                {"5", "4", "6", false, std::move(onStep5)},
                                {"6", "5", "7", false, {}},
                                {"scene", {}, "scene", true, {}},
                                {"end", "5", {}, false, {}}});
    }

    double time() const { return harness.level().data->get("time").asNumber(); }
    std::string title() const { return harness.level().data->get("title").asString(); }
    Value call(std::string_view action) { return harness.app.state.call(action); }
    // The console lines printed from `from` on that are in `wanted`, in their order.
    std::vector<std::string> linesAmong(std::size_t from,
                                        const std::vector<std::string>& wanted) const;

    LevelHarness harness;
};

} // namespace marbellow::test

namespace marbellow::test {

// Level 5 fires `complete` in its third step.
class CompletingRunner : public Runner {
  protected:
    CompletingRunner()
        : Runner([](Level& lvl, int steps) {
              if (steps == 3) {
                  lvl.event("complete");
              }
          }) {}
};

// A screen over the runner that notes what it hears.
class StubScreen final : public State {
  public:
    StubScreen() {
        on("enter", [this](Args a) {
            entered.assign(a.begin(), a.end());
            return Value();
        });
        on("update", [this](Args) {
            ++updates;
            return Value();
        });
    }
    std::vector<Value> entered;
    int updates = 0;
};

} // namespace marbellow::test
