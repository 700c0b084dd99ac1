/*
 * Links the map's controller to the scenes of one area. Both Controller and SceneList are filled
 * by InitMapsArea, so before that call the list is empty.
 */
#pragma once
#include <vector>

#include "platform/core/behaviour.h"

class MapsController;
class MapsScene;

// A part of the map holding buildings.
class MapsArea : public platform::Behaviour {
    QLLBY_COMPONENT(MapsArea)

public:
    void Describe(platform::Fields&) override {}

    void InitMapsArea(MapsController* controller);
    MapsController* Controller() const { return m_controller.Get(); }
    const std::vector<platform::Ref<MapsScene>>& SceneList() const { return m_sceneList; }

private:
    platform::Ref<MapsController> m_controller;
    std::vector<platform::Ref<MapsScene>> m_sceneList;
};
