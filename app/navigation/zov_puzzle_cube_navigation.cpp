/*
 * Opens and shuts a passage according to the cubes lying in a sequence of slots. OnStartGame reads
 * the starting layout from the node tree; after that the collider callbacks keep each slot's
 * m_attachedUnit up to date. SlotAndUnit turns a collision into a slot and a cube, CheckPuzzle
 * judges the whole sequence, and SetPassage and Play show the outcome. m_isSolve holds the latest
 * verdict.
 */
#include "app/navigation/zov_puzzle_cube_navigation.h"

#include "app/navigation/zov_puzzle_cube_navigation_unit.h"
#include "app/zov_game_navigation.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovPuzzleCubeNavigation);

void PuzzleCubePlaceData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_place, m_correctAnswer); }

void ZovPuzzleCubeNavigation::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_puzzleSequence, m_onPuzzleSolved, m_onPuzzleSolvedSfx, m_onPuzzleUnsolved, m_onPuzzleUnsolvedSfx,
                 m_onPuzzleDone, m_navigation);
}

void ZovPuzzleCubeNavigation::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

// An empty slot fails just as a wrong value does, and an empty sequence counts as solved. With
// answers "A" and "B", cubes "A" and "B" pass, while "B" and "A" fail at the first slot.
bool ZovPuzzleCubeNavigation::CheckPuzzle() const {
    for (const PuzzleCubePlaceData& slot : m_puzzleSequence) {
        const ZovPuzzleCubeNavigationUnit* unit = slot.m_attachedUnit.Get();
        if (!unit || unit->m_value != slot.m_correctAnswer) return false;
    }
    return true;
}

void ZovPuzzleCubeNavigation::SetPassage(bool open) {
    if (ZovGameNavigation* passage = m_navigation.Get()) passage->SetActive(open);
}

void ZovPuzzleCubeNavigation::Play(const SfxData& sfx, const std::string& tween) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(tween, nullptr);
}

void ZovPuzzleCubeNavigation::OnStartGame() {
    ZovComponentActive::OnStartGame();
    for (PuzzleCubePlaceData& slot : m_puzzleSequence) {
        const ZovUnmoveColliderPart* place = slot.m_place.Get();
        // A cube placed in advance is found below its place's node, as no submit callback has told
        // this component about it.
        slot.m_attachedUnit = place ? place->node()->GetComponentInChildren<ZovPuzzleCubeNavigationUnit>() : nullptr;
    }
    m_isSolve = CheckPuzzle();
    SetPassage(m_isSolve);
    // A puzzle solved from the start plays the done tween, without the solving sound or tween.
    if (m_isSolve)
        if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(m_onPuzzleDone, nullptr);
}

bool ZovPuzzleCubeNavigation::SlotAndUnit(const ColliderTriggerData& colliderData, PuzzleCubePlaceData*& slot,
                                          ZovPuzzleCubeNavigationUnit*& unit) {
    // collidedPart1 is taken as the moving side and collidedPart2 as the place. The cube is looked
    // up on the object that owns the move collider, and each missing link on the way leaves unit
    // null.
    const ZovMoveColliderPart* part = colliderData.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    ZovObject* mover = collider ? collider->Owner() : nullptr;
    unit = mover ? mover->ComponentSystem().GetComponent<ZovPuzzleCubeNavigationUnit>() : nullptr;
    slot = nullptr;
    const ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    for (PuzzleCubePlaceData& s : m_puzzleSequence)
        if (place && s.m_place.Get() == place) slot = &s;
    // False covers foreign objects and foreign places, so callers can ignore collisions that are
    // not about this puzzle.
    return unit && slot;
}

void ZovPuzzleCubeNavigation::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    PuzzleCubePlaceData* slot = nullptr;
    ZovPuzzleCubeNavigationUnit* unit = nullptr;
    if (!SlotAndUnit(colliderData, slot, unit)) return;
    // The slot is filled before the check, because CheckPuzzle reads only the stored units.
    slot->m_attachedUnit = unit;
    m_isSolve = CheckPuzzle();
    // A wrong or incomplete sequence ends here without sound or tween, and the passage stays as it
    // was.
    if (!m_isSolve) return;
    Play(m_onPuzzleSolvedSfx, m_onPuzzleSolved);
    SetPassage(true);
}

void ZovPuzzleCubeNavigation::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    PuzzleCubePlaceData* slot = nullptr;
    ZovPuzzleCubeNavigationUnit* unit = nullptr;
    if (!SlotAndUnit(colliderData, slot, unit)) return;
    slot->m_attachedUnit = nullptr;
    // No check is needed: the slot just emptied is enough to make the sequence unsolved.
    m_isSolve = false;
    Play(m_onPuzzleUnsolvedSfx, m_onPuzzleUnsolved);
    SetPassage(false);
}
