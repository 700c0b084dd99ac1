// The software renderer's own blits against SDL's path: one sprite per case over a patterned
// backdrop, drawn both ways and compared byte for byte; each case also says whether the own blits
// take it or must leave it to SDL (rotations, point stretches, masks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/render/render_context.h"
#include "platform/render/sprite_geometry.h"
#include "platform/render/sprite_mask.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;

namespace {

// A sprite drawn with a blend other than the sprite renderers' alpha blend.
class BlendedSprite : public Component, public Renderable {
    QLLBY_COMPONENT(BlendedSprite)

public:
    // Must be set before the first frame is drawn, since Render dereferences it without a check.
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    BlendMode blend = BlendMode::Additive;
    Node* renderNode() const override { return node(); }
    bool renderVisible() const override { return true; }
    std::string_view renderSortingLayer() const override { return "Default"; }
    int renderSortingOrder() const override { return 0; }
    // Builds the sprite's triangles afresh on each draw, already moved through the node's matrix,
    // and hands them over with the chosen blend mode. The buffers are local, so nothing carries
    // over between frames.
    void Render(RenderContext& ctx) override {
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        SpriteGeometry::Append(*sprite, SpriteDrawMode::Simple, Vector2{}, false, false, node()->localToWorldMatrix(),
                               color, nullptr, 0, vertices, indices);
        ctx.DrawTriangles(sprite->texture().get(), vertices, indices, blend);
    }
};

// 23 x 17 texels, one per screen pixel at scale 1 (32 per unit, as the camera shows them), pivot
// at the bottom left; colours vary everywhere and alpha runs from clear through a ramp to opaque.
std::shared_ptr<Sprite> Odd(FilterMode filter) {
    auto t = std::make_shared<Texture>(23, 17, filter == FilterMode::Point ? "odd-point" : "odd");
    t->SetFilterMode(filter);
    // Alpha is clamped to a byte: (0, 0) gives -60 and so 0, (5, 0) gives 20, and (22, 0) gives
    // 292 and so 255. Red stays within 30..250 and green within 32..240, so neither wraps in its
    // cast; blue wraps on purpose through the modulo.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            t->SetPixel32(x, y,
                          Color32{static_cast<uint8_t>(30 + x * 10), static_cast<uint8_t>(240 - y * 13),
                                  static_cast<uint8_t>((x * y * 7) % 256),
                                  static_cast<uint8_t>(std::clamp(x * 16 + y * 5 - 60, 0, 255))});
    t->Apply();
    return Sprite::Create(t, Rect{0, 0, 23, 17}, Vector2{0, 0}, 32);
}

// An opaque backdrop of 8 x 6 texels at one per unit, centred on its pivot. It covers x -4..4 and
// y -3..3, more than the 8 x 4 units the fixture's camera shows, so a sprite is always blended
// over changing colours and never over the bare clear.
std::shared_ptr<Sprite> Checker() {
    auto t = std::make_shared<Texture>(8, 6, "checker");
    t->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel32(x, y,
                          (x + y) % 2 ? Color32{static_cast<uint8_t>(20 + x * 25), 60, 200, 255}
                                      : Color32{230, static_cast<uint8_t>(30 + y * 40), 40, 255});
    t->Apply();
    return Sprite::Create(t, Rect{0, 0, 8, 6}, Vector2{0.5f, 0.5f}, 1);
}

// One sprite to draw both ways. The name is also the node's name and, stripped to letters and
// digits, the test's name, so the stripped names must differ from one another.
struct Case {
    const char* name;
    bool point;
    Vector2 position;  // the sprite's bottom-left corner, world units
    Vector2 scale;
    float rotation;
    Color color;
    bool flipX = false;
    bool flipY = false;
    // Any value but Alpha makes Place use a BlendedSprite, which takes no flips and no mask; rows
    // with another blend leave those at their defaults.
    BlendMode blend = BlendMode::Alpha;
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
    // The expected path, checked against the renderer's own count. A wrong value fails the test
    // even when the pixels match.
    bool direct = true;  // drawn by the renderer's own blits
};

constexpr Color kWhiteTint{1, 1, 1, 1};
constexpr Color kOrange{1, 0.6f, 0.2f, 0.7f};
constexpr Color kTeal{0.3f, 0.9f, 0.8f, 1};
constexpr Color kFaint{1, 1, 1, 0.35f};

// Positions are world units at 32 pixels each: 0.25 is a whole 8 pixels, while 1.1 is 35.2 and
// lands between pixels. The smallest row, scaled by 0.09 and 0.13, covers only about 2 x 2 pixels
// (23 * 0.09 = 2.07, 17 * 0.13 = 2.21). The flipped rows and the half turn leave direct at true,
// so they too are expected from the renderer's own blits.
const Case kCases[] = {
    {"smooth, unscaled", false, {0.25f, 0.25f}, {1, 1}, 0, kWhiteTint},
    {"smooth, unscaled, tinted", false, {-1.25f, 0.5f}, {1, 1}, 0, kOrange},
    {"point, unscaled, tinted", true, {0.5f, -1.25f}, {1, 1}, 0, kTeal},
    {"point, unscaled, faint", true, {-2.25f, -0.5f}, {1, 1}, 0, kFaint},
    {"smooth, scaled up", false, {-2, -1.5f}, {3.3f, 2.9f}, 0, kOrange},
    {"smooth, scaled down", false, {1.1f, 0.9f}, {0.45f, 0.45f}, 0, kWhiteTint},
    {"smooth, stretched one way, squeezed the other", false, {-3, 1}, {2.2f, 0.6f}, 0, kFaint},
    {"smooth, a few pixels", false, {2, -1.5f}, {0.09f, 0.13f}, 0, kOrange},
    {"smooth, across the left edge", false, {-4.5f, 0}, {2, 2}, 0, kOrange},
    {"smooth, unscaled, across the top edge", false, {0, 1.75f}, {1, 1}, 0, kTeal},
    {"smooth, across the bottom right corner", false, {3.6f, -2.3f}, {1.5f, 1.5f}, 0, kWhiteTint},
    {"point, unscaled, across the right edge", true, {3.75f, 0}, {1, 1}, 0, kOrange},
    {"additive, tinted", false, {-0.5f, -0.5f}, {2.5f, 2}, 0, kOrange, false, false, BlendMode::Additive},
    {"additive, unscaled", true, {-0.5f, -0.5f}, {1, 1}, 0, kWhiteTint, false, false, BlendMode::Additive},
    {"multiply, tinted", false, {-1, -1}, {2, 3}, 0, kTeal, false, false, BlendMode::Multiply},
    {"multiply, unscaled", false, {-1, -1}, {1, 1}, 0, kWhiteTint, false, false, BlendMode::Multiply},
    // What SDL keeps.
    {"point, scaled, tinted", true, {-1, -1}, {1.7f, 1.7f}, 0, kTeal, false, false, BlendMode::Alpha,
     SpriteMaskInteraction::None, false},
    {"smooth, flipped across", false, {1, 1}, {1.5f, 1.5f}, 0, kOrange, true, false},
    {"point, unscaled, flipped upside down", true, {1, -1}, {1, 1}, 0, kWhiteTint, false, true},
    {"smooth, unscaled, flipped both ways", false, {-1, 0.5f}, {1, 1}, 0, kTeal, true, true},
    {"smooth, flipped across, across the left edge", false, {-3.5f, -1}, {1.3f, 0.8f}, 0, kFaint, true, false},
    {"smooth, flipped upside down, across the top edge", false, {2, 2.3f}, {2.1f, 1.7f}, 0, kOrange, false, true},
    {"point, unscaled, flipped across, across the bottom edge", true, {0.5f, -2.25f}, {1, 1}, 0, kOrange, true,
     false},
    {"point, unscaled, a half turn: both flips", true, {1, 1}, {1, 1}, 180, kWhiteTint},
    {"rotated", false, {0, 0}, {2, 2}, 30, kOrange, false, false, BlendMode::Alpha, SpriteMaskInteraction::None,
     false},
    {"rotated a quarter turn", false, {0, 0}, {2, 1}, 90, kTeal, false, false, BlendMode::Alpha,
     SpriteMaskInteraction::None, false},
    {"masked inside", false, {-1, -1}, {2, 2}, 0, kOrange, false, false, BlendMode::Alpha,
     SpriteMaskInteraction::VisibleInsideMask, false},
    {"masked outside", true, {-1, -1}, {2, 2}, 0, kTeal, false, false, BlendMode::Alpha,
     SpriteMaskInteraction::VisibleOutsideMask, false},
};

// Counts the pixels that differ and writes the first one's position to first, which keeps its old
// text when there is none. The loops run over a's size and the sizes are not compared, so both
// textures should have the same dimensions.
int Differing(const Texture& a, const Texture& b, std::string& first) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.GetPixel32(x, y) != b.GetPixel32(x, y) && n++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return n;
}

class DirectBlitTest : public RenderFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // 32 pixels per unit, and sizes whose float arithmetic is exact: an unscaled copy stays one.
        Screen::SetResolution(app, 256, 128);
        // 128 pixels over a view 2 * 2 = 4 units high is 32 pixels per unit, the same density as
        // Odd's texels, and 256 pixels make the view 8 units wide.
        camera->SetOrthographicSize(2);
        Node* back = Node::Create("Backdrop");
        back->SetLocalScale(Vector3{1, 1, 1});
        back->SetPosition(Vector3{0, 0, 1});
        auto* r = back->AddComponent<SpriteRenderer>();
        r->SetSprite(Checker());
        // Below the order 0 that the case's sprite draws at, so the backdrop is painted first.
        r->SetSortingOrder(-1);
    }

    Node* Place(const Case& c) {
        Node* n = Node::Create(c.name);
        n->SetPosition(Vector3{c.position.x, c.position.y, 0});
        n->SetLocalScale(Vector3{c.scale.x, c.scale.y, 1});
        if (c.rotation != 0) n->SetLocalRotationZ(c.rotation);
        auto sprite = Odd(c.point ? FilterMode::Point : FilterMode::Bilinear);
        if (c.blend == BlendMode::Alpha) {
            auto* r = n->AddComponent<SpriteRenderer>();
            r->SetSprite(sprite);
            r->SetColor(c.color);
            r->SetFlipX(c.flipX);
            r->SetFlipY(c.flipY);
            r->SetMaskInteraction(c.mask);
        } else {
            auto* b = n->AddComponent<BlendedSprite>();
            b->sprite = sprite;
            b->color = c.color;
            b->blend = c.blend;
        }
        // The mask sits on a node of its own, which is not returned. Deactivating the returned
        // node therefore leaves the mask in the scene, and the test's last comparison also shows
        // that a mask alone changes no pixel.
        if (c.mask != SpriteMaskInteraction::None) {
            Node* m = Node::Create("Mask");
            m->SetPosition(Vector3{0.2f, 0.1f, 0});
            m->AddComponent<SpriteMask>()->SetSprite(Art("circle"));
        }
        return n;
    }

    // Each call advances the app by one frame before reading it back, so the number of calls
    // decides how old a kept stretch is.
    std::shared_ptr<Texture> Frame() {
        Step();
        return Renderer::Of(app).Capture();
    }
};

TEST_P(DirectBlitTest, DrawsSdlsBytes) {
    const Case& c = GetParam();
    Renderer& r = Renderer::Of(app);
    // With copy caching off the drawing goes through SDL, which makes the bare and reference
    // frames the standard for what follows. The bare frame has to be taken before Place adds the
    // sprite.
    r.SetCopyCaching(false);
    const auto bare = Frame();
    Node* n = Place(c);
    const auto reference = Frame();
    std::string first;
    // Without this a sprite outside the view would pass each comparison below, as two empty frames
    // are equal too.
    ASSERT_GT(Differing(*bare, *reference, first), 0) << "the sprite shows nowhere";

    r.SetCopyCaching(true);
    // The first frame stretches afresh, the later ones draw the kept stretch.
    for (int f = 0; f < 3; ++f) {
        const auto shot = Frame();
        EXPECT_EQ(Differing(*reference, *shot, first), 0) << "frame " << f << ", first at " << first;
        // The backdrop does not add to this count: it is a point texture stretched to 32 pixels
        // per texel, a kind left to SDL. The 1 can only be the case's own sprite.
        EXPECT_EQ(r.stats().direct, c.direct ? 1 : 0) << "frame " << f;
        // A stretch is kept from the second frame on; an unscaled copy needs none.
        const bool stretched = c.scale.x != 1 || c.scale.y != 1;
        // For a scale of (3.3, 2.9) the expected counts over the three frames are 0, 1, 1; for (1,
        // 1) they are 0, 0, 0. Sprites left to SDL are not checked here.
        if (c.direct) {
            EXPECT_EQ(r.stats().prepared, f > 0 && stretched ? 1 : 0) << "frame " << f;
        }
    }
    // Caching is still on, so this shows that a kept stretch is not drawn once its sprite is
    // hidden.
    n->SetActive(false);
    EXPECT_EQ(Differing(*bare, *Frame(), first), 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectBlitTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // GoogleTest allows no spaces or punctuation in test names, so "smooth, unscaled" becomes
    // "smoothunscaled". The cast is needed because isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

}  // namespace

// Mirrored stretches at many sizes and offsets in one frame: SDL mirrors whole stretches, and a
// size where that went otherwise would show here.
class FlippedStretchTest : public RenderFixture {};

TEST_F(FlippedStretchTest, ManySizesMatchSdl) {
    Screen::SetResolution(app, 256, 128);
    camera->SetOrthographicSize(2);
    const auto smooth = Odd(FilterMode::Bilinear);
    const auto point = Odd(FilterMode::Point);
    for (int i = 0; i < 120; ++i) {
        Node* n = Node::Create("Flipped");
        n->SetPosition(Vector3{-4.3f + 0.071f * static_cast<float>(i), -2.2f + 0.037f * static_cast<float>(i % 97), 0});
        // The two scales repeat every 23 and every 31 sprites. These periods share no factor, so
        // no pair of scales comes back within 23 * 31 = 713 sprites and all 120 sizes differ.
        n->SetLocalScale(Vector3{0.2f + 0.113f * static_cast<float>(i % 23), 0.15f + 0.09f * static_cast<float>(i % 31), 1});
        auto* r = n->AddComponent<SpriteRenderer>();
        r->SetSprite(i % 5 == 0 ? point : smooth);
        // The remainders 0, 1 and 2 give a flip across, a flip upside down and both, so no sprite
        // is left unflipped.
        r->SetFlipX(i % 3 != 1);
        r->SetFlipY(i % 3 != 0);
        r->SetColor(i % 2 ? kOrange : kWhiteTint);
        // A distinct order for each sprite fixes how overlapping, half-clear sprites stack, so
        // both ways of drawing blend them in the same sequence.
        r->SetSortingOrder(i);
    }
    Renderer& r = Renderer::Of(app);
    r.SetCopyCaching(false);
    Step();
    const auto reference = r.Capture();
    r.SetCopyCaching(true);
    // The first pass has to stretch each sprite anew and the second can reuse what was kept; both
    // must match the reference.
    for (int f = 0; f < 2; ++f) {
        Step();
        const auto shot = r.Capture();
        std::string first;
        EXPECT_EQ(Differing(*reference, *shot, first), 0) << "frame " << f << ", first at " << first;
        // Every fifth sprite is a scaled point one, which SDL draws, leaving 96 smooth ones. The
        // bound of 80 allows for those that lie outside the view.
        EXPECT_GT(r.stats().direct, 80) << "frame " << f;  // the smooth ones on screen
    }
}

// The frame's own clear gives SDL's bytes, whatever the background's channels and alpha.
class FrameClearTest : public RenderFixture {};

TEST_F(FrameClearTest, ClearsToSdlsBytes) {
    Screen::SetResolution(app, 96, 64);
    Renderer& r = Renderer::Of(app);
    // A channel of 0.5 is 127.5 as a byte, so a different rounding would show, and 0.004 and 0.998
    // test values next to the ends of the range.
    for (const Color c : {Color{0.3f, 0.55f, 0.8f, 1}, Color{1, 0, 0.5f, 0.2f}, Color{0.004f, 0.998f, 0.5f, 1}}) {
        camera->SetBackgroundColor(c);
        r.SetCopyCaching(false);
        Step();
        const auto reference = r.Capture();
        r.SetCopyCaching(true);
        Step();
        const auto shot = r.Capture();
        std::string first;
        EXPECT_EQ(Differing(*reference, *shot, first), 0) << "first at " << first;
        // The captured frame is opaque whatever the background's alpha: the second colour has 0.2
        // and still reads back as 255.
        EXPECT_EQ(shot->GetPixel32(3, 5), (Color32{Color32(c).r, Color32(c).g, Color32(c).b, 255}));
    }
}
