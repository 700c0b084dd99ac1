/*
 * Turns a screen size into one scale factor: the fixed factor, unless screen-size mode has
 * positive sizes to work with.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    float s = scaleFactor_;
    if (mode_ == ScaleMode::ScaleWithScreenSize && reference_.x > 0 && reference_.y > 0 && w > 0 && h > 0) {
        const float rx = w / reference_.x, ry = h / reference_.y;
        switch (match_) {
            case ScreenMatchMode::MatchWidthOrHeight:
                // Blending logarithms lets opposite ratios cancel: rx 2, ry 0.5 and match 0.5 give
                // logs 1 and -1, so scale 1, where a plain average would give 1.25.
                s = std::exp2(Mathf::Lerp(std::log2(rx), std::log2(ry), matchValue_));
                break;
            case ScreenMatchMode::Expand: s = std::min(rx, ry); break;
            case ScreenMatchMode::Shrink: s = std::max(rx, ry); break;
        }
    }
    // A fixed factor of 0 or below also ends here as 1, and NaN fails the first test.
    return s > 0 && std::isfinite(s) ? s : 1.0f;
}

void CanvasScaler::Describe(Fields& f) {
    f.Field("uiScaleMode", mode_);
    f.Field("referenceResolution", reference_);
    f.Field("screenMatchMode", match_);
    f.Field("matchWidthOrHeight", matchValue_);
    f.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
    f.Field("scaleFactor", scaleFactor_);
}

QLLBY_REGISTER_COMPONENT(CanvasScaler);

}  // namespace platform
