/*
 * Scales the map content once, when the scene starts, from the heights of two rectangles; if
 * either is missing, the scale stays as it was.
 */
#include "app/map/maps_screen_controller.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(MapsScreenController);

void MapsScreenController::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_main, m_content);
}

float MapsScreenController::ContentScale(float mainHeight, float contentHeight) {
    if (mainHeight == 0) return 1.0f;
    // Truncation drops the fraction of the height difference: heights 1000 and 899.5 give 1 + 100
    // / 1000 + 0.04 = 1.14.
    return 1.0f + std::trunc(mainHeight - contentHeight) / mainHeight + kMargin;
}

void MapsScreenController::StartSceneController(ISceneStarter*) {
    platform::RectTransform* main = m_main.Get();
    platform::RectTransform* content = m_content.Get();
    if (!main || !content) return;
    const float s = ContentScale(main->rect().height, content->rect().height);
    content->node()->SetLocalScale({s, s, content->node()->localScale().z});
}
