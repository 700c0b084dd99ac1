/*
 * Holds RGBA texels in one vector and moves them in and out of colour arrays and image files.
 * Resizing and loading an image raise the version themselves; SetPixel32, SetPixels32 and
 * SetPixels do not, so a caller follows them with Apply. Files come in through FromFile, which
 * hands their bytes to LoadImage, and go out through SavePNG, which writes what EncodeToPNG
 * returns. A loader registered with Resources at start-up leads from a resource path to FromFile.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

// Encoding only: decoding goes through ImageDecoder.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

static_assert(sizeof(Color32) == 4, "texels are packed RGBA bytes");

Texture::Texture(int width, int height, std::string name) : Asset(std::move(name)) { Reinitialize(width, height); }

bool Texture::Reinitialize(int width, int height) {
    if (width < 0 || height < 0) return false;
    width_ = width;
    height_ = height;
    // Widened before multiplying: 65536 x 65536 would overflow a 32-bit int.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 0});
    ++version_;
    return true;
}

Color32 Texture::GetPixel32(int x, int y) const {
    // Must come before the clamps: with a width or height of 0 the upper bound would be -1, and
    // std::clamp is undefined when that is below the lower one.
    if (pixels_.empty()) return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 4 wide, texel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (auto& p : pixels_) out.push_back(p);
    return out;
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture ", name(), ": SetPixels32 with ", pixels.size(), " colours for ", width_, "x", height_);
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

bool Texture::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture ", name(), ": SetPixels with ", pixels.size(), " colours for ", width_, "x", height_);
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32(pixels[i]);
    return true;
}

bool Texture::LoadImage(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string* why) {
    // Decoded into a separate image first, so a failure returns before any member has changed.
    std::optional<DecodedImage> image = ImageDecoder::Decode(bytes, limits, why);
    if (!image) return false;
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    ++version_;
    return true;
}

namespace {
// Adds at the end, so the result is the same however many pieces the encoder writes.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* b = static_cast<const uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}
}  // namespace

std::vector<uint8_t> Texture::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    // The last row in memory is the top of the picture, the first row of the file.
    const auto* top = reinterpret_cast<const uint8_t*>(pixels_.data() +
                                                       static_cast<size_t>(height_ - 1) * static_cast<size_t>(width_));
    // The negative stride steps back one row at a time, from the last row in memory to index 0:
    // -12 bytes for a texture 3 wide.
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, top, -width_ * 4);
    return out;
}

bool Texture::SavePNG(const std::string& file) const {
    // Encoded before the file is opened, since opening truncates: a texture without pixels leaves
    // an existing file as it was.
    auto png = EncodeToPNG();
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, const ImageLimits& limits, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot be opened";
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = std::make_shared<Texture>();
    if (!t->LoadImage(bytes, limits, why)) return nullptr;
    return t;
}

namespace {
// Exists for its initialiser, which registers the loader during static initialisation.
[[maybe_unused]] const bool kTextureLoader = [] {
    Resources::RegisterLoader<Texture>([](const std::string& path) -> std::shared_ptr<Texture> {
        auto file = Resources::FindFile(path, {".png", ".jpg", ".jpeg"});
        if (!file) return nullptr;
        std::string why;
        ImageLimits limits;
        limits.maxDimension = 16384;
        // 16384 x 16384 texels at 4 bytes each come to exactly 1 << 30 bytes.
        limits.maxBytes = size_t{1} << 30;
        auto t = Texture::FromFile(*file, limits, &why);
        if (!t) {
            // Remembered, so a sprite asked for every frame warns once and is not decoded again.
            Log::Warning("texture \"", path, "\" is not usable (", why, ")");
            Resources::MarkBroken<Texture>(path);
        }
        return t;
    });
    return true;
}();
}  // namespace

}  // namespace platform
