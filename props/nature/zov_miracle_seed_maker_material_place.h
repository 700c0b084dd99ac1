/*
 * Declares the hopper component, which ties place callbacks, a curve moved by the frame update and
 * the save hook to one list of ingredients in transit. There is one curve but a whole list, so the
 * list can hold more than the ingredient now moving.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "tween/easing/bazier_movement.h"

class SfxManager;
class ZovMiracleSeedMaker;

// The maker's hopper: a magic ingredient dropped in charges the maker and is sucked away.
class ZovMiracleSeedMakerMaterialPlace : public ZovComponentActive,
                                         public IObjStickIntoPlaceColChecker,
                                         public IPlaceColliderTrigger,
                                         public IUpdateableComponent {
    QLLBY_COMPONENT(ZovMiracleSeedMakerMaterialPlace)

public:
    // Together with the delay below, the shrink is over after 0.5 s: 0.2 s of waiting, then 0.3 s
    // of scaling.
    static constexpr float m_destroyScaleDownInterval = 0.3f;
    static constexpr float m_destroyScaleDownDelay = 0.2f;
    // Names the tween when it is built and again when it is played; the two must match.
    static constexpr const char* kScaleDownTween = "tw_destroy_scale_down";
    static constexpr const char* kSuckSfx = "garbage";
    static constexpr const char* kStickEvent = "halo";

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Nothing to undo on removal, since the ingredient has charged the maker on submit.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // Called by the maker in its InitComponent; until then IsValidStickingObj refuses every
    // object.
    void Setup(ZovMiracleSeedMaker* maker) { m_maker = maker; }
    const std::string& MaterialID() const;
    bool Entering(const ZovObject* object) const;
    // Turns true when SuckIn builds the curve, a frame after the drop, so it is still false right
    // after OnSubmitItem for a first ingredient.
    bool Sucking() const { return m_bazierMovement != nullptr; }

private:
    platform::Routine SuckIn(platform::Ref<ZovObject> object);
    void TrashEntering(ZovObject* object);

    platform::Ref<ZovMiracleSeedMaker> m_maker;
    // Null when nothing is moving. Assigning a new curve discards the old one together with its
    // end callback.
    std::unique_ptr<BazierMovement> m_bazierMovement;
    // An ingredient whose curve was taken over stays listed here, as long as it exists, until a
    // game save trashes it.
    std::vector<platform::Ref<ZovObject>> m_enteringMaterial;
    platform::Ref<SfxManager> m_sfxManager;
};
