/*
 * Works out how much room a rectangle asks for by scanning the layout elements on its node. One
 * template does the choosing, and the public calls hand it the getter to read and 0 as the
 * fallback.
 */
#include "platform/ui/layout_utility.h"

#include <algorithm>

#include "platform/ui/i_layout_element.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {
template <class F>
float Property(const RectTransform* rect, F select, float fallback) {
    if (!rect || !rect->node()) return fallback;
    float value = fallback;
    // Starts far below ordinary priorities, so that an element with a modest negative priority can
    // still be chosen.
    int priority = -1000000;
    for (auto& c : rect->node()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->enabled()) continue;
        const float v = select(*e);
        // Tested before the priority, so a high-priority element without an opinion does not block
        // a lower one.
        if (v < 0) continue;
        if (e->layoutPriority() > priority) {
            priority = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(rect, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // The maximum is taken within one element: min 50 with preferred -1 counts as preferring 50.
    return axis == 0
               ? Property(rect, [](ILayoutElement& e) { return std::max(e.minWidth(), e.preferredWidth()); }, 0)
               : Property(rect, [](ILayoutElement& e) { return std::max(e.minHeight(), e.preferredHeight()); }, 0);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(rect, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace platform
