#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/scene_file.h"
#include "platform/render/placeholder_art.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;

namespace {

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, DrawsASpriteWhereTheCameraProjectsIt) {
    AddSprite("A", "white", {1, 1, 0});
    auto shot = Shot();
    ASSERT_EQ(shot->width(), 64);
    ASSERT_EQ(shot->height(), 48);
    // 1 x 1 unit centred at (1, 1): pixels 37..46 across, 29..38 up.
    EXPECT_EQ(shot->GetPixel32(37, 29), kWhite);
    EXPECT_EQ(shot->GetPixel32(46, 38), kWhite);
    EXPECT_EQ(shot->GetPixel32(36, 29), kBlack);
    EXPECT_EQ(shot->GetPixel32(47, 38), kBlack);
    EXPECT_EQ(shot->GetPixel32(37, 28), kBlack);
    EXPECT_EQ(shot->GetPixel32(37, 39), kBlack);
    EXPECT_EQ(Renderer::Of(app).stats().drawn, 1);
}

TEST_F(RendererTest, CameraBackgroundPositionAndSizeShapeTheView) {
    camera->SetBackgroundColor(Color{0, 0, 1, 1});
    AddSprite("A", "white", {3, 0, 0});
    camera->node()->SetPosition(Vector3{3, 0, -10});
    camera->SetOrthographicSize(1.2f);  // 20 px per unit
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(32, 24), kWhite);
    EXPECT_EQ(shot->GetPixel32(22, 24), kWhite);  // left edge at -0.5 units = 10 px
    EXPECT_EQ(shot->GetPixel32(20, 24), kBlue);
    EXPECT_EQ(shot->GetPixel32(32, 40), kBlue);
}

TEST_F(RendererTest, NoCameraClearsToBlackAndDrawsNothing) {
    Object::DestroyImmediate(camera->node());
    AddSprite("A", "white", {0, 0, 0});
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(32, 24), kBlack);
    EXPECT_EQ(Renderer::Of(app).stats().drawn, 0);
}

// Two overlapping 1 x 1 sprites, red A and blue B, both at the origin: who is on top.
struct SortCase {
    const char* name;
    std::string layerA, layerB;
    int orderA, orderB;
    float zA, zB;
    bool aCreatedFirst;
    Color32 expected;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortOrderTest : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrderTest, TopSpriteWins) {
    const SortCase& c = GetParam();
    auto make = [&](const char* name, const std::string& layer, int order, float z, Color col) {
        auto* r = AddSprite(name, "white", {0, 0, z}, order);
        r->SetSortingLayerName(layer);
        r->SetColor(col);
    };
    if (c.aCreatedFirst) {
        make("A", c.layerA, c.orderA, c.zA, Color::red());
        make("B", c.layerB, c.orderB, c.zB, Color::blue());
    } else {
        make("B", c.layerB, c.orderB, c.zB, Color::blue());
        make("A", c.layerA, c.orderA, c.zA, Color::red());
    }
    EXPECT_EQ(At(*Shot(), 0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrderTest,
    ::testing::Values(
        // The layer decides before the order; layers draw in ProjectSettings order (Back, Default, Front).
        SortCase{"LayerBeatsOrder", "Front", "Default", -50, 50, 0, 0, true, kRed},
        SortCase{"BackLayerUnderDefault", "Back", "Default", 10, 0, 0, 0, false, kBlue},
        SortCase{"OrderInLayer", "Default", "Default", 3, 2, 0, 0, true, kRed},
        SortCase{"LowerOrderBelow", "Default", "Default", 1, 2, 0, 0, false, kBlue},
        // Same layer and order: the farther (greater z) draws first, so the nearer one is on top.
        SortCase{"NearerOnTop", "Default", "Default", 0, 0, -1, 1, true, kRed},
        SortCase{"FartherBelowEvenIfLater", "Default", "Default", 0, 0, 1, -1, false, kBlue},
        // Full tie: hierarchy order, the later one on top.
        SortCase{"HierarchyTieLaterWins", "Default", "Default", 0, 0, 0, 0, true, kBlue},
        SortCase{"HierarchyTieLaterWinsSwapped", "Default", "Default", 0, 0, 0, 0, false, kRed},
        // An unknown layer sorts as Default.
        SortCase{"UnknownLayerIsDefault", "Nowhere", "Default", 1, 0, 0, 0, true, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frame starts from the order the last one sorted into; whatever changes between frames
// (order in layer, distance, layer) must still be sorted in.
TEST_F(RendererTest, AnOrderChangedSinceTheLastFrameIsSortedAgain) {
    auto* a = AddSprite("A", "white", {0, 0, 0}, 1);
    auto* b = AddSprite("B", "white", {0, 0, 0}, 0);
    a->SetColor(Color::red());
    b->SetColor(Color::blue());
    for (int i = 0; i < 3; ++i) AddSprite("Filler" + std::to_string(i), "white", {5, 5, 0}, i);
    EXPECT_EQ(At(*Shot(), 0, 0), kRed);
    b->SetSortingOrder(2);
    EXPECT_EQ(At(*Shot(), 0, 0), kBlue);
    b->SetSortingOrder(1);  // a tie: the nearer one is on top
    a->node()->SetPosition({0, 0, -1});
    EXPECT_EQ(At(*Shot(), 0, 0), kRed);
    a->node()->SetPosition({0, 0, 1});
    EXPECT_EQ(At(*Shot(), 0, 0), kBlue);
    a->SetSortingLayerName("Front");
    EXPECT_EQ(At(*Shot(), 0, 0), kRed);
    EXPECT_EQ(At(*Shot(), 0, 0), kRed);  // unchanged, kept
}

TEST_F(RendererTest, SortingGroupSortsItsSubtreeAsOneUnit) {
    // Group G at order 5 holds red (order 100) and green (order -100): both draw below blue at
    // order 10 outside, and inside G green stays below red.
    Node* g = Node::Create("G");
    auto* sg = g->AddComponent<SortingGroup>();
    sg->SetSortingOrder(5);
    AddSprite("Red", "white", {0, 0, 0}, 100, g)->SetColor(Color::red());
    AddSprite("Green", "white", {0.5f, 0, 0}, -100, g)->SetColor(Color::green());
    AddSprite("Blue", "white", {-0.5f, 0, 0}, 10)->SetColor(Color::blue());

    auto shot = Shot();
    EXPECT_EQ(At(*shot, -0.3f, 0), kBlue);  // blue over red
    EXPECT_EQ(At(*shot, 0.3f, 0), kRed);    // red over green inside the group
    EXPECT_EQ(At(*shot, 0.8f, 0), kGreen);

    // Settable at run time: the whole group rises above blue.
    sg->SetSortingOrder(11);
    shot = Shot();
    EXPECT_EQ(At(*shot, -0.3f, 0), kRed);
    EXPECT_EQ(At(*shot, 0.3f, 0), kRed);
    // A disabled group no longer groups: green (-100) falls below blue, red (100) stays above.
    sg->SetEnabled(false);
    shot = Shot();
    EXPECT_EQ(At(*shot, -0.3f, 0), kRed);
    EXPECT_EQ(At(*shot, -0.8f, 0), kBlue);
}

TEST_F(RendererTest, NestedGroupsAndGroupLayers) {
    Node* outer = Node::Create("Outer");
    outer->AddComponent<SortingGroup>()->SetSortingLayerName("Back");
    Node* inner = Node::Create("Inner", outer);
    inner->AddComponent<SortingGroup>()->SetSortingOrder(1);
    AddSprite("InnerRed", "white", {0, 0, 0}, -5, inner)->SetColor(Color::red());
    AddSprite("OuterGreen", "white", {0, 0, 0}, 0, outer)->SetColor(Color::green());
    // Outer sits in Back: a Default sprite with a low order is still above all of it.
    AddSprite("Blue", "white", {0.6f, 0, 0}, -1000)->SetColor(Color::blue());
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -0.2f, 0), kRed);  // inner group (order 1) above the green of order 0
    EXPECT_EQ(At(*shot, 0.3f, 0), kBlue);
}

TEST_F(RendererTest, TintAlphaAndMaterialColourMultiply) {
    auto* tinted = AddSprite("Tint", "white", {-2, 0, 0});
    tinted->SetColor(Color{1, 0.5f, 0, 1});
    auto* half = AddSprite("Half", "white", {0, 0, 0});
    half->SetColor(Color{1, 1, 1, 0.5f});
    AddSprite("Under", "white", {0, 0, 1})->SetColor(Color::blue());
    auto* over = AddSprite("Over", "white", {2, 0, 0});
    over->SetColor(Color{1.5f, 0.5f, 3, 1});  // stored as given, clamped when drawn
    auto mat = Material::Create();
    mat->SetColor(Color{0.5f, 1, 1, 1});
    over->SetMaterial(mat);

    auto shot = Shot();
    EXPECT_TRUE(Near(At(*shot, -2, 0), Color32{255, 128, 0, 255})) << At(*shot, -2, 0);
    EXPECT_TRUE(Near(At(*shot, 0, 0), Color32{128, 128, 255, 255})) << At(*shot, 0, 0);
    EXPECT_TRUE(Near(At(*shot, 2, 0), Color32{191, 128, 255, 255})) << At(*shot, 2, 0);
    EXPECT_FLOAT_EQ(over->color().r, 1.5f);

    // Destroying the material draws the sprite with the default one again.
    Material::Destroy(mat);
    Material::Destroy(mat);
    EXPECT_TRUE(Near(At(*Shot(), 2, 0), Color32{255, 128, 255, 255}));
}

TEST_F(RendererTest, FlipMirrorsAroundThePivot) {
    // halves: red left, blue right, 2 x 1 units.
    auto* r = AddSprite("H", "halves", {0, 0, 0});
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -0.5f, 0), kRed);
    EXPECT_EQ(At(*shot, 0.5f, 0), kBlue);
    r->SetFlipX(true);
    shot = Shot();
    EXPECT_EQ(At(*shot, -0.5f, 0), kBlue);
    EXPECT_EQ(At(*shot, 0.5f, 0), kRed);

    // pivot: 1 x 2 units, pivot at the bottom, green on top. Flipping y mirrors it below the node.
    auto* p = AddSprite("P", "pivot", {2, 0, 0});
    p->SetFlipY(true);
    shot = Shot();
    EXPECT_EQ(At(*shot, 2, -0.5f), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(At(*shot, 2, -1.5f), kGreen);
    EXPECT_EQ(At(*shot, 2, 0.5f), kBlack);
    EXPECT_NEAR(p->bounds().center.y, -1.0f, 1e-5f);
}

TEST_F(RendererTest, NegativeScaleMirrorsAndZRotationTurns) {
    auto* r = AddSprite("H", "halves", {0, 0, 0});
    r->node()->SetLocalScale(Vector3{-1, 1, 1});
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -0.5f, 0), kBlue);
    r->node()->SetLocalScale(Vector3{1, 1, 1});
    r->node()->SetLocalRotationZ(90);  // red half now below
    shot = Shot();
    EXPECT_EQ(At(*shot, 0.2f, -0.5f), kRed);
    EXPECT_EQ(At(*shot, 0.2f, 0.5f), kBlue);
    EXPECT_EQ(At(*shot, 0.8f, 0), kBlack);
}

// Rotation about x shortens the height by cos(angle); 90° is edge-on.
struct TiltCase {
    float xDegrees;
    int expectedRows;
};
void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.xDegrees << " degrees"; }
class TiltTest : public RenderFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, ForeshortensTheHeight) {
    auto* r = AddSprite("Tall", "pivot", {0, -1, 0});  // 1 x 2 units, pivot at the bottom
    r->node()->SetLocalEulerAngles(Vector3{GetParam().xDegrees, 0, 0});
    auto shot = Shot();
    int rows = 0;
    for (int y = 0; y < shot->height(); ++y)
        if (shot->GetPixel32(32, y) != kBlack) ++rows;
    EXPECT_EQ(rows, GetParam().expectedRows);
}

INSTANTIATE_TEST_SUITE_P(Angles, TiltTest,
                         ::testing::Values(TiltCase{0, 20}, TiltCase{60, 10}, TiltCase{-60, 10}, TiltCase{90, 0}));

TEST_F(RendererTest, RotationAboutYNarrowsTheWidth) {
    auto* r = AddSprite("H", "halves", {0, 0, 0});
    r->node()->SetLocalEulerAngles(Vector3{0, 60, 0});
    auto shot = Shot();
    int cols = 0;
    for (int x = 0; x < shot->width(); ++x)
        if (shot->GetPixel32(x, 24) != kBlack) ++cols;
    EXPECT_EQ(cols, 10);
}

TEST_F(RendererTest, HiddenRenderersAndCulledLayersDrawNothing) {
    auto* disabled = AddSprite("Disabled", "white", {-2, 0, 0});
    disabled->SetEnabled(false);
    auto* inactive = AddSprite("Inactive", "white", {0, 0, 0});
    inactive->node()->SetActive(false);
    auto* hidden = AddSprite("Hidden", "white", {2, 0, 0});
    hidden->node()->SetLayer(9);
    camera->SetCullingMask(~(1 << 9));
    AddSprite("Offscreen", "white", {20, 0, 0});
    AddSprite("Behind", "white", {0, 1, -20});  // behind the camera at z = -10
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -2, 0), kBlack);
    EXPECT_EQ(At(*shot, 0, 0), kBlack);
    EXPECT_EQ(At(*shot, 2, 0), kBlack);
    EXPECT_EQ(At(*shot, 0, 1), kBlack);
    EXPECT_EQ(Renderer::Of(app).stats().drawn, 0);
    EXPECT_EQ(Renderer::Of(app).stats().culled, 3);
}

TEST_F(RendererTest, CamerasDrawInDepthOrder) {
    camera->SetBackgroundColor(Color::red());
    AddSprite("A", "white", {0, 0, 0});
    // A second camera of higher depth that clears nothing, zoomed out and seeing only layer 9.
    Camera* over = MakeCamera("Over", 4.8f);
    over->SetDepth(1);
    over->SetClearFlags(CameraClearFlags::Nothing);
    over->SetCullingMask(1 << 9);
    auto* b = AddSprite("B", "white", {2, 0, 0});
    b->node()->SetLayer(9);
    b->SetColor(Color::green());
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(32, 24), kWhite);  // the first camera's sprite
    EXPECT_EQ(shot->GetPixel32(42, 24), kGreen);  // 2 units at 5 px per unit
    EXPECT_EQ(shot->GetPixel32(5, 5), kRed);
    EXPECT_EQ(Renderer::Of(app).stats().cameras, 2);
}

// --- masks -----------------------------------------------------------------------------------

class MaskTest : public RenderFixture {
protected:
    // A 2 x 2 circle mask at the origin, and a 3 x 3 red square (white scaled) over it.
    SpriteRenderer* Masked(SpriteMaskInteraction interaction, Node* maskParent = nullptr, Node* spriteParent = nullptr) {
        Node* m = Node::Create("Mask", maskParent);
        mask = m->AddComponent<SpriteMask>();
        mask->SetSprite(Art("circle"));
        auto* r = AddSprite("Square", "white", {0, 0, 0}, 0, spriteParent);
        r->node()->SetLocalScale(Vector3{3, 3, 1});
        r->SetColor(Color::red());
        r->SetMaskInteraction(interaction);
        return r;
    }
    SpriteMask* mask = nullptr;
};

TEST_F(MaskTest, VisibleInsideFollowsTheMaskShapeNotItsRectangle) {
    Masked(SpriteMaskInteraction::VisibleInsideMask);
    auto shot = Shot();
    EXPECT_EQ(At(*shot, 0, 0), kRed);
    EXPECT_EQ(At(*shot, 0.8f, 0), kRed);
    // Inside the mask's square bounds but outside the circle.
    EXPECT_EQ(At(*shot, 0.85f, 0.85f), kBlack);
    // Outside the mask entirely, inside the square.
    EXPECT_EQ(At(*shot, 1.3f, 0), kBlack);
    EXPECT_EQ(Renderer::Of(app).stats().masked, 1);
}

TEST_F(MaskTest, VisibleOutsideIsTheComplement) {
    Masked(SpriteMaskInteraction::VisibleOutsideMask);
    auto shot = Shot();
    EXPECT_EQ(At(*shot, 0, 0), kBlack);
    EXPECT_EQ(At(*shot, 0.85f, 0.85f), kRed);
    EXPECT_EQ(At(*shot, 1.3f, 0), kRed);
}

TEST_F(MaskTest, NoInteractionIgnoresMasksAndTheMaskItselfIsInvisible) {
    Masked(SpriteMaskInteraction::None);
    auto shot = Shot();
    EXPECT_EQ(At(*shot, 0, 0), kRed);
    EXPECT_EQ(At(*shot, 1.3f, 0), kRed);
    EXPECT_EQ(At(*shot, 2, 0), kBlack);  // nothing of the mask shows
}

TEST_F(MaskTest, InsideWithoutAnApplyingMaskDrawsNothing) {
    auto* r = Masked(SpriteMaskInteraction::VisibleInsideMask);
    mask->SetEnabled(false);
    auto shot = Shot();
    EXPECT_EQ(At(*shot, 0, 0), kBlack);
    r->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(At(*Shot(), 0, 0), kRed);
}

TEST_F(MaskTest, MasksClipOnlyTheirOwnGroupAndTheGroupsNestedInIt) {
    Node* machine = Node::Create("Machine");
    machine->AddComponent<SortingGroup>();
    Node* ticket = Node::Create("Ticket", machine);
    ticket->AddComponent<SortingGroup>();
    Node* other = Node::Create("Other");
    other->AddComponent<SortingGroup>()->SetSortingOrder(-1);

    Masked(SpriteMaskInteraction::VisibleInsideMask, machine, ticket);  // nested: clipped
    auto* outsider = AddSprite("Outsider", "white", {0, 0, 0}, 0, other);
    outsider->node()->SetLocalScale(Vector3{5, 1, 1});
    outsider->SetColor(Color::green());
    outsider->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);  // no mask in its group

    auto shot = Shot();
    EXPECT_EQ(At(*shot, 0, 0), kRed);
    EXPECT_EQ(At(*shot, 1.3f, 0), kBlack);  // the outsider draws nothing either
    EXPECT_EQ(At(*shot, 0.85f, 0.85f), kBlack);
    EXPECT_EQ(At(*shot, 2.2f, 0), kBlack);
}

TEST_F(MaskTest, MaskFollowsItsTransformAndAlphaCutoff) {
    Masked(SpriteMaskInteraction::VisibleInsideMask);
    mask->node()->SetPosition(Vector3{1, 0, 0});
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -0.5f, 0), kBlack);
    EXPECT_EQ(At(*shot, 1.3f, 0), kRed);
    // Every texel's alpha is 0 or 1: a cutoff of 1 leaves no shape at all.
    mask->SetAlphaCutoff(1.0f);
    EXPECT_EQ(At(*Shot(), 1.3f, 0), kBlack);
}

TEST_F(MaskTest, MaskedSpriteKeepsItsTintAndBlendsOverWhatIsBehind) {
    auto* r = Masked(SpriteMaskInteraction::VisibleInsideMask);
    r->SetColor(Color{1, 0, 0, 0.5f});
    AddSprite("Back", "white", {0, 0, 1}, -1)->node()->SetLocalScale(Vector3{6, 6, 1});
    auto shot = Shot();
    EXPECT_TRUE(Near(At(*shot, 0, 0), Color32{255, 128, 128, 255})) << At(*shot, 0, 0);
    EXPECT_EQ(At(*shot, 1.3f, 0), kWhite);
}

// --- scene data and placeholders -------------------------------------------------------------

TEST_F(RendererTest, AuthoredSceneWithAMissingImageShowsANameColouredPlaceholder) {
    Json j = Json::parse(R"({"name": "Crate", "pos": [0, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Props/crate", "order": 1}]})");
    auto root = SceneFile::BuildTree(j, "test");
    Node* n = app.scenes().activeScene()->AddRoot(std::move(root));
    auto* r = n->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->sprite());
    EXPECT_TRUE(r->sprite()->isPlaceholder());
    // A plain load of the same path still finds nothing.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Props/crate"), nullptr);
    // 128 px at 100 per unit: 1.28 units. Its body shows the colour of its name.
    EXPECT_NEAR(r->bounds().size().x, 1.28f, 1e-4f);
    auto shot = Shot();
    EXPECT_TRUE(Near(At(*shot, -0.5f, 0.55f), Color32(PlaceholderArt::ColorFor("crate")))) << At(*shot, -0.5f, 0.55f);
}

}  // namespace
