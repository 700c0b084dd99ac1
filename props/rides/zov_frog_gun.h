/*
 * Declares the player's side of the shooting gallery: drag and press callbacks come in, and two
 * listener lists go out. The component doesn't know what it can hit or how far it may slide;
 * subscribers to the lists settle both.
 */
#pragma once
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/input/i_user_input_press.h"

class SfxManager;
class ZovGameController;
namespace platform {
class Camera;
}

// The gallery's frog: it slides under the finger and shoots its tongue straight up when let go.
class ZovFrogGun : public ZovComponentActive, public IUserInputDrag, public IUserInputPress {
    QLLBY_COMPONENT(ZovFrogGun)

public:
    static constexpr float kExtendTime = 0.2f;
    // With 0.2 seconds out and about as long back, a whole shot takes roughly 0.7 seconds.
    static constexpr float kHoldTime = 0.3f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnStartSDrag(const SwipeEventData& ev) override;
    void OnDrag(const SwipeEventData& ev) override;
    void OnEndDrag(const SwipeEventData& ev) override;
    // Pressing down does nothing; the release is what shoots.
    void OnStartPress() override {}
    void OnPress(float) override {}
    void OnReleasePress() override;

    bool CanDrag() const { return m_canDrag; }
    bool IsDragging() const { return m_isDragging; }
    float ShootSpeed() const { return m_shootSpeed; }
    float TongueRestY() const { return m_toungeInitialPosition; }

    // Gets the frog's new position in its parent's space, before any listener has corrected it.
    std::vector<std::function<void(platform::Vector2)>> OnGunMove;
    // Gets the tip's world position, once for each step of the way out and not on the way back.
    std::vector<std::function<void(platform::Vector2)>> OnCheckHitBox;
    platform::Ref<platform::Node> m_tounge;
    platform::Ref<platform::Node> m_hitBox;

private:
    // The finger's point in the frog's parent space.
    platform::Vector2 FingerLocal(platform::Vector2 screen) const;
    void Shoot();
    platform::Routine ShotRoutine();

    platform::Ref<ZovGameController> m_controller;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<platform::Camera> m_camera;
    float m_hDifference = 0;
    float m_toungeInitialPosition = 0;
    // Stays 0 when there is no mask to measure, and Shoot() then refuses.
    float m_shootSpeed = 0;
    bool m_canDrag = true;
    bool m_isDragging = false;
};
