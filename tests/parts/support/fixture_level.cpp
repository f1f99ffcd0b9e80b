/*
 * Implements the fixture's level and its one pointer. The position of a held pointer is kept in
 * window pixels and handed to the game through its pointer service, while presses and releases are
 * sent to the objects directly in scene coordinates.
 */
#include "support/fixture_level.hpp"

#include "support/fixture_worlds.hpp"

namespace parts_test {

using namespace marbellow;

namespace {

void callAt(Level& level, obj::Call call, double x, double y) {
    const Value id(1.0);
    obj::CallArgs args;
    args.id = &id;
    args.x = x;
    args.y = y;
    level.callObjects(call, args);
}

} // namespace

FixtureLevel::FixtureLevel() {
    GameServices services = marbellow::test::testServices(marbellow::test::fixtureWorld, played);
    services.pointer = [this](const Value&) { return m_held; };
    game = std::make_unique<Game>(std::move(services));
}

void FixtureLevel::TearDown() {
    // Empty when a test loaded no level.
    if (lvl) {
        game->unload(lvl);
        lvl.reset();
    }
    game->collectGarbage();
}

void FixtureLevel::load(const std::string& name, const TablePtr& obj) {
    auto level = std::make_shared<LevelDef>();
    level->data = rec({{"title", "test"}, {"map", name + ".ser"}});
    level->obj = obj;
    lvl = game->load(level);
    // On failure this leaves only load, before the game is given the level.
    ASSERT_TRUE(lvl->world) << name;
    game->lvl = lvl;
}

void FixtureLevel::press(double x, double y) {
    // The pointer must be in place before the press arrives, so that both tell of the same point.
    move(x, y);
    callAt(*lvl, obj::Call::press, x, y);
}

void FixtureLevel::move(double x, double y) {
    const auto p = lvl->view->sceneToScreen(x, y);
    m_held = {p.x, p.y};
}

void FixtureLevel::release(double x, double y) {
    // Cleared first, so the game finds no held pointer while the objects handle the release.
    m_held.reset();
    callAt(*lvl, obj::Call::release, x, y);
}

void FixtureLevel::step(int n) {
    for (int i = 0; i < n; ++i) {
        game->update(*lvl, 1.0 / 60);
    }
}

std::size_t FixtureLevel::playedCount(const std::string& group) const {
    std::size_t n = 0;
    for (const auto& p : played) {
        n += p.group == group ? 1 : 0;
    }
    return n;
}

} // namespace parts_test
