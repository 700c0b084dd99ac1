/*
 * Declares a two-sided ride that gathers input from three directions: objects landing on or
 * leaving a surface, items submitted to or removed from a place, and two per-frame checks. What it
 * learns is kept as one rider per side plus the name of the current tween and a moving flag, which
 * the public getters expose read-only. The colliders and parts of a side travel together in one
 * Side value, so the private helpers can serve left and right alike.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovUnmoveCollider;
class ZovUnmoveColliderPart;

// A beam that tilts toward a ridden side and rocks back and forth while both sides are taken.
// Only animals land on its seats; a taken side offers no other seat.
class ZovSeesaw : public ZovComponentActive,
                  public ISurfaceColliderTrigger,
                  public ISurfaceColliderRemoved,
                  public IUpdateableComponent,
                  public IPlaceColliderTrigger,
                  public IObjFallIntoSurfaceChecker,
                  public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovSeesaw)

public:
    static constexpr const char* kLeftWeight = "tw_leftWeight";
    static constexpr const char* kRightWeight = "tw_rightWeight";
    static constexpr const char* kAnimalType = "ZovAnimal";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    // Neither per-frame check receives the frame time, so whatever they decide has to come from
    // the stored state and not from elapsed seconds.
    void UpdateComponent(float) override { BounceCheck(); }
    void LateUpdateComponent(float) override { UnrotatedCheck(); }

    // Being selected as a surface changes nothing here; landing and removal are separate events
    // with their own handlers.
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removed) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidFallingObj(ZovObject* fallingObj) override;

    void InitCollider();
    // The list is read-only, yet the colliders behind it can still be changed, because a const Ref
    // hands out a non-const pointer.
    void SetCollidersEnable(const std::vector<platform::Ref<ZovUnmoveCollider>>& colliders, bool enabled,
                            const ZovUnmoveColliderPart* except);
    void BounceCheck();
    void TweenPlay();
    void UnrotatedCheck();
    void CollidebleAddCheck(ZovObject* obj, ZovUnmoveColliderPart* part);
    void CollidebleRemoveCheck(ZovObject* obj);

    // Can be null, so callers must test the result before using it.
    ZovObject* LeftRider() const { return m_onLeftWeight.Get(); }
    ZovObject* RightRider() const { return m_onRightWeight.Get(); }
    const std::string& CurrentTween() const { return m_currentTween; }
    bool IsMoving() const { return m_isMoving; }

    platform::Ref<platform::Node> m_leftContent;
    platform::Ref<platform::Node> m_rightContent;
    std::vector<platform::Ref<platform::Node>> m_unrotatedObjects;

private:
    // Nothing in the type ties colliders[i] to parts[i]; treat them as two separate lists that
    // happen to belong to the same side.
    struct Side {
        std::vector<platform::Ref<ZovUnmoveCollider>> colliders;
        std::vector<platform::Ref<ZovUnmoveColliderPart>> parts;
    };
    // Static, so it cannot reach the riders or the tween state; its results can go nowhere but
    // into the Side passed in.
    static void Collect(platform::Node* content, Side& side);
    static bool Holds(const Side& side, const ZovUnmoveColliderPart* part);
    // The rider is passed by reference so that one routine can fill either m_onLeftWeight or
    // m_onRightWeight.
    void FindRider(Side& side, platform::Ref<ZovObject>& rider);

    std::string m_currentTween;
    bool m_isMoving = false;
    platform::Ref<SfxManager> m_sfxManager;
    Side m_left;
    Side m_right;
    // One ref for each side, so a side can record at most one rider at a time.
    platform::Ref<ZovObject> m_onLeftWeight;
    platform::Ref<ZovObject> m_onRightWeight;
};
