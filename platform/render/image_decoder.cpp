/*
 * Turns PNG or JPEG bytes into pixels in two stages: a header reader that looks only at the bytes,
 * then the SDL codecs. Decode checks the byte count, the sides and the total pixels in that order,
 * and only then starts the codecs. The decoded size must match the header, since the limits were
 * checked against the header's numbers.
 */
#include "platform/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// Each byte is widened before the shift, since 0x80 or more shifted by 24 would not fit an int.
// Bytes 00 00 02 80 give 640.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

std::optional<ImageHeader> PngHeader(std::span<const uint8_t> b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then IHDR first as libpng demands: length 13, type, width, height, ..., CRC.
    if (b.size() < 8 + 8 + 13 + 4 || !std::equal(kSignature, kSignature + 8, b.begin())) return std::nullopt;
    if (Be32(&b[8]) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    const uint32_t w = Be32(&b[16]), h = Be32(&b[20]);
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return ImageHeader{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

// C4, C8 and CC lie in the range but start no frame: they are Huffman tables, a reserved code and
// arithmetic coding conditioning.
bool IsStartOfFrame(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks the marker segments up to the first frame header. Only a strictly formed stream is
// accepted (no stray bytes between segments), so the frame found here is the one libjpeg uses.
std::optional<ImageHeader> JpegHeader(std::span<const uint8_t> b) {
    const size_t n = b.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    for (;;) {
        if (i >= n || b[i] != 0xFF) return std::nullopt;
        while (i < n && b[i] == 0xFF) ++i;  // fill bytes
        if (i >= n) return std::nullopt;
        const uint8_t marker = b[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // A stuffed zero, a second start of image, the end of image or the start of a scan means
        // no frame header came first.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (i + 2 > n) return std::nullopt;
        const size_t length = Be16(&b[i]);
        // The length counts its own two bytes but not the marker, so i + length is where the next
        // segment starts. Comparing with n - i cannot wrap, as i + 2 <= n here.
        if (length < 2 || length > n - i) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Eight bytes cover the length (2), precision (1), height (2), width (2) and component
            // count (1); height comes before width.
            if (length < 8) return std::nullopt;
            const int h = Be16(&b[i + 3]), w = Be16(&b[i + 5]);
            if (w == 0 || h == 0) return std::nullopt;
            return ImageHeader{ImageFormat::Jpeg, w, h};
        }
        i += length;
    }
}

bool CodecsReady() {
    // Runs once, and the result is kept, failure included. IMG_Init may return only some of the
    // flags asked for, hence the mask.
    static const bool ready = [] {
        const int want = IMG_INIT_PNG | IMG_INIT_JPG;
        return (IMG_Init(want) & want) == want;
    }();
    return ready;
}

std::optional<DecodedImage> Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageDecoder::ReadHeader(std::span<const uint8_t> bytes) {
    if (auto png = PngHeader(bytes)) return png;
    return JpegHeader(bytes);
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                                 std::string* why) {
    if (bytes.empty()) return Fail(why, "no bytes");
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX))
        return Fail(why, std::to_string(bytes.size()) + " bytes, over the cap of " + std::to_string(limits.maxBytes));
    const std::optional<ImageHeader> header = ReadHeader(bytes);
    if (!header) return Fail(why, "not a PNG or JPEG image");
    const std::string size = std::to_string(header->width) + "x" + std::to_string(header->height);
    if (header->width > limits.maxDimension || header->height > limits.maxDimension)
        return Fail(why, size + " is over the side cap of " + std::to_string(limits.maxDimension));
    // The side cap alone is not enough: with the defaults, 8192 x 8192 passes it but has
    // 67,108,864 pixels against 16,777,216. The product is taken in 64 bits so it cannot overflow.
    if (int64_t{header->width} * header->height > limits.maxPixels)
        return Fail(why, size + " is over the cap of " + std::to_string(limits.maxPixels) + " pixels");
    if (!CodecsReady()) return Fail(why, std::string("image codecs unavailable: ") + IMG_GetError());

    // The stream reads the caller's bytes in place, so they must stay until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(why, SDL_GetError());
    SDL_Surface* decoded = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return Fail(why, std::string("does not decode: ") + IMG_GetError());
    if (decoded->w != header->width || decoded->h != header->height) {
        SDL_FreeSurface(decoded);
        return Fail(why, "decoded size differs from the header's " + size);
    }
    // Files may decode to palette, grey or 24-bit surfaces; one format lets the copy below read
    // four bytes a pixel in R, G, B, A order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return Fail(why, SDL_GetError());

    DecodedImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t width = static_cast<size_t>(rgba->w);
    out.pixels.resize(width * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Files store the top row first; memory here keeps the bottom row first.
    for (int y = 0; y < rgba->h; ++y) {
        // Rows step by pitch, which can be wider than width * 4. With 3 rows, y = 0 reads row 2.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
        Color32* dst = out.pixels.data() + static_cast<size_t>(y) * width;
        for (size_t x = 0; x < width; ++x)
            dst[x] = Color32{src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
