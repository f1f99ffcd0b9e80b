#pragma once

// A real level over a world file the fixture scripts write into the build folder, stepped at a
// fixed rate, with pointers pressed straight onto the objects at scene positions.

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "support/game_services.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parts_test {

class FixtureLevel : public ::testing::Test {
  protected:
    FixtureLevel();
    void TearDown() override;

    // Loads the fixture world "<name>.ser" with the objects of `obj` (a definition tree).
    void load(const std::string& name, const marbellow::TablePtr& obj);
    // One pointer, pressed, moved and released at scene positions.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void step(int n = 1);

    template <typename T>
    T& object(const char* name) {
        marbellow::obj::Base* found = lvl->object(marbellow::Value(name));
        EXPECT_NE(found, nullptr) << name;
        return dynamic_cast<T&>(*found);
    }
    b2Body* body(double id) const { return lvl->world->getBody(id)->raw(); }
    std::size_t playedCount(const std::string& group) const;

    std::vector<marbellow::test::PlayedSound> played;
    std::unique_ptr<marbellow::Game> game;
    marbellow::LevelPtr lvl;

  private:
    // Where the pointer is held, window pixels.
    std::optional<std::pair<double, double>> m_held;
};

using marbellow::lvl::list;
using marbellow::lvl::rec;

} // namespace parts_test
