/*
 * Checks sprite renderers from three sides: the bounds they report, the pixels they draw, and the
 * settings they take from scene data and pass to clones. Bounds tests read the numbers straight
 * after a setter, with no frame in between, while drawing tests take a shot and sample it at
 * points given in world units. Within a test the calls build on each other, so an expected value
 * depends on every write above it, not just the last.
 */
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;

namespace {

// Compares x and y corner by corner, but z only through the centre: min.z and max.z of 2 ask for a
// centre of 2, and a wrong depth would pass unnoticed.
void ExpectBounds(const Bounds& b, Vector3 min, Vector3 max, float eps = 1e-4f) {
    EXPECT_NEAR(b.min().x, min.x, eps);
    EXPECT_NEAR(b.min().y, min.y, eps);
    EXPECT_NEAR(b.max().x, max.x, eps);
    EXPECT_NEAR(b.max().y, max.y, eps);
    EXPECT_NEAR(b.center.z, (min.z + max.z) * 0.5f, eps);
}

class SpriteRendererTest : public RenderFixture {};

TEST_F(SpriteRendererTest, WorldBoundsAreRightStraightAfterEveryTransformWrite) {
    Node* parent = Node::Create("Parent");
    auto* r = AddSprite("P", "pivot", {0, 0, 0}, 0, parent);  // 1 x 2 units on a bottom pivot
    ExpectBounds(r->bounds(), {-0.5f, 0, 0}, {0.5f, 2, 0});
    r->node()->SetPosition(Vector3{3, 1, 2});
    ExpectBounds(r->bounds(), {2.5f, 1, 2}, {3.5f, 3, 2});
    // The parent sits at the origin, so its scale doubles the child's offset as well as its width:
    // the centre goes from 3 to 6 and the half width from 0.5 to 1, giving 5 to 7.
    parent->SetLocalScale(Vector3{2, 1, 1});  // a parent's write counts too
    ExpectBounds(r->bounds(), {5, 1, 2}, {7, 3, 2});
    parent->SetLocalScale(Vector3{1, 1, 1});
    // A quarter turn sends (x, y) to (-y, x), so the height of 0 to 2 becomes x from -2 to 0
    // around the pivot at (3, 1), giving 1 to 3.
    r->node()->SetLocalRotationZ(90);  // lies to the left of its pivot
    ExpectBounds(r->bounds(), {1, 0.5f, 2}, {3, 1.5f, 2});
    r->node()->SetLocalRotationZ(0);
    r->node()->SetLocalScale(Vector3{0, 1, 1});  // zero scale: a flat box, no NaN
    EXPECT_EQ(r->bounds().size().x, 0);
    EXPECT_FALSE(std::isnan(r->bounds().center.x));
    // With no sprite the bounds shrink to a point at the node's position, rather than keeping the
    // last box.
    r->SetSprite(nullptr);
    EXPECT_EQ(r->bounds().center, (Vector3{3, 1, 2}));
    EXPECT_EQ(r->bounds().size(), Vector3::zero());
}

TEST_F(SpriteRendererTest, FlipAndDrawModesShapeTheBounds) {
    auto* r = AddSprite("P", "pivot", {0, 0, 0});
    // The flip mirrors about the pivot, not the middle of the sprite, so a box from 0 to 2 moves
    // to -2 to 0.
    r->SetFlipY(true);
    ExpectBounds(r->bounds(), {-0.5f, -2, 0}, {0.5f, 0, 0});
    ExpectBounds(r->localBounds(), {-0.5f, -2, 0}, {0.5f, 0, 0});
    r->SetFlipY(false);
    r->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size(), (Vector2{1, 2}));  // starts from the sprite's own size
    r->SetSize(Vector2{3, 4});
    ExpectBounds(r->bounds(), {-1.5f, 0, 0}, {1.5f, 4, 0});
    // Leaving Sliced drops the 3 x 4 set above; size() gives the sprite's own size again.
    r->SetDrawMode(SpriteDrawMode::Simple);
    EXPECT_EQ(r->size(), (Vector2{1, 2}));
}

TEST_F(SpriteRendererTest, SlicedKeepsTheBordersAndTiledRepeats) {
    // frame: 1 x 1 unit, a 4-texel (0.25 unit) black border around white.
    auto* sliced = AddSprite("Sliced", "frame", {-1.5f, 0, 0});
    sliced->SetDrawMode(SpriteDrawMode::Sliced);
    // Spans x from -2.5 to -0.5, with the left border ending at -2.25. Had the border stretched
    // with the sprite it would reach -2.0, and the white sample at -2.2 would be black.
    sliced->SetSize(Vector2{2, 2});
    auto* tiled = AddSprite("Tiled", "halves", {1.6f, 0, 0});
    tiled->SetDrawMode(SpriteDrawMode::Tiled);
    // Covers 0.1 to 3.1. Stretching instead of repeating would put the colour change at 1.6, so
    // the samples at 1.4 and 2.4 would swap colours.
    tiled->SetSize(Vector2{3, 1});  // 1.5 tiles of red | blue
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -1.5f, 0), kWhite);   // stretched middle
    EXPECT_EQ(At(*shot, -2.38f, 0), kBlack);  // border stays 0.25 wide
    EXPECT_EQ(At(*shot, -2.2f, 0), kWhite);
    EXPECT_EQ(At(*shot, -1.5f, 0.88f), kBlack);
    EXPECT_EQ(At(*shot, 0.4f, 0), kRed);  // tile 1: red from 0.1
    EXPECT_EQ(At(*shot, 1.4f, 0), kBlue);
    EXPECT_EQ(At(*shot, 2.4f, 0), kRed);  // tile 2 starts at 2.1, cut at 3.1
    EXPECT_EQ(At(*shot, 2.9f, 0), kRed);
    EXPECT_EQ(At(*shot, 3.2f, 0), kBlack);
}

TEST_F(SpriteRendererTest, SceneDataNamesEveryFieldAndClonesCarryThem) {
    // Has to exist before the scene is built, to catch the warning about the second renderer's
    // layer. That renderer is still created, hence the two components expected below.
    LogCapture warnings;
    Json j = Json::parse(R"({"name": "Thing", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/halves", "color": [1, 0.5, 0.25, 0.75],
         "flipX": true, "flipY": false, "sortingLayer": "Front", "order": 7,
         "maskInteraction": "VisibleOutsideMask", "drawMode": "Sliced", "size": [2, 3]},
        {"type": "SpriteRenderer", "sortingLayer": "Nowhere"}]})");
    Node* n = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(j, "Scenes/Fixture"));
    auto rs = n->GetComponents<SpriteRenderer>();
    ASSERT_EQ(rs.size(), 2u);
    auto* r = rs[0];
    EXPECT_EQ(r->sprite(), Art("halves"));
    EXPECT_EQ(r->color(), (Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingLayerName(), "Front");
    EXPECT_EQ(r->sortingOrder(), 7);
    EXPECT_EQ(r->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(r->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size(), (Vector2{2, 3}));
    EXPECT_TRUE(warnings.Contains("unknown sorting layer \"Nowhere\""));

    Node* clone = Instantiate(n);
    auto* c = clone->GetComponent<SpriteRenderer>();
    ASSERT_NE(c, r);
    EXPECT_EQ(c->sprite(), r->sprite());
    EXPECT_EQ(c->color(), r->color());
    EXPECT_EQ(c->sortingLayerName(), "Front");
    EXPECT_EQ(c->sortingOrder(), 7);
    EXPECT_EQ(c->maskInteraction(), r->maskInteraction());
    EXPECT_EQ(c->size(), r->size());
    EXPECT_TRUE(c->flipX());
}

// The geometry made for one frame is drawn again in the next while nothing it is made of changes;
// each change below must show in the frame after it, and stay in the one after that.
TEST_F(SpriteRendererTest, EveryChangeBetweenFramesIsDrawn) {
    Node* parent = Node::Create("Parent");
    auto* r = AddSprite("S", "white", {0, 0, 0}, 0, parent);
    auto mat = Material::Create();
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 at;
        Color32 expected;
        Vector2 off;  // a point the change left
    };
    // The steps run in order and each keeps what the earlier ones left, so moving or dropping one
    // changes the expected points of those after it.
    const Step steps[] = {
        {"moved", [&] { r->node()->SetPosition({2, 0, 0}); }, {2, 0}, kWhite, {0, 0}},
        {"parent moved", [&] { parent->SetPosition({-2, 1, 0}); }, {0, 1}, kWhite, {2, 0}},
        {"coloured", [&] { r->SetColor(Color::red()); }, {0, 1}, kRed, {2, 0}},
        {"material",
         [&] {
             // Clears the red of the step before, so the green can come only from the material.
             // The next step then recolours that material without touching the renderer.
             r->SetColor(Color::white());
             mat->SetColor(Color::green());
             r->SetMaterial(mat);
         },
         {0, 1},
         kGreen,
         {2, 0}},
        {"material recoloured", [&] { mat->SetColor(Color::blue()); }, {0, 1}, kBlue, {2, 0}},
        // 1 x 2 units on a bottom pivot, green on top.
        {"new sprite", [&] { r->SetMaterial(nullptr); r->SetSprite(Art("pivot")); }, {0, 2.5f}, kGreen, {0, 0.3f}},
        {"flipped", [&] { r->SetFlipY(true); }, {0, -0.5f}, kGreen, {0, 2.5f}},
        {"sliced",
         [&] {
             // The flip is still on and the node is at y = 1, so the sprite hangs from 1 down to 0
             // with its green half at the bottom. The sample at x = 1.2 lies outside the old half
             // width of 0.5 but inside the new 1.5.
             r->SetDrawMode(SpriteDrawMode::Sliced);
             r->SetSize({3, 1});
         },
         {1.2f, 0.25f},
         kGreen,
         {0, -0.5f}},
    };
    // Two frames before the first change, so that even the first step alters a sprite whose
    // geometry was already there to be drawn again.
    Shot();
    Shot();
    for (const Step& step : steps) {
        step.change();
        for (int frame = 0; frame < 2; ++frame) {
            const auto shot = Shot();
            EXPECT_EQ(At(*shot, step.at.x, step.at.y), step.expected) << step.what << ", frame " << frame;
            EXPECT_EQ(At(*shot, step.off.x, step.off.y), kBlack) << step.what << ", frame " << frame;
        }
    }
}

TEST_F(SpriteRendererTest, WaveMaterialMovesTheSpriteEdge) {
    auto* r = AddSprite("Water", "white", {0, 0, 0});
    r->node()->SetLocalScale(Vector3{4, 1, 1});
    // Taken before the material is set, with place and scale already final, so the material is the
    // only change between the two shots.
    auto flat = Shot();
    auto mat = Material::Create("Sprites/WaterSurface");
    mat->SetVector("_WaveWorldPosition", Vector4{0, 0, 0, 0});
    mat->SetFloat("_WaveAmplitude", 0.3f);
    r->SetMaterial(mat);
    auto wavy = Shot();
    int changed = 0;
    for (int x = 12; x < 52; ++x)
        for (int y = 0; y < 48; ++y)
            if (flat->GetPixel32(x, y) != wavy->GetPixel32(x, y)) ++changed;
    // Asks only that the picture changes, not for an exact wave: over the 40 columns scanned, more
    // than 20 pixels is just over half a pixel per column on average.
    EXPECT_GT(changed, 20);
}

}  // namespace
