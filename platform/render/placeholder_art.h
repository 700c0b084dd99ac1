#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/render/texture.h"

namespace platform {

// The picture of a sprite whose image is missing: a box in a colour derived from the name, with a
// dark frame and the name written on it (when a font is installed).
class PlaceholderArt {
public:
    // Stable across runs and platforms: a hash of the name picks the hue.
    static Color ColorFor(std::string_view name);
    static std::shared_ptr<Texture> Make(const std::string& label, int width, int height);
    // The frame's colour for a fill colour.
    static Color FrameColor(const Color& fill) { return Color{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1.0f}; }
};

}  // namespace platform
