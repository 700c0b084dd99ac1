/*
 * Arranges children in a column by passing axis 0 for widths, axis 1 for heights and true for
 * vertical to shared code; the horizontal calculation runs LayoutGroup's step first.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/data/component_registry.h"

namespace platform {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }

void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

QLLBY_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace platform
