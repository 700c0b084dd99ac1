#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovGameController;
class ZovSurfacePart;

// A slide that takes a rider put at its top, levels it, slides it down and delivers it onto the
// ball pit. The slide takes nothing else while a rider is on it.
class ZovBallPit : public ZovComponentActive,
                   public IPlaceColliderTrigger,
                   public IObjStickIntoPlaceColChecker,
                   public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovBallPit)

public:
    static constexpr float kLevelTime = 0.2f;
    static constexpr float kSlideSoundDelay = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidStickingObj(ZovObject*) override { return true; }

    void DisableSurfaceAndCollider();
    void EnableSurfaceAndCollider();

    ZovObject* Rider() const { return m_slideChar.Get(); }

    platform::Ref<platform::Node> m_slideCollider;
    platform::Ref<ZovSurfacePart> m_landingSurface;

protected:
    // Where the rider goes at the end of the slide.
    virtual void RemoveCharFromSlider();
    ZovGameController* Game() const { return m_gameController.Get(); }

    platform::Ref<ZovObject> m_slideChar;

private:
    platform::Routine StickProgress(platform::Ref<ZovObject> rider);
    platform::Routine DelayToRemoveChar();
    void SetDisabled(bool disabled);

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    platform::RoutineHandle m_slideProgress;
};
