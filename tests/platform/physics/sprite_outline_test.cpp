/*
 * Checks that tracing a texel mask yields the outer boundary of each solid region. Every case
 * describes its mask as a predicate, which the parameterized test rasterizes and traces before
 * checking loop count, winding, bounds and total area. A separate test checks that straight runs
 * collapse to their corners.
 */
#include "platform/physics/sprite_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/polygon_decomposer.h"

using platform::PolygonDecomposer;
using platform::SpriteOutline;
using platform::Vector2;

namespace {

struct MaskCase {
    std::string name;
    int w, h;
    std::function<bool(int, int)> solid;
    // Holes add no loop and take nothing off the area: the 8 by 8 ring expects one loop enclosing
    // 64.
    size_t loops;
    float area;       // total enclosed area in texels
    float areaSlack;  // what simplification may shave off or add
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// Expected areas follow from the predicates: the L is 400 - 10 * 10 = 300, and the two blobs are 2
// * 16 = 32.
std::vector<MaskCase> MaskCases() {
    return {
        {"Empty", 8, 8, [](int, int) { return false; }, 0, 0, 0},
        {"Full", 4, 3, [](int, int) { return true; }, 1, 12, 0},
        {"LShape", 20, 20, [](int x, int y) { return x < 10 || y < 10; }, 1, 300, 0},
        {"RingKeepsOnlyItsOuterEdge", 8, 8, [](int x, int y) { return x < 2 || x > 5 || y < 2 || y > 5; }, 1, 64, 0},
        {"TwoBlobs", 12, 4, [](int x, int) { return x < 4 || x >= 8; }, 2, 32, 0},
        {"CornerTouchingTexelsStaySeparate", 2, 2, [](int x, int y) { return x == y; }, 2, 2, 0},
        {"StrayTexelDropped", 30, 30, [](int x, int y) { return (x < 20 && y < 20) || (x == 27 && y == 27); }, 1, 400,
         0},
        {"DiscSimplified", 100, 100,
         [](int x, int y) {
             // Adding half a texel measures from the texel's centre, which keeps the disc
             // symmetric about (50, 50).
             return std::hypot(static_cast<float>(x) + 0.5f - 50, static_cast<float>(y) + 0.5f - 50) < 40;
         },
         1, 3.14159265f * 1600, 0.05f * 3.14159265f * 1600},
    };
}

class TraceMaskCase : public testing::TestWithParam<MaskCase> {};

TEST_P(TraceMaskCase, OuterOutlinesOfTheSolidRegions) {
    const MaskCase& c = GetParam();
    std::vector<uint8_t> mask(static_cast<size_t>(c.w * c.h));
    // The mask is row-major, with x running fastest.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) mask[static_cast<size_t>(y * c.w + x)] = c.solid(x, y) ? 1 : 0;
    const auto loops = SpriteOutline::TraceMask(mask, c.w, c.h);
    ASSERT_EQ(loops.size(), c.loops);
    float area = 0;
    for (auto& loop : loops) {
        EXPECT_LE(static_cast<int>(loop.size()), SpriteOutline::kMaxPoints);
        const float a2 = PolygonDecomposer::SignedArea2(loop);
        EXPECT_GT(a2, 0) << "outlines run counter-clockwise";
        area += a2 * 0.5f;
        for (auto& p : loop) {
            EXPECT_GE(p.x, 0);
            // The limit is inclusive because outlines follow texel borders: the full 4 by 3 mask
            // needs x = 4 to enclose 12.
            EXPECT_LE(p.x, static_cast<float>(c.w));
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, static_cast<float>(c.h));
        }
    }
    // The fixed term absorbs float rounding in cases whose slack is zero.
    EXPECT_NEAR(area, c.area, c.areaSlack + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Masks, TraceMaskCase, testing::ValuesIn(MaskCases()),
                         [](const testing::TestParamInfo<MaskCase>& i) { return i.param.name; });

TEST(SpriteOutline, RectilinearOutlineKeepsOnlyItsCorners) {
    std::vector<uint8_t> mask(20 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) mask[static_cast<size_t>(y * 20 + x)] = (x < 10 || y < 10) ? 1 : 0;
    const auto loops = SpriteOutline::TraceMask(mask, 20, 20);
    ASSERT_EQ(loops.size(), 1u);
    // Leftover points along straight sides would not change the area, so only the count reveals
    // them.
    EXPECT_EQ(loops[0].size(), 6u);
}

}  // namespace
