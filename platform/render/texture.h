#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/image_decoder.h"
#include "platform/resources/resources.h"

namespace platform {

enum class FilterMode { Point, Bilinear };

// RGBA8 pixels in memory, row 0 at the bottom: texel (x, y) sits at index y * width + x, the
// layout the painting code writes into directly. Writes touch memory only; Apply() publishes them
// and renderers upload the new pixels the next time they draw the texture.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, std::string name = "");
    std::string_view TypeName() const override { return "Texture2D"; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode) {
        filter_ = mode;
        ++version_;
    }

    // Out-of-range reads clamp to the edge; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32(c)); }
    void SetPixel32(int x, int y, Color32 c);
    std::vector<Color32> GetPixels32() const { return pixels_; }
    std::vector<Color> GetPixels() const;
    // The array must hold width * height colours (bottom row first); false and unchanged otherwise.
    bool SetPixels32(std::span<const Color32> pixels);
    bool SetPixels(std::span<const Color> pixels);
    // Straight access to the pixel memory (bottom row first).
    std::span<Color32> pixelData() { return pixels_; }
    std::span<const Color32> pixelData() const { return pixels_; }

    // New size, every texel cleared to transparent black.
    bool Reinitialize(int width, int height);
    void Apply() { ++version_; }
    // Changes at every Apply(), so renderers know when to upload again.
    uint64_t version() const { return version_; }

    // PNG or JPEG bytes: the texture takes the image's size and pixels. False, with the texture
    // left as it was (and the reason in `why`), when the bytes do not decode or break the limits.
    bool LoadImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {}, std::string* why = nullptr);
    std::vector<uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& file) const;

    // Decodes an image file; null when it is missing or not an image.
    static std::shared_ptr<Texture> FromFile(const std::string& file, const ImageLimits& limits = {},
                                             std::string* why = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    bool readable_ = true;
    FilterMode filter_ = FilterMode::Bilinear;
    uint64_t version_ = 1;
    std::vector<Color32> pixels_;
};

}  // namespace platform
