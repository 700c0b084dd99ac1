/*
 * Builds small UI scenes on a headless screen, steps the app, captures the picture as a texture
 * and checks pixels by coordinate. The fixture makes the canvas, its helpers place rectangles with
 * y counted upwards from the bottom left, and Shot() turns the current scene into a picture.
 * Several tests change one property between shots and compare the pictures. Solid shapes are
 * checked by exact colour, while text, whose pixels depend on the font, is judged by the number
 * and bounds of its lit pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

// Black is what the tests expect wherever nothing was drawn.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Compares red, green and blue one by one and leaves alpha out. The tolerance absorbs rounding in
// blended colours; unblended pixels are compared with == instead.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Lit pixels (red channel above half) of a screenshot: their count and bounding box.
struct Ink {
    // With no lit pixel the bounds stay inverted (x0 huge, x1 at -1), so the first lit pixel
    // replaces both ends. Check count before relying on a width or height.
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
// Only red is tested, so red and white count as lit, while pure blue and pure green do not. Both
// ends of the bounds are inclusive: a box 40 wide starting at x 10 gives x0 = 10 and x1 = 49.
Ink InkOf(const Texture& shot) {
    Ink ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.GetPixel32(x, y).r > 128) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

// A 160 x 120 headless screen; the overlay canvas has one canvas unit per pixel.
class UiRenderTest : public UiTest {
protected:
    // The resolution is set before the canvas is made, so the canvas starts out on a screen of the
    // size that every coordinate below assumes.
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetResolution(app, 160, 120);
        Renderer::Of(app);
        canvas = MakeCanvas();
    }
    // A rectangle placed by its bottom-left corner in screen pixels.
    static RectTransform* At(const std::string& name, Node* parent, Vector2 bottomLeft, Vector2 size) {
        // The position counts from the parent's bottom-left corner, not the screen's. A child at
        // {-60, 15} in a parent at {60, 40} therefore starts at screen pixel (0, 55).
        return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, bottomLeft, size);
    }
    static Image* Box(const std::string& name, Node* parent, Vector2 bottomLeft, Vector2 size, Color c) {
        auto* img = At(name, parent, bottomLeft, size)->node()->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // Steps before capturing, so that changes made since the last shot are in the picture.
    std::shared_ptr<Texture> Shot() {
        Step();
        auto t = Renderer::Of(app).Capture();
        // Pictures are written only when the variable is set. The file is named after the test
        // alone, so all shots of one test go to the same path.
        if (const char* dir = std::getenv("QLLBY_SHOT_DIR"))
            t->SavePNG(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        return t;
    }
    // The default rectangle covers x 10 to 149 and y 10 to 49, the numbers the alignment checks
    // use. The colour stays at its default, which has to be bright in red for InkOf to see the
    // glyphs.
    Text* Label(const std::string& s, TextAnchor a, Vector2 bottomLeft = {10, 10}, Vector2 size = {140, 40}) {
        auto* t = At("Label", canvas->node(), bottomLeft, size)->node()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(20);
        t->SetAlignment(a);
        return t;
    }
    Canvas* canvas = nullptr;
};

// The box covers x 10 to 49 and y 30 to 49. Two opposite corners must be red and the pixel just
// past each edge black, which catches an offset of a single pixel; the count of 800 then rules out
// holes and stray red elsewhere.
TEST_F(UiRenderTest, ImagesDrawWhereTheirRectanglesAre) {
    Box("Red", canvas->node(), {10, 30}, {40, 20}, Color::red());
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(10, 30), kRed);
    EXPECT_EQ(shot->GetPixel32(49, 49), kRed);
    EXPECT_EQ(shot->GetPixel32(9, 30), kBlack);
    EXPECT_EQ(shot->GetPixel32(50, 30), kBlack);
    EXPECT_EQ(shot->GetPixel32(10, 29), kBlack);
    EXPECT_EQ(shot->GetPixel32(10, 50), kBlack);
    const Ink ink = InkOf(*shot);
    EXPECT_EQ(ink.count, 40 * 20);
}

TEST_F(UiRenderTest, LaterSiblingsDrawOverEarlierOnesAndGroupsFade) {
    Box("Under", canvas->node(), {0, 0}, {100, 100}, Color::blue());
    Node* group = At("Group", canvas->node(), {0, 0}, {100, 100})->node();
    Box("Over", group, {20, 20}, {20, 20}, Color{1, 0, 0, 2});  // alpha 2 is kept, drawn as 1
    // The group sits on the parent node, which has no graphic of its own, so the fade has to reach
    // the child box to show.
    auto* cg = group->AddComponent<CanvasGroup>();
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(25, 25), kRed);
    EXPECT_EQ(shot->GetPixel32(50, 50), kBlue);
    cg->SetAlpha(0.25f);  // 2 × 0.25 = 0.5 over blue
    shot = Shot();
    // Had the colour's alpha been cut to 1 when it was set, red would be about 64 here (0.25 ×
    // 255) instead of 128, far outside the tolerance.
    EXPECT_TRUE(Near(shot->GetPixel32(25, 25), Color32{128, 0, 127, 255})) << int(shot->GetPixel32(25, 25).r);
    cg->SetAlpha(0);
    shot = Shot();
    EXPECT_EQ(shot->GetPixel32(25, 25), kBlue);
}

// The window covers x 60 to 99 and y 40 to 79, the beam y 55 to 64. Row 57 therefore tests the
// clipping at both window edges, and (80, 45) shows the window's own graphic below the beam.
TEST_F(UiRenderTest, MaskClipsChildrenAndCanHideItsGraphic) {
    Image* window = Box("Window", canvas->node(), {60, 40}, {40, 40}, Color::blue());
    auto* mask = window->node()->AddComponent<Mask>();
    Box("Beam", window->node(), {-60, 15}, {160, 10}, Color::red());  // across the whole screen
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(61, 57), kRed);
    EXPECT_EQ(shot->GetPixel32(99, 57), kRed);
    EXPECT_EQ(shot->GetPixel32(59, 57), kBlack);
    EXPECT_EQ(shot->GetPixel32(100, 57), kBlack);
    EXPECT_EQ(shot->GetPixel32(80, 45), kBlue);
    // Hiding the graphic must remove only the blue: the mask still has to let the beam through
    // inside the window.
    mask->SetShowMaskGraphic(false);
    shot = Shot();
    EXPECT_EQ(shot->GetPixel32(80, 45), kBlack);
    EXPECT_EQ(shot->GetPixel32(80, 57), kRed);
}

// A switched-off rect mask neither clips drawing nor hits; switched on again it does both.
TEST_F(UiRenderTest, RectMaskClipsOnlyWhileEnabled) {
    Image* window = Box("Window", canvas->node(), {60, 40}, {40, 40}, Color::blue());
    auto* mask = window->node()->AddComponent<RectMask2D>();
    Box("Beam", window->node(), {-60, 15}, {160, 10}, Color::red());
    // Inside the beam but left of the window, so only the beam can be hit here, and only when it
    // is not clipped.
    const Vector2 outside{30, 60};
    // The third pass matters: it shows that clipping comes back after having been switched off.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        mask->SetEnabled(on);
        auto shot = Shot();
        EXPECT_EQ(shot->GetPixel32(61, 57), kRed);
        EXPECT_EQ(shot->GetPixel32(59, 57), on ? kBlack : kRed);
        EXPECT_EQ(shot->GetPixel32(100, 57), on ? kBlack : kRed);
        auto hits = UiRaycaster::RaycastAll(outside);
        // An empty name stands for no hit, which also keeps front() from being called on an empty
        // list.
        EXPECT_EQ(hits.empty() ? "" : hits.front().gameObject->name(), on ? "" : "Beam");
    }
}

// The bar is 100 wide and half filled, so green ends at x 49. The dial is sampled once in each 20
// x 20 quarter, and only the lower-left one may be green.
TEST_F(UiRenderTest, FilledSlicedAndRawImagesDrawTheirParts) {
    Image* bar = Box("Bar", canvas->node(), {0, 100}, {100, 10}, Color::green());
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Image* dial = Box("Dial", canvas->node(), {0, 0}, {40, 40}, Color::green());
    dial->SetType(Image::Type::Filled);
    dial->SetFillAmount(0.25f);  // radial from the bottom, clockwise: the lower-left quarter
    // 4 x 4 texels: a red ring one texel wide around a blue 2 x 2 centre.
    auto tex = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool centre = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            tex->SetPixel32(x, y, centre ? Color32{0, 0, 255, 255} : Color32{255, 0, 0, 255});
        }
    // Point sampling keeps red and blue from mixing at texel edges; the exact colour checks below
    // depend on it.
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    Image* frame = Box("Frame", canvas->node(), {60, 0}, {30, 30}, Color::white());
    frame->SetSprite(Sprite::Create(tex, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100, Vector4{1, 1, 1, 1}));
    frame->SetType(Image::Type::Sliced);
    auto* raw = At("Raw", canvas->node(), {100, 0}, {40, 40})->node()->AddComponent<RawImage>();
    raw->SetTexture(tex);
    // In texels this is start 0.25 × 4 = 1 and size 0.5 × 4 = 2, which is the blue centre.
    raw->SetUvRect(Rect{0.25f, 0.25f, 0.5f, 0.5f});  // the centre texels only
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(10, 105), kGreen);
    EXPECT_EQ(shot->GetPixel32(49, 105), kGreen);
    EXPECT_EQ(shot->GetPixel32(51, 105), kBlack);
    EXPECT_EQ(shot->GetPixel32(10, 10), kGreen);
    EXPECT_EQ(shot->GetPixel32(30, 10), kBlack);
    EXPECT_EQ(shot->GetPixel32(10, 30), kBlack);
    EXPECT_EQ(shot->GetPixel32(30, 30), kBlack);
    // The border stays one texel wide, the centre stretches to 28 x 28.
    EXPECT_EQ(shot->GetPixel32(60, 15), kRed);
    // The frame covers x 60 to 89: column 60 is the left border, 61 to 88 the centre and 89 the
    // right border.
    EXPECT_EQ(shot->GetPixel32(61, 15), kBlue);
    EXPECT_EQ(shot->GetPixel32(88, 28), kBlue);
    EXPECT_EQ(shot->GetPixel32(89, 28), kRed);
    // Drawn with the whole texture, each texel would be 10 pixels wide and these two corner
    // samples would be red.
    EXPECT_EQ(shot->GetPixel32(101, 1), kBlue);
    EXPECT_EQ(shot->GetPixel32(138, 38), kBlue);
}

TEST_F(UiRenderTest, TextDrawsInsideItsRectangleByItsAlignment) {
    Text* t = Label("Hello", TextAnchor::UpperLeft);
    auto shot = Shot();
    Ink ink = InkOf(*shot);
    ASSERT_GT(ink.count, 40);
    EXPECT_GE(ink.x0, 10);
    EXPECT_LE(ink.x0, 14);
    EXPECT_LE(ink.y1, 49);
    EXPECT_GE(ink.y1, 42);  // cap height under the top edge
    // Kept to show that a new alignment moves the text without changing its shape.
    const int width = ink.x1 - ink.x0;

    t->SetAlignment(TextAnchor::LowerRight);
    ink = InkOf(*Shot());
    EXPECT_LE(ink.x1, 149);
    EXPECT_GE(ink.x1, 145);
    EXPECT_GE(ink.y0, 10);
    EXPECT_LE(ink.y0, 16);
    EXPECT_EQ(ink.x1 - ink.x0, width);

    t->SetAlignment(TextAnchor::MiddleCenter);
    ink = InkOf(*Shot());
    // The rectangle's centre is (10 + 70, 10 + 20) = (80, 30). The vertical tolerance is wider
    // because the ink of the letters need not be centred within the line.
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 80, 2);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 30, 4);

    // Colour tints the glyphs; hiding the text hides them.
    t->SetColor(Color::blue());
    // Blue glyphs have no red, so InkOf counts none of them although they are still drawn. That is
    // why the hidden text below is checked by comparing pixels with black, along row 30 through
    // the middle of the text.
    EXPECT_EQ(InkOf(*Shot()).count, 0);
    t->SetEnabled(false);
    shot = Shot();
    for (int x = 0; x < 160; ++x) ASSERT_EQ(shot->GetPixel32(x, 30), kBlack);
}

TEST_F(UiRenderTest, TextWrapsAtTheRectangleAndTruncatesWholeLines) {
    const std::string words = "one two three four five six";
    Text* t = Label(words, TextAnchor::UpperLeft, {10, 10}, {60, 100});
    Ink ink = InkOf(*Shot());
    EXPECT_GE(ink.x0, 10);
    EXPECT_LE(ink.x1, 70);
    EXPECT_GE(ink.y0, 10);
    // A copy, so that it can still be compared after the overflow mode changes.
    const TextLayout shown = t->Layout();
    // An assertion rather than an expectation, since size() - 1 below is unsigned and would wrap
    // around for an empty layout.
    ASSERT_GE(shown.lines().size(), 2u);
    EXPECT_LE(shown.height(), 100);
    for (auto& line : shown.lines()) EXPECT_LE(line.width, 60);
    // Each line after the first must add more than the font size of 20: three lines, for example,
    // need more than 40 pixels between lowest and highest ink.
    EXPECT_GT(ink.y1 - ink.y0, 20 * static_cast<int>(shown.lines().size() - 1));

    // Without truncation every word is there, in order, split only at spaces.
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    const TextLayout all = t->Layout();
    // More lines than before proves that the first layout really had dropped some.
    EXPECT_GT(all.lines().size(), shown.lines().size());
    std::u32string joined;
    for (auto& line : all.lines()) {
        // The space at a line break belongs to neither line, so one is put back between lines. A
        // word split in the middle would show up as an extra space.
        if (!joined.empty()) joined += U' ';
        for (auto& run : line.runs) joined += run.text;
    }
    EXPECT_EQ(joined, U"one two three four five six");

    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    ink = InkOf(*Shot());
    EXPECT_GT(ink.x1, 140);  // one long line, running out of the rectangle
    EXPECT_LT(ink.y1 - ink.y0, 25);
    // Both modes go back to wrapping and truncating, because the heights below only limit the text
    // in those modes. A height of 30 has room for one line of size 20, and 10 has room for none,
    // as a line is never cut partway.
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    t->SetVerticalOverflow(Text::VerticalWrapMode::Truncate);
    RectTransform::Of(t->node())->SetSizeDelta({60, 30});
    EXPECT_EQ(t->Layout().lines().size(), 1u);
    RectTransform::Of(t->node())->SetSizeDelta({60, 10});
    EXPECT_EQ(t->Layout().lines().size(), 0u);
    EXPECT_EQ(InkOf(*Shot()).count, 0);
}

TEST_F(UiRenderTest, ArabicAndCjkTextDrawFromTheFacesThatHaveThem) {
    Text* t = Label(ArabicShaper::Shape(std::string("\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x89")), TextAnchor::MiddleCenter);
    const Ink arabic = InkOf(*Shot());
    EXPECT_GT(arabic.count, 30);
    t->SetText("\xE4\xB8\xAD\xE6\x96\x87");  // 中文: not in DejaVu, drawn from the fallback
    const Ink cjk = InkOf(*Shot());
    EXPECT_GT(cjk.count, 60);
    // At font size 20 one full-width glyph is about 20 pixels wide, so more than 30 takes both.
    EXPECT_GT(cjk.x1 - cjk.x0, 30);  // two full-width glyphs
}

TEST_F(UiRenderTest, CameraCanvasSortsAgainstSpritesByLayerAndOrder) {
    Node* camNode = Node::Create("Camera");
    camNode->SetTag("MainCamera");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    // The size is half the view height: 120 pixels over 2 × 6 units gives 10 pixels per unit.
    cam->SetOrthographicSize(6);  // 10 pixels per unit
    cam->SetBackgroundColor(Color::black());
    auto white = std::make_shared<Texture>(4, 4);
    // White texels let the tint come through unchanged, so the sprite is pure green.
    for (auto& p : white->pixelData()) p = Color32{255, 255, 255, 255};
    white->Apply();
    auto* sr = Node::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(white, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 1));  // 4 x 4 units at the centre
    sr->SetColor(Color::green());
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    // The sprite's order is left at its default, and the canvas moves from above it (1) to below
    // it (-1).
    canvas->SetSortingOrder(1);
    // The sprite covers 40 x 40 pixels around (80, 60), the panel only the middle 20 x 20, so (62,
    // 42) falls on the sprite alone and (50, 60) outside both.
    Box("Panel", canvas->node(), {70, 50}, {20, 20}, Color::red());
    auto shot = Shot();
    EXPECT_EQ(shot->GetPixel32(80, 60), kRed);    // the canvas is above the sprite
    EXPECT_EQ(shot->GetPixel32(62, 42), kGreen);  // the sprite around it
    EXPECT_EQ(shot->GetPixel32(50, 60), kBlack);
    canvas->SetSortingOrder(-1);
    EXPECT_EQ(Shot()->GetPixel32(80, 60), kGreen);
    // Another camera does not draw a canvas that belongs to the first.
    cam->SetCullingMask(0);
    // The first camera now draws no layer, so the green at the centre is the sprite as seen by
    // this one. It stands at the same position, which keeps the sprite in the middle of its view.
    auto* second = Node::Create("Second")->AddComponent<Camera>();
    second->node()->SetPosition({0, 0, -10});
    second->SetClearFlags(CameraClearFlags::Nothing);
    EXPECT_EQ(Shot()->GetPixel32(80, 60), kGreen);
}

}  // namespace
