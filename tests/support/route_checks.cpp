#include "support/route_checks.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace marbellow::test {

namespace {

constexpr double kIdle = 60;

// Adds the three low bytes and ignores the top one, so the result lies between 0 and 765:
// 0xFF102030 gives 48 + 32 + 16 = 96.
unsigned brightness(unsigned rgba) {
    return (rgba & 0xFF) + (rgba >> 8 & 0xFF) + (rgba >> 16 & 0xFF);
}

std::map<std::string, std::string> dataOf(const Level& lvl) {
    std::map<std::string, std::string> data;
    for (const auto& [key, value] : lvl.data->fields()) {
        const std::string* text = std::get_if<std::string>(&key);
        // Keys are strings or numbers; a number goes through std::to_string, so key 1 is stored as
        // "1.000000". Values are compared by their description, not by identity.
        data[text ? *text : std::to_string(std::get<double>(key))] = describe(value);
    }
    return data;
}

// Levels the chain or a route leads to that are not made yet become one-body stand-ins.
void standIns(LevelHarness& harness, const std::vector<Route>& routes) {
    std::vector<std::string> names;
    if (const Value& next = harness.level().data->get("nextlevel"); next.isString()) {
        names.push_back(next.asString());
    }
    for (const Route& route : routes) {
        names.push_back(route.expected.next);
    }
    for (const std::string& name : names) {
        if (!name.empty() && !harness.runtime.levels.has(name)) {
            harness.defineStandIn(name);
        }
    }
}

// Runs one check under a trace naming the level and the check; a game that ends in it fails the
// check instead of the whole test.
template <class Check>
void run(const std::string& level, const std::string& what, Check check) {
    // The trace lasts until this function returns, so it also covers the failure added in the
    // catch block.
    SCOPED_TRACE("level " + level + ": " + what);
    try {
        check();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "the game ended: " << failure.what();
    }
}

void checkRoute(LevelHarness& harness, const std::string& level, const Route& route) {
    harness.load(level);
    harness.forget();
    // An earlier route on the same game may have saved progress; with the file gone, its existence
    // below speaks for this route alone.
    harness.removeProgressFile();
    const Outcome outcome =
        playScript(harness, parseInputScript(route.script, route.name), route.duration);
    EXPECT_EQ(outcome.completed, route.expected.completed);
    EXPECT_EQ(outcome.optimal, route.expected.optimal);
    EXPECT_EQ(outcome.bonus, route.expected.bonus);
    EXPECT_EQ(outcome.next, route.expected.next);
    EXPECT_EQ(outcome.waypoint, route.expected.waypoint);
    EXPECT_EQ(harness.progressFileExists(), outcome.completed);
    if (outcome.completed) {
        EXPECT_EQ(harness.count("complete"), 1);
        EXPECT_TRUE(harness.printed("loading level: " + outcome.next));
    }
}

void checkIdle(LevelHarness& harness, const std::string& level, bool finishesAlone) {
    harness.load(level);
    harness.forget();
    harness.setDrawing(false);
    const Outcome outcome = playScript(harness, {}, kIdle);
    harness.setDrawing(true);
    // A level that finishes by itself may be in the next level by now, so its outcome and level
    // time prove nothing; the console is still checked.
    if (!finishesAlone) {
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.next, "");
        // The small tolerance absorbs rounding from adding up frame times.
        EXPECT_GE(harness.levelTime(), kIdle - 1e-6);
    }
    for (const std::string& line : harness.console()) {
        // rfind with position 0 tests for a prefix. A coroutine line passes only if it ends with
        // "(finished)".
        const bool failed = line.rfind("coroutine:", 0) == 0 && !line.ends_with("(finished)");
        EXPECT_FALSE(failed) << line;
    }
}

// `fresh` is the level data of the level's first start, before anything played it.
void checkRestart(LevelHarness& harness, const std::string& level, const Route& route,
                  const std::map<std::string, std::string>& fresh) {
    harness.load(level);
    const InputScript script = parseInputScript(route.script, route.name);
    // Stops one second after the last scripted action, or after one second if there is none, but
    // never beyond the route's duration: a last action at 4 s stops at 5 s, or at 4.5 s if the
    // route lasts 4.5 s.
    const double middle = script.empty() ? 1 : script.back().t + 1;
    playScript(harness, script, std::min(middle, route.duration));
    // ASSERT leaves the function here, since a restart in another level would compare the wrong
    // data.
    ASSERT_EQ(harness.title(), level) << "the route left the level before its last action";
    harness.key("r");
    // One frame follows the restart just as one followed the first start, so both copies are taken
    // at the same point of play.
    harness.frame();
    EXPECT_EQ(dataOf(harness.level()), fresh);
}

void checkPicture(LevelHarness& harness, const std::string& level, const LevelChecks& checks,
                  const std::string& name) {
    platform::ImageData picture;
    // Play runs one second past the moment of the shot, so the callback has its turn before the
    // run ends.
    playScript(
        harness, {}, checks.pictureAt + 1,
        {{checks.pictureAt}, [&](double, const platform::ImageData& shot) { picture = shot; }});
    ASSERT_EQ(picture.width, harness.app.w);
    harness.savePng(picture, "levels/" + level + "-" + name + ".png");
    // Gives the brightness at a scene point, or nothing if the point falls outside the picture or
    // its one-pixel border, or where a hint answers the query. Callers replace nothing by a value
    // that passes, 255 for sky and 0 for silhouettes, so such points are skipped without a
    // failure.
    const auto at = [&](double x, double y) -> std::optional<unsigned> {
        const auto [px, py] = harness.toWindow(x, y);
        const bool inside = px >= 1 && py >= 1 && px < picture.width - 1 && py < picture.height - 1;
        if (!inside || harness.runtime.hints->query(px, py)) {
            return std::nullopt;
        }
        return brightness(picture.pixel(static_cast<int>(px), static_cast<int>(py)));
    };
    for (auto [x, y] : checks.sky) {
        EXPECT_GT(at(x, y).value_or(255), 150u) << "sky at " << x << ", " << y;
    }
    for (auto [x, y] : checks.silhouette) {
        EXPECT_LT(at(x, y).value_or(0), 30u) << "silhouette at " << x << ", " << y;
    }
    // The middle of every solid fixture of a static body.
    for (const b2Body* body = harness.level().world->raw().GetBodyList(); body;
         body = body->GetNext()) {
        if (body->GetType() != b2_staticBody) {
            continue;
        }
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Box2D leaves a default b2Vec2 unset; each branch below either assigns it or moves on
            // to the next fixture.
            b2Vec2 middle;
            if (f->IsSensor()) {
                continue;
            } else if (f->GetType() == b2Shape::e_polygon) {
                middle = static_cast<const b2PolygonShape*>(f->GetShape())->m_centroid;
            } else if (f->GetType() == b2Shape::e_circle) {
                middle = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
            } else {
                // Other shapes, such as edges and chains, enclose no area whose middle could be
                // black.
                continue;
            }
            // The centroid and the circle's centre are in the body's own coordinates; the
            // transform moves them into the scene, which is what the lookup takes.
            const b2Vec2 p = b2Mul(body->GetTransform(), middle);
            EXPECT_LT(at(p.x, p.y).value_or(0), 30u) << "ground fixture at " << p.x << ", " << p.y;
        }
    }
}

} // namespace

void checkLevel(const std::string& level, const std::vector<Route>& routes,
                const LevelChecks& checks) {
    // Play is drawn small, which costs least; each picture has a window of its own size.
    {
        LevelHarness::Config play{320, 180};
        play.clock = checks.clock;
        LevelHarness harness(play);
        // Declared outside the steps because the start fills it and the restart check reads it
        // later.
        std::map<std::string, std::string> fresh;
        run(level, "start", [&] {
            harness.start(level);
            harness.frame();
            fresh = dataOf(harness.level());
            standIns(harness, routes);
        });
        run(level, std::to_string(static_cast<int>(kIdle)) + " s without input",
            [&] { checkIdle(harness, level, checks.finishesAlone); });
        for (const Route& route : routes) {
            run(level, "route " + route.name, [&] { checkRoute(harness, level, route); });
        }
        if (!routes.empty()) {
            run(level, "a restart during route " + routes.front().name,
                [&] { checkRestart(harness, level, routes.front(), fresh); });
        }
    }
    for (auto [width, height, name] : {std::tuple{640, 360, "16x9"}, {640, 480, "4x3"}}) {
        LevelHarness::Config picture{width, height};
        picture.clock = checks.clock;
        LevelHarness harness(picture);
        run(level, std::string("picture ") + name, [&] {
            harness.start(level);
            checkPicture(harness, level, checks, name);
        });
    }
}

} // namespace marbellow::test
