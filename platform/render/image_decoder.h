#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace platform {

// Caps for images from outside (packs, downloads, save folders): checked against the file's own
// header before any pixel memory is allocated.
struct ImageLimits {
    int maxDimension = 8192;
    size_t maxBytes = 64u << 20;
    // 4096 x 4096: 64 MiB of RGBA, the most one picture may cost.
    int64_t maxPixels = int64_t{4096} * 4096;
};

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // RGBA, bottom row first
};

// PNG and JPEG through SDL2_image (libpng, libjpeg-turbo). The size comes from the file's header,
// read here without the codecs, so an image over the caps never reaches them.
class ImageDecoder {
public:
    // Format and size, or nullopt when the bytes are neither a well-formed PNG nor JPEG start.
    static std::optional<ImageHeader> ReadHeader(std::span<const uint8_t> bytes);
    // Nullopt with `why` filled when the bytes break the limits or do not decode.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                              std::string* why = nullptr);
};

}  // namespace platform
