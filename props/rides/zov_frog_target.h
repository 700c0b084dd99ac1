/*
 * Declares a moving target that reports its steps and can be asked three things: whether a point
 * touches it, to fall, and to turn. Falling and turning are separate states, and each of them
 * pauses the walk.
 */
#pragma once
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

class SfxManager;

// A gallery target walking its rail; the frog's tongue tips it over for about three seconds.
class ZovFrogTarget : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovFrogTarget)

public:
    static constexpr float kMoveSpeed = 0.5f;
    static constexpr float kSwapTime = 0.8f;
    static constexpr float kFallTime = 0.2f;
    static constexpr float kRiseTime = 0.4f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    bool IsCollide(platform::Vector2 position) const;
    void Hit();
    void SwapDirection();

    bool IsFalling() const { return m_isFalling; }
    bool IsSwapping() const { return m_onSwap; }
    int Direction() const { return m_direction; }

    // Called after each step with the target and the direction it has just walked in.
    std::vector<std::function<void(ZovFrogTarget*, int)>> OnTargetMove;
    platform::Ref<platform::Node> m_hitBox;
    // Compared with world positions, so scaling the target doesn't change it.
    float m_hitRadius = 0.42f;
    // The part that tips over; without it the fall still takes its time, but nothing tilts.
    platform::Ref<platform::Node> m_content;

private:
    platform::Routine Swap();
    platform::Routine Fall();
    void SetContentTilt(float xDegrees);

    bool m_isFalling = false;
    bool m_onSwap = false;
    // Either -1 or 1, since it serves both as the sign of the speed and as the x scale.
    int m_direction = 1;
    platform::Ref<SfxManager> m_sfxManager;
};
