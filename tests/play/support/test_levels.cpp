/*
 * Builds the small levels that the runner's tests load and records what happens in them.
 * addTestLevels registers the probe class and the world, then defines a factory for each level,
 * which later fills in the level's data, one probe object and the event handlers. Probes and
 * update handlers write to the one Seen that seen() returns, while lifecycle events go to the log.
 */
#include "support/test_levels.hpp"

#include "core/level/game.hpp"
#include "utils/pure/log.hpp"

#include <sstream>

namespace marbellow::test {

namespace {

// The floor's polygon reaches 0.1 above its body at y -1.5, so its top edge is at -1.4. The level
// data names body 55 as the ball, so the two numbers must change together.
constexpr const char* kWorld = R"(return {
  {
    {[0] = "G", x = 0, y = -9.81},
    {[0] = "B", id = 1, type = "s", x = 0, y = -1.5,
      {[0] = "F", type = "p", {x = -3, y = -0.1}, {x = 3, y = -0.1}, {x = 3, y = 0.1},
        {x = -3, y = 0.1}}},
    {[0] = "B", id = 55, type = "d", x = 1, y = 0.5,
      {[0] = "F", type = "c", {[0] = "R", 0.2}}},
  },
})";

std::string point(const char* what, double x, double y) {
    std::ostringstream out;
    // Three significant digits, not decimals: 1.23456 gives 1.23 and 0.123456 gives 0.123.
    out.precision(3);
    out << what << ' ' << x << ' ' << y;
    return out.str();
}

// Takes a press when its definition says so.
class Probe final : public obj::Base {
  public:
    static const obj::ClassInfo info;
    const obj::ClassInfo& classInfo() const override { return info; }

    bool press(const Value&, double x, double y) override {
        seen().calls.push_back(point("press", x, y));
        return isTrue(key("take"));
    }
    bool release(const Value&, double x, double y) override {
        seen().calls.push_back(point("release", x, y));
        return false;
    }
    void pause() override { seen().calls.push_back("pause"); }
    void unpause() override { seen().calls.push_back("unpause"); }
};

const obj::DefKey kProbeKeys[] = {{"take", Value(false)}};
const obj::ClassInfo Probe::info{"probe",
                                 &obj::Base::info,
                                 obj::Call::press | obj::Call::release | obj::Call::pause |
                                     obj::Call::unpause,
                                 kProbeKeys,
                                 {}};

Event logged(const char* event, const std::string& title) {
    // The title is copied, but the event name is kept as a pointer, so it must outlive the
    // handler, as a literal does.
    return [event, title](Level&, std::span<const Value>) {
        log(event, title);
        return Value();
    };
}

} // namespace

Seen& seen() {
    static Seen instance;
    return instance;
}

void addTestLevels(LevelHarness& harness, const std::vector<TestLevel>& levels) {
    // The record is one static for the whole process, so it is cleared here to keep out the calls
    // and steps of an earlier test.
    seen() = Seen{};
    harness.runtime.game->define<Probe>();
    harness.addWorld("flat.ser", kWorld);
    for (const TestLevel& level : levels) {
        // Captured by copy, because the factory runs after the caller's vector may be gone.
        harness.runtime.levels.define(level.name, [level] {
            auto def = std::make_shared<LevelDef>();
            def->data = Table::make();
            def->data->set("title", level.name);
            def->data->set("map", "flat.ser");
            def->data->set("ball", 55);
            def->data->set("prevlevel", level.prevlevel);
            def->data->set("nextlevel", level.nextlevel);
            if (level.nopause) {
                def->data->set("nopause", true);
            }
            def->obj = Table::make();
            auto probe = Table::make();
            probe->set("type", "probe");
            def->obj->push(probe);
            for (const char* event : {"spawn", "load", "flush", "unload"}) {
                def->events[event] = logged(event, level.name);
            }
            def->events["update"] = [onStep = level.onStep](Level& lvl, std::span<const Value>) {
                ++seen().steps;
                // This count lives in the level's own data, apart from the total in Seen. The
                // first step finds no number there, so 0 + 1 gives 1; it is stored before onStep,
                // which may swap the level.
                const int steps = static_cast<int>(lvl.data->get("steps").isNumber()
                                                       ? lvl.data->get("steps").asNumber()
                                                       : 0) +
                                  1;
                lvl.data->set("steps", steps);
                if (onStep) {
                    onStep(lvl, steps);
                }
                return Value();
            };
            return def;
        });
    }
}

} // namespace marbellow::test
