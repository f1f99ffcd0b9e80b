#include "support/mesh_maker_run.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRounding = 0.01; // the files keep hundredths

struct Curve {
    double rx, ry, angle; // an ellipse about (100, 100), turned by `angle` degrees
};

// The farthest the curve strays from the outline's chords: the outline's points, taken in the
// order of their angle about the centre, against the true curve between each two.
double largestGap(const std::vector<double>& coords, const Curve& c) {
    const double turn = c.angle * kPi / 180;
    std::set<std::pair<double, double>> distinct;
    for (std::size_t i = 0; i + 1 < coords.size(); i += 2) {
        distinct.insert({coords[i], coords[i + 1]});
    }
    std::vector<double> params; // each point's parameter on the unturned ellipse
    for (const auto& [x, y] : distinct) {
        double dx = x - 100, dy = y - 100;
        double u = dx * std::cos(turn) + dy * std::sin(turn);
        double v = -dx * std::sin(turn) + dy * std::cos(turn);
        params.push_back(std::atan2(v / c.ry, u / c.rx));
    }
    std::sort(params.begin(), params.end());
    params.push_back(params.front() + 2 * kPi);
    auto at = [&](double t) { return std::pair{c.rx * std::cos(t), c.ry * std::sin(t)}; };
    double worst = 0;
    for (std::size_t i = 0; i + 1 < params.size(); ++i) {
        auto [ax, ay] = at(params[i]);
        auto [bx, by] = at(params[i + 1]);
        double length = std::hypot(bx - ax, by - ay);
        for (int k = 1; k < 64; ++k) {
            auto [px, py] = at(params[i] + (params[i + 1] - params[i]) * k / 64);
            worst =
                std::max(worst, std::abs((px - ax) * (by - ay) - (py - ay) * (bx - ax)) / length);
        }
    }
    return worst;
}

std::string shape(const Curve& c) {
    return c.rx == c.ry ? "{\"circle\", x = 100, y = 100, r = " + std::to_string(c.rx) + "}"
                        : "{\"ellipse\", x = 100, y = 100, rx = " + std::to_string(c.rx) +
                              ", ry = " + std::to_string(c.ry) +
                              ", angle = " + std::to_string(c.angle) + "}";
}

TEST(MeshCurves, ChordsKeepWithinTheSourcesToleranceAndNoFiner) {
    struct Case {
        Curve curve;
        const char* tolerance; // the source's field, or empty for the default
        double gap;
    };
    const Case cases[] = {
        {{100, 100, 0}, "", 0.2}, {{100, 100, 0}, "tolerance = 0.5,", 0.5},
        {{12, 5, 0}, "", 0.2},    {{12, 5, 0}, "tolerance = 0.5,", 0.5},
        {{90, 20, 30}, "", 0.2},  {{40, 38, 75}, "tolerance = 1,", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shape(c.curve) + " " + c.tolerance);
        arttest::MadeMesh made =
            arttest::makeMesh(std::string("return {width = 200, height = 200, ") + c.tolerance +
                              shape(c.curve) + "}");
        ASSERT_EQ(made.status, 0);
        ASSERT_EQ(made.mesh.error, "");
        double gap = largestGap(made.mesh.coords, c.curve);
        EXPECT_LE(gap, c.gap + kRounding);
        // Points spent where the curve needs none would show as gaps well under the tolerance.
        EXPECT_GE(gap, 0.6 * c.gap);
    }
}

// An ellipse spends its points where it bends: at the same tolerance it needs fewer than a circle
// round its long axis, which is what even steps would give it.
TEST(MeshCurves, AnEllipseNeedsFewerPointsThanItsLongAxisCircle) {
    auto triangles = [](const Curve& c) {
        arttest::MadeMesh made =
            arttest::makeMesh("return {width = 200, height = 200, " + shape(c) + "}");
        EXPECT_EQ(made.status, 0);
        return static_cast<double>(made.mesh.coords.size() / 6);
    };
    EXPECT_LE(triangles({12, 5, 0}), 0.8 * triangles({12, 12, 0}));
    EXPECT_LE(triangles({90, 20, 0}), 0.75 * triangles({90, 90, 0}));
}

// A circle drawn as `sides` listed points.
std::string listedCircle(int sides) {
    std::string points;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * kPi * i / sides;
        points += std::to_string(100 + 100 * std::cos(a)) + ", " +
                  std::to_string(100 + 100 * std::sin(a)) + ", ";
    }
    return "{\"polygon\", points = {" + points + "}";
}

// The coarser versions of a mesh keep within their own tolerance, each saving a fifth of the
// triangles of the one before; a listed outline loses points only there, and only when it has
// many and no holes.
TEST(MeshCurves, CoarserVersionsKeepWithinTheirTolerance) {
    struct Case {
        std::string shape;
        double ownGap; // the shape's own distance from the true circle
    };
    const Case cases[] = {
        {shape({100, 100, 0}), 0},
        {shape({90, 20, 30}), 0},
        {listedCircle(90) + "}", 100 * (1 - std::cos(kPi / 90))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.substr(0, 40));
        arttest::MadeMesh made =
            arttest::makeMesh("return {width = 200, height = 200, " + c.shape + "}");
        ASSERT_EQ(made.status, 0);
        ASSERT_EQ(made.mesh.error, "");
        ASSERT_GE(made.mesh.coarser.size(), 2u);
        const Curve curve =
            c.shape.find("ellipse") != std::string::npos ? Curve{90, 20, 30} : Curve{100, 100, 0};
        std::size_t size = made.mesh.coords.size();
        for (const auto& version : made.mesh.coarser) {
            SCOPED_TRACE(version.tolerance);
            EXPECT_LE(largestGap(version.coords, curve), version.tolerance + c.ownGap + kRounding);
            EXPECT_LE(version.coords.size(), size * 4 / 5);
            size = version.coords.size();
        }
    }
    const std::string exact[] = {
        "{\"polygon\", points = {10, 10, 190, 10, 190, 190, 10, 190}}",
        listedCircle(90) + ", holes = {{\"rect\", x = 80, y = 80, w = 40, h = 40}}}",
    };
    for (const std::string& shape : exact) {
        SCOPED_TRACE(shape.substr(0, 40));
        arttest::MadeMesh made =
            arttest::makeMesh("return {width = 200, height = 200, " + shape + "}");
        ASSERT_EQ(made.status, 0);
        EXPECT_TRUE(made.mesh.coarser.empty());
    }
}

TEST(MeshCurves, ABadToleranceFailsTheBuild) {
    for (const char* field : {"tolerance = 0,", "tolerance = -1,", "tolerance = \"fine\","}) {
        SCOPED_TRACE(field);
        EXPECT_NE(arttest::makeMesh(std::string("return {width = 200, height = 200, ") + field +
                                    "{\"circle\", x = 100, y = 100, r = 50}}")
                      .status,
                  0);
    }
}

} // namespace
