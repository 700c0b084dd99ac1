/*
 * Resizes the node's own rectangle along one axis at a time, to the minimum or preferred size
 * LayoutUtility reports. Both layout passes go through Fit, and a version counter rises with the
 * settings so that a reader of layoutVersion can notice a change.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m != horizontal_) {
        horizontal_ = m;
        ++version_;
    }
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m != vertical_) {
        vertical_ = m;
        ++version_;
    }
}

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    RectTransform* rt = RectTransform::Of(node());
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    const Rect r = rt->rect();
    // An exact match leaves the rectangle untouched, so repeating the pass on a settled layout
    // writes nothing.
    if ((axis == 0 ? r.width : r.height) == size) return;
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontal_); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, vertical_); }

void ContentSizeFitter::Describe(Fields& f) {
    f.Field("horizontalFit", horizontal_);
    f.Field("verticalFit", vertical_);
    // Reading fills the modes without going through the setters, so the version must rise here.
    if (f.reading()) ++version_;
}

QLLBY_REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace platform
