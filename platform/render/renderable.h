#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/bounds.h"
#include "platform/core/node.h"
#include "platform/data/enum_names.h"

namespace platform {

class RenderContext;
struct KeptDraw;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Anything the renderer draws in sorting order: sprite renderers, particle systems, canvases.
// A component that also derives from Renderable is found on nodes active in hierarchy when the
// renderer walks the scenes each frame; there is nothing to register. Items sort by sorting layer
// (ProjectSettings order), then order in layer, then farther first (camera-space z of the node),
// then hierarchy order; a SortingGroup above an item sorts its whole subtree as one unit.
class Renderable {
public:
    Renderable();
    virtual ~Renderable();

    // The node that places the item in the hierarchy (its layer decides which cameras see it).
    virtual Node* renderNode() const = 0;
    // Enabled and active: false skips the item this frame.
    virtual bool renderVisible() const = 0;
    virtual std::string_view renderSortingLayer() const = 0;
    virtual int renderSortingOrder() const = 0;
    // World bounds for camera culling; none draws whenever a camera sees the node's layer.
    virtual std::optional<Bounds> renderBounds() const { return std::nullopt; }
    // The sprite masks that apply to the item (those of its own sorting groups) clip it so.
    virtual SpriteMaskInteraction renderMaskInteraction() const { return SpriteMaskInteraction::None; }
    // Screen overlays (overlay canvases) draw after every camera, by sorting order, with no camera.
    virtual bool renderIsOverlay() const { return false; }
    // Called once per camera that draws the item, in sort order.
    virtual void Render(RenderContext& ctx) = 0;

private:
    friend class Renderer;
    std::unique_ptr<KeptDraw> kept_;  // the renderer's, made on its first draw
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::SpriteMaskInteraction, {"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2});
