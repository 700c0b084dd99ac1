#pragma once
#include "platform/core/component.h"

namespace platform {

class Fields;

// Clips the node's children to the rectangle of the graphic on the same node, for drawing and
// for pointer raycasts. Clipping is by the rectangle's screen-aligned box (rotated masks clip to
// their bounding box). With showMaskGraphic false the graphic itself is not drawn.
class Mask : public Component {
    QLLBY_COMPONENT(Mask)

public:
    bool showMaskGraphic() const { return showGraphic_; }
    void SetShowMaskGraphic(bool v) { showGraphic_ = v; }
    // Enabled and on a node with a graphic.
    bool MaskEnabled() const;

    void Describe(Fields& f) override;

private:
    bool showGraphic_ = true;
};

}  // namespace platform
