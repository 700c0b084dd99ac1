/*
 * Checks what the physics queries return and in which order: rays, box casts, overlap tests, a ray
 * along the depth axis, and the layer masks that filter them. Fixtures lay out a small scene in
 * SetUp, and tables of plain data list a query with the hits expected from it. CheckHits compares
 * those lists for the casts, including distance, fraction and, where given, the normal. Casts
 * report the nearest hit first and break ties by creation order, so the order in which the
 * fixtures create nodes is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/data/json_record.h"
#include "platform/render/camera.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace platform;
using physics_test::PhysicsTest;

namespace {

constexpr float kInf = Physics2D::kInfinity;
// Layer slots used to build masks below. ProjectLayersHaveTheirFixedSlots ties the same numbers to
// their names, so a change to one has to be made in both.
constexpr int kIgnoreRaycast = 2, kSurface = 6, kCollider = 7, kUserInput = 8;

// One expected hit. A row leaves the normal out when it is checked elsewhere or does not matter to
// the case.
struct Expect {
    std::string name;
    float distance;
    std::optional<Vector2> normal = std::nullopt;
};

// Compares hits with expected pairwise, so order counts. The distanceArg must be the length given
// to the query, since the expected fraction is derived from it.
void CheckHits(const std::vector<RaycastHit2D>& hits, const std::vector<Expect>& expected, float distanceArg) {
    // Stops here when the counts differ, as the loop would otherwise index past the end of
    // expected. The names are printed to show which hit is extra or absent.
    ASSERT_EQ(PhysicsTest::Names(hits).size(), expected.size()) << testing::PrintToString(PhysicsTest::Names(hits));
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_TRUE(hits[i].collider);
        EXPECT_EQ(hits[i].collider->name(), expected[i].name);
        EXPECT_NEAR(hits[i].distance, expected[i].distance, 1e-3f);
        // The fraction is the share of the cast length used up: a hit at 2.5 on a cast of 6 gives
        // 0.417. An infinite or zero length has no such share, and 0 is expected then.
        const float fraction = std::isfinite(distanceArg) && distanceArg > 0 ? expected[i].distance / distanceArg : 0;
        EXPECT_NEAR(hits[i].fraction, fraction, 1e-3f);
        if (expected[i].normal) {
            EXPECT_NEAR(hits[i].normal.x, expected[i].normal->x, 1e-3f);
            EXPECT_NEAR(hits[i].normal.y, expected[i].normal->y, 1e-3f);
        }
    }
}

// Drops triggers but sets no layer mask, so colliders on "Ignore Raycast" still count, as the wall
// E does in the TriggersFilteredOut row.
ContactFilter2D NoTriggers() {
    ContactFilter2D f;
    f.useTriggers = false;
    return f;
}

// --- rays ----------------------------------------------------------------------------------

struct RayCase {
    std::string name;
    Vector2 origin, direction;
    float distance;
    ContactFilter2D filter;
    std::vector<Expect> hits;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// A row along +x: box A (x 2.5..3.5), wall E on "Ignore Raycast" (x 4.25..4.75), diamond B
// (a box turned 45 degrees at x = 6), circle C (r 0.5 at x = 9), trigger box D (x 11.5..12.5).
class RayQuery : public PhysicsTest, public testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand,
        // before the first node is made.
        PhysicsTest::SetUp();
        Box("A", {3, 0, 0}, {1, 1});
        Box("E", {4.5f, 0, 0}, {0.5f, 2})->node()->SetLayer(kIgnoreRaycast);
        Box("B", {6, 0, 0}, {1, 1}, 45);
        MakeNode("C", {9, 0, 0})->AddComponent<CircleCollider2D>();
        Box("D", {12, 0, 0}, {1, 1})->SetIsTrigger(true);
    }
};

const Vector2 kLeft{-1, 0}, kRight{1, 0};
// The diamond's left corner is at 6 - 0.70711, and its 45 degree side recedes by as much as the
// ray is above the axis, which gives 5.49289.
const float kDiamond = 6 - 0.70711f + 0.2f;          // where y = 0.2 meets the diamond's left side
// By Pythagoras, a ray 0.2 above the centre of a circle of radius 0.5 enters sqrt(0.25 - 0.04) =
// 0.45826 before it, at x = 8.54174.
const float kCircle = 9 - std::sqrt(0.25f - 0.04f);  // where y = 0.2 meets the circle

std::vector<RayCase> RayCases() {
    // The circle's normal is the hit point minus the centre, divided by the radius: (-0.45826,
    // 0.2) / 0.5 = (-0.91652, 0.4).
    const Vector2 diamondNormal{-0.70711f, 0.70711f}, circleNormal{-0.91652f, 0.4f};
    // A length of 6 reaches B at 5.49 but not C at 8.54. The direction (5, 0) must give the same
    // two hits, since length is measured in world units and not in multiples of the vector. A ray
    // that starts inside A reports it at distance 0 with a normal pointing back against the ray.
    // Seen from x = 20 the far sides are met first, and a mirrored entry point is twice the centre
    // minus the near one: 18 - kCircle for the circle.
    return {
        {"NearestFirstWithSurfaceNormals",
         {0, 0.2f},
         kRight,
         kInf,
         ContactFilter2D::Layers(Physics2D::kDefaultRaycastLayers),
         {{"A", 2.5f, kLeft}, {"B", kDiamond, diamondNormal}, {"C", kCircle, circleNormal}, {"D", 11.5f, kLeft}}},
        {"LimitedDistance",
         {0, 0.2f},
         kRight,
         6,
         ContactFilter2D::Layers(Physics2D::kDefaultRaycastLayers),
         {{"A", 2.5f}, {"B", kDiamond}}},
        {"DirectionNeedNotBeUnit",
         {0, 0.2f},
         {5, 0},
         6,
         ContactFilter2D::Layers(Physics2D::kDefaultRaycastLayers),
         {{"A", 2.5f}, {"B", kDiamond}}},
        {"TriggersFilteredOut",
         {0, 0.2f},
         kRight,
         kInf,
         NoTriggers(),
         {{"A", 2.5f}, {"E", 4.25f}, {"B", kDiamond}, {"C", kCircle}}},
        {"IgnoreRaycastLayerOnly",
         {0, 0.2f},
         kRight,
         kInf,
         ContactFilter2D::Layers(1 << kIgnoreRaycast),
         {{"E", 4.25f}}},
        {"AllLayers",
         {0, 0.2f},
         kRight,
         kInf,
         ContactFilter2D::Layers(Physics2D::kAllLayers),
         {{"A", 2.5f}, {"E", 4.25f}, {"B", kDiamond}, {"C", kCircle}, {"D", 11.5f}}},
        {"StartingInsideCountsAtZero",
         {3, 0.2f},
         kRight,
         kInf,
         ContactFilter2D::Layers(Physics2D::kDefaultRaycastLayers),
         {{"A", 0, kLeft}, {"B", kDiamond - 3}, {"C", kCircle - 3}, {"D", 8.5f}}},
        {"Backwards",
         {20, 0.2f},
         kLeft,
         kInf,
         ContactFilter2D::Layers(Physics2D::kDefaultRaycastLayers),
         {{"D", 7.5f, kRight},
          {"C", 20 - (18 - kCircle), Vector2{0.91652f, 0.4f}},
          {"B", 20 - (12 - kDiamond), Vector2{0.70711f, 0.70711f}},
          {"A", 16.5f, kRight}}},
        {"PassingAbove", {0, 2.5f}, kRight, kInf, ContactFilter2D::Layers(Physics2D::kAllLayers), {}},
        {"ZeroLengthInside", {3, 0}, kRight, 0, ContactFilter2D::Layers(Physics2D::kDefaultRaycastLayers), {{"A", 0}}},
    };
}

TEST_P(RayQuery, HitsEveryColliderOnTheRayNearestFirst) {
    const RayCase& c = GetParam();
    CheckHits(Physics2D::RaycastAll(c.origin, c.direction, c.distance, c.filter), c.hits, c.distance);
    // The single-hit call is given only the layer mask and cannot carry the trigger flag, so its
    // answer is compared only for rows that let triggers through and expect a hit.
    const RaycastHit2D first = Physics2D::Raycast(c.origin, c.direction, c.distance, c.filter.layerMask);
    if (c.filter.useTriggers && !c.hits.empty()) {
        ASSERT_TRUE(first);
        EXPECT_EQ(first.collider->name(), c.hits.front().name);
    }
}

INSTANTIATE_TEST_SUITE_P(Rays, RayQuery, testing::ValuesIn(RayCases()),
                         [](const testing::TestParamInfo<RayCase>& i) { return i.param.name; });

// --- box casts and overlap boxes -------------------------------------------------------------

// Surfaces: floor (top y = -4.5), table (y -0.1..0.1, x -2..2), shelf (y 2.9..3.1, x -1..1), and
// a wall turned upright (x 4.75..5.25, y -2..2). Off the surface layer: a crate (x -5.5..-4.5)
// and a ball (r 0.5 at x = -10, z = 2).
class SurfaceScene : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // A braced list is evaluated from left to right, which fixes the creation order that the
        // overlap rows rely on. The wall is 4 by 0.5 before its quarter turn, hence 0.5 wide and 4
        // tall.
        for (auto* b : {Box("Floor", {0, -5, 0}, {20, 1}), Box("Table", {0, 0, 0}, {4, 0.2f}),
                        Box("Shelf", {0, 3, 0}, {2, 0.2f}), Box("Wall", {5, 0, 0}, {4, 0.5f}, 90)})
            b->node()->SetLayer(kSurface);
        Box("Crate", {-5, 0, 0}, {1, 1})->node()->SetLayer(kCollider);
        // The depth of 2 does not keep casts from hitting the ball; it matters only for result
        // order and for filters with a depth range.
        MakeNode("Ball", {-10, 0, 2})->AddComponent<CircleCollider2D>()->node()->SetLayer(kUserInput);
    }
};

// A box cast and its hits. The origin is the centre of the box, and size is its full width and
// height.
struct CastCase {
    std::string name;
    Vector2 origin, size;
    float angle;
    Vector2 direction;
    float distance;
    int mask;
    std::vector<Expect> hits;
};

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class BoxCastQuery : public SurfaceScene, public testing::WithParamInterface<CastCase> {};

std::vector<CastCase> CastCases() {
    const int all = Physics2D::kDefaultRaycastLayers;
    const int surface = 1 << kSurface;
    const Vector2 up{0, 1}, down{0, -1};
    // Distances run from the leading edge of the box to the surface. From y = 1 the lower edge is
    // at 0.5, so the table top at 0.1 is 0.4 away and the floor at -4.5 is 5 away. A shape that
    // overlaps the start counts at distance 0, with a normal against the cast direction whichever
    // way that is. In the diagonal row the right side at x = -2.5 has 0.5 to go to the table's end
    // at -2, which is 0.5 * 1.41421 along the slope; by then the lower edge is at y = 0, below the
    // table top.
    return {
        {"DownOntoTableThenFloor", {0, 1}, {1, 1}, 0, down, kInf, all, {{"Table", 0.4f, up}, {"Floor", 5.0f, up}}},
        {"ReleasedInsideTableFindsItFirst", {0, 0}, {1, 1}, 0, down, kInf, all, {{"Table", 0, up}, {"Floor", 4.0f}}},
        {"UpwardFromInside", {0, 0}, {1, 1}, 0, up, kInf, all, {{"Table", 0, down}, {"Shelf", 2.4f, down}}},
        {"LimitedLength", {0, 1}, {1, 1}, 0, down, 3, all, {{"Table", 0.4f}}},
        {"BesideTheTable", {3, 1}, {1, 1}, 0, down, kInf, all, {{"Floor", 5.0f}}},
        {"SidewaysAgainstUprightWall", {0, 0}, {1, 1}, 0, {1, 0}, kInf, all, {{"Table", 0}, {"Wall", 4.25f, kLeft}}},
        {"SidewaysPastCrateAndBall",
         {0, 0},
         {1, 1},
         0,
         {-1, 0},
         kInf,
         all,
         {{"Table", 0}, {"Crate", 4.0f, kRight}, {"Ball", 9.0f, kRight}}},
        {"SurfaceMaskSkipsTheRest", {0, 0}, {1, 1}, 0, {-1, 0}, kInf, surface, {{"Table", 0}}},
        {"TurnedBoxLandsOnItsCorner",
         {0, 2},
         {1, 1},
         45,
         down,
         kInf,
         surface,
         {{"Table", 2 - 0.70711f - 0.1f, up}, {"Floor", 2 - 0.70711f + 4.5f, up}}},
        // The box's lower edge passes the table top before its side reaches the table's end.
        {"DiagonalIntoTableEnd",
         {-3, 1},
         {1, 1},
         0,
         Vector2{1, -1}.Normalized(),
         3,
         surface,
         {{"Table", 0.5f * 1.41421f, kLeft}}},
        {"ZeroDirectionOnlyOverlaps", {0, 0}, {1, 1}, 0, {0, 0}, 5, all, {{"Table", 0}}},
    };
}

TEST_P(BoxCastQuery, HitsNearestFirstIncludingShapesOverlappingTheStart) {
    const CastCase& c = GetParam();
    const auto hits = Physics2D::BoxCastAll(c.origin, c.size, c.angle, c.direction, c.distance, c.mask);
    CheckHits(hits, c.hits, c.distance);
    // The centroid is where the box is when it touches.
    const Vector2 dir = c.direction.Normalized();
    // Hits at distance 0 leave the box at its origin, so the same formula also covers starting
    // overlaps.
    for (auto& h : hits) {
        EXPECT_NEAR(h.centroid.x, c.origin.x + dir.x * h.distance, 1e-3f);
        EXPECT_NEAR(h.centroid.y, c.origin.y + dir.y * h.distance, 1e-3f);
    }
    // The single cast must agree with the list on whether there is anything to hit at all.
    const RaycastHit2D first = Physics2D::BoxCast(c.origin, c.size, c.angle, c.direction, c.distance, c.mask);
    EXPECT_EQ(bool(first), !c.hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Casts, BoxCastQuery, testing::ValuesIn(CastCases()),
                         [](const testing::TestParamInfo<CastCase>& i) { return i.param.name; });

TEST_F(SurfaceScene, CastHitPointLiesOnTheSurface) {
    const auto hit = Physics2D::BoxCast({0.25f, 1}, {1, 1}, 0, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
    EXPECT_GE(hit.point.x, -0.25f - 1e-3f);
    EXPECT_LE(hit.point.x, 0.75f + 1e-3f);
}

TEST_F(SurfaceScene, CastSeesATransformWrittenJustBefore) {
    // Re-parenting and moving right before the cast, as a release does.
    Node* table = Physics2D::OverlapPoint({0, 0})->node();
    Node* holder = MakeNode("Holder", {0, 2, 0});
    // Keeps the world position, so the table at y = 0 gets a local y of -2 under the holder at 2.
    // Moving the holder to -2 then carries the table to -4.
    table->SetParent(holder, true);
    holder->SetPosition({0, -2, 0});
    ASSERT_NEAR(table->position().y, -4.0f, 1e-5f);
    // The table top is now at -3.9 and the lower edge of the box starts at 0.5, which gives 4.4,
    // still just ahead of the floor at 5.
    CheckHits(Physics2D::BoxCastAll({0, 1}, {1, 1}, 0, {0, -1}, kInf, 1 << kSurface),
              {{"Table", 4.4f}, {"Floor", 5.0f}}, kInf);
}

TEST_F(PhysicsTest, CastTiesKeepCreationOrder) {
    // Two planks at one height (the right one made first) and two boxes overlapping the start.
    Box("PlankMadeFirst", {1, 0, 0}, {1, 0.2f});
    // Made second although it lies further left, so an order sorted by x would fail. Both planks
    // are 4.5 - 0.1 = 4.4 below the box, an exact tie.
    Box("PlankMadeSecond", {-1, 0, 0}, {1, 0.2f});
    Box("NarrowMadeFirst", {0, 5, 0}, {1, 1});
    Box("WideMadeSecond", {0, 5, 0}, {3, 1});
    CheckHits(Physics2D::BoxCastAll({0, 5}, {4, 1}, 0, {0, -1}),
              {{"NarrowMadeFirst", 0}, {"WideMadeSecond", 0}, {"PlankMadeFirst", 4.4f}, {"PlankMadeSecond", 4.4f}},
              kInf);
}

// An overlap box with the names it should find, in order.
struct OverlapBoxCase {
    std::string name;
    Vector2 point, size;
    float angle;
    ContactFilter2D filter;
    std::vector<std::string> hits;
};

void PrintTo(const OverlapBoxCase& c, std::ostream* os) { *os << c.name; }

class OverlapBoxQuery : public SurfaceScene, public testing::WithParamInterface<OverlapBoxCase> {};

std::vector<OverlapBoxCase> OverlapBoxCases() {
    ContactFilter2D depth;
    // Only the ball, at z = 2, lies between 1 and 3; the other nodes are at z = 0.
    depth.SetDepth(1, 3);
    // The table top is at 0.1. A unit box centred at 0.65 ends at 0.15 and misses, at 0.6 it ends
    // exactly on the surface and counts. Turned by 45 degrees at 0.75 its corner reaches down to
    // 0.043, where an unturned box would stop at 0.25. An empty filter lets every layer and depth
    // through.
    return {
        {"ReachesIntoTable", {0, 0.5f}, {1, 1}, 0, {}, {"Table"}},
        {"JustAboveTable", {0, 0.65f}, {1, 1}, 0, {}, {}},
        {"TouchingCounts", {0, 0.6f}, {1, 1}, 0, {}, {"Table"}},
        {"TurnedCornerReachesTable", {0, 0.75f}, {1, 1}, 45, {}, {"Table"}},
        {"InsideTheWall", {5, 1}, {0.2f, 0.2f}, 0, {}, {"Wall"}},
        {"EverythingInDepthThenCreationOrder",
         {0, 0},
         {30, 30},
         0,
         {},
         {"Floor", "Table", "Shelf", "Wall", "Crate", "Ball"}},
        {"SurfacesOnly",
         {0, 0},
         {30, 30},
         0,
         ContactFilter2D::Layers(1 << kSurface),
         {"Floor", "Table", "Shelf", "Wall"}},
        {"DepthRange", {0, 0}, {30, 30}, 0, depth, {"Ball"}},
    };
}

TEST_P(OverlapBoxQuery, FindsTheShapesTheBoxTouches) {
    const OverlapBoxCase& c = GetParam();
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(c.point, c.size, c.angle, c.filter)), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Boxes, OverlapBoxQuery, testing::ValuesIn(OverlapBoxCases()),
                         [](const testing::TestParamInfo<OverlapBoxCase>& i) { return i.param.name; });

TEST_F(SurfaceScene, OverlapCircleAndDefaultMask) {
    // The crate's left side and the ball's right side are both 2 away from x = -7.5, so a radius
    // of 2.1 just reaches each of them.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-7.5f, 0}, 2.1f)), (std::vector<std::string>{"Crate", "Ball"}));
    // Moves the crate to the layer that the default mask leaves out. It vanishes from the plain
    // call and returns when all layers are asked for.
    Physics2D::OverlapPoint({-5, 0})->node()->SetLayer(kIgnoreRaycast);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-7.5f, 0}, 2.1f)), (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-7.5f, 0}, 2.1f, Physics2D::kAllLayers)),
              (std::vector<std::string>{"Crate", "Ball"}));
}

// --- overlap collider ------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapColliderAppliesItsFilter) {
    // The probe covers -1..1 on both axes. Three of the boxes below overlap it and "Far" does not;
    // the probe itself must not appear in its own results.
    BoxCollider2D* probe = Box("Probe", {0, 0, 0}, {2, 2});
    Box("Solid", {1, 0, 0}, {1, 1});
    Box("Trigger", {-1, 0, 0}, {1, 1})->SetIsTrigger(true);
    Box("Ignored", {0, 1, 0}, {1, 1})->node()->SetLayer(kIgnoreRaycast);
    Box("Far", {5, 0, 0}, {1, 1});

    struct Row {
        std::string name;
        ContactFilter2D filter;
        std::vector<std::string> hits;
    };
    // Without a filter the "Ignore Raycast" box is listed too, unlike in queries that fall back on
    // the default raycast mask.
    for (const Row& r : std::vector<Row>{
             {"NoFilter", {}, {"Solid", "Trigger", "Ignored"}},
             {"NoTriggers", NoTriggers(), {"Solid", "Ignored"}},
             {"DefaultLayerOnly", ContactFilter2D::Layers(1 << 0), {"Solid", "Trigger"}},
         }) {
        EXPECT_EQ(Names(Physics2D::OverlapCollider(*probe, r.filter)), r.hits) << r.name;
    }
    // A disabled collider has no place in the world to overlap from, so the result is empty even
    // though its neighbours have not moved.
    probe->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapCollider(*probe).empty());
}

// --- the ray through a screen point -----------------------------------------------------------

TEST_F(PhysicsTest, RayIntersectionOrdersByDepthThenCreation) {
    // Nodes are created out of depth order, with "Back" first, so the expected list can only come
    // from sorting by z. "Mid" and "Mid2" share a depth and fall back on creation order.
    Box("Back", {0, 0, 5}, {1, 1});
    Box("Front", {0, 0, -1}, {1, 1});
    Box("Mid", {0, 0, 0}, {1, 1});
    Box("Mid2", {0.2f, 0, 0}, {1, 1});
    Box("Ignored", {0, 0, -2}, {1, 1})->node()->SetLayer(kIgnoreRaycast);
    Box("Elsewhere", {3, 0, 0}, {1, 1});

    auto hits = Physics2D::GetRayIntersectionAll(Vector3{0.1f, 0.1f, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Front", "Mid", "Mid2", "Back"}));
    ASSERT_EQ(hits.size(), 4u);
    // Distance is measured along z from the given point and is signed: a box at z = -1 is reported
    // at -1, so this form also finds what lies in front of the start.
    EXPECT_FLOAT_EQ(hits[0].distance, -1);
    EXPECT_FLOAT_EQ(hits[3].distance, 5);
    EXPECT_EQ(hits[0].point, (Vector2{0.1f, 0.1f}));
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(Vector3{0.1f, 0.1f, 0}, Physics2D::kAllLayers)),
              (std::vector<std::string>{"Ignored", "Front", "Mid", "Mid2", "Back"}));

    // Through the camera: the same order, and nothing behind the camera.
    Box("Behind", {0, 0, -20}, {1, 1});
    Node* camNode = MakeNode("Camera", {0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    // Projects a known world point to the screen and sends it back through the camera, so the test
    // does not depend on the window size.
    const Vector3 screen = cam->WorldToScreenPoint(Vector3{0.1f, 0.1f, 0});
    hits = Physics2D::GetRayIntersectionAll(*cam, screen.xy());
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Front", "Mid", "Mid2", "Back"}));
    ASSERT_EQ(hits.size(), 4u);
    // From the camera at z = -10 to "Front" at z = -1 is 9, whereas the call above measured from z
    // = 0.
    EXPECT_NEAR(hits[0].distance, 9, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 0.1f, 1e-4f);
}

// --- layers ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, ProjectLayersHaveTheirFixedSlots) {
    struct Row {
        std::string name;
        int index;
    };
    // An unknown name must give -1. That value is no valid slot, so the reverse lookup is skipped
    // for it.
    for (const Row& r : std::vector<Row>{{"Default", 0},
                                         {"Ignore Raycast", 2},
                                         {"CameraMover", 3},
                                         {"Surface", 6},
                                         {"Collider", 7},
                                         {"UserInput", 8},
                                         {"NoSuchLayer", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(r.name), r.index) << r.name;
        if (r.index >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(r.index), r.name);
        }
    }
    EXPECT_EQ(LayerMask::GetMask({"Surface"}), 1 << 6);
    // Unknown names add no bit and leave the rest of the mask intact.
    EXPECT_EQ(LayerMask::GetMask({"Collider", "UserInput", "NoSuchLayer"}), (1 << 7) | (1 << 8));
    EXPECT_EQ(Physics2D::kDefaultRaycastLayers & (1 << LayerMask::NameToLayer("Ignore Raycast")), 0);
}

TEST_F(PhysicsTest, AuthoredMaskReadsNumbersOrLayerNames) {
    // The smallest record with a mask in it; Describe names the field for both reading and
    // writing.
    struct Holder {
        LayerMask mask;
        void Describe(Fields& f) { f.Field("mask", mask); }
    };
    struct Row {
        std::string json;
        int value;
    };
    // The number 192 is 64 + 128, slots 6 and 7. An unknown name in an authored list gives 0 for
    // the whole mask and not 64, which is stricter than GetMask. A bare string in place of a list
    // gives 0 as well.
    for (const Row& r : std::vector<Row>{{R"({"mask": 192})", 192},
                                         {R"({"mask": ["Surface", "UserInput"]})", (1 << 6) | (1 << 8)},
                                         {R"({"mask": ["Surface", "Nope"]})", 0},
                                         {R"({"mask": "Surface"})", 0}}) {
        Holder h;
        JsonRecord::FromJson(r.json, h);
        EXPECT_EQ(h.mask.value, r.value) << r.json;
    }
    Holder h;
    h.mask = LayerMask::GetMask({"Collider"});
    // Written back as a number, 1 << 7 = 128, even when the mask was built from names.
    EXPECT_EQ(JsonRecord::ToJson(h), R"({"mask":128})");
}

TEST_F(PhysicsTest, LayerChangeCountsForTheNextQuery) {
    BoxCollider2D* box = Box("B", {0, 0, 0}, {1, 1});
    const int surface = LayerMask::GetMask({"Surface"});
    // The box starts on a layer outside this mask; the same query finds it right after SetLayer,
    // with no frame in between.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, surface), nullptr);
    box->node()->SetLayer(kSurface);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, surface), box);
    EXPECT_EQ(Physics2D::BoxCast({0, 3}, {1, 1}, 0, {0, -1}, kInf, surface).collider.Get(), box);
}

// With no colliders at all, each kind of query used here has to return its empty result.
TEST_F(PhysicsTest, QueriesWithoutAnyColliderAreEmpty) {
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}).empty());
    EXPECT_TRUE(Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {0, -1}).empty());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
}

}  // namespace
