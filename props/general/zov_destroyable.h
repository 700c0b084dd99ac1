#pragma once
#include <functional>
#include <memory>

#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/creation/i_destroyable.h"
#include "props/general/i_respawnable.h"
#include "tween/easing/bazier_movement.h"

// Marks an object that garbage places may destroy, and plays its way into the bin: a curve down to
// its parent's origin while it shrinks away.
class ZovDestroyable : public ZovComponentBase, public IUpdateableComponent, public IDestroyable, public IRespawnable {
    QLLBY_COMPONENT(ZovDestroyable)

public:
    static constexpr const char* kScaleDownTween = "tw_destroy_scale_down";
    static constexpr float m_destroyScaleDownInterval = 0.3f;
    static constexpr float m_destroyScaleDownDelay = 0.2f;

    // onDestroyDone (may be empty) runs when the curve ends.
    void StartAnim(std::function<void()> onDestroyDone) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float /*dt*/) override {}

    bool IsAnimating() const { return m_movement != nullptr; }

    bool HasRespawned() const override { return m_hasRespawned; }
    void SetHasRespawned(bool value) override { m_hasRespawned = value; }
    // A thrown-away destroyable stays gone.
    bool Respawn(float /*dt*/) override { return false; }

private:
    std::unique_ptr<BazierMovement> m_movement;
    std::function<void()> m_onDestroyDone;
    bool m_hasRespawned = false;
};
