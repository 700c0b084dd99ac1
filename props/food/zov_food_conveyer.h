/*
 * Declares a cooker that keeps its foods in separate containers by stage: tray, slide, queue and
 * belt. Collider callbacks fill the tray and the belt, OnTap starts the slides, and
 * UpdateComponent moves foods on from there. The queue sits between the slide and the belt because
 * cooked foods may arrive faster than the belt's left end clears.
 */
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "props/food/conveyor_belt.h"
#include "props/food/zov_cooker.h"
#include "tween/easing/bazier_movement.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovCookFood;
class ZovSurfacePart;

// A conveyor oven: the foods laid on its tray slide in on a tap, come out cooked and ride the
// belt to its right end, one after another as there is room at its left end.
class ZovFoodConveyer : public ZovCooker,
                        public IUpdateableComponent,
                        public IUserInputTap,
                        public IObjStickIntoPlaceColChecker,
                        public IPlaceColliderTrigger,
                        public ISurfaceColliderRemoved,
                        public IObjFallIntoSurfaceChecker {
    QLLBY_COMPONENT(ZovFoodConveyer)

public:
    // Both speeds are handed to m_belt when it is constructed, in this order.
    static constexpr float kSpeed = 0.8f;
    static constexpr float kConveyerSpeedMod = 5;
    // Limits the tray alone; foods sliding, queued or on the belt don't count towards it.
    static constexpr size_t kMaxCookedAtOnce = 5;
    static constexpr const char* kBlinkTween = "tw_blink";
    static constexpr const char* kInitTween = "tw_init";

    ZovFoodConveyer();
    ~ZovFoodConveyer() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removedObj) override;
    bool IsValidFallingObj(ZovObject* fallingObj) override;
    // Left empty because cooking here starts from a tap.
    void CheckIfCanCook() override {}
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    const std::vector<platform::Ref<ZovObject>>& Tray() const { return m_preparedCookObject; }
    const std::vector<platform::Ref<ZovObject>>& Queue() const { return m_queueObject; }
    const std::vector<platform::Ref<ZovObject>>& OnBelt() const { return m_onSurfaceObject; }
    // Counts a food until its entry is erased, one frame or more after its slide is done.
    size_t Sliding() const { return m_dropedObject.size(); }
    const ConveyorBelt& Belt() const { return m_belt; }

    // A food is on the tray when this node is its direct parent; OnTap does nothing without it.
    platform::Ref<platform::Node> m_dropPlace;
    // Where slides end and cooked foods wait; without it no slide starts.
    platform::Ref<platform::Node> m_cookPlace;
    // Its width sets both the left end where foods enter and the limit passed to Carry.
    platform::Ref<ZovSurfacePart> m_conveyerSurface;
    std::vector<platform::Ref<platform::Node>> m_conveyers;

private:
    void DropObjectToCook(ZovObject* obj);
    // Takes a Ref by value because the routine goes on after a frame, when the food may be gone.
    platform::Routine DelayToRemoveBazier(platform::Ref<ZovCookFood> food, bool isChild);
    void InQueueCheck();
    void PutToConveyer(ZovObject* obj);
    void InitInitialObject();
    float HalfWidth(ZovObject* obj);

    ConveyorBelt m_belt{kSpeed, kConveyerSpeedMod};
    platform::Ref<SfxManager> m_sfxManager;
    // Has an entry for a food while it slides, which also bars a second slide.
    std::map<platform::Ref<ZovCookFood>, std::unique_ptr<BazierMovement>> m_dropedObject;
    // First in, first out: the front is the next to enter the belt.
    std::vector<platform::Ref<ZovObject>> m_queueObject;
    // Also measured by InQueueCheck, so a rider missing from it would let the next food overlap
    // it.
    std::vector<platform::Ref<ZovObject>> m_onSurfaceObject;
    std::vector<platform::Ref<ZovObject>> m_preparedCookObject;
};
