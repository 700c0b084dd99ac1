#pragma once
#include <string>
#include <vector>

#include "framework/values/comparison_type.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;
class ZovStickable;

// Where a face mask settles on one kind of place of one kind of object.
struct FaceMaskAdjustment {
    std::string m_adjustID;
    ComparisonType m_comparasionType = ComparisonType::Match;
    std::string m_zovObjectID;
    platform::Vector2 m_newPosition{0, 0};
    float m_newRotation = 0;
    platform::Vector2 m_newScale{1, 1};
    std::string m_stickSfx;
    void Describe(platform::Fields& f);
};

// A mask that, dropped on a face it knows, sticks there and settles into that face's pose.
class ZovAdjustableFaceMask : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovAdjustableFaceMask)

public:
    static constexpr float kSettleTime = 0.2f;
    static constexpr const char* kStickEvent = "halo";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    // The first adjustment for a place node of that name on an object of that name, or null.
    const FaceMaskAdjustment* Find(const std::string& placeName, const std::string& objectName) const;
    // The angle reached at `t` going from `from` to `to` the shorter way.
    static float TurnShorter(float from, float to, float t);

    std::vector<FaceMaskAdjustment> m_adjustments;

private:
    platform::Routine AdjustPosition(FaceMaskAdjustment adjustment);
    void Apply(const FaceMaskAdjustment& adjustment);

    platform::Ref<ZovStickable> m_stickable;
    platform::Ref<SfxManager> m_sfxManager;
};
