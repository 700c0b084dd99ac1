#pragma once
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

// A part that swings to and fro through its rest angle for ever, pulled back at a constant rate.
class ZovPendulum : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovPendulum)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    float CurrentAngle() const { return m_currentAngle; }
    float AngularVelocity() const { return m_angularVelocity; }

    float m_preferedAngle = 5;
    float m_swingPower = 5;

private:
    float m_currentAngle = 0;
    float m_angularVelocity = 0;
};
