#include "platform/render/image_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(QLLBY_FIXTURES_DIR) + "/images/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// SOI, then a Huffman table segment whose 16 counts (0xFF each) add up to 4080 codes, then a
// valid 8x8 frame header: the table reaches the decoder, which must refuse it.
std::vector<uint8_t> JpegWithOversizedHuffmanTable() {
    std::vector<uint8_t> jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x15, 0x00});
    jpeg.insert(jpeg.end(), 16, 0xFF);
    jpeg.insert(jpeg.end(), 2, 0x00);
    const auto frame = Bytes({0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9});
    jpeg.insert(jpeg.end(), frame.begin(), frame.end());
    return jpeg;
}

TEST(ImageDecoderTest, HeadersGiveFormatAndSizeOnlyForWellFormedStarts) {
    const std::vector<uint8_t> png = Texture(5, 3).EncodeToPNG();
    // A JFIF segment ahead of the frame, as real files have.
    const auto jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xFF, 0xC2, 0x00, 0x0B, 0x08,
                             0x01, 0x02, 0x03, 0x04, 0x01, 0x01, 0x11, 0x00});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<ImageFormat> format;
        int width, height;
    };
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + 20);
    std::vector<uint8_t> zeroWidthPng = png;
    std::fill(zeroWidthPng.begin() + 16, zeroWidthPng.begin() + 20, 0);
    const std::vector<Case> cases = {
        {"png", png, ImageFormat::Png, 5, 3},
        {"jpeg", jpeg, ImageFormat::Jpeg, 0x0304, 0x0102},
        {"png cut inside IHDR", truncatedPng, std::nullopt, 0, 0},
        {"png of width 0", zeroWidthPng, std::nullopt, 0, 0},
        {"jpeg segment longer than the file", Bytes({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00, 0xFF, 0xFF}), std::nullopt, 0, 0},
        {"jpeg scan before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}), std::nullopt, 0, 0},
        {"jpeg stray byte between segments", Bytes({0xFF, 0xD8, 0x00, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0, 1, 0, 1, 1}), std::nullopt, 0, 0},
        {"jpeg frame of height 0", Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0, 0, 0, 8, 1, 1, 0x11, 0}), std::nullopt, 0, 0},
        {"gif", Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}), std::nullopt, 0, 0},
        {"nothing", {}, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ImageHeader> h = ImageDecoder::ReadHeader(c.bytes);
        ASSERT_EQ(h.has_value(), c.format.has_value()) << c.what;
        if (!h) continue;
        EXPECT_EQ(h->format, *c.format) << c.what;
        EXPECT_EQ(h->width, c.width) << c.what;
        EXPECT_EQ(h->height, c.height) << c.what;
    }
}

TEST(ImageDecoderTest, BrokenJpegHuffmanTablesAreRefusedAndLeaveTheTextureAlone) {
    Texture t(2, 2);
    t.SetPixel32(1, 1, Color32{5, 6, 7, 8});
    // The 9-byte form: the table's counts run past the end of the file.
    const auto nineBytes = Bytes({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00, 0xFF, 0xFF});
    std::string why;
    EXPECT_FALSE(t.LoadImage(nineBytes, {}, &why));
    EXPECT_NE(why.find("not a PNG or JPEG"), std::string::npos) << why;
    // The complete form gets past the header check to libjpeg.
    why.clear();
    EXPECT_FALSE(t.LoadImage(JpegWithOversizedHuffmanTable(), {}, &why));
    EXPECT_NE(why.find("does not decode"), std::string::npos) << why;
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{5, 6, 7, 8}));
}

TEST(ImageDecoderTest, PixelCapRefusesAHugeDeclaredImageBeforeDecoding) {
    // 8 KB on disk, 8192 x 8192 declared: 256 MiB of pixels if it were decoded.
    const std::vector<uint8_t> png = Fixture("declares_8192x8192.png");
    ASSERT_EQ(png.size(), 8229u);
    ImageLimits limits;  // the defaults allow 8192 on a side...
    ASSERT_EQ(limits.maxDimension, 8192);
    std::string why;
    EXPECT_FALSE(ImageDecoder::Decode(png, limits, &why));
    EXPECT_NE(why.find("8192x8192 is over the cap of 16777216 pixels"), std::string::npos) << why;
    // ...and so does a resource load, whose side cap is larger still.
    limits.maxDimension = 16384;
    EXPECT_FALSE(ImageDecoder::Decode(png, limits, &why));
    EXPECT_NE(why.find("pixels"), std::string::npos) << why;

    // The same caps let a picture of exactly the cap through.
    limits.maxPixels = 5 * 3;
    EXPECT_TRUE(ImageDecoder::Decode(Texture(5, 3).EncodeToPNG(), limits));
    limits.maxPixels = 5 * 3 - 1;
    EXPECT_FALSE(ImageDecoder::Decode(Texture(5, 3).EncodeToPNG(), limits, &why));
}

TEST(ImageDecoderTest, JpegDecodesWithTheTopRowLast) {
    // 8x6, red rising with x (30 per column), green with the file's row (40 per row), blue 128.
    const std::optional<DecodedImage> image = ImageDecoder::Decode(Fixture("gradient_8x6.jpg"), {});
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 8);
    ASSERT_EQ(image->height, 6);
    ASSERT_EQ(image->pixels.size(), 48u);
    auto near = [](int actual, int expected) { return std::abs(actual - expected) <= 24; };
    const Color32 fileTopLeft = image->pixels[5 * 8 + 0];
    const Color32 fileBottomRight = image->pixels[0 * 8 + 7];
    EXPECT_TRUE(near(fileTopLeft.r, 0) && near(fileTopLeft.g, 0) && near(fileTopLeft.b, 128))
        << int(fileTopLeft.r) << "," << int(fileTopLeft.g) << "," << int(fileTopLeft.b);
    EXPECT_TRUE(near(fileBottomRight.r, 210) && near(fileBottomRight.g, 200) && near(fileBottomRight.b, 128))
        << int(fileBottomRight.r) << "," << int(fileBottomRight.g) << "," << int(fileBottomRight.b);
    EXPECT_EQ(fileTopLeft.a, 255);
}

// Quiet logs and clean resources per test.
class BrokenTextureTest : public testing_support::AppTest {};

TEST_F(BrokenTextureTest, ATextureThatFailsIsWarnedAboutOnceAndNotReadAgain) {
    testing_support::TempDir res;
    res.Write("Sprites/bad.png", "not a png at all");
    Resources::SetRoot(res.path());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::Load<Texture>("Sprites/bad"), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>("Sprites/bad"), nullptr);
    }
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Sprites/bad"), 1);

    // Remembered until the resources are reloaded: a fixed file is then read afresh.
    std::ofstream(res.File("Sprites/bad.png"), std::ios::binary | std::ios::trunc) << "still not";
    EXPECT_EQ(Resources::Load<Texture>("Sprites/bad"), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Sprites/bad"), 1);
    Resources::UnloadAll();
    const std::vector<uint8_t> png = Texture(3, 2).EncodeToPNG();
    std::ofstream(res.File("Sprites/bad.png"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto fixed = Resources::Load<Texture>("Sprites/bad");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->width(), 3);
    // A missing file is not remembered: it may be written later.
    EXPECT_EQ(Resources::Load<Texture>("Sprites/later"), nullptr);
    std::ofstream(res.File("Sprites/later.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(Resources::Load<Texture>("Sprites/later"));
}

}  // namespace
