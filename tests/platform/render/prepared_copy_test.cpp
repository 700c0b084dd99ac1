// The software renderer's prepared copies (tinted, stretched) and kept mask targets must give
// the very pixels of drawing everything from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/sprite_mask.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;

namespace {

// Colour, and alpha from clear to opaque, vary across the texels, so that every rounding of
// SDL's modulation and blending shows.
// `marked` paints a red block into the top-left corner.
void Paint(Texture& t, bool marked) {
    // The ranges fit a byte without wrapping: red tops out at 40 + 23 * 9 = 247, green bottoms out
    // at 250 - 23 * 7 = 89, blue is taken modulo 256 and alpha is capped. Texel (10, 5), for one,
    // becomes (130, 215, 250, 130). Row 0 is the bottom, so y >= 16 is the top third.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            t.SetPixel32(x, y,
                         marked && x < 8 && y >= 16
                             ? Color32{255, 0, 0, 255}
                             : Color32{static_cast<uint8_t>(40 + x * 9), static_cast<uint8_t>(250 - y * 7),
                                       static_cast<uint8_t>((x * y * 5) % 256),
                                       static_cast<uint8_t>(std::min(255, x * 12 + y * 2))});
    t.Apply();
}

std::shared_ptr<Sprite> Ramp(FilterMode filter) {
    auto t = std::make_shared<Texture>(24, 24, filter == FilterMode::Point ? "ramp-point" : "ramp");
    t->SetFilterMode(filter);
    Paint(*t, false);
    // 24 texels at 16 per unit make a sprite 1.5 units wide, centred on its node.
    return Sprite::Create(t, Rect{0, 0, 24, 24}, Vector2{0.5f, 0.5f}, 16);
}

struct Placed {
    const char* what;
    bool point;
    Vector3 position;
    float scale;
    Color color;
    // The defaults let most rows of the scene table stop at the colour.
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
    bool flipX = false;
};

class PreparedCopyTest : public RenderFixture {
protected:
    void SetUp() override {
        // The base must run first: it creates the camera and sets the 64 x 48 target that the next
        // lines replace.
        RenderFixture::SetUp();
        Screen::SetResolution(app, 200, 150);
        // 150 rows over 2 * 3 units; the view spans x from -4 to 4 and y from -3 to 3, which is
        // what the "across the edge" positions in Build rely on.
        camera->SetOrthographicSize(3);  // 25 px per unit
        camera->SetBackgroundColor(Color{0.2f, 0.3f, 0.5f, 1});
        smooth = Ramp(FilterMode::Bilinear);
        point = Ramp(FilterMode::Point);
    }

    void Build() {
        // The tints split the cases: teal changes colour only, faint changes alpha only, and
        // orange changes both.
        const Color orange{1, 0.6f, 0.2f, 0.7f}, teal{0.3f, 0.9f, 0.8f, 1}, faint{1, 1, 1, 0.35f};
        // Scale sets the stretch: at 25 px per unit a sprite covers 37.5 * scale pixels, so 0.64
        // gives exactly 24, one texel per pixel, while the other scales resample.
        const Placed scene[] = {
            {"backdrop, point, untinted", true, {0, 0, 1}, 5, Color::white()},
            {"smooth, untinted, scaled", false, {-2.5f, 1.5f, 0}, 1.3f, Color::white()},
            {"smooth, tinted", false, {-1, 1.2f, 0}, 0.9f, orange},
            {"smooth, tinted, alpha only", false, {0.5f, 1.8f, 0}, 2.1f, faint},
            {"point, tinted", true, {2, 1.4f, 0}, 1.7f, teal},
            {"point, tinted, unscaled", true, {-2.6f, -1.9f, 0}, 0.64f, orange},
            {"smooth, tinted, across the left edge", false, {-3.9f, 0, 0}, 1.2f, orange},
            {"point, tinted, across the top edge", true, {1, 2.9f, 0}, 1.1f, teal},
            {"smooth, tinted, flipped", false, {3, -1.5f, 0}, 1, orange, SpriteMaskInteraction::None, true},
            {"masked inside", false, {0.3f, -0.8f, 0}, 1.4f, teal, SpriteMaskInteraction::VisibleInsideMask},
            {"masked inside, far from the mask", true, {-3, -1, 0}, 1, orange, SpriteMaskInteraction::VisibleInsideMask},
            {"masked outside", true, {-0.4f, -0.4f, 0}, 1.6f, faint, SpriteMaskInteraction::VisibleOutsideMask},
        };
        for (const Placed& p : scene) {
            Node* n = Node::Create(p.what);
            n->SetPosition(p.position);
            n->SetLocalScale(Vector3{p.scale, p.scale, 1});
            auto* r = n->AddComponent<SpriteRenderer>();
            // Two sprites serve the whole table, so repainting the smooth texture touches each
            // smooth row at once, and the canvas images too.
            r->SetSprite(p.point ? point : smooth);
            r->SetColor(p.color);
            r->SetMaskInteraction(p.mask);
            r->SetFlipX(p.flipX);
            // Puts the backdrop, the one row with z above 0, beneath the rest.
            r->SetSortingOrder(p.position.z > 0 ? -1 : 0);
        }
        fading = Node::Create("Fading");
        fading->SetPosition(Vector3{2.2f, -0.3f, 0});
        fading->AddComponent<SpriteRenderer>()->SetSprite(point);
        maskNode = Node::Create("Mask");
        maskNode->AddComponent<SpriteMask>()->SetSprite(Art("circle"));

        // Screen-space images, one inside the panel's clip and one across it.
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Node* panel = Box("Panel", canvas, {10, 10}, {90, 50});
        panel->AddComponent<RectMask2D>();
        // The panel is 90 x 50. The first image ends at (36, 36) and fits; the second spans
        // 60..105 by 20..65 and is cut on the right and at the top.
        for (auto [pos, size] : {std::pair{Vector2{5, 5}, Vector2{31, 31}}, std::pair{Vector2{60, 20}, Vector2{45, 45}}}) {
            auto* img = Box("Image", panel, pos, size)->AddComponent<Image>();
            img->SetSprite(smooth);
            img->SetColor(Color{0.9f, 0.5f, 1, 0.8f});
        }
    }

    // With both anchors and the pivot at the bottom-left corner, the anchored position is the
    // offset from the parent's corner and the size delta is the full size.
    static Node* Box(const char* name, Node* parent, Vector2 bottomLeft, Vector2 size) {
        Node* n = Node::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        rt->SetAnchors(Vector2{0, 0}, Vector2{0, 0});
        rt->SetPivot(Vector2{0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(bottomLeft);
        return n;
    }

    // Frame f of a short run: the mask sits still, then moves; one colour holds, then fades
    // frame by frame; at frame 4 the smooth texture is repainted.
    void Pose(int f) {
        // Needs Build to have run, since it sets maskNode and fading.
        maskNode->SetPosition(f < 3 ? Vector3{0.5f, -0.5f, 0} : Vector3{-1.2f, -0.2f, 0});
        maskNode->SetLocalScale(Vector3{1.2f, 1.2f, 1});
        // Gives 0.9 for frames 0 to 2, then 0.8, 0.7 and 0.6; the value drives both green and
        // alpha, so each frame from 3 on has a new tint.
        const float a = f < 3 ? 0.9f : 0.9f - 0.1f * static_cast<float>(f - 2);
        fading->GetComponent<SpriteRenderer>()->SetColor(Color{1, a, 0.5f, a});
        // Painting at frame 0 removes the red block that frame 4 of an earlier run left behind, so
        // a second run starts from the same picture.
        if (f == 0 || f == 4) Paint(*smooth->texture(), f == 4);
    }

    // Frames 0..5, each drawn and captured.
    std::vector<std::shared_ptr<Texture>> Run(bool caching) {
        Renderer& r = Renderer::Of(app);
        r.SetCopyCaching(caching);
        std::vector<std::shared_ptr<Texture>> shots;
        for (int f = 0; f < 6; ++f) {
            Pose(f);
            Step();
            shots.push_back(r.Capture());
            // The counters are appended, so a caller that runs twice must clear both vectors in
            // between to index them by frame.
            prepared.push_back(r.stats().prepared);
            masked.push_back(r.stats().masked);
        }
        return shots;
    }

    std::shared_ptr<Sprite> smooth, point;
    Node* fading = nullptr;
    Node* maskNode = nullptr;
    std::vector<int> prepared, masked;
};

// Returns how many pixels differ and puts the first one's position in `first`, which stays
// untouched when there are none. The && chain reaches n++ only for a differing pixel, so n counts
// them all while only the first is written. It walks a's size, so b must be no smaller.
int Differing(const Texture& a, const Texture& b, std::string& first) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.GetPixel32(x, y) != b.GetPixel32(x, y) && n++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return n;
}

TEST_F(PreparedCopyTest, FramesMatchTheUncachedPathPixelForPixel) {
    Build();
    const auto reference = Run(false);
    EXPECT_EQ(prepared, std::vector<int>(6, 0));
    prepared.clear();
    masked.clear();
    const auto cached = Run(true);
    // Guards the shared index in the loop below.
    ASSERT_EQ(reference.size(), cached.size());
    for (size_t f = 0; f < cached.size(); ++f) {
        std::string first;
        // The comparison is evaluated before the failure message is built, so `first` is already
        // filled in when it is streamed.
        EXPECT_EQ(Differing(*reference[f], *cached[f], first), 0) << "frame " << f << ", first at " << first;
        if (const char* dir = std::getenv("QLLBY_SHOT_DIR")) {
            reference[f]->SavePNG(std::string(dir) + "/prepared_reference_" + std::to_string(f) + ".png");
            cached[f]->SavePNG(std::string(dir) + "/prepared_cached_" + std::to_string(f) + ".png");
        }
        // The scene has three sprites with a mask interaction; the one far from the mask counts as
        // well.
        EXPECT_EQ(masked[f], 3) << "frame " << f;
    }
    // From the second frame on the copies are really taken: five sprites, one image, and the
    // held colour until it starts to fade.
    EXPECT_EQ(prepared[0], 0);
    EXPECT_GE(prepared[1], 7);
    // One fewer than in frame 1, for the fading sprite. This frame also directly follows the
    // repaint.
    EXPECT_GE(prepared[5], 6);
}

}  // namespace

namespace {

// A still item's quad is blended again as it was last drawn; every change around it below must
// draw what drawing from scratch draws, in the frame after it and the one after that.
TEST_F(PreparedCopyTest, DrawsKeptFromTheFrameBeforeFollowEveryChangeAroundThem) {
    Build();
    // Posed once, so the mask and the fading colour then hold still and their draws can be kept.
    Pose(0);
    Node* turned = Node::Create("Turned");
    turned->SetPosition(Vector3{-1.5f, -0.6f, 0});
    // A quad that is not aligned with the screen's axes.
    turned->SetLocalRotationZ(25);
    auto* turnedSprite = turned->AddComponent<SpriteRenderer>();
    turnedSprite->SetSprite(smooth);
    turnedSprite->SetColor(Color{1, 0.6f, 0.2f, 0.7f});
    Node* still = Node::Create("Still");
    // Overlaps the mask only in part, so masking it later visibly cuts some of it away.
    still->SetPosition(Vector3{1.2f, 0.4f, 0});
    still->SetLocalScale(Vector3{1.5f, 1.5f, 1});
    still->AddComponent<SpriteRenderer>()->SetSprite(smooth);

    Renderer& r = Renderer::Of(app);
    auto frame = [&] {
        Step();
        return r.Capture();
    };
    auto drawMany = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    struct Change {
        const char* what;
        bool shows;  // the frame after it differs from the one before
        std::function<void()> make;
    };
    // The changes add up: each row starts from the state the earlier ones left, such as the moved
    // camera and the smaller screen, so their order matters.
    const Change changes[] = {
        {"nothing", false, [] {}},
        {"camera moved", true,
         [&] {
             camera->node()->SetPosition(Vector3{0.3f, -0.1f, -10});
         }},
        {"camera zoomed", true, [&] { camera->SetOrthographicSize(2.6f); }},
        {"screen resized", true, [&] { Screen::SetResolution(app, 180, 140); }},
        {"masked", true,
         [&] { still->GetComponent<SpriteRenderer>()->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask); }},
        {"unmasked", true,
         [&] { still->GetComponent<SpriteRenderer>()->SetMaskInteraction(SpriteMaskInteraction::None); }},
        {"texture repainted", true, [&] { Paint(*smooth->texture(), true); }},
        // Long enough for the caches to sweep what the frames did not use.
        {"many still frames", false, [&] { drawMany(190); }},
        {"hidden through sweeps, then shown", false,
         [&] {
             // Both sprites go undrawn for 190 frames and come back unchanged, so the picture must
             // equal the one before they were hidden.
             still->SetActive(false);
             turned->SetActive(false);
             drawMany(190);
             still->SetActive(true);
             turned->SetActive(true);
         }},
        // Last: point-filtered sprites are drawn from tinted copies, which are not kept.
        {"filter changed", true, [&] { smooth->texture()->SetFilterMode(FilterMode::Point); }},
    };
    drawMany(2);
    for (const Change& c : changes) {
        const auto before = frame();
        // Without kept draws before the change, the comparisons below would pass without testing
        // any reuse.
        ASSERT_GT(r.stats().kept, 0) << "before " << c.what;
        c.make();
        const auto after = frame();
        const auto later = frame();
        // The uncached frame is drawn last, so caching runs unbroken from `before` to `later`.
        // Nothing in the scene changes in between, so it serves as the reference for both.
        r.SetCopyCaching(false);
        const auto reference = frame();
        r.SetCopyCaching(true);
        std::string first;
        EXPECT_EQ(Differing(*reference, *after, first), 0) << c.what << ", first at " << first;
        EXPECT_EQ(Differing(*reference, *later, first), 0) << c.what << ", next frame, first at " << first;
        // A resize leaves the two shots with different sizes, which cannot be compared pixel by
        // pixel. The check that a change shows keeps a change without effect from passing
        // unnoticed.
        if (c.shows && before->width() == after->width()) {
            EXPECT_GT(Differing(*before, *after, first), 0) << c.what << " shows nowhere";
        }
        // Gives the draws time to be kept again after the uncached frame, as the next round's
        // check on `kept` requires.
        drawMany(2);
    }
}

}  // namespace
