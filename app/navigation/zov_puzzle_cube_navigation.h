#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovGameNavigation;
class ZovPuzzleCubeNavigationUnit;
class ZovUnmoveColliderPart;

// One slot of a cube sequence and the value its cube must carry.
struct PuzzleCubePlaceData {
    void Describe(platform::Fields& f);

    platform::Ref<ZovUnmoveColliderPart> m_place;
    platform::Ref<ZovPuzzleCubeNavigationUnit> m_attachedUnit;
    std::string m_correctAnswer;
};

// A passage that works only while every slot of its sequence holds a cube of the right value.
// Lifting any cube off a slot shuts it again, solved or not.
class ZovPuzzleCubeNavigation : public ZovComponentActive, public IUpdateableComponent, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovPuzzleCubeNavigation)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;

    bool CheckPuzzle() const;
    bool IsSolved() const { return m_isSolve; }

    std::vector<PuzzleCubePlaceData> m_puzzleSequence;
    std::string m_onPuzzleSolved = "tw_solve";
    SfxData m_onPuzzleSolvedSfx;
    std::string m_onPuzzleUnsolved = "tw_unsolve";
    SfxData m_onPuzzleUnsolvedSfx;
    std::string m_onPuzzleDone = "tw_done";
    platform::Ref<ZovGameNavigation> m_navigation;

private:
    // The slot of the touched part and the cube that touched it; both or neither.
    bool SlotAndUnit(const ColliderTriggerData& colliderData, PuzzleCubePlaceData*& slot,
                     ZovPuzzleCubeNavigationUnit*& unit);
    void SetPassage(bool open);
    void Play(const SfxData& sfx, const std::string& tween);

    platform::Ref<SfxManager> m_sfxManager;
    bool m_isSolve = false;
};
