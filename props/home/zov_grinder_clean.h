/*
 * Declares a draggable tool that keeps a motor state and a spark state side by side. The drag
 * listener methods feed the motor through GrinderOn and GrinderOff, and the per-frame update
 * spends that state on turning the blade. The collider methods handle the sparks and the scratch
 * under the tool, and do not look at whether the motor is on.
 */
#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/home/i_cleaning_tool.h"

class SfxManager;

// A grinder: its blade spins up while held and runs down when let go, and held on a scratch it
// sparks the scratch away.
class ZovGrinderClean : public ZovComponentActive,
                        public ICleaningTool,
                        public IMoveColliderTrigger,
                        public IStartDragListener,
                        public IEndDragListener,
                        public IUpdateableComponent {
    QLLBY_COMPONENT(ZovGrinderClean)

public:
    static constexpr const char* kSparksSfx = "grinding_metal";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    // Asking for sparks that already play turns them off, so a true statement does not guarantee
    // that they are running afterwards.
    void SetParticleActive(bool statement, bool isPlaySfx) override;
    void GrinderOn();
    void GrinderOff();
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnStartDrag() override { GrinderOn(); }
    void OnEndDrag() override { GrinderOff(); }

    float CurrentRPS() const { return m_currentRPS; }
    bool IsOn() const { return m_isOn; }
    bool IsDrag() const { return m_isDrag; }

    platform::Ref<platform::ParticleSystem> m_particle;
    platform::Ref<platform::SpriteRenderer> m_blade;
    // Sprites swapped in by GrinderOn and GrinderOff; a null one leaves the blade's current sprite
    // in place.
    std::shared_ptr<platform::Sprite> m_bladeOn;
    std::shared_ptr<platform::Sprite> m_bladeOff;
    float m_maxRPS = 50;
    // Least speed while held; only its magnitude is used.
    float m_defaultStartRPS = 5;
    // Change per second, used by magnitude both for speeding up and for running down. With the
    // defaults, going from 5 to 50 takes 45 seconds of holding.
    float m_rpsIncrement = 1;
    std::string m_grinderSfxName = "grindermachine";

private:
    void ShowBlade(const std::shared_ptr<platform::Sprite>& sprite);

    float m_currentRPS = 0;
    // True from GrinderOn until the blade has come to rest, so it outlasts m_isDrag by the length
    // of the run-down.
    bool m_isOn = false;
    bool m_isDrag = false;
    platform::Ref<SfxManager> m_sfxManager;
};
