/*
 * Declares a plate that plays both sides of stacking: it rests on surfaces as a moving object and
 * offers a surface of its own to others. The interfaces split the work into checks that allow or
 * refuse a place, and callbacks that react once something has been chosen, submitted or removed.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_surface_target_checker.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class ZovPlaceColliderPart;
class ZovStickable;
class ZovSurface;

// A plate: plates stack one on another (a plate under a plate takes nothing else), and an empty
// plate stands on edge in a rack slot.
class ZovPlate : public ZovComponentActive,
                 public IMoveColliderTrigger,
                 public ISurfaceTargetChecker,
                 public ISurfaceColliderTrigger,
                 public ISurfaceColliderRemoved,
                 public IMoveColliderChecker,
                 public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovPlate)

public:
    // Used both for sticking after a drop and for the pose at game start, so that the two agree.
    static constexpr float kRackRotation = 90.0f;
    static constexpr float kStickTime = 0.2f;
    // A prefix, so a slot named "VerticalPlatePlacePart3" matches too. IsRackName ignores case,
    // while OnPlaceSubmit does not.
    static constexpr const char* kRackPrefix = "VerticalPlatePlacePart";
    static constexpr const char* kStickEv = "ev_stick_VerticalPlatePlacePart";

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidSurface(ZovSurfacePart* surfacePart) override;
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;
    void OnSelectedSurface(IGravityable* fallingObj) override;
    void OnObjectLanded(IGravityable*) override {}
    void OnObjectRemoved(IGravityable* removedObj) override;
    platform::Vector2 GetOffsetInVerticalPlace(const ZovPlaceColliderPart* slot) const;

    ZovSurface* Surface() const { return m_zovSurface.Get(); }

private:
    static bool IsRackName(const std::string& name);
    static ZovPlate* PlateOf(IGravityable* obj);

    platform::Ref<ZovStickable> m_stickable;
    platform::Ref<ZovSurface> m_zovSurface;
    // Half the plate's size along x, read once in InitComponent. It is 0 without part data, and a
    // racked plate would then have its centre at the box bottom.
    float m_halfWidth = 0;
};
