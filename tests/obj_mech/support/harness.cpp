/*
 * Runs a real game over the mech.ser world, with recorders in place of light and sound. load
 * builds the level definition in memory and installs a logging handler for each event named in
 * record; step then advances the game, and the handlers append to fired during those updates. load
 * has to come first, since stepping and the body and joint lookups go through lvl.
 */
#include "support/harness.hpp"

#include "support/fixtures.hpp"
#include "utils/pure/literal.hpp"

namespace marbellow::test {

namespace {

Value loadMech(std::string_view path) {
    if (path != "lvl/ser/mech.ser") {
        return {};
    }
    return literal::parse(fixtureText("obj/mech.ser"), path).value;
}

} // namespace

Harness::Harness() : game(testServices(loadMech, sounds, &options)) {
    game.services.newLightSource = [this](scene::Layer&) -> LevelLightPtr {
        light = std::make_shared<RecordingLight>();
        return light;
    };
}

void Harness::load(const TablePtr& objects, bool lights, const std::vector<std::string>& record) {
    auto level = std::make_shared<LevelDef>();
    level->data = rec({{"title", "mech"}, {"map", "mech.ser"}});
    level->obj = objects;
    if (lights) {
        level->lights = rec({{"layer", 0}, {"ignore", list({})}});
    }
    for (const std::string& name : record) {
        // name is captured by value because the loop's reference ends with load, while the handler
        // runs in later steps.
        level->events[name] = [this, name](Level&, std::span<const Value> args) -> Value {
            fired.push_back({name, std::vector<Value>(args.begin(), args.end()), steps});
            return {};
        };
    }
    lvl = game.load(level);
}

void Harness::step(int count) {
    for (int i = 0; i < count; ++i) {
        // Counted before the update, so a handler that runs inside the first update logs step 1.
        ++steps;
        game.update(*lvl, dt);
        game.collectGarbage();
    }
}

b2d::BodyPtr Harness::bodyOf(double id) const {
    return lvl->world->getBody(id);
}

b2d::JointPtr Harness::jointOf(double id) const {
    return lvl->world->getJoint(id);
}

void Harness::place(double id, double x, double y) {
    b2Body* body = bodyOf(id)->raw();
    body->SetTransform(b2Vec2(static_cast<float>(x), static_cast<float>(y)), 0);
    // The ball must not carry speed over from earlier steps, and waking it lets Box2D update its
    // contacts at the new place.
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAwake(true);
}

std::vector<RecordingSource*> Harness::played(std::string_view group) const {
    return soundsOf(sounds, group);
}

int Harness::countFired(std::string_view name) const {
    int n = 0;
    for (const Fired& f : fired) {
        n += f.name == name ? 1 : 0;
    }
    return n;
}

} // namespace marbellow::test
