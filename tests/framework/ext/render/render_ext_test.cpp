/*
 * Checks the helpers around sprites, colliders and textures, then the canvas that is painted on
 * with a brush. The measuring tests build sprites of known pixel size and compare world sizes and
 * borders worked out by hand. The texture test goes through real files in a temporary data folder.
 * The painting tests turn texel positions into world points, stamp a brush there and read the
 * canvas's own texture back, so they depend on the canvas's size and its place at the origin.
 */
#include <gtest/gtest.h>

#include "framework/ext/render/canvas_drawing.h"
#include "framework/ext/render/collider_2d_extensions.h"
#include "framework/ext/render/polygon_2d_extensions.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "framework/ext/render/texture_ext.h"
#include "platform/core/file_system.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/render/sprite.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// The pivot is in the middle, so a sprite reaches equally far to each side of its node. At 100
// pixels per unit, 200 x 100 pixels make 2 x 1 world units.
std::shared_ptr<Sprite> MakeSprite(int w, int h, float ppu = 100) {
    auto t = std::make_shared<Texture>(w, h);
    return Sprite::Create(t, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu);
}

class RenderExtTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
    SpriteRenderer* Renderer(const std::string& name, int w, int h, Vector3 pos = {}) {
        Node* n = Node::Create(name);
        n->SetLocalPosition(pos);
        auto* r = n->AddComponent<SpriteRenderer>();
        r->SetSprite(MakeSprite(w, h));
        return r;
    }
};

TEST_F(RenderExtTest, SpriteRendererSizesBordersAndAlpha) {
    auto* r = Renderer("R", 200, 100, {1, 1, 0});
    r->node()->SetLocalScale({2, 1, 1});
    // The sprite is 2 units wide and scaled by 2, so it is 4 wide around x = 1 and reaches from -1
    // to 3. Its top is 1 + 0.5 = 1.5. Without the scale the right border is 1 + 1 = 2.
    EXPECT_NEAR(SpriteRendererExtensions::Width(r), 4, 1e-5);
    EXPECT_NEAR(SpriteRendererExtensions::UnscaledSize(r).x, 2, 1e-5);
    EXPECT_NEAR(SpriteRendererExtensions::WorldLeftBorder(r), -1, 1e-5);
    EXPECT_NEAR(SpriteRendererExtensions::WorldTopBorder(r), 1.5f, 1e-5);
    EXPECT_NEAR(SpriteRendererExtensions::UnscaledWorldRightBorder(r), 2, 1e-5);
    EXPECT_TRUE(SpriteRendererExtensions::Contains(r, {2.9f, 1.4f}));
    EXPECT_FALSE(SpriteRendererExtensions::Contains(r, {3.1f, 1.0f}));
    SpriteRendererExtensions::SetAlpha(r, 1.5f);
    EXPECT_FLOAT_EQ(r->color().a, 1.5f) << "sprite alpha is not clamped";
    // Fewer than four channels change just the leading ones, so blue and the alpha of 1.5 stay.
    const float rg[] = {0.25f, 0.5f};
    SpriteRendererExtensions::SetColor(r, rg);
    EXPECT_EQ(r->color(), (Color{0.25f, 0.5f, 1, 1.5f}));
    // Too many channels leave the whole colour untouched; the first four are not applied either.
    const float five[] = {0, 0, 0, 0, 0};
    SpriteRendererExtensions::SetColor(r, five);
    EXPECT_EQ(r->color(), (Color{0.25f, 0.5f, 1, 1.5f})) << "a fifth channel is refused";
    EXPECT_TRUE(log.Contains("at most 4"));
}

TEST_F(RenderExtTest, WorldSizeRoundsPixelsPerUnitAndMaxBoundsHoldsOrigin) {
    Node* n = Node::Create("W");
    auto* r = n->AddComponent<SpriteRenderer>();
    r->SetSprite(MakeSprite(150, 50, 99.5f));
    // The flag chooses how 99.5 pixels per unit is rounded. True takes 100, giving 150 / 100 = 1.5
    // and so the smaller size, while false takes 99, giving about 1.515.
    Vector2 down = SpriteRendererExtensions::WorldSize(r, true);
    Vector2 up = SpriteRendererExtensions::WorldSize(r, false);
    EXPECT_NEAR(down.x, 1.5f, 1e-6);
    EXPECT_NEAR(down.y, 0.5f, 1e-6);
    EXPECT_NEAR(up.x, 150 / 99.0f, 1e-6);
    auto* box = Renderer("Box", 200, 200, {3, 3, 0});
    // The box covers 2 to 4 on both axes, yet the minimum is 0, because the combined bounds start
    // from the origin and grow from there.
    Bounds b = SpriteRendererExtensions::MaxBounds({box});
    EXPECT_NEAR(b.min().x, 0, 1e-6);
    EXPECT_NEAR(b.max().y, 4, 1e-6);
}

TEST_F(RenderExtTest, CollidersMeasureFromTheirOffsetInWorldSpace) {
    Node* n = Node::Create("C");
    n->SetLocalPosition({1, 2, 0});
    n->SetLocalRotationZ(90);
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0});
    // The quarter turn takes the offset (1, 0) to (0, 1), and adding the node's (1, 2) gives (1,
    // 3). LocalPos adds the offset without turning it, which gives (2, 2).
    Vector2 p = Collider2DExtensions::Pos(box);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_EQ(Collider2DExtensions::LocalPos(box), Vector2(2, 2));
    EXPECT_NEAR(Collider2DExtensions::Size(box).x, 1, 1e-5) << "rotated: the bounds swap sides";
    // Once turned, the box is 1 wide and 2 high, so its top is 3 + 1 = 4.
    EXPECT_NEAR(Collider2DExtensions::WorldTopBorder(box), 4, 1e-5);
}

TEST_F(RenderExtTest, RefreshColliderRefitsInPlaceKeepingTriggerAndOffset) {
    Node* n = Node::Create("P");
    auto* r = n->AddComponent<SpriteRenderer>();
    r->SetSprite(MakeSprite(100, 100));
    auto* poly = n->AddComponent<PolygonCollider2D>();
    poly->SetIsTrigger(true);
    poly->SetOffset({0.5f, 0});
    // The reference would turn empty if the refresh removed the collider and added a new one.
    Ref<PolygonCollider2D> held(poly);
    r->SetSprite(MakeSprite(300, 100));
    Polygon2DExtensions::RefreshCollider(poly);
    ASSERT_TRUE(held) << "callers keep a valid reference";
    EXPECT_TRUE(held->isTrigger());
    EXPECT_EQ(held->offset(), Vector2(0.5f, 0));
    // The new outline follows the 300-pixel sprite, which is 3 units wide.
    EXPECT_NEAR(held->bounds().size().x, 3, 1e-3);
}

TEST_F(RenderExtTest, TexturesRoundTripThroughTheDataFolderAndRefuseUnsafeNames) {
    TempDir data;
    FileSystem::SetPersistentDataPath(data.path());
    Texture t(3, 2);
    // One texel away from the middle, with four different channel values, would expose a flipped
    // row, swapped channels or a lost alpha.
    t.SetPixel32(2, 1, Color32{10, 20, 30, 40});
    ASSERT_TRUE(TextureExt::SaveTexture(t, "pic.png"));
    std::shared_ptr<Texture> back;
    ASSERT_TRUE(TextureExt::TextureExists("pic.png", back));
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->GetPixel32(2, 1), (Color32{10, 20, 30, 40}));
    auto sprite = TextureExt::ToSprite(back);
    EXPECT_EQ(sprite->rect().width, 3);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);

    data.Write("broken.png", "not an image");
    // back still holds the picture loaded above, so this also shows that a failed load resets the
    // output to null.
    EXPECT_FALSE(TextureExt::TextureExists("broken.png", back));
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(TextureExt::ToTexture2D(data.File("broken.png")), nullptr);
    // Names that climb out of the data folder, give an absolute path or lead into a subfolder are
    // refused for reading and writing alike.
    for (const char* bad : {"../pic.png", "sub/pic.png", "/etc/passwd", "..", ""}) {
        EXPECT_FALSE(TextureExt::TextureExists(bad, back)) << bad;
        EXPECT_FALSE(TextureExt::SaveTexture(t, bad)) << bad;
    }
    // The data path is a static setting that outlasts this test, so it must not go on pointing at
    // the temporary folder.
    FileSystem::SetPersistentDataPath("");
}

// Sets up a 64 x 64 canvas for painting. The drawing reads the fixture's options at the time of
// each call, so a test can change BrushSize after construction. For the same reason options is
// declared before drawing: members are destroyed in reverse order, so the drawing goes first.
class CanvasDrawingTest : public RenderExtTest {
protected:
    void SetUp() override {
        RenderExtTest::SetUp();
        canvas = Renderer("Wall", 64, 64);  // 0.64 world units, centred on the origin
        options.Canvas = canvas;
        options.OriginTexture = std::make_shared<Texture>(64, 64);
        drawing = std::make_unique<CanvasDrawing>(options);
        drawing->Init("Paint Texture");
    }
    // World point of texel (c, r)'s lower-left corner plus a little.
    Vector2 At(float c, float r) { return {-0.32f + (c + 0.5f) / 100.0f, -0.32f + (r + 0.5f) / 100.0f}; }
    std::vector<Color32> Brush(int n, uint8_t alpha) { return std::vector<Color32>(n, Color32{255, 0, 0, alpha}); }

    SpriteRenderer* canvas = nullptr;
    CanvasDrawing::InitOptions options;
    std::unique_ptr<CanvasDrawing> drawing;
};

TEST_F(CanvasDrawingTest, InitMakesOwnTextureSizedByReferenceAndOffset) {
    // Init swaps the renderer's sprite for one on the drawing's own texture.
    EXPECT_EQ(canvas->sprite()->texture(), drawing->paintTexture());
    EXPECT_EQ(drawing->paintTexture()->name(), "Paint Texture");
    CanvasDrawing::InitOptions o;
    o.OriginTexture = std::make_shared<Texture>(100, 80);
    // The offset is added to the reference texture's size: 100 + 2 by 80 - 2. No canvas is given
    // here, and Init must cope with that.
    o.SizeOffset = {2, -2};
    CanvasDrawing other(o);
    other.Init("x");
    EXPECT_EQ(other.paintTexture()->width(), 102);
    EXPECT_EQ(other.paintTexture()->height(), 78);
}

TEST_F(CanvasDrawingTest, AlphasAddUpAndTransparentBrushTexelsAreSkipped) {
    options.BrushSize = {1, 1};
    std::vector<int> alphas;
    // The colour function receives the brush texel and the alpha already summed with the canvas,
    // and what it returns is stored. Recording the alpha shows both the sums and whether the
    // function was called.
    auto keep = [&](Color32 b, int a) {
        alphas.push_back(a);
        return Color32{b.r, b.g, b.b, static_cast<uint8_t>(a)};
    };
    // At(5, 5) is (-0.265, -0.265) in world units, the middle of texel (5, 5).
    drawing->Paint({At(5, 5)}, [&](Vector2Int) { return Brush(1, 100); }, keep);
    drawing->Paint({At(5, 5)}, [&](Vector2Int) { return Brush(1, 100); }, keep);
    EXPECT_EQ(alphas, (std::vector<int>{100, 200}));
    // 200 + 200 would be 400, which does not fit a byte, so the sum stops at 255.
    drawing->Paint({At(5, 5)}, [&](Vector2Int) { return Brush(1, 200); }, keep);
    EXPECT_EQ(alphas.back(), 255);
    alphas.clear();
    drawing->Paint({At(7, 7)}, [&](Vector2Int) { return Brush(1, 0); }, keep);
    EXPECT_TRUE(alphas.empty());
    EXPECT_EQ(drawing->paintTexture()->GetPixel32(7, 7), (Color32{0, 0, 0, 0}));
}

TEST_F(CanvasDrawingTest, BlocksClipAtTheEdgesAndReportTheirCentre) {
    options.BrushSize = {5, 5};
    std::vector<Vector2Int> painted;
    drawing->OnPainted = [&](const CanvasDrawing::PaintedEv& e) { painted.push_back(e.Pos); };
    // A 5 x 5 brush around (1, 1) covers -1 to 3 on both axes. The parts below 0 are cut off,
    // leaving 4 x 4 = 16 texels. The brush still has to supply all 25 entries.
    ASSERT_TRUE(drawing->Paint({At(1, 1)}, [&](Vector2Int) { return Brush(25, 255); },
                               [](Color32 b, int) { return b; }));
    auto tex = drawing->paintTexture();
    int count = 0;
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c)
            if (tex->GetPixel32(c, r).a) {
                ++count;
                EXPECT_LE(c, 3);
                EXPECT_LE(r, 3);
            }
    EXPECT_EQ(count, 16) << "columns and rows 0 to 3";
    // The event fires once for each texel written, but carries the centre of the stamp and not the
    // texel's own position.
    EXPECT_EQ(painted.size(), 16u);
    EXPECT_EQ(painted.front(), (Vector2Int{1, 1}));

    // An even width has no middle texel, so the stamp starts half its width to the left: 10 - 2 =
    // 8, which covers 8 to 11.
    options.BrushSize = {4, 1};
    // Clear wipes the texture in place, so tex still refers to the one being painted.
    drawing->Clear();
    drawing->Paint({At(10, 20)}, [&](Vector2Int) { return Brush(4, 255); }, [](Color32 b, int) { return b; });
    EXPECT_EQ(tex->GetPixel32(8, 20).a, 255);
    EXPECT_EQ(tex->GetPixel32(11, 20).a, 255);
    EXPECT_EQ(tex->GetPixel32(12, 20).a, 0);
    EXPECT_EQ(tex->GetPixel32(7, 20).a, 0);
}

TEST_F(CanvasDrawingTest, OffCanvasMissesZeroBrushHitsAndShortBrushesAreRefused) {
    uint64_t v = drawing->paintTexture()->version();
    // The canvas ends 0.32 units from the origin, so (5, 5) misses it. The colour function may be
    // null.
    EXPECT_FALSE(drawing->Paint({{5, 5}}, [&](Vector2Int) { return Brush(1, 255); }, nullptr));
    EXPECT_EQ(drawing->paintTexture()->version(), v) << "nothing hit: no upload";
    EXPECT_TRUE(drawing->Paint({At(3, 3)}, [&](Vector2Int) { return Brush(1, 255); }, nullptr))
        << "brush size (0, 0) paints nothing but still hits";
    EXPECT_GT(drawing->paintTexture()->version(), v);
    options.BrushSize = {3, 3};
    // A 3 x 3 stamp needs 9 entries and gets 4, so the whole stamp is dropped with a log message,
    // and no part of it is painted.
    drawing->Paint({At(3, 3)}, [&](Vector2Int) { return Brush(4, 255); }, nullptr);
    EXPECT_TRUE(log.Contains("stamp skipped"));
    EXPECT_EQ(drawing->paintTexture()->GetPixel32(3, 3).a, 0);

    // A shared authored sprite put on the renderer later is never painted.
    auto authored = MakeSprite(64, 64);
    canvas->SetSprite(authored);
    options.BrushSize = {1, 1};
    // The renderer now shows another sprite of the same size, but the paint still goes to the
    // drawing's own texture.
    drawing->Paint({At(2, 2)}, [&](Vector2Int) { return Brush(1, 255); }, nullptr);
    EXPECT_EQ(authored->texture()->GetPixel32(2, 2).a, 0);
    EXPECT_EQ(drawing->paintTexture()->GetPixel32(2, 2).a, 255);
    drawing->Clear();
    for (auto c : drawing->paintTexture()->GetPixels32()) ASSERT_EQ(c, (Color32{0, 0, 0, 0}));
}

}  // namespace
