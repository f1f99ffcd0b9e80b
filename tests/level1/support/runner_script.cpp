/*
 * Plays level 1 from a list of timed pointer actions. play() sends the actions that are due by the
 * level's own clock, advances one frame, and repeats until the time is reached or the title
 * changes. defineStandIn() has to run before a script that finishes the level, since the new title
 * comes from the level loaded next.
 */
#include "support/runner_script.hpp"

#include "core/level/definition.hpp"
#include "core/level/hints.hpp"

namespace level1_test {

namespace {

constexpr const char* kFlat = R"(return {
  {
    {[0] = "G", x = 0, y = -9.8},
    {[0] = "B", id = 55, type = "s", x = 0, y = 0, {[0] = "F", type = "c", {[0] = "R", 0.1}}},
  },
})";

} // namespace

std::vector<Pointer> pullTo(double y) {
    return {{Pointer::press, 3.5, kHeadX, kHeadY},
            {Pointer::move, 3.6, kHeadX, (kHeadY + y) / 2},
            {Pointer::move, 3.7, kHeadX, y},
            {Pointer::release, 5.0, kHeadX, y}};
}

void defineStandIn(LevelHarness& harness) {
    harness.addWorld("flat.ser", kFlat);
    harness.runtime.levels.define("2", [] {
        auto def = std::make_shared<LevelDef>();
        def->data = Table::make();
        def->data->set("title", "2");
        def->data->set("map", "flat.ser");
        // The id 55 has to match the material's bid below and the body in kFlat.
        def->data->set("ball", 55);
        def->obj = Table::make();
        def->obj->set("type", "material");
        def->obj->set("bid", 55);
        def->obj->set("sfx", "ball");
        return def;
    });
}

double levelTime(LevelHarness& harness) {
    const Value& t = harness.level().data->get("time");
    return t.isNumber() ? t.asNumber() : 0;
}

std::string title(LevelHarness& harness) {
    return harness.level().data->get("title").asString();
}

void play(LevelHarness& harness, const std::vector<Pointer>& script, double until) {
    std::size_t next = 0;
    // The frame cap ends the loop even if level time stands still: until = 6 gives about 370
    // frames.
    for (int i = 0; i < static_cast<int>(until / kStep) + 10 && title(harness) == "1"; ++i) {
        const double t = levelTime(harness);
        if (t >= until) {
            return;
        }
        // Actions due by the same frame go out together in list order. The list must be sorted by
        // t, as a later entry holds back those behind it.
        while (next < script.size() && script[next].t <= t) {
            const Pointer& p = script[next++];
            switch (p.kind) {
            case Pointer::press:
                harness.press(p.x, p.y);
                break;
            case Pointer::move:
                harness.move(p.x, p.y);
                break;
            case Pointer::release:
                harness.release(p.x, p.y);
                break;
            }
        }
        harness.frame(kStep);
    }
}

std::optional<std::pair<double, double>> balloonPoint(const LevelHarness& harness) {
    const Hints& hints = *harness.runtime.hints;
    // Samples a 4-pixel grid from (2, 2), so a smaller box can slip between the points.
    for (int y = 2; y < harness.app.h; y += 4) {
        for (int x = 2; x < harness.app.w; x += 4) {
            if (hints.query(x, y)) {
                return std::pair<double, double>(x, y);
            }
        }
    }
    return std::nullopt;
}

} // namespace level1_test
