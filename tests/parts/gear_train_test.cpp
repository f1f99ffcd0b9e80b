#include "support/fixture_level.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <cmath>

namespace parts_test {
namespace {

// A gear's disc (its circle fixture) and the reach of its teeth (its farthest polygon vertex).
struct Outline {
    double root = 0;
    double tip = 0;
};

Outline outline(const b2Body* gear) {
    Outline o;
    for (const b2Fixture* f = gear->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_circle) {
            o.root = f->GetShape()->m_radius;
        } else if (f->GetType() == b2Shape::e_polygon) {
            const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < p->m_count; ++i) {
                o.tip = std::max(o.tip, static_cast<double>(p->m_vertices[i].Length()));
            }
        }
    }
    return o;
}

// The nearest the teeth of two gears come to each other, skin left out; below 0 never happens,
// so 0 means two teeth cut into each other.
double toothClearance(const b2Body* a, const b2Body* b) {
    double nearest = 1e9;
    for (const b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext()) {
        for (const b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext()) {
            if (fa->GetType() != b2Shape::e_polygon || fb->GetType() != b2Shape::e_polygon) {
                continue;
            }
            b2DistanceInput in;
            in.proxyA.Set(fa->GetShape(), 0);
            in.proxyB.Set(fb->GetShape(), 0);
            in.transformA = a->GetTransform();
            in.transformB = b->GetTransform();
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            nearest = std::min(nearest, static_cast<double>(out.distance));
        }
    }
    return nearest;
}

constexpr double kRail = 8;
constexpr double kRackGear = 9;
constexpr double kRackGearRadius = 0.1;

class GearTrainPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("gear_train", list({rec({{"type", "material"}, {"bid", 55}, {"sfx", "ball"}}),
                                 rec({{"type", "slider"}, {"name", "rail"}, {"bid", kRail}})}));
    }
};

TEST_F(GearTrainPart, TheLastGearTurnsAtTheRatioTheTrainPromises) {
    // Toothed radii 0.3, 0.1, 0.2: the last turns the first's way at 0.3 / 0.2. Discs 0.2 and
    // 0.4: the second turns backwards at half the speed.
    struct Case {
        const char* name;
        double first, last, ratio;
    };
    const Case cases[] = {{"toothed", 10, 31, 1.5}, {"discs", 41, 42, -0.5}};
    double from[2][2];
    for (int i = 0; i < 2; ++i) {
        from[i][0] = body(cases[i].first)->GetAngle();
        from[i][1] = body(cases[i].last)->GetAngle();
    }
    step(300);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        const double first = body(cases[i].first)->GetAngle() - from[i][0];
        const double last = body(cases[i].last)->GetAngle() - from[i][1];
        EXPECT_GT(std::abs(first), 4.0);
        EXPECT_NEAR(last / first, cases[i].ratio, std::abs(cases[i].ratio) * 0.03);
    }
}

TEST_F(GearTrainPart, MeshingTeethReachTheOtherDiscAndNeverCutIntoEachOther) {
    // Checked at load, after 5 s and after 20 minutes of turning: a ratio a little off lets the
    // teeth creep into each other over time.
    const int checks[] = {0, 5 * 60, 1200 * 60};
    const double pairs[][2] = {{10, 22}, {22, 31}};
    int done = 0;
    for (int at : checks) {
        step(at - done);
        done = at;
        for (const auto& pair : pairs) {
            SCOPED_TRACE(testing::Message() << "gears " << pair[0] << " and " << pair[1]
                                            << " after " << at / 60 << " s");
            const b2Body* a = body(pair[0]);
            const b2Body* b = body(pair[1]);
            const double apart = (a->GetPosition() - b->GetPosition()).Length();
            EXPECT_NEAR(apart, outline(a).root + outline(b).tip, 1e-3);
            EXPECT_NEAR(apart, outline(b).root + outline(a).tip, 1e-3);
            EXPECT_GT(toothClearance(a, b), 1e-3);
        }
    }
}

TEST_F(GearTrainPart, DraggedAlongItsRailTheSliderTurnsItsGearARadianPerRadius) {
    // Forward to the upper end turns the gear clockwise; back to the lower end turns it back and
    // on as far again.
    struct Case {
        const char* name;
        double pull, end;
    };
    const b2Body* gear = body(kRackGear);
    const double start = gear->GetAngle();
    const float x0 = body(kRail)->GetPosition().x;
    for (const Case& c : {Case{"forward", 1, 0.4}, Case{"back", -1, -0.4}}) {
        SCOPED_TRACE(c.name);
        const b2Vec2 at = body(kRail)->GetPosition();
        press(at.x, at.y);
        move(at.x + c.pull, at.y);
        step(90);
        release(at.x + c.pull, at.y);
        const double moved = body(kRail)->GetPosition().x - x0;
        EXPECT_NEAR(moved, c.end, 0.01);
        EXPECT_NEAR(gear->GetAngle() - start, -moved / kRackGearRadius, 0.1);
    }
}

} // namespace
} // namespace parts_test
