/*
 * Arranges children in a row by running the shared axis code with isVertical false: along axis 0
 * child sizes add up, while across axis 1 the largest child decides.
 */
#include "platform/ui/horizontal_layout_group.h"

#include "platform/data/component_registry.h"

namespace platform {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }

void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

QLLBY_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace platform
