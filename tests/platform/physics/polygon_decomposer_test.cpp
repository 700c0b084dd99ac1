/*
 * Checks that decomposing an outline yields small, convex, counter-clockwise parts that together
 * cover exactly the original shape. A table of named outlines, each with an allowed range of part
 * counts, feeds one parameterized test that compares total area and then samples a grid of points.
 * Two further tests cover outlines without area and how well triangles get merged.
 */
#include "platform/physics/polygon_decomposer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::PolygonDecomposer;
using platform::Vector2;

namespace {

// Even-odd test against the original outline, independent of the code under test.
bool InsideOutline(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The first condition also skips horizontal edges, so the division never sees a zero
        // height. For kSquare and p (1, 1), only the right edge crosses at x = 2 > 1, so one flip
        // leaves the point inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Needs a convex, counter-clockwise part. A point exactly on an edge counts as inside, so one on
// an edge shared by two parts would be counted twice.
bool InsideConvex(const std::vector<Vector2>& ccw, Vector2 p) {
    for (size_t i = 0; i < ccw.size(); ++i)
        if (Vector2::Cross(ccw[(i + 1) % ccw.size()] - ccw[i], p - ccw[i]) < 0) return false;
    return true;
}

std::vector<Vector2> Reversed(std::vector<Vector2> v) { return {v.rbegin(), v.rend()}; }

// Even points lie on the outer radius and odd ones on the inner, counter-clockwise from the
// positive x axis. Five spikes give ten points, 36 degrees apart.
std::vector<Vector2> Star(int spikes, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < spikes * 2; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(spikes);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> RegularPolygon(int n, float r) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

struct Case {
    std::string name;
    std::vector<Vector2> outline;
    // Both bounds are inclusive; equal values pin the count exactly.
    int minParts, maxParts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Vector2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<Vector2> kL{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
const std::vector<Vector2> kU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
// A comb: four teeth hanging from a bar, 16 vertices.
const std::vector<Vector2> kComb{{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0}, {3, 2}, {4, 2},
                                 {4, 0}, {5, 0}, {5, 2}, {6, 2}, {6, 0}, {7, 0}, {7, 3}, {0, 3}};

std::vector<Case> Cases() {
    return {
        {"ConvexSquare", kSquare, 1, 1},
        {"SquareClockwise", Reversed(kSquare), 1, 1},
        {"SquareWithRepeatsAndCollinearPoints", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 1, 1},
        {"LShape", kL, 2, 2},
        {"LShapeClockwise", Reversed(kL), 2, 2},
        {"UShape", kU, 3, 3},
        {"Comb", kComb, 5, 8},
        {"FivePointStar", Star(5, 2.0f, 0.8f), 3, 6},
        {"ConvexTwelveGonSplitsToEightMax", RegularPolygon(12, 1.0f), 2, 3},
        {"Arrow", {{0, 1}, {3, 1}, {3, 0}, {5, 2}, {3, 4}, {3, 3}, {0, 3}}, 2, 3},
    };
}

class DecomposeCase : public testing::TestWithParam<Case> {};

TEST_P(DecomposeCase, PartsAreSmallConvexAndCoverTheOutlineExactly) {
    const Case& c = GetParam();
    const auto parts = PolygonDecomposer::Decompose(c.outline);
    ASSERT_GE(static_cast<int>(parts.size()), c.minParts);
    ASSERT_LE(static_cast<int>(parts.size()), c.maxParts);

    float area = 0;
    for (auto& part : parts) {
        ASSERT_GE(part.size(), 3u);
        ASSERT_LE(part.size(), static_cast<size_t>(PolygonDecomposer::kMaxVertices));
        EXPECT_GT(PolygonDecomposer::SignedArea2(part), 0) << "parts wind counter-clockwise";
        EXPECT_TRUE(PolygonDecomposer::IsConvex(part));
        area += PolygonDecomposer::SignedArea2(part) * 0.5f;
    }
    // Clockwise outlines have a negative signed area, so the sign is dropped before comparing. The
    // tolerance is relative: kL, with area 5, may be off by 0.0005.
    const float expected = std::fabs(PolygonDecomposer::SignedArea2(c.outline)) * 0.5f;
    EXPECT_NEAR(area, expected, 1e-4f * expected) << "parts must not overlap or leave gaps";

    // Points off every edge: inside the outline exactly when inside one part.
    float lo = 1e9f, hi = -1e9f;
    // Both axes share one range, so the sampled region is a square that contains the whole
    // outline.
    for (auto& p : c.outline) lo = std::min({lo, p.x, p.y}), hi = std::max({hi, p.x, p.y});
    const int steps = 37;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            // The grid reaches 0.1 past the range on either side, so points outside are tested
            // too. The uneven small offsets keep samples away from edges, where the two inside
            // tests may disagree.
            const Vector2 p{lo - 0.1f + (hi - lo + 0.2f) * (static_cast<float>(i) + 0.013f) / steps,
                            lo - 0.1f + (hi - lo + 0.2f) * (static_cast<float>(j) + 0.029f) / steps};
            int covering = 0;
            for (auto& part : parts) covering += InsideConvex(part, p) ? 1 : 0;
            // Matching area alone could hide an overlap that makes up for a gap. Here an overlap
            // shows as a count of 2, and a gap as 0 where 1 is expected.
            ASSERT_EQ(covering, InsideOutline(c.outline, p) ? 1 : 0) << "at " << p.x << ", " << p.y;
        }
}

INSTANTIATE_TEST_SUITE_P(Outlines, DecomposeCase, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(PolygonDecomposer, OutlinesWithoutAreaGiveNoPart) {
    const std::vector<std::vector<Vector2>> flat = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {2, 0}, {1, 0}},  // a spike folding back on itself
        {{1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {NAN, 0}, {1, 1}},
    };
    for (size_t i = 0; i < flat.size(); ++i) EXPECT_TRUE(PolygonDecomposer::Decompose(flat[i]).empty()) << "case " << i;
}

TEST(PolygonDecomposer, ConcaveOutlineGetsMergedNotLeftAsTriangles) {
    // 16 vertices triangulate to 14 triangles; merging must do far better than that.
    EXPECT_LE(PolygonDecomposer::Decompose(kComb).size(), 8u);
}

}  // namespace
