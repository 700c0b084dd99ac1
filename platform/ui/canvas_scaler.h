#pragma once
#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/data/enum_names.h"

namespace platform {

class Fields;

// Sets the scale factor of the root canvas on its node: UI authored for the reference resolution
// keeps its look on any screen.
//   match width or height: scale = 2^lerp(log2(W / refW), log2(H / refH), match)
//   expand: the smaller of the two ratios (everything stays on screen)
//   shrink: the larger one (the canvas fills the screen, parts may fall off)
// Constant pixel size uses scaleFactor as given; physical size is treated as pixel size (no DPI).
class CanvasScaler : public Component {
    QLLBY_COMPONENT(CanvasScaler)

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    float matchWidthOrHeight() const { return matchValue_; }
    void SetMatchWidthOrHeight(float v) { matchValue_ = v; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float v) { scaleFactor_ = v; }

    // For a screen of w × h pixels; never 0.
    float ComputeScaleFactor(float w, float h) const;

    void Describe(Fields& f) override;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchValue_ = 0;
    float referencePixelsPerUnit_ = 100;
    float scaleFactor_ = 1;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::CanvasScaler::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1},
                 {"ConstantPhysicalSize", 2});
QLLBY_ENUM_NAMES(platform::CanvasScaler::ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2});
