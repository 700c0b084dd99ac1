#pragma once
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/node.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/data/enum_names.h"
#include "platform/render/render_context.h"

namespace platform {

class Material;
class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// The quads a sprite draws as, shared by renderers, masks and particles. Local units are world
// units before the node's transform, with the pivot at the origin; flipping mirrors around it.
class SpriteGeometry {
public:
    struct Quad {
        Rect local;  // world units around the pivot
        Rect uv;     // texture fractions, (0, 0) bottom left
    };
    // Sliced stretches the middle of the 9-slice borders to `size`; tiled repeats it.
    static std::vector<Quad> Quads(const Sprite& sprite, SpriteDrawMode mode, Vector2 size);
    // The drawn rectangle around the pivot before flipping.
    static Rect LocalRect(const Sprite& sprite, SpriteDrawMode mode, Vector2 size);
    // Axis-aligned box of the transformed rectangle, centre z at the node's world z; a zero box at
    // the node without a sprite.
    static Bounds WorldBounds(const Sprite* sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
                              const Node& node);
    // Appends the sprite's triangles in world units, tinted by colour × the material's "_Color";
    // a material with "_WaveWorldPosition" ripples the vertices (at game time `time`).
    static void Append(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
                       const Matrix4x4& localToWorld, const Color& color, const Material* material, double time,
                       std::vector<RenderVertex>& vertices, std::vector<int>& indices);
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::SpriteDrawMode, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2});
