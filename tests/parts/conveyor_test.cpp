#include "support/fixture_level.hpp"

#include <box2d/box2d.h>
#include <cmath>
#include <vector>

namespace parts_test {
namespace {

constexpr double kGears[] = {10, 22, 31, 51};

std::vector<double> linkIds() {
    std::vector<double> ids;
    for (int k = 52; k <= 68; ++k) {
        if (k != 55) {
            ids.push_back(k);
        }
    }
    return ids;
}

// The radius of a gear's disc, its circle fixture.
double discRadius(const b2Body* gear) {
    for (const b2Fixture* f = gear->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_circle) {
            return f->GetShape()->m_radius;
        }
    }
    return 0;
}

class ConveyorPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("conveyor", list({rec({{"type", "material"}, {"bid", 55}, {"sfx", "ball"}})}));
    }
    // Centre to centre round the closed loop of links.
    double loopLength() {
        const std::vector<double> ids = linkIds();
        double length = 0;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            length += (body(ids[k])->GetPosition() - body(ids[(k + 1) % ids.size()])->GetPosition())
                          .Length();
        }
        return length;
    }
};

TEST_F(ConveyorPart, DrivenForAMinuteTheLoopKeepsItsLengthAndStaysOnItsGears) {
    const double length = loopLength();
    // The loop's reach at load, with a link's width to spare: a link that leaves it has come off.
    b2AABB reach;
    reach.lowerBound = b2Vec2(1e9f, 1e9f);
    reach.upperBound = -reach.lowerBound;
    for (double id : linkIds()) {
        reach.lowerBound = b2Min(reach.lowerBound, body(id)->GetPosition());
        reach.upperBound = b2Max(reach.upperBound, body(id)->GetPosition());
    }
    const b2Vec2 spare(0.06f, 0.06f);
    reach.lowerBound -= spare;
    reach.upperBound += spare;
    const double idlerFrom = body(22)->GetAngle();
    for (int second = 1; second <= 60; ++second) {
        step(60);
        SCOPED_TRACE(testing::Message() << "after " << second << " s");
        ASSERT_NEAR(loopLength(), length, length * 0.02);
        for (double id : linkIds()) {
            const b2Vec2 at = body(id)->GetPosition();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "link " << id;
            ASSERT_TRUE(reach.lowerBound.x <= at.x && at.x <= reach.upperBound.x &&
                        reach.lowerBound.y <= at.y && at.y <= reach.upperBound.y)
                << "link " << id << " at " << at.x << ", " << at.y;
            for (double gear : kGears) {
                const b2Body* g = body(gear);
                ASSERT_GT((at - g->GetPosition()).Length(), discRadius(g))
                    << "link " << id << " inside gear " << gear;
            }
        }
    }
    // The chain carries the drive round to the gear it does not turn itself.
    EXPECT_GT(std::abs(body(22)->GetAngle() - idlerFrom), 10.0);
}

} // namespace
} // namespace parts_test
