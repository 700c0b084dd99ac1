// Image bytes as they come from packs, downloads and the save folder, under caps small enough
// that every input runs fast.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    platform::ImageLimits limits;
    limits.maxDimension = 1024;
    limits.maxPixels = 256 * 1024;
    platform::Texture texture(1, 1);
    if (texture.LoadImage({data, size}, limits)) {
        if (texture.width() < 1 || texture.height() < 1 || texture.width() > limits.maxDimension ||
            texture.height() > limits.maxDimension ||
            int64_t{texture.width()} * texture.height() > limits.maxPixels ||
            texture.pixelData().size() != static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()))
            std::abort();
    }
    return 0;
}
