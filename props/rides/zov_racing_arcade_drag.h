/*
 * Declares steering built round one value, m_ctr, which runs from -1 to 1. Drag events write it,
 * and UpdateComponent applies it to the wheel and the car.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_drag.h"

namespace platform {
class Node;
}
class SfxManager;

// The cabinet's steering: a sideways drag turns the wheel and slides the car within its lane;
// let go, the wheel springs back.
class ZovRacingArcadeDrag : public ZovComponentActive, public IUserInputDrag, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovRacingArcadeDrag)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartSDrag(const SwipeEventData& ev) override;
    void OnDrag(const SwipeEventData& ev) override;
    void OnEndDrag(const SwipeEventData& ev) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    float Steering() const { return m_ctr; }
    bool IsDragging() const { return m_isDragging; }

    platform::Ref<platform::Node> m_car;
    float m_center = 0;
    // Limit to either side of m_center, so by default x stays between -2 and 2.
    float m_maxMoveDistance = 2;
    // Sideways speed at full steering; at m_ctr 0.5 the default gives 0.9.
    float m_maxMovement = 1.8f;
    platform::Ref<platform::Node> m_steer;
    float m_defaultAngle = 0;
    // Finger travel for full steering: 125 of 500 gives 0.25.
    float m_maxDragDistance = 500;
    float m_maxAngleDistance = 315;

private:
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isDragging = false;
    // The x at which steering would be 0, which differs from the touch point if the wheel was
    // turned.
    float m_initialDragX = 0;
    float m_ctr = 0;
};
