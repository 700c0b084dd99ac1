/*
 * Follows which piece sits in which jigsaw slot and works a door from the result. Submits and
 * removals update the slot and then recheck the whole puzzle; a solved result is handed to the
 * door, which calls back to hide the face. Taps on the two areas work the door only while the
 * puzzle is solved. The solved flag is saved, and game start uses it to set the door's tap lock.
 */
#include "props/general/puzzles/zov_jigsaw_combination.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_jigsaw_door.h"
#include "props/general/puzzles/zov_jigsaw_piece.h"
#include "props/general/puzzles/zov_jigsaw_place.h"

QLLBY_REGISTER_COMPONENT(ZovJigsawCombination);

void ZovJigsawCombination::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_jigsawDoor, m_jigsawPlaces, m_onCloseDoor, m_onOpenDoor);
}

void ZovJigsawCombination::ShowFace(bool shown) { node()->SetActive(shown); }

void ZovJigsawCombination::OnStartGame() {
    ZovSavedState::OnStartGame();
    ZovJigsawDoor* jigsawDoor = m_jigsawDoor.Get();
    if (!jigsawDoor) return;
    // Uses the flag as LoadState left it, so a saved result must be loaded before this runs.
    jigsawDoor->UnlockTapOpen(m_isCorrect);
    const ZovDoor* door = jigsawDoor->Door();
    // The first door entry decides; a missing door or an empty list counts as closed, which shows
    // the face.
    const bool closed = !door || door->m_doorDatas.empty() || !door->m_doorDatas[0].m_isOpen;
    ShowFace(closed);
}

ZovJigsawPlace* ZovJigsawCombination::SlotOf(const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    // Parts with other names are passed over silently; only a part with the slot prefix that no
    // slot owns is logged.
    if (!part || !part->node()->name().starts_with(kSlotPrefix)) return nullptr;
    for (const auto& s : m_jigsawPlaces)
        if (ZovJigsawPlace* slot = s.Get(); slot && slot->Part() == part) return slot;
    platform::Log::Info("ZovJigsawCombination on " + (Owner() ? Owner()->ObjectId : std::string("?")) + ": " +
                        part->node()->name() + " belongs to no slot; ignored");
    return nullptr;
}

void ZovJigsawCombination::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovJigsawPlace* slot = SlotOf(colliderData);
    if (!slot) return;
    const ZovMoveColliderPart* part = colliderData.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    ZovObject* mover = collider ? collider->Owner() : nullptr;
    // Any gap in the chain from part to piece, such as an object without a ZovJigsawPiece, sets
    // the slot's piece to null, and the puzzle is still rechecked.
    slot->SetPiece(mover ? mover->ComponentSystem().GetComponent<ZovJigsawPiece>() : nullptr);
    OnToggle();
}

void ZovJigsawCombination::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovJigsawPlace* slot = SlotOf(colliderData);
    if (!slot) return;
    slot->SetPiece(nullptr);
    OnToggle();
}

bool ZovJigsawCombination::OnCheckPuzzle() const {
    // One null slot or wrong piece fails the whole puzzle; an empty slot list would pass.
    for (const auto& s : m_jigsawPlaces)
        if (const ZovJigsawPlace* slot = s.Get(); !slot || !slot->CheckTrue()) return false;
    return true;
}

void ZovJigsawCombination::OnToggle() {
    // Worked out again from all slots on each piece change, not just set once.
    m_isCorrect = OnCheckPuzzle();
    if (!m_isCorrect) return;
    if (ZovJigsawDoor* door = m_jigsawDoor.Get()) {
        const platform::Ref<ZovJigsawCombination> self(this);
        // The face is hidden in the callback, so the door decides when that happens.
        door->OnPuzzleSolved(true, [self] {
            if (ZovJigsawCombination* face = self.Get()) face->ShowFace(false);
        });
    }
}

void ZovJigsawCombination::OnTap(platform::Collider2D* pressedCol2D) {
    if (!m_isCorrect || !pressedCol2D) return;
    ZovJigsawDoor* door = m_jigsawDoor.Get();
    const ZovTapArea* close = m_onCloseDoor.Get();
    const ZovTapArea* open = m_onOpenDoor.Get();
    // The tapped collider tells which area was hit; taps on others do nothing. The face still
    // switches when no door is set.
    if (close && close->Collider2D() == pressedCol2D) {
        ShowFace(true);
        if (door) door->ToggleOpen(false);
    } else if (open && open->Collider2D() == pressedCol2D) {
        ShowFace(false);
        if (door) door->ToggleOpen(true);
    }
}

// Only the flag is stored here, as 1 or 0, and not which piece is in which slot.
ZovJigsawCombinationSaveModel ZovJigsawCombination::SaveState(ObjectData*, bool) { return {m_isCorrect ? 1 : 0}; }

void ZovJigsawCombination::LoadState(const ZovJigsawCombinationSaveModel& model) {
    // Any value other than 1 loads as unsolved. Door and face are left alone until OnStartGame.
    m_isCorrect = model.m_isCorrect == 1;
}
