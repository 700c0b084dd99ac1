#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class ZovDraggable;
class ZovUnmoveColliderPart;

struct ZovSandCastleBucketSaveModel {
    int m_isFilledWithSand = 0;
    void Describe(platform::Fields& f);
};

// A beach bucket: filled from a sand pile or a shovel, tipped over by a tap where it rests, it
// leaves a sand castle standing.
class ZovSandCastleBucket : public ZovSavedState<ZovSandCastleBucketSaveModel>,
                            public IMoveColliderTrigger,
                            public IUserInputTap {
    QLLBY_COMPONENT(ZovSandCastleBucket)

public:
    static constexpr float kCastleDelay = 1.5f;
    // Surfaces that carry things off: a castle poured there would not stand.
    static constexpr const char* kBeltType = "ZovConveyerBelt";
    static constexpr const char* kTrampolineType = "ZovTrampoline";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // Whether a pour may start where the bucket is now.
    bool CanPourHere() const;
    void PourSand();
    void PlayParticle();
    bool FillWithSand() const { return m_isFilledWithSand; }
    void SetFillWithSand(bool filled);
    bool IsBusy() const { return m_isBusy; }
    ZovUnmoveColliderPart* CurrentUnmoveCollider() const;

    std::string m_sandCastleTemplatePath;
    platform::Ref<platform::SpriteRenderer> m_sandOnBucket;

protected:
    ZovSandCastleBucketSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovSandCastleBucketSaveModel& model) override;

private:
    platform::Routine SpawnSandCastle();
    void SetDraggable(bool on);

    bool m_isFilledWithSand = false;
    bool m_isBusy = false;
    platform::Ref<ZovDraggable> m_draggable;
};
