/*
 * Registers the layout aid, describes its fields and gathers the route points below the game
 * content; without any content set, the list of routes comes back empty.
 */
#include "app/map/maps_helper.h"

#include "app/map/route_base.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(MapsHelper);

void MapsHelper::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_gameContent, m_contentArea, m_pointA, m_pointB, m_defaultDurationFromAtoB);
}

std::vector<RouteBase*> MapsHelper::GetAllRoutes() const {
    const platform::Node* content = m_gameContent.Get();
    return content ? content->GetComponentsInChildren<RouteBase>(true) : std::vector<RouteBase*>{};
}
