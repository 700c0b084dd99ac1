/*
 * Pins down the pixel layout of Texture, its change counter, and its way through PNG bytes, files
 * and resource paths. Pixels are written with the bottom row first, encoded, and decoded into
 * another texture whose contents must match. Failed decodes are checked for what they leave behind
 * as well as for their result.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/sprite.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// Quiet logs and clean resources per test.
class TextureTest : public testing_support::AppTest {};

TEST_F(TextureTest, PixelMemoryKeepsTheBottomRowFirst) {
    Texture t(3, 2, "t");
    ASSERT_EQ(t.pixelData().size(), 6u);
    for (auto& p : t.pixelData()) EXPECT_EQ(p, (Color32{0, 0, 0, 0}));
    // The last texel of a 3 x 2 image: 1 * 3 + 2 = index 5.
    t.SetPixel32(2, 1, Color32{1, 2, 3, 4});
    t.SetPixel(0, 0, Color{1, 0, 0, 1});
    EXPECT_EQ(t.pixelData()[5], (Color32{1, 2, 3, 4}));  // index y * width + x
    EXPECT_EQ(t.GetPixels32()[0], (Color32{255, 0, 0, 255}));
    // Reads clamp to the edge, writes outside are ignored.
    EXPECT_EQ(t.GetPixel32(7, 9), (Color32{1, 2, 3, 4}));
    t.SetPixel32(-1, 0, Color32{9, 9, 9, 9});
    // x = 3 would be flat index 3, a real texel of the next row, so the bounds have to be checked
    // per axis and not on the index.
    t.SetPixel32(3, 0, Color32{9, 9, 9, 9});
    for (auto& p : t.GetPixels32()) EXPECT_NE(p, (Color32{9, 9, 9, 9}));
}

TEST_F(TextureTest, SetPixelsNeedsTheWholeImageAndApplyMarksAChange) {
    testing_support::TempDir dir;
    LogCapture log;
    Texture t(2, 2);
    const uint64_t v = t.version();
    // A 2 x 2 image needs 4 pixels; 3 are refused as a whole, with one error logged.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(t.SetPixels(std::vector<Color>(4, Color{0, 0.5f, 1, 1})));
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 128, 255, 255}));
    EXPECT_EQ(t.version(), v);  // writes alone do not publish
    t.Apply();
    EXPECT_NE(t.version(), v);
}

TEST_F(TextureTest, PngRoundTripKeepsSizeOrientationAndAlpha) {
    Texture t(4, 3);
    t.SetPixel32(0, 0, Color32{255, 0, 0, 255});  // bottom left
    t.SetPixel32(3, 2, Color32{0, 0, 255, 128});  // top right, half transparent
    // Fully transparent, yet its colour must survive: the round trip may not premultiply by alpha
    // or clear such texels.
    t.SetPixel32(1, 2, Color32{10, 20, 30, 0});
    auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // Starts at another size, since LoadImage takes the size from the image.
    Texture back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 4);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
}

TEST_F(TextureTest, DecodeFailuresLeaveTheTextureAsItWas) {
    Texture t(2, 2);
    t.SetPixel32(1, 1, Color32{5, 6, 7, 8});
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{5, 6, 7, 8}));

    // A valid image over the caps is refused before decoding.
    Texture big(40, 10);
    auto png = big.EncodeToPNG();
    // Width 40 is over the first cap of 32. The next call passes that cap but has 40 * 10 = 400
    // texels against a second cap of 16.
    EXPECT_FALSE(t.LoadImage(png, ImageLimits{32, 1 << 20}));
    EXPECT_FALSE(t.LoadImage(png, ImageLimits{8192, 16}));
    // The caps are inclusive: a width of 40 passes a limit of 40.
    EXPECT_TRUE(t.LoadImage(png, ImageLimits{40, 1 << 20}));
    EXPECT_EQ(t.width(), 40);
}

TEST_F(TextureTest, FilesAndResourcesDecode) {
    testing_support::TempDir dir;
    Texture t(2, 1);
    t.SetPixel32(1, 0, Color32{0, 255, 0, 255});
    ASSERT_TRUE(t.SavePNG(dir.File("g.png")));
    auto back = Texture::FromFile(dir.File("g.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Texture::FromFile(dir.File("missing.png")), nullptr);

    // Capturing starts before the loads, so the zero error count below covers the undecodable and
    // the missing texture too.
    LogCapture log;
    Resources::SetRoot(std::string(QLLBY_FIXTURES_DIR) + "/render");
    auto white = Resources::Load<Texture>("Sprites/white");
    ASSERT_TRUE(white);
    EXPECT_EQ(white->width(), 16);
    EXPECT_EQ(white->GetPixel32(3, 3), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Resources::Load<Texture>("Sprites/broken"), nullptr);
    EXPECT_EQ(Resources::Load<Texture>("Sprites/nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Resources::UnloadAll();
}

}  // namespace
