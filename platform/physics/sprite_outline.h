#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/vector2.h"

namespace platform {

class Sprite;

// Outlines fitted to what a sprite actually shows, for polygon colliders added without one.
class SpriteOutline {
public:
    // Texels with at least this alpha (0-255) count as solid.
    static constexpr uint8_t kAlphaThreshold = 26;
    // Outlines are simplified until no loop has more points than this.
    static constexpr int kMaxPoints = 48;

    // The outer outlines of the 4-connected solid regions of a mask (row 0 at the bottom, one
    // byte per texel, non-zero = solid), counter-clockwise in texel-corner coordinates, simplified
    // by `tolerance` texels (raised when a loop would keep more than kMaxPoints). Holes are not
    // cut out; stray dots of less than 1% of the solid area are dropped.
    static std::vector<std::vector<Vector2>> TraceMask(const std::vector<uint8_t>& mask, int width, int height,
                                                       float tolerance = 1.0f);

    // The sprite's outlines in the local space of a node drawing it (pivot at the origin, world
    // units). The sprite rectangle when its pixels cannot be read, are all clear, or it is a
    // placeholder box.
    static std::vector<std::vector<Vector2>> FromSprite(const Sprite& sprite);
    static std::vector<Vector2> RectOutline(const Sprite& sprite);
};

}  // namespace platform
