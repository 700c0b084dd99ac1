// Aligned quads that SDL's software renderer draws as two triangles (plain colour, and textures cut
// between texels), drawn by the renderer's own rows: the same bytes as SDL's triangles, for every
// blend, tint, clip and edge; mirrored quads stay SDL's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_context.h"
#include "platform/render/soft_quad.h"
#include "platform/render/sprite_mask.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;

namespace {

struct ScreenQuad {
    Rect rect;  // screen pixels, bottom-left origin; a negative width or height mirrors it
    Rect uv;
    Color color;
    BlendMode blend;
    bool textured;
    bool clipped;
    float turn = 0;  // degrees about the rectangle's centre
};

// Draws its quads in screen pixels, as UI graphics do.
class QuadPainter : public Component, public Renderable {
    QLLBY_COMPONENT(QuadPainter)

public:
    std::vector<ScreenQuad> quads;
    std::shared_ptr<Texture> texture;
    Node* renderNode() const override { return node(); }
    bool renderVisible() const override { return true; }
    std::string_view renderSortingLayer() const override { return "Default"; }
    int renderSortingOrder() const override { return 0; }
    void Render(RenderContext& ctx) override {
        static constexpr int kQuad[6] = {0, 2, 3, 0, 3, 1};
        for (const ScreenQuad& q : quads) {
            const Rect& r = q.rect;
            const Rect& uv = q.uv;
            RenderVertex v[4] = {{Vector3{r.xMin(), r.yMin(), 0}, Vector2{uv.xMin(), uv.yMin()}, q.color},
                                 {Vector3{r.xMin(), r.yMax(), 0}, Vector2{uv.xMin(), uv.yMax()}, q.color},
                                 {Vector3{r.xMax(), r.yMin(), 0}, Vector2{uv.xMax(), uv.yMin()}, q.color},
                                 {Vector3{r.xMax(), r.yMax(), 0}, Vector2{uv.xMax(), uv.yMax()}, q.color}};
            if (q.turn != 0) {
                const float a = q.turn * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
                const Vector2 m = r.center();
                for (RenderVertex& p : v) {
                    const float x = p.position.x - m.x, y = p.position.y - m.y;
                    p.position = Vector3{m.x + c * x - s * y, m.y + s * x + c * y, 0};
                }
            }
            if (q.clipped) ctx.PushClipRect(Rect{9.5f, 7.25f, 150.0f, 70.5f});
            ctx.DrawScreenTriangles(q.textured ? texture.get() : nullptr, v, kQuad, q.blend);
            if (q.clipped) ctx.PopClipRect();
        }
    }
};

std::shared_ptr<Texture> Odd() {
    auto t = std::make_shared<Texture>(19, 13, "odd");
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x)
            t->SetPixel32(x, y,
                          Color32{static_cast<uint8_t>(20 + x * 12), static_cast<uint8_t>(250 - y * 17),
                                  static_cast<uint8_t>((x * y * 11) % 256),
                                  static_cast<uint8_t>(x % 4 == 0 ? 0 : x % 4 == 1 ? 255 : (x * 29 + y * 7) % 256)});
    t->Apply();
    return t;
}

int Differing(const Texture& a, const Texture& b, std::string& first) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.GetPixel32(x, y) != b.GetPixel32(x, y) && n++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return n;
}

class SoftQuadTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Screen::SetResolution(app, 200, 100);
        Node* back = Node::Create("Backdrop");
        back->SetPosition(Vector3{0, 0, 1});
        auto* r = back->AddComponent<SpriteRenderer>();
        r->SetSprite(Art("circle"));
        back->SetLocalScale(Vector3{9, 9, 1});
        painter = Node::Create("Quads")->AddComponent<QuadPainter>();
        painter->texture = Odd();
    }
    // The frame through SDL's triangles, then through the own rows, compared byte for byte; the
    // later frames draw the turned quads from the runs kept of them.
    void ExpectSdlsBytes(int ownQuads, const std::string& what = "as placed") {
        Renderer& r = Renderer::Of(app);
        r.SetDirectBlits(false);
        Step();
        const auto reference = r.Capture();
        EXPECT_EQ(r.stats().quads, 0) << what;
        r.SetDirectBlits(true);
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            const auto shot = r.Capture();
            std::string first;
            EXPECT_EQ(Differing(*reference, *shot, first), 0) << what << ", frame " << frame << ", first at " << first;
            EXPECT_EQ(r.stats().quads, ownQuads) << what;
        }
    }
    QuadPainter* painter = nullptr;
};

TEST_F(SoftQuadTest, ManyQuadsDrawSdlsTriangleBytes) {
    const Color tints[] = {Color::white(), {1, 0.5f, 0.2f, 1}, {0.3f, 0.9f, 0.8f, 0.45f}, {1, 1, 1, 0.7f}};
    const BlendMode blends[] = {BlendMode::Alpha, BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply};
    uint32_t state = 12345;
    auto unit = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 160; ++i) {
        ScreenQuad q;
        // Fractional corners, some past the frame's edges; tiny ones and ones wider than it.
        const float w = i % 17 == 0 ? unit() * 2 : unit() * (i % 5 == 0 ? 260 : 70);
        const float h = i % 13 == 0 ? unit() * 2 : unit() * (i % 7 == 0 ? 130 : 40);
        q.rect = Rect{unit() * 230 - 20, unit() * 120 - 15, w, h};
        // Texture rectangles cut between texels, some reversed (mirrored texels on a plain quad).
        const float u0 = unit(), u1 = unit(), v0 = unit(), v1 = unit();
        q.uv = i % 6 == 0 ? Rect{0, 0, 1, 1} : Rect::MinMaxRect(u0, v0, u1, v1);
        q.color = tints[i % 4];
        q.blend = blends[(i / 4) % 4];
        q.textured = i % 3 != 0;
        q.clipped = i % 11 == 0;
        painter->quads.push_back(q);
    }
    ExpectSdlsBytes(160);
}

// Turned quads, as rotated sprites give them: any angle (slight, near a quarter turn, past it),
// mirrored texture rectangles, fractional corners, some off the frame, some clipped, every blend.
TEST_F(SoftQuadTest, TurnedQuadsDrawSdlsTriangleBytes) {
    const Color tints[] = {Color::white(), {1, 0.5f, 0.2f, 1}, {0.3f, 0.9f, 0.8f, 0.45f}, {1, 1, 1, 0.7f}};
    const BlendMode blends[] = {BlendMode::Alpha, BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply};
    const float turns[] = {25, 0.3f, -7.5f, 89.9f, 90.2f, 135, 181, -60, 270.4f, 12.25f, 333};
    uint32_t state = 4242;
    auto unit = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 160; ++i) {
        ScreenQuad q;
        const float w = i % 17 == 0 ? 1 + unit() * 2 : 1 + unit() * (i % 5 == 0 ? 220 : 60);
        const float h = i % 13 == 0 ? 1 + unit() * 2 : 1 + unit() * (i % 7 == 0 ? 110 : 40);
        q.rect = Rect{unit() * 230 - 30, unit() * 120 - 20, w, h};
        const float u0 = unit(), u1 = unit(), v0 = unit(), v1 = unit();
        q.uv = i % 6 == 0 ? Rect{0, 0, 1, 1} : i % 6 == 1 ? Rect{u1, v1, -u1 * 0.5f, -v1 * 0.5f} : Rect::MinMaxRect(u0, v0, u1, v1);
        q.color = tints[i % 4];
        q.blend = blends[(i / 4) % 4];
        q.textured = i % 3 != 0;
        q.clipped = i % 11 == 0;
        q.turn = turns[i % 11] + static_cast<float>(i / 11) * 0.013f;  // never a whole quarter turn
        painter->quads.push_back(q);
    }
    for (BlendMode b : blends) EXPECT_TRUE(SoftQuad::MatchesTriangles(b));
    ExpectSdlsBytes(160);
}

// Kept runs are only reused for the very same quad: new texels, a move or a new clip each draw
// SDL's bytes of the quad as it is now.
TEST_F(SoftQuadTest, KeptTurnedQuadsFollowTheirTexelsPlaceAndClip) {
    painter->quads.push_back(ScreenQuad{Rect{40.3f, 20.6f, 70.2f, 45.1f}, Rect{0, 0, 1, 1}, {1, 0.6f, 0.3f, 0.8f},
                                        BlendMode::Alpha, true, false, 25});
    painter->quads.push_back(ScreenQuad{Rect{120.5f, 30.2f, 40, 30}, Rect{0.1f, 0.2f, 0.7f, 0.6f}, Color::white(),
                                        BlendMode::Additive, false, false, -40});
    auto expectSdls = [&](const char* what) { ExpectSdlsBytes(2, what); };
    expectSdls("as placed");
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x)
            painter->texture->SetPixel32(x, y, Color32{static_cast<uint8_t>(x * 13), 40, 200, 255});
    painter->texture->Apply();
    expectSdls("new texels");
    painter->quads[0].rect.x += 0.75f;
    painter->quads[1].turn = -41;
    expectSdls("moved");
    // The same shape elsewhere: the runs kept where it was, moved.
    painter->quads[0].rect.x += 3;
    painter->quads[0].rect.y -= 2;
    expectSdls("moved by whole pixels");
    // Moved by whole pixels again, but now past the frame's left edge: what the frame cuts off
    // must not be drawn from the uncut runs.
    painter->quads[0].rect.x -= 41;
    expectSdls("moved across the edge");
    painter->quads[0].rect.x += 41;
    painter->quads[0].clipped = true;
    expectSdls("clipped");
}

// Quads moved by whole pixels have one shape, at origins that differ by the move; a fraction
// that moves a corner across a pixel, or a clip that cuts in, tells them apart.
TEST_F(SoftQuadTest, PlacingsOfQuadsMovedByWholePixelsShareTheirShape) {
    const SoftQuad::Clip frame{0, 0, 200, 100};
    auto corners = [](float dx, float dy, SoftQuad::Corner(&out)[4]) {
        const SoftQuad::Corner c[4] = {
            {30.2f, 60.7f, 0, 1}, {41.9f, 31.3f, 0, 0}, {58.6f, 71.1f, 1, 1}, {70.4f, 41.8f, 1, 0}};
        for (int i = 0; i < 4; ++i) out[i] = SoftQuad::Corner{c[i].x + dx, c[i].y + dy, c[i].u, c[i].v};
    };
    SoftQuad::Corner at[4];
    corners(0, 0, at);
    SoftQuad::Placing home;
    ASSERT_TRUE(SoftQuad::Place(19, 13, frame, at, home));
    EXPECT_FALSE(home.cut);
    EXPECT_EQ(home.x, 30);
    EXPECT_EQ(home.y, 31);
    struct Case {
        float dx, dy;
        bool sameShape, cut;
    };
    const Case cases[] = {
        {3, -2, true, false},
        {-30, 0, true, false},
        {0.05f, 0.05f, true, false},
        {0.35f, 0, false, false},  // 41.9 crosses 42 before the others cross theirs
        {131, 0, true, true},      // past the right edge
        {0, 30, true, true},       // past the top
        // Past the left edge SDL truncates towards zero, which changes the shape too.
        {-32, 0, false, true},
    };
    for (const Case& c : cases) {
        corners(c.dx, c.dy, at);
        SoftQuad::Placing p;
        ASSERT_TRUE(SoftQuad::Place(19, 13, frame, at, p));
        EXPECT_EQ(p.shape == home.shape, c.sameShape) << c.dx << ", " << c.dy;
        EXPECT_EQ(p.cut, c.cut) << c.dx << ", " << c.dy;
        if (c.sameShape) {
            EXPECT_EQ(p.x, home.x + static_cast<int>(c.dx));
            EXPECT_EQ(p.y, home.y + static_cast<int>(c.dy));
        }
    }
}

TEST_F(SoftQuadTest, MirroredCornersAndWholeTexelsAreNotItsToDraw) {
    // Mirrored across, upside down, both: SDL may take these as copies.
    for (const Rect r : {Rect{80, 20, -30.5f, 40.25f}, Rect{30.5f, 70, 50, -33.3f}, Rect{150.2f, 80.7f, -40, -50}})
        painter->quads.push_back(ScreenQuad{r, Rect{0.1f, 0.2f, 0.5f, 0.6f}, Color::white(), BlendMode::Alpha, true, false});
    // Whole texels: the copy path draws them.
    painter->quads.push_back(
        ScreenQuad{Rect{10.5f, 10.5f, 57, 39}, Rect{0, 0, 1, 1}, Color::white(), BlendMode::Alpha, true, false});
    // The one plain quad among them is drawn.
    painter->quads.push_back(
        ScreenQuad{Rect{60.3f, 5.6f, 20.2f, 30.9f}, Rect{0, 0, 1, 1}, {0.2f, 0.4f, 1, 0.5f}, BlendMode::Alpha, false, false});
    ExpectSdlsBytes(1);
}

}  // namespace

namespace {

class SoftMaskTest : public RenderFixture {};

// Sprites inside and outside two masks (one cut at a high alpha), tinted, faint, additive, some
// across the frame's edge, at fractional places and scales: drawn straight into the frame, the
// bytes the passes through SDL's scratch targets give.
TEST_F(SoftMaskTest, MaskedSpritesDrawTheTargetsBytes) {
    Screen::SetResolution(app, 160, 120);
    camera->SetOrthographicSize(3);
    Node* back = Node::Create("Backdrop");
    back->SetPosition(Vector3{0, 0, 1});
    back->SetLocalScale(Vector3{6, 6, 1});
    back->AddComponent<SpriteRenderer>()->SetSprite(Art("circle"));
    for (int i = 0; i < 2; ++i) {
        Node* m = Node::Create("Mask");
        m->SetPosition(Vector3{i ? 1.37f : -0.83f, i ? -0.41f : 0.29f, 0});
        m->SetLocalScale(Vector3{i ? 1.3f : 0.77f, i ? 0.9f : 1.15f, 1});
        auto* mask = m->AddComponent<SpriteMask>();
        mask->SetSprite(Art("circle"));
        mask->SetAlphaCutoff(i ? 0.8f : 0.2f);
    }
    auto sprite = Sprite::Create(Odd(), Rect{0, 0, 19, 13}, Vector2{0.5f, 0.5f}, 16);
    const Color tints[] = {Color::white(), {1, 0.5f, 0.2f, 1}, {0.3f, 0.9f, 0.8f, 0.45f}, {1, 1, 1, 0.7f}};
    for (int i = 0; i < 40; ++i) {
        Node* n = Node::Create("Sprite");
        n->SetPosition(Vector3{-4.1f + 0.213f * static_cast<float>(i), -2.9f + 0.147f * static_cast<float>(i % 29), 0});
        n->SetLocalScale(Vector3{0.6f + 0.19f * static_cast<float>(i % 9), 0.5f + 0.23f * static_cast<float>(i % 7), 1});
        auto* r = n->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetColor(tints[i % 4]);
        r->SetSortingOrder(i);
        r->SetMaskInteraction(i % 3 == 2 ? SpriteMaskInteraction::VisibleOutsideMask
                                         : SpriteMaskInteraction::VisibleInsideMask);
    }
    Renderer& r = Renderer::Of(app);
    r.SetDirectBlits(false);
    Step();
    const auto reference = r.Capture();
    EXPECT_EQ(r.stats().masked, 40);
    r.SetDirectBlits(true);
    for (int f = 0; f < 2; ++f) {
        Step();
        const auto shot = r.Capture();
        std::string first;
        EXPECT_EQ(Differing(*reference, *shot, first), 0) << "frame " << f << ", first at " << first;
        EXPECT_EQ(r.stats().masked, 40);
        EXPECT_EQ(r.stats().quads, 40) << "every one drawn without the targets";
    }
}

}  // namespace
