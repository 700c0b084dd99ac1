/*
 * Declares a tool that answers both drag events and contact with places. Drag start and end come
 * in through the two drag listener interfaces, while contact with a place during a drag comes in
 * through OnDragged. The particle reference is public beside Describe, and the sound manager
 * reference stays private.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/home/i_cleaning_tool.h"

class SfxManager;

// A broom: it swishes while carried, and each stroke onto a dirt mark wipes one step of it.
class ZovBroom : public ZovComponentActive,
                 public ICleaningTool,
                 public IMoveColliderTrigger,
                 public IStartDragListener,
                 public IEndDragListener {
    QLLBY_COMPONENT(ZovBroom)

public:
    static constexpr const char* kSfx = "broom";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void SetParticleActive(bool statement, bool isPlaySfx) override;
    // Being submitted to a place or leaving one does nothing here; of the place callbacks,
    // OnDragged is the one with a response.
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnStartDrag() override;
    void OnEndDrag() override;

    platform::Ref<platform::ParticleSystem> m_particle;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
