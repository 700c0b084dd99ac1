#pragma once

namespace platform {

class RectTransform;

// The sizes a rectangle asks for, over the ILayoutElement components on its node: among the
// enabled ones with an opinion (a value of 0 or more) the highest layoutPriority wins, ties take
// the largest value. Preferred is never below min. Nothing on the node gives 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace platform
