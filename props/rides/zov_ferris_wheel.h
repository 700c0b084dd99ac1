/*
 * Declares a component that spins one set of nodes and keeps the children of another set level.
 */
#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

// A ferris wheel turning its wheel nodes while its gondolas hang upright.
class ZovFerrisWheel : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovFerrisWheel)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    std::vector<platform::Ref<platform::Node>> m_spinningObjects;
    // These are containers: their direct children are kept upright, not the nodes listed here.
    std::vector<platform::Ref<platform::Node>> m_unspinnableContent;
    // Turns per minute; 10 means one turn in six seconds, and a negative value turns the other
    // way.
    float m_rpm = 10;

private:
    // Collected in InitComponent, so a gondola added afterwards isn't levelled.
    std::vector<platform::Ref<platform::Node>> m_unspinnableObjects;
};
