#include "support/fixture_level.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <string>
#include <vector>

namespace parts_test {
namespace {

// A loop of links round its gears, as the fixture world builds it.
struct Loop {
    std::string name;
    std::vector<double> gears;
    double idler; // a gear the motor does not turn
    std::vector<double> links;
};

std::vector<double> ids(int from, int to, int skip = -1) {
    std::vector<double> out;
    for (int k = from; k <= to; ++k) {
        if (k != skip) {
            out.push_back(k);
        }
    }
    return out;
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
    double length(const Loop& loop) {
        double sum = 0;
        for (std::size_t k = 0; k < loop.links.size(); ++k) {
            const double next = loop.links[(k + 1) % loop.links.size()];
            sum += (body(loop.links[k])->GetPosition() - body(next)->GetPosition()).Length();
        }
        return sum;
    }
    // Where the links are at load, with room for the sag of a chain's runs between its gears (a
    // tenth of the loop's longer side): a link that leaves it has come off.
    b2AABB reach(const Loop& loop) {
        b2AABB box;
        box.lowerBound = box.upperBound = body(loop.links[0])->GetPosition();
        for (double id : loop.links) {
            box.lowerBound = b2Min(box.lowerBound, body(id)->GetPosition());
            box.upperBound = b2Max(box.upperBound, body(id)->GetPosition());
        }
        const b2Vec2 size = box.upperBound - box.lowerBound;
        const float sag = std::max(size.x, size.y) / 10;
        box.lowerBound -= b2Vec2(sag, sag);
        box.upperBound += b2Vec2(sag, sag);
        return box;
    }
};

TEST_F(ConveyorPart, DrivenForAMinuteEachLoopKeepsItsLengthAndStaysOnItsGears) {
    const std::vector<Loop> loops = {
        {"16 links round four gears", {10, 22, 31, 51}, 22, ids(52, 68, 55)},
        {"28 links round two gears", {157, 158}, 158, ids(159, 186)}};
    std::vector<double> lengths, idlerFrom;
    std::vector<b2AABB> boxes;
    for (const Loop& loop : loops) {
        lengths.push_back(length(loop));
        boxes.push_back(reach(loop));
        idlerFrom.push_back(body(loop.idler)->GetAngle());
    }
    for (int second = 1; second <= 60; ++second) {
        step(60);
        for (std::size_t i = 0; i < loops.size(); ++i) {
            const Loop& loop = loops[i];
            SCOPED_TRACE(testing::Message() << loop.name << ", after " << second << " s");
            ASSERT_NEAR(length(loop), lengths[i], lengths[i] * 0.02);
            for (double id : loop.links) {
                const b2Vec2 at = body(id)->GetPosition();
                ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "link " << id;
                const b2AABB& box = boxes[i];
                ASSERT_TRUE(box.lowerBound.x <= at.x && at.x <= box.upperBound.x &&
                            box.lowerBound.y <= at.y && at.y <= box.upperBound.y)
                    << "link " << id << " at " << at.x << ", " << at.y;
                for (double gear : loop.gears) {
                    const b2Body* g = body(gear);
                    ASSERT_GT((at - g->GetPosition()).Length(), discRadius(g))
                        << "link " << id << " inside gear " << gear;
                }
            }
        }
    }
    // The chain carries the drive round to the gear the motor does not turn.
    for (std::size_t i = 0; i < loops.size(); ++i) {
        EXPECT_GT(std::abs(body(loops[i].idler)->GetAngle() - idlerFrom[i]), 10.0) << loops[i].name;
    }
}

} // namespace
} // namespace parts_test
