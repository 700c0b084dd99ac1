#include "app/map/maps_helper.h"

#include "app/map/route_base.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(MapsHelper);

void MapsHelper::Describe(platform::Fields& f) {
    f.Field("m_gameContent", m_gameContent);
    f.Field("m_contentArea", m_contentArea);
    f.Field("m_pointA", m_pointA);
    f.Field("m_pointB", m_pointB);
    f.Field("m_defaultDurationFromAtoB", m_defaultDurationFromAtoB);
}

std::vector<RouteBase*> MapsHelper::GetAllRoutes() const {
    const platform::Node* content = m_gameContent.Get();
    return content ? content->GetComponentsInChildren<RouteBase>(true) : std::vector<RouteBase*>{};
}
