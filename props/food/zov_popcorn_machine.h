/*
 * Declares a machine whose work is started by collider callbacks and then carried on frame by
 * frame. UpdateComponent hands each frame's time to m_takeIn, and m_busy covers the whole span of
 * one run. Which surface is in use is held in m_currentSurface beside a separate m_defaultSurface,
 * and the surface callbacks tell the machine what is chosen or leaves. The objects involved are
 * held as refs, so code that uses one has to check Get() first.
 */
#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/take_in.h"

class SfxManager;

// Takes in a cob, rumbles through "tw_machineActive" and sets out a popcorn serving: into the bowl
// standing on it, or on its own surface.
class ZovPopcornMachine : public ZovComponentActive,
                          public IPlaceColliderTrigger,
                          public IUpdateableComponent,
                          public ISurfaceColliderTrigger,
                          public ISurfaceColliderRemoved,
                          public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(ZovPopcornMachine)

public:
    // Both timings come from TakeIn, so changing them there changes them here too.
    static constexpr float m_destroyScaleDownInterval = TakeIn::kShrinkTime;
    static constexpr float m_destroyScaleDownDelay = TakeIn::kShrinkDelay;
    static constexpr const char* kWorkSfx = "heavy_machine";
    static constexpr const char* kWorkTween = "tw_machineActive";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    // The intake moves on only through this call; while the component is not updated, a started
    // intake stands still.
    void UpdateComponent(float dt) override { m_takeIn.Update(dt); }
    void LateUpdateComponent(float) override {}

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Leaving the place or being dragged over it does nothing; of the place callbacks, just the
    // submit has an effect.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnSelectedSurface(IGravityable* fallingObj) override;
    void OnObjectLanded(IGravityable*) override {}
    void OnObjectRemoved(IGravityable* removedObj) override;

    bool Busy() const { return m_busy; }
    // Null while no surface is set, so callers have to check it.
    ZovSurfacePart* CurrentSurface() const { return m_currentSurface.Get(); }

    std::string m_templateResultPath;
    platform::Ref<ZovPlaceColliderPart> m_hiddenSurface;

private:
    void TakenIn(ZovObject* cob);
    void SetDropSurface(ZovObject* obj);
    platform::Routine ServeNextFrame();

    TakeIn m_takeIn;
    // Kept apart from m_currentSurface, so pointing the machine at another surface does not lose
    // this one.
    platform::Ref<ZovSurfacePart> m_defaultSurface;
    platform::Ref<ZovSurfacePart> m_currentSurface;
    platform::Ref<ZovObject> m_currentCorn;
    platform::Ref<ZovObject> m_createdCorn;
    platform::Ref<SfxManager> m_sfxManager;
    // From the drop until the serving is out.
    bool m_busy = false;
};
