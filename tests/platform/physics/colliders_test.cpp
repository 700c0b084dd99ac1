/*
 * Compares the bounds of 2D colliders, and the answers of point queries, with world shapes worked
 * out by hand. Two tables drive the fixed shapes and the ways of switching a collider off; their
 * rows carry callbacks that run inside the test body, once the fixture is up. Other tests write a
 * transform or a setting and query again without stepping a frame, so a stale shape would fail
 * them. The last part loads colliders from JSON, clones them and fits polygons to sprite pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace platform;
using physics_test::PhysicsTest;

namespace {

// A 3 by 3 U whose notch spans x 1..2 above y = 1. The notch lies inside both the bounding box and
// the convex hull, so a point there such as (1.5, 2) tells a true concave test from either
// approximation.
const std::vector<Vector2> kU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// One collider setup with its expected world bounds and sample points. The collider is made by a
// callback because the table is built while tests are being registered, before any fixture has
// been set up.
struct GeometryCase {
    std::string name;
    std::function<Collider2D*()> build;
    Vector2 center, extents;
    std::vector<Vector2> inside, outside;
};

// GoogleTest finds this overload by argument lookup and prints the name on failure instead of the
// raw bytes of the struct.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

std::vector<GeometryCase> GeometryCases() {
    using T = PhysicsTest;
    return {
        {"RotatedBox",
         [] {
             // Half sizes 1 and 0.5 turned by 45 degrees reach (1 + 0.5) * 0.70711 = 1.06066 on
             // both axes. The point (0.9, 0) is within those bounds, but lies 0.636 from the long
             // axis, beyond the half height of 0.5.
             return T::Box("C", {0, 0, 0}, {2, 1}, 45);
         },
         {0, 0},
         {1.06066f, 1.06066f},
         {{0.6f, 0.6f}, {-0.6f, -0.6f}},
         {{0.9f, 0}, {0, 0.9f}}},
        {"ScaledBox",
         [] {
             auto* b = T::Box("C", {10, 0, 0}, {1, 1});
             // Scale multiplies each side: half sizes become 0.5 * 3 = 1.5 and 0.5 * 0.5 = 0.25.
             b->node()->SetLocalScale({3, 0.5f, 1});
             return b;
         },
         {10, 0},
         {1.5f, 0.25f},
         {{11.4f, 0}},
         {{10, 0.3f}, {11.6f, 0}}},
        {"OffsetBoxUnderRotatedParent",
         [] {
             Node* parent = T::MakeNode("P", {0, 0, 0}, 90);
             auto* b = T::Box("C", {1, 0, 0}, {1, 1}, 0, parent);
             b->node()->SetLocalScale({2, 2, 1});
             // The offset is in the collider's local space, so scale and rotation both apply to
             // it. It grows from 2 to 4, which puts the centre at x = 5 in the parent, and the
             // parent's quarter turn carries that to (0, 5). The outside point (4, 1) is where the
             // centre would land if the offset were not rotated.
             b->SetOffset({2, 0});
             return b;
         },
         {0, 5},
         {1, 1},
         {{0, 5}, {0.9f, 5.9f}},
         {{1.1f, 5}, {4, 1}}},
        {"BoxSkewedByParentScale",
         [] {
             Node* parent = T::MakeNode("P", {0, 0, 0});
             parent->SetLocalScale({2, 1, 1});
             // The parent stretches an already turned box, so the result is a rhombus and not a
             // rectangle. Its half diagonals are 2 * 0.70711 and 0.70711, and a point is inside
             // when |x| / 1.41421 + |y| / 0.70711 is at most 1: (1, 0.1) gives 0.85, (1, 0.3)
             // gives 1.13.
             return T::Box("C", {0, 0, 0}, {1, 1}, 45, parent);
         },
         {0, 0},
         {1.41421f, 0.70711f},
         {{1.0f, 0.1f}, {0, 0.6f}},
         {{1.0f, 0.3f}, {0.5f, 0.5f}}},
        {"ConcaveU",
         [] {
             auto* p = T::MakeNode("C", {0, 0, 0})->AddComponent<PolygonCollider2D>();
             p->SetPoints(kU);
             return p;
         },
         {1.5f, 1.5f},
         {1.5f, 1.5f},
         {{0.5f, 2}, {2.5f, 2}, {1.5f, 0.5f}},
         {{1.5f, 2}, {3.5f, 1}}},
        {"ConcaveUMirroredAndStretched",
         [] {
             auto* p = T::MakeNode("C", {10, 0, 0})->AddComponent<PolygonCollider2D>();
             // The mirror maps x to 10 - x and the stretch doubles y, so the U covers x 7..10 and
             // y 0..6 with its notch at x 8..9 above y = 2. A negative scale also reverses the
             // winding of the outline, which must not turn inside into outside. The point (10.5,
             // 1) would be hit if the mirror were ignored.
             p->node()->SetLocalScale({-1, 2, 1});
             p->SetPoints(kU);
             return p;
         },
         {8.5f, 3},
         {1.5f, 3},
         {{9.5f, 4}, {8.5f, 1}},
         {{8.5f, 4}, {10.5f, 1}}},
        {"PolygonOffsetAndTwoPaths",
         [] {
             auto* p = T::MakeNode("C", {0, 0, 0})->AddComponent<PolygonCollider2D>();
             p->SetPath(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             p->SetPath(1, {{3, 0}, {4, 0}, {4, 1}, {3, 1}});
             // One offset moves both paths down by 1. The centre of the bounds, (2, -0.5), falls
             // in the gap between the two squares and must miss.
             p->SetOffset({0, -1});
             return p;
         },
         {2, -0.5f},
         {2, 0.5f},
         {{0.5f, -0.5f}, {3.5f, -0.5f}},
         {{2, -0.5f}, {0.5f, 0.5f}}},
        {"CircleUnderNonUniformScale",
         [] {
             auto* c = T::MakeNode("C", {0, 0, 0})->AddComponent<CircleCollider2D>();
             // A circle stays a circle under uneven scale: the larger factor sets the radius, 0.5
             // * 2 = 1, while the offset scales per axis to x = 2. The point (2, 0.9) would miss
             // an ellipse of half height 0.5, and (2.72, 0.72) is inside the bounds but 1.018 from
             // the centre.
             c->node()->SetLocalScale({2, 1, 1});
             c->SetOffset({1, 0});
             return c;
         },
         {2, 0},
         {1, 1},
         {{2, 0.9f}, {2.9f, 0}},
         {{2.72f, 0.72f}, {0.9f, 0}}},
    };
}

class KnownGeometry : public PhysicsTest, public testing::WithParamInterface<GeometryCase> {};

// Asks each sample point twice, once through the scene-wide query and once on the collider itself,
// so the two paths cannot drift apart. The collider is the only one in the scene, which is why an
// outside point must give nullptr.
TEST_P(KnownGeometry, BoundsAndPointQueriesMatchTheWorldShape) {
    const GeometryCase& c = GetParam();
    Collider2D* col = c.build();
    const Bounds b = col->bounds();
    // The tolerance leaves room for expected values that are rounded to about five decimals.
    EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
    for (Vector2 p : c.inside) {
        EXPECT_EQ(Physics2D::OverlapPoint(p), col) << p;
        EXPECT_TRUE(col->OverlapPoint(p)) << p;
    }
    for (Vector2 p : c.outside) {
        EXPECT_EQ(Physics2D::OverlapPoint(p), nullptr) << p;
        EXPECT_FALSE(col->OverlapPoint(p)) << p;
    }
}

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, KnownGeometry, testing::ValuesIn(GeometryCases()),
                         [](const testing::TestParamInfo<GeometryCase>& i) { return i.param.name; });

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, BoundsAndQueriesFollowTransformWritesAtOnce) {
    Node* parent = MakeNode("P", {0, 0, 0});
    BoxCollider2D* box = Box("B", {0, 0, 0}, {2, 1}, 0, parent);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), box);

    // The quarter turn swaps the half sizes 1 and 0.5, so the point at x = 0.9 that hit a moment
    // ago must now miss.
    box->node()->SetLocalRotationZ(90);
    EXPECT_NEAR(box->bounds().extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(box->bounds().extents.y, 1.0f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr);

    // A parent move reaches the child's shape without a frame in between.
    parent->SetPosition({5, 5, 0});
    EXPECT_NEAR(box->bounds().center.x, 5.0f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    // Measure unrotated at scale 1, then restore: both reads see the state of the moment.
    box->node()->SetLocalScale({3, 3, 1});
    // Still turned by 90 degrees, the 2 by 1 box at scale 3 measures 3 by 6. The bounds are held
    // by value, so the writes below leave this reading alone for the later comparison.
    const Bounds scaled = box->bounds();
    box->node()->SetLocalScale({1, 1, 1});
    box->node()->SetLocalRotationZ(0);
    EXPECT_NEAR(box->bounds().size().x, 2.0f, 1e-5f);
    box->node()->SetLocalScale({3, 3, 1});
    box->node()->SetLocalRotationZ(90);
    EXPECT_NEAR(box->bounds().size().x, scaled.size().x, 1e-5f);
    EXPECT_NEAR(box->bounds().size().y, 6.0f, 1e-5f);
}

// Follows each setter with a query and no frame in between, so a setter that forgets to rebuild
// the shape fails here.
TEST_F(ColliderTest, ShapeSettingsCountForTheNextQuery) {
    BoxCollider2D* box = Box("B", {0, 0, 0}, {1, 1});
    box->SetOffset({0, 1000});  // how a hidden scratch is moved out of reach
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1000}), box);
    box->SetOffset({0, 0});
    box->SetSize({4, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), box);

    auto* circle = MakeNode("C", {10, 0, 0})->AddComponent<CircleCollider2D>();
    // The default radius is 0.5, so x = 10.7 is out of reach until the radius becomes 1.
    EXPECT_EQ(Physics2D::OverlapPoint({10.7f, 0}), nullptr);
    circle->SetRadius(1);
    EXPECT_EQ(Physics2D::OverlapPoint({10.7f, 0}), circle);

    auto* poly = MakeNode("P", {20, 0, 0})->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({20.4f, 0.4f}), poly);  // the unit box of a bare polygon
    poly->SetPoints(kU);
    EXPECT_EQ(Physics2D::OverlapPoint({20.4f, 0.4f}), poly);
    // In the polygon's own space these two points are (1.5, 2), in the notch, and (2.5, 2), in the
    // right arm. The point before them lies in both the old unit box and the U, so it cannot show
    // the change by itself.
    EXPECT_EQ(Physics2D::OverlapPoint({21.5f, 2.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({22.5f, 2.0f}), poly);
}

// A box flattened to zero width has no area to build a shape from. It must still report finite
// bounds, drop out of queries, survive a frame, and come back once the scale does.
TEST_F(ColliderTest, ZeroScaleGivesFiniteBoundsAndNoShape) {
    BoxCollider2D* box = Box("B", {1, 2, 0}, {2, 2});
    box->node()->SetLocalScale({0, 1, 1});
    const Bounds b = box->bounds();
    EXPECT_TRUE(std::isfinite(b.center.x) && std::isfinite(b.extents.y));
    EXPECT_FLOAT_EQ(b.extents.x, 0.0f);
    EXPECT_EQ(box->shapeCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), nullptr);
    EXPECT_TRUE(Physics2D::BoxCastAll({1, 5}, {1, 1}, 0, {0, -1}).empty());
    // Runs a whole frame while the collider has no shape, before the scale is restored.
    Step();
    box->node()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), box);
}

// A way to hide a collider from queries, paired with the way to bring it back.
struct SwitchCase {
    std::string name;
    std::function<void(Collider2D*)> off;
    std::function<void(Collider2D*)> on;  // empty when there is no way back
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchedOff : public PhysicsTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchedOff, OnlyEnabledCollidersOnActiveNodesExistForQueries) {
    Node* parent = MakeNode("Parent", {0, 0, 0});
    BoxCollider2D* box = Box("B", {0, 0, 0}, {1, 1}, 0, parent);
    // Proves that the box can be found to begin with; otherwise the empty results below would mean
    // nothing.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    GetParam().off(box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::BoxCastAll({0, 3}, {1, 1}, 0, {0, -1}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({-3, 0}, {1, 0}).empty());
    // In the rows without a way back the collider has been destroyed, so box dangles and must not
    // be touched from here on.
    if (!GetParam().on) return;
    GetParam().on(box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

// The two parent rows reach the collider only through the hierarchy: switching off or destroying
// an ancestor has to take its colliders along.
INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOff,
    testing::Values(SwitchCase{"DisabledCollider", [](Collider2D* c) { c->SetEnabled(false); },
                               [](Collider2D* c) { c->SetEnabled(true); }},
                    SwitchCase{"InactiveNode", [](Collider2D* c) { c->node()->SetActive(false); },
                               [](Collider2D* c) { c->node()->SetActive(true); }},
                    SwitchCase{"InactiveParent", [](Collider2D* c) { c->node()->parent()->SetActive(false); },
                               [](Collider2D* c) { c->node()->parent()->SetActive(true); }},
                    SwitchCase{"DestroyedCollider", [](Collider2D* c) { Object::DestroyImmediate(c); }, nullptr},
                    SwitchCase{"DestroyedParent", [](Collider2D* c) { Object::DestroyImmediate(c->node()->parent()); },
                               nullptr}),
    [](const testing::TestParamInfo<SwitchCase>& i) { return i.param.name; });

TEST_F(ColliderTest, DeferredDestroyLeavesAtTheEndOfTheFrame) {
    BoxCollider2D* box = Box("B", {0, 0, 0}, {1, 1});
    // Turns false once the collider is gone, so it can be tested after the frame when the raw
    // pointer no longer can.
    Ref<Collider2D> ref(box);
    // The callback runs during Step, which puts the Destroy call in the middle of a frame. Removal
    // waits for the end of that frame.
    app.Post([&] {
        Object::Destroy(box);
        // Still there for the rest of this frame.
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    });
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Bounds come from the settings and the transform, so they work while the collider is disabled:
// half of 2 * 2 is 2. Point tests do not, even at the very centre.
TEST_F(ColliderTest, DisabledColliderStillMeasuresItsBounds) {
    BoxCollider2D* box = Box("B", {3, 0, 0}, {2, 2});
    box->SetEnabled(false);
    box->node()->SetLocalScale({2, 1, 1});
    EXPECT_NEAR(box->bounds().extents.x, 2.0f, 1e-5f);
    EXPECT_FALSE(box->OverlapPoint({3, 0}));
}

// The component is added while its node is inactive, so the later activation has to register it.
TEST_F(ColliderTest, ColliderOnInactiveNodeJoinsWhenActivated) {
    Node* n = MakeNode("N", {0, 0, 0});
    n->SetActive(false);
    auto* box = n->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    n->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

// --- authored data and clones --------------------------------------------------------------

TEST_F(ColliderTest, AuthoredFieldsLoadAndCloneCompletely) {
    // Covers both ways to write an outline: "points" for a single path and "paths" for several.
    const Json j = Json::parse(R"({
      "name": "Prop", "layer": 6, "pos": [10, 0, 0],
      "components": [
        {"type": "BoxCollider2D", "offset": [1, 2], "size": [3, 4], "isTrigger": true},
        {"type": "CircleCollider2D", "radius": 2.5, "offset": [0, -1], "enabled": false},
        {"type": "PolygonCollider2D", "points": [[0, 0], [3, 0], [3, 3], [2, 3], [2, 1], [1, 1], [1, 3], [0, 3]]},
        {"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [1, 1]], [[5, 5], [6, 5], [6, 6]]], "offset": [0.5, 0]}
      ]})");
    auto tree = SceneFile::BuildTree(j, "test.json");
    ASSERT_TRUE(tree);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Run on the loaded tree, on the same tree once live, and on its clone. An ASSERT inside
    // returns only from the lambda, so the test itself carries on after one fails.
    auto check = [](Node* n) {
        auto* box = n->GetComponent<BoxCollider2D>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->offset(), (Vector2{1, 2}));
        EXPECT_EQ(box->size(), (Vector2{3, 4}));
        EXPECT_TRUE(box->isTrigger());
        auto* circle = n->GetComponent<CircleCollider2D>();
        ASSERT_TRUE(circle);
        EXPECT_FLOAT_EQ(circle->radius(), 2.5f);
        EXPECT_EQ(circle->offset(), (Vector2{0, -1}));
        EXPECT_FALSE(circle->enabled());
        auto polys = n->GetComponents<PolygonCollider2D>();
        ASSERT_EQ(polys.size(), 2u);
        EXPECT_EQ(polys[0]->pathCount(), 1);
        EXPECT_EQ(polys[0]->points(), kU);
        EXPECT_EQ(polys[1]->pathCount(), 2);
        EXPECT_EQ(polys[1]->GetPath(1)[2], (Vector2{6, 6}));
        EXPECT_EQ(polys[1]->offset(), (Vector2{0.5f, 0}));
    };
    check(tree.get());
    // The scene takes over ownership and leaves tree empty; use live from here on.
    Node* live = app.scenes().activeScene()->AddRoot(std::move(tree));
    check(live);
    // Live: the authored layer, trigger and outline answer queries.
    // (11.5, 2) is inside the box and in the notch of the U.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({11.5f, 2}, LayerMask::GetMask({"Surface"}))),
              (std::vector<std::string>{"Prop"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({11.5f, 2}, LayerMask::GetMask({"Collider"})).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 2}), live->GetComponent<BoxCollider2D>());
    // The box ends at x = 10 + 1 + 1.5 = 12.5, so x = 12.75 is reached only by the right arm of
    // the U, which spans 12..13.
    EXPECT_EQ(Physics2D::OverlapPoint({12.75f, 1}), live->GetComponents<PolygonCollider2D>()[0]);

    Node* clone = Instantiate(live);
    ASSERT_TRUE(clone);
    check(clone);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// --- polygons fitted to sprites ------------------------------------------------------------

std::shared_ptr<Sprite> MakeSprite(int w, int h, const std::function<bool(int, int)>& solid, float ppu = 10) {
    auto tex = std::make_shared<Texture>(w, h, "t");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel32(x, y, solid(x, y) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0});
    tex->Apply();
    // The pivot is the middle of the image and ppu is pixels per unit, so 40 by 20 pixels at 10
    // become 4 by 2 units centred on the node.
    return Sprite::Create(tex, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu);
}

// A polygon added without points takes its outline from the node's sprite, or a unit box when
// there is none.
TEST_F(ColliderTest, PolygonAddedWithoutOutlineFitsTheSprite) {
    struct Fit {
        std::string name;
        std::shared_ptr<Sprite> sprite;
        std::vector<Vector2> inside, outside;
        int points;
    };
    // The L leaves its upper right quarter clear, as pixel rows count upwards, so its outline
    // needs six corners. The placeholder row has no sample points and is checked by point count
    // and size alone.
    const std::vector<Fit> fits = {
        {"NoRenderer", nullptr, {{0.45f, 0.45f}}, {{0.55f, 0}}, 4},
        {"OpaqueRect", MakeSprite(40, 20, [](int, int) { return true; }), {{1.9f, 0.9f}}, {{2.1f, 0}, {0, 1.1f}}, 4},
        {"LShapedAlpha",
         MakeSprite(20, 20, [](int x, int y) { return x < 10 || y < 10; }),
         {{-0.5f, 0.5f}, {0.5f, -0.5f}},
         {{0.5f, 0.5f}},
         6},
        {"Placeholder", Sprite::Placeholder("Sprites/Missing/thing"), {}, {}, 4},
    };
    float x = 0;
    for (auto& f : fits) {
        SCOPED_TRACE(f.name);
        Node* n = MakeNode(f.name, {x, 0, 0});
        // The sprite has to be in place before the polygon is added, because the outline is fitted
        // at that moment.
        if (f.sprite) n->AddComponent<SpriteRenderer>()->SetSprite(f.sprite);
        auto* poly = n->AddComponent<PolygonCollider2D>();
        EXPECT_EQ(poly->pathCount(), 1);
        EXPECT_EQ(poly->GetTotalPointCount(), f.points);
        for (Vector2 p : f.inside) EXPECT_EQ(Physics2D::OverlapPoint(p + Vector2{x, 0}), poly) << p;
        for (Vector2 p : f.outside) EXPECT_EQ(Physics2D::OverlapPoint(p + Vector2{x, 0}), nullptr) << p;
        if (f.sprite) {
            // The fitted outline lies within the sprite's own rectangle.
            const Bounds sb = f.sprite->bounds();
            EXPECT_NEAR(poly->bounds().size().x, sb.size().x, 1e-4f);
            EXPECT_NEAR(poly->bounds().size().y, sb.size().y, 1e-4f);
        }
        // The widest sprite is 4 units, so a step of 10 keeps earlier shapes away from later
        // sample points.
        x += 10;
    }
}

TEST_F(ColliderTest, AuthoredOutlineIsNotReplacedBySpriteFitting) {
    const Json j = Json::parse(R"({"name": "N", "components": [
        {"type": "PolygonCollider2D", "points": [[0, 0], [4, 0], [0, 4]]}]})");
    Node* n = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(j, "test.json"));
    auto* poly = n->GetComponent<PolygonCollider2D>();
    // A polygon without authored points would have four, so a count of 3 shows that the triangle
    // was kept. Its long side is x + y = 4: (1, 1) is inside and (3, 3) is not.
    EXPECT_EQ(poly->GetTotalPointCount(), 3);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

}  // namespace
