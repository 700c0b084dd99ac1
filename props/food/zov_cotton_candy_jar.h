/*
 * Declares a jar whose pouring is driven by drag callbacks alone; its per-frame updates are empty.
 * The sugar index and the stream are public because the machine reads them from the jar held over
 * its hole.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

namespace platform {
class Node;
}
class SfxManager;

// A sugar jar of one colour: tipped while held over the candy machine's hole, its stream pours.
class ZovCottonCandyJar : public ZovComponentActive,
                          public IUpdateableComponent,
                          public IMoveColliderTrigger,
                          public IEndDragListener {
    QLLBY_COMPONENT(ZovCottonCandyJar)

public:
    static constexpr const char* kPourTween = "tw_pour";
    static constexpr const char* kDonePourTween = "tw_done_pour";
    // The machine's kHole has the same text and is matched against the same place, so the two must
    // change together.
    static constexpr const char* kHole = "CottonCandyHole";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnDragged(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;
    void OnExitPlace(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnEndDrag() override { SetPour(false); }

    void SetPour(bool pour);
    bool IsPouring() const { return m_isPouring; }

    // Counts from 1 for the letter A, so 3 leads to the candy template ending in C.
    int m_cottonCandyIndex = 1;
    platform::Ref<platform::ParticleSystem> m_particle;

private:
    void AnimatePouring(bool pour);

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<platform::Node> m_part;
    // Set as soon as a change is asked for, before the tween's callback touches the stream.
    bool m_isPouring = false;
};
