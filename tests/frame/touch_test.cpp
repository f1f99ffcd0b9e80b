#include "utils/host/input/touch.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

struct Event {
    std::string kind;
    Value id;
    double x, y;
    bool operator==(const Event&) const = default;
};

class Pointers : public ::testing::Test {
  protected:
    Pointers() : input([this] { return mouse; }) {
        input.press = [this](const Value& id, double x, double y) {
            events.push_back({"press", id, x, y});
        };
        input.release = [this](const Value& id, double x, double y) {
            events.push_back({"release", id, x, y});
        };
        input.move = [this](const Value& id, double x, double y) {
            events.push_back({"move", id, x, y});
        };
    }
    std::optional<std::pair<double, double>> mouse{{5, 6}};
    PointerInput input;
    std::vector<Event> events;
};

TEST_F(Pointers, ButtonsMapToTheirIds) {
    const std::pair<int, Value> cases[] = {
        {1, "left"}, {2, "right"}, {3, "middle"}, {4, 4}, {5, 5}};
    for (const auto& [button, id] : cases) {
        EXPECT_EQ(PointerInput::buttonId(button), id);
    }
}

TEST_F(Pointers, TouchMadeMouseEventsAreIgnored) {
    input.touchPressed(17, 10, 20);
    input.mousePressed(10, 20, 1, true);
    input.mouseMoved(12, 22, true);
    input.touchMoved(17, 12, 22);
    input.mouseReleased(12, 22, 1, true);
    input.touchReleased(17, 12, 22);
    EXPECT_EQ(events, (std::vector<Event>{
                          {"press", 17, 10, 20}, {"move", 17, 12, 22}, {"release", 17, 12, 22}}));
    EXPECT_FALSE(input.position(17).has_value());
}

TEST_F(Pointers, MovingWithTwoButtonsMovesBothAndNumberedButtonsStay) {
    input.mousePressed(1, 1, 1, false);
    input.mousePressed(1, 1, 2, false);
    input.mousePressed(1, 1, 4, false);
    events.clear();
    input.mouseMoved(30, 40, false);
    EXPECT_EQ(events, (std::vector<Event>{{"move", "left", 30, 40}, {"move", "right", 30, 40}}));
    EXPECT_EQ(input.position("left"), std::make_pair(30.0, 40.0));
    EXPECT_EQ(input.position(4), std::make_pair(1.0, 1.0));
}

TEST_F(Pointers, ReleaseSeesThePositionAndThenItIsForgotten) {
    input.mousePressed(3, 4, 1, false);
    std::optional<std::pair<double, double>> during;
    input.release = [&](const Value& id, double, double) { during = input.position(id); };
    input.mouseReleased(3, 4, 1, false);
    EXPECT_EQ(during, std::make_pair(3.0, 4.0));
    EXPECT_FALSE(input.position("left").has_value());
    EXPECT_EQ(input.position("mouse"), std::make_pair(5.0, 6.0));
}

TEST_F(Pointers, NoMoveWhileNoNamedButtonIsHeld) {
    input.mouseMoved(9, 9, false);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace marbellow
