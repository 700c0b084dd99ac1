/*
 * Collects the scenes below the area, inactive ones included, and initialises each with this area.
 * m_controller is set first, so Controller() already answers during those calls.
 */
#include "app/map/maps_area.h"

#include "app/map/maps_controller.h"
#include "app/map/maps_scene.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(MapsArea);

void MapsArea::InitMapsArea(MapsController* controller) {
    m_controller = controller;
    m_sceneList.clear();
    for (MapsScene* scene : node()->GetComponentsInChildren<MapsScene>(true)) {
        m_sceneList.emplace_back(scene);
        scene->InitMapScene(this);
    }
}
