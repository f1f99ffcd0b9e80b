#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "support/busy_world.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace marbellow;

const Value& worldFile() {
    static const Value parsed = literal::parse(bench::busyWorldText(), "bench.ser").value;
    return parsed;
}

// An object that reads its body every step, as the machines do.
class Watcher : public obj::Base {
  public:
    static const obj::ClassInfo info;
    const obj::ClassInfo& classInfo() const override { return info; }
    void update(double) override { height += body->raw()->GetPosition().y; }
    double height = 0;
};
const obj::ClassInfo Watcher::info{"watcher", &obj::Base::info, obj::Call::update, {}, {}};

std::unique_ptr<Game> makeGame() {
    Console::setSink([](std::string_view) {});
    GameServices services;
    services.load = [](std::string_view) { return worldFile(); };
    auto game = std::make_unique<Game>(std::move(services));
    game->define<Watcher>();
    return game;
}

LevelDefPtr makeDef() {
    auto def = std::make_shared<LevelDef>();
    def->data = Table::make();
    def->data->set("title", "bench");
    def->data->set("map", "bench.ser");
    def->data->set("ball", 2);
    def->music = Table::make();
    def->obj = Table::make();
    TablePtr section = Table::make();
    section->set("type", "watcher");
    for (int i = 2; i <= 101; ++i) {
        section->push(i);
    }
    def->obj->push(section);
    return def;
}

void BM_BarePhysicsStep(benchmark::State& state) {
    b2d::World world;
    b2d::load(world, worldFile().asTable().at(1), "bench.ser");
    for (auto _ : state) {
        world.step(1.0 / 60, 10, 8);
    }
}
BENCHMARK(BM_BarePhysicsStep)->Iterations(3000);

void BM_GameUpdate(benchmark::State& state) {
    auto game = makeGame();
    LevelPtr lvl = game->load(makeDef());
    for (auto _ : state) {
        game->update(*lvl, 1.0 / 60);
    }
    game->unload(lvl);
    game->collectGarbage();
}
BENCHMARK(BM_GameUpdate)->Iterations(3000);

void BM_LoadAndUnload(benchmark::State& state) {
    auto game = makeGame();
    LevelDefPtr def = makeDef();
    for (auto _ : state) {
        LevelPtr lvl = game->load(def);
        game->unload(lvl);
        game->collectGarbage();
    }
}
BENCHMARK(BM_LoadAndUnload)->Unit(benchmark::kMillisecond);

} // namespace
