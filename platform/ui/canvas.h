#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/enum_names.h"
#include "platform/render/camera.h"
#include "platform/render/renderable.h"

namespace platform {

class Fields;

class RectTransform;

// The root of a UI tree, drawn by the renderer as one item sorted by its own sorting layer and
// order (a nested canvas draws inside its root unless it overrides sorting).
//
// Screen space overlay: canvas units are screen pixels divided by the scale factor; the canvas is
// drawn after every camera. Screen space camera: the canvas fills the view of its camera at
// planeDistance in front of it and is drawn by that camera only (without a camera it behaves as
// an overlay). World space: the canvas rectangle is authored like any node and is seen by every
// camera. In the screen modes the canvas drives its own RectTransform: the size is the screen
// size over the scale factor (from a CanvasScaler on the node, else scaleFactor), pivot centred.
class Canvas : public Component, public Renderable {
    QLLBY_COMPONENT(Canvas)

public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return mode_; }
    void SetRenderMode(RenderMode m) { mode_ = m; }
    Camera* worldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* c) { camera_ = c; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    const std::string& sortingLayerName() const;
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const;
    void SetSortingOrder(int order) { order_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    // The factor applied to the canvas (the scaler's when there is one).
    float scaleFactor() const;
    void SetScaleFactor(float v) { scaleFactor_ = v; }
    float referencePixelsPerUnit() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Null for overlays: screen points are canvas-space points there.
    Camera* eventCamera() const;
    // Drawn in the renderer's overlay pass.
    bool isOverlay() const;
    bool drivesRect() const;

    // Brings every canvas rectangle, and everything below, in step with the screen now.
    static void ForceUpdateCanvases();
    // Enabled canvases on active nodes, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Renderable
    Node* renderNode() const override { return node(); }
    bool renderVisible() const override;
    std::string_view renderSortingLayer() const override { return sortingLayerName(); }
    int renderSortingOrder() const override { return sortingOrder(); }
    bool renderIsOverlay() const override { return isOverlay(); }
    void Render(RenderContext& ctx) override;

private:
    friend class RectTransform;
    // Places the canvas node and sizes its rectangle for the current screen.
    void Drive(RectTransform& rt) const;

    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100;
    std::string sortingLayer_ = "Default";
    int order_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::Canvas::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2});
