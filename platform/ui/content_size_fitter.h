#pragma once
#include "platform/core/component.h"
#include "platform/data/enum_names.h"
#include "platform/ui/i_layout_controller.h"

namespace platform {

class Fields;

// Sizes its own rectangle to what its layout elements ask for (a layout group's totals, a text's
// preferred size), keeping the anchors: a scroll list's content grows with its items.
class ContentSizeFitter : public Component, public ILayoutController {
    QLLBY_COMPONENT(ContentSizeFitter)

public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool controlsSelf() const override { return true; }
    uint64_t layoutVersion() const override { return version_; }

    void Describe(Fields& f) override;

private:
    void Fit(int axis, FitMode mode);
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
    uint64_t version_ = 1;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::ContentSizeFitter::FitMode, {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2});
