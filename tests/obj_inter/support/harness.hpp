#pragma once

// A real level over a fixture world file, driven headless: scripted pointers through the real
// pointer input, fixed steps, a recording sound fake and a scripted random source.

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "defs/options.hpp"
#include "lvl/builder.hpp"
#include "support/game_services.hpp"
#include "support/scripted_random.hpp"
#include "utils/host/input/touch.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace obj_test {

using marbellow::TablePtr;
using marbellow::Value;
using marbellow::test::PlayedSound;
using marbellow::test::RecordingSource;

using marbellow::test::ScriptedRandom;

struct Fired {
    std::string name;
    std::vector<Value> args;
};

class ObjTest : public ::testing::Test {
  protected:
    ObjTest();
    void TearDown() override;

    // Loads the fixture world "obj/<map>" with the objects of `obj` (a definition tree).
    void load(const std::string& map, const TablePtr& obj);
    // Records every firing of these level events.
    void record(std::initializer_list<const char*> names);

    // Pointers at scene positions: a touch id, or a mouse button id for `mouse*`.
    void press(std::int64_t id, double x, double y);
    void move(std::int64_t id, double x, double y);
    void release(std::int64_t id, double x, double y);
    void mousePress(double x, double y);
    void mouseRelease(double x, double y);
    void pause();
    void step(int n = 1, double dt = 1.0 / 60);

    template <typename T>
    T& object(const char* name) {
        marbellow::obj::Base* found = lvl->object(Value(name));
        EXPECT_NE(found, nullptr) << name;
        return dynamic_cast<T&>(*found);
    }
    marbellow::b2d::BodyPtr bodyById(double id) const { return lvl->world->getBody(id); }

    std::vector<const PlayedSound*> sounds(const std::string& group) const;
    std::vector<const Fired*> events(const std::string& name) const;

    // The live mouse position, window pixels.
    std::optional<std::pair<double, double>> mouse;
    marbellow::Options options;
    ScriptedRandom random;
    marbellow::PointerInput input;
    std::unique_ptr<marbellow::Game> game;
    marbellow::LevelPtr lvl;
    std::vector<PlayedSound> played;
    std::vector<Fired> fired;

  private:
    std::pair<double, double> toWindow(double x, double y) const;
    std::vector<std::string> m_recorded;
};

using marbellow::lvl::list;
using marbellow::lvl::rec;

} // namespace obj_test
