/*
 * Describes a tappable winch that ties a watering bucket, a rope and the parts of a crank
 * together. Objects are vetted by IsValidStickingObj and come and go through OnSubmitItem and
 * OnRemoveItem, taps arrive at OnTap, and UpdateComponent is the per-frame entry. Hanging and
 * lifting are routines that run over time, so they share their progress with the rest of the class
 * through members such as the angle, the bucket direction and the animated flag.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovWateringBucket;

// One part of the winch's crank, squashed and moved as the crank turns.
struct WellHandle {
    platform::Ref<platform::Node> m_part;
    float m_nearestPos = 0;
    // A scale of 1 is neutral: a part left at the default is not squashed.
    float m_nearestScale = 1;
    float m_originalPos = 0;
    void Describe(platform::Fields& f);
    float Distance() const;
    // Zero counts as positive, so the result is 1 or -1 and never 0, even when both positions
    // coincide. An original position of 0.2 with a nearest one of 0.5 gives -0.3, hence -1.
    float Sign() const { return m_originalPos - m_nearestPos >= 0 ? 1.0f : -1.0f; }
};

// A well with a winch: a tap lowers the hanging bucket, fills it and brings it back up.
class ZovWell : public ZovComponentActive,
                public IUpdateableComponent,
                public IObjStickIntoPlaceColChecker,
                public IPlaceColliderTrigger,
                public IUserInputTap,
                public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovWell)

public:
    static constexpr float m_rps = 1.5f;
    static constexpr float m_depthest = 0.34f;
    static constexpr float m_bucketSpeed = 0.5f;
    static constexpr float kPauseAtBottom = 0.8f;
    static constexpr float kHangTime = 0.2f;
    static constexpr const char* kHandleSfx = "handle_move";
    static constexpr const char* kStickEvent = "ev_bucket_stick_to_well";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Dragging an item over the place has no effect; the well reacts to items only when they are
    // submitted or removed.
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // Callers should be ready for null, which is what an empty reference gives before a bucket
    // hangs here.
    ZovWateringBucket* CurrentBucket() const { return m_currentBucket.Get(); }
    int BucketDirection() const { return m_bucketDirection; }
    bool Animated() const { return m_animated; }
    float Angle() const { return m_angle; }
    float OriginBucketPos() const { return m_originBucketPos; }

    std::vector<WellHandle> m_handles;
    platform::Ref<platform::Node> m_bucket;
    platform::Ref<platform::Node> m_rope;
    platform::Ref<platform::Node> m_ropeExtension;

private:
    // Being static, it judges the object alone. Whether the well already holds a bucket has to be
    // checked by the caller.
    static ZovWateringBucket* HangableBucket(ZovObject* obj);
    // Where a hanging bucket's anchor meets the well's hook.
    static platform::Vector2 HangPose(const ZovWateringBucket& bucket);
    void UpdateRopeExtension();
    void SetDisabled(bool disabled);
    platform::Routine PickUp();
    // The reference is taken by value, so the routine keeps its own copy while it is suspended and
    // does not depend on a caller's local variable.
    platform::Routine Hang(platform::Ref<ZovWateringBucket> bucket);

    float m_angle = 0;
    // Other classes can read this through Animated() but get no setter, so changes to it belong in
    // the well's own methods. The same holds for the angle and the bucket direction.
    bool m_animated = false;
    int m_bucketDirection = 0;
    float m_ropeDistance = 0;
    float m_ropeExtensionLength = 1;
    float m_originBucketPos = 0;
    platform::Ref<ZovWateringBucket> m_currentBucket;
    platform::Ref<SfxManager> m_sfxManager;
};
