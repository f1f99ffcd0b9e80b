/*
 * Builds a real game on test services and feeds it scripted pointers. Positions given in scene
 * units are turned into window pixels, go through the real pointer input, and come back through
 * its callbacks as scene positions for the level's objects. A level must be loaded before
 * pointers, pause or step are used. The sound and event records keep growing across reloads until
 * a test clears them.
 */
#include "support/harness.hpp"

#include "support/fixtures.hpp"

namespace obj_test {

using namespace marbellow;

ObjTest::ObjTest() : input([this] { return mouse; }) {
    GameServices services = marbellow::test::testServices(
        marbellow::test::worldFixtures("obj", true), played, &options, 600, 400);
    // Objects poll a held pointer's position here by id, which is why moves need no callback of
    // their own.
    services.pointer = [this](const Value& id) { return input.position(id); };
    services.media.random = &random;
    // The services are moved away here, so they must be complete by now. The game is declared
    // after `options`, `random` and `input` and is therefore destroyed before them.
    game = std::make_unique<Game>(std::move(services));
    // Reads `lvl` at call time, so it reaches whichever level is loaded then. `args.id` points at
    // the caller's id and holds only during the call.
    input.press = [this](const Value& id, double px, double py) {
        const auto p = lvl->view->screenToScene(px, py);
        obj::CallArgs args;
        args.id = &id;
        args.x = p.x;
        args.y = p.y;
        lvl->callObjects(obj::Call::press, args);
    };
    input.release = [this](const Value& id, double px, double py) {
        const auto p = lvl->view->screenToScene(px, py);
        obj::CallArgs args;
        args.id = &id;
        args.x = p.x;
        args.y = p.y;
        lvl->callObjects(obj::Call::release, args);
    };
}

// Tests also call this between cases, so it must cope with an absent level. The level reference is
// dropped before garbage is collected.
void ObjTest::TearDown() {
    if (lvl) {
        game->unload(lvl);
        lvl.reset();
    }
    game->collectGarbage();
}

void ObjTest::load(const std::string& map, const TablePtr& obj) {
    auto level = std::make_shared<LevelDef>();
    level->data = rec({{"title", "test"}, {"map", map}});
    level->obj = obj;
    // Handlers are installed during loading, so record() has to come before load(); later names
    // wait for the next load.
    for (const std::string& name : m_recorded) {
        level->events[name] = [this, name](Level&, std::span<const Value> args) {
            // The span only views the arguments, so they are copied to outlive the call.
            fired.push_back({name, std::vector<Value>(args.begin(), args.end())});
            return Value();
        };
    }
    lvl = game->load(level);
    game->lvl = lvl;
}

void ObjTest::record(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        m_recorded.emplace_back(name);
    }
}

std::pair<double, double> ObjTest::toWindow(double x, double y) const {
    const auto p = lvl->view->sceneToScreen(x, y);
    return {p.x, p.y};
}

void ObjTest::press(std::int64_t id, double x, double y) {
    const auto [px, py] = toWindow(x, y);
    input.touchPressed(id, px, py);
}

void ObjTest::move(std::int64_t id, double x, double y) {
    const auto [px, py] = toWindow(x, y);
    input.touchMoved(id, px, py);
}

void ObjTest::release(std::int64_t id, double x, double y) {
    const auto [px, py] = toWindow(x, y);
    input.touchReleased(id, px, py);
}

void ObjTest::mousePress(double x, double y) {
    const auto [px, py] = toWindow(x, y);
    // Set before the event, so a position polled during its dispatch is already the new one.
    mouse = {px, py};
    input.mousePressed(px, py, 1, false);
}

void ObjTest::mouseRelease(double x, double y) {
    const auto [px, py] = toWindow(x, y);
    mouse = {px, py};
    input.mouseReleased(px, py, 1, false);
}

void ObjTest::pause() {
    lvl->callObjects(obj::Call::pause);
}

void ObjTest::step(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        game->update(*lvl, dt);
    }
}

// Returns matches in playing order. The pointers lead into `played` and dangle once it is cleared
// or grows.
std::vector<const PlayedSound*> ObjTest::sounds(const std::string& group) const {
    std::vector<const PlayedSound*> out;
    for (const PlayedSound& p : played) {
        if (p.group == group) {
            out.push_back(&p);
        }
    }
    return out;
}

// As with sounds(), the pointers hold only until `fired` changes; names not passed to record()
// never appear.
std::vector<const Fired*> ObjTest::events(const std::string& name) const {
    std::vector<const Fired*> out;
    for (const Fired& f : fired) {
        if (f.name == name) {
            out.push_back(&f);
        }
    }
    return out;
}

} // namespace obj_test
