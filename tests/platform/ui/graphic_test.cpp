/*
 * Checks the sizes that graphics report and take on. Images and raw images derive a native size
 * from their texture, sprite scale and canvas setting; colours and fill amounts are read back
 * after being set in code or loaded from scene data. The text test first lets a fitter size the
 * label, then removes it and checks best fit against layouts it builds itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/scene_file.h"
#include "platform/text/utf8.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

class GraphicTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(GraphicTest, NativeSizeComesFromSpritePixelsAndPixelsPerUnit) {
    auto tex = std::make_shared<Texture>(150, 50);
    Image* img = MakeImage("I", canvas->node(), {0, 0}, {10, 10});
    struct {
        // Size is pixels * 100 / ppu while the canvas keeps its default reference: 150 * 100 / 50
        // = 300 wide, and 150 * 100 / 200 = 75.
        float ppu;
        Vector2 size;
    } cases[] = {{100, {150, 50}}, {50, {300, 100}}, {200, {75, 25}}};
    for (auto c : cases) {
        img->SetSprite(Sprite::Create(tex, Rect{0, 0, 150, 50}, {0.5f, 0.5f}, c.ppu));
        img->SetNativeSize();
        ExpectNear(RectTransform::Of(img->node())->sizeDelta(), c.size);
        EXPECT_NEAR(img->preferredWidth(), c.size.x, 1e-3);
    }
    // The canvas's reference pixels per unit takes part.
    auto* scaler = canvas->node()->AddComponent<CanvasScaler>();
    scaler->SetReferencePixelsPerUnit(50);
    img->SetSprite(Sprite::Create(tex, Rect{0, 0, 150, 50}, {0.5f, 0.5f}, 100));
    img->SetNativeSize();
    // The reference replaces the 100 in that sum: 150 * 50 / 100 = 75 by 50 * 50 / 100 = 25.
    ExpectNear(RectTransform::Of(img->node())->sizeDelta(), {75, 25});

    auto* raw = MakeBox("R", canvas->node(), {0, 0}, {10, 10})->node()->AddComponent<RawImage>();
    raw->SetTexture(tex);
    raw->SetUvRect(Rect{0, 0, 0.5f, 1});
    raw->SetNativeSize();
    // Half the texture's width is shown, 150 * 0.5 = 75. The height stays at 50 pixels although
    // the canvas reference is still 50, so pixels per unit play no part in a raw image.
    ExpectNear(RectTransform::Of(raw->node())->sizeDelta(), {75, 50});
}

TEST_F(GraphicTest, ColoursAreKeptAsGivenAndFillAmountIsClamped) {
    Image* img = MakeImage("I", canvas->node(), {0, 0}, {10, 10});
    img->SetColor(Color{1, 1, 1, 1.5f});
    // Values above 1 must survive, both from the setter and from scene data below.
    EXPECT_EQ(img->color().a, 1.5f);
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1);
    img->SetFillAmount(-1);
    EXPECT_EQ(img->fillAmount(), 0);
    // Scene data: the image's draw type is "imageType", as "type" names the component.
    const Json j = Json::parse(R"({"name": "N", "components": [{"type": "RectTransform"},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillAmount": 0.3, "color": [1, 0, 0, 2]}]})");
    auto n = SceneFile::BuildTree(j, "img.json");
    auto* loaded = n->GetComponent<Image>();
    EXPECT_EQ(loaded->type(), Image::Type::Filled);
    EXPECT_EQ(loaded->fillMethod(), Image::FillMethod::Vertical);
    EXPECT_NEAR(loaded->fillAmount(), 0.3f, 1e-6);
    EXPECT_EQ(loaded->color().a, 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(GraphicTest, TextReportsItsSizeToLayoutsAndShrinksToFit) {
    // 1000 wide leaves room for the whole text, so the sizes measured next are those of a single
    // line.
    RectTransform* rt = MakeRect("Label", canvas->node(), {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {1000, 100});
    auto* text = rt->node()->AddComponent<Text>();
    text->SetText("Hello world");
    text->SetFontSize(20);
    const float oneLine = text->preferredHeight();
    const float width = text->preferredWidth();
    EXPECT_GT(width, 80);
    // A fitter makes the label exactly as wide as its text; then the height for two lines.
    auto* fitter = rt->node()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_NEAR(rt->rect().width, width, 1e-3);
    EXPECT_EQ(text->Layout().lines().size(), 1u);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Too narrow for both words but wide enough for either, so the text breaks at its one space.
    // The height of 10 is there to be overwritten by the fitter.
    rt->SetSizeDelta({width * 0.7f, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_EQ(text->Layout().lines().size(), 2u);
    EXPECT_GT(rt->rect().height, oneLine * 1.5f);

    // Best fit: the largest size whose wrapped text fits the rectangle.
    Object::DestroyImmediate(fitter);
    // The fitter had to go first: it would set the height to suit the text, and best fit needs a
    // fixed rectangle.
    rt->SetSizeDelta({60, 30});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(4);
    text->SetResizeTextMaxSize(40);
    const int size = text->ResolvedFontSize();
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 4);
    // Lays the same text out independently, wrapped at the rectangle's width, and compares the
    // result with its 60 x 30.
    auto fits = [&](int px) {
        TextLayout::Settings s;
        s.pixelSize = px;
        s.wrap = true;
        s.wrapWidth = 60;
        const TextLayout l = TextLayout::Build(Font::Default(), Utf8::Decode(text->text()), s);
        return l.height() <= 30 && l.width() <= 60;
    };
    EXPECT_TRUE(fits(size));
    // The size is below 20, so size + 1 is well under the maximum of 40: the rectangle sets the
    // limit, not the range.
    EXPECT_FALSE(fits(size + 1));
    // Every letter is shown at that size.
    const TextLayout layout = text->Layout();
    // Text that was cut off to make it fit would lower the count; "Hello world" has 10 letters
    // without the space.
    size_t letters = 0;
    for (auto& line : layout.lines())
        for (auto& run : line.runs)
            for (char32_t ch : run.text) letters += ch != U' ';
    EXPECT_EQ(letters, 10u);
}

}  // namespace
