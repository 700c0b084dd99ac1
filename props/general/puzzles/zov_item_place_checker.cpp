/*
 * Watches the parts of one place and passes on whether the filling condition holds. Game start
 * sends the result without comparing it with an earlier one; later, submits and drags lead to
 * ToggleCheck, which speaks up only when the result differs from m_toggle.
 */
#include "props/general/puzzles/zov_item_place_checker.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/puzzles/zov_item_place_reader.h"

QLLBY_REGISTER_COMPONENT(ZovItemPlaceChecker);

void ZovItemPlaceChecker::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_reader, m_placeToCheck, m_placePartNameStartWith, m_attachedSfx, m_usingSfxTrans);
}

void ZovItemPlaceChecker::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovItemPlaceChecker::Checking() const {
    // No place to check counts as met, and so does a place with an empty part list.
    const ZovPlaceCollider* place = m_placeToCheck.Get();
    if (!place) return true;
    // A missing part fails the check, as does a part with 0 or 2 objects.
    for (const UnmoveCollideableData& data : place->m_unmoveCollideableData)
        if (const ZovUnmoveColliderPart* part = data.m_unmoveColliderPart.Get(); !part || part->ZovObjectCount != 1)
            return false;
    return true;
}

void ZovItemPlaceChecker::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ToggleQuickCheck();
}

void ZovItemPlaceChecker::ToggleQuickCheck() {
    m_toggle = Checking();
    if (ZovItemPlaceReader* reader = m_reader.Get()) reader->ToggleQuickCheck(m_toggle);
}

void ZovItemPlaceChecker::ToggleCheck() {
    const bool met = Checking();
    // Drags and submits that leave the result as it was stop here, so the reader does not replay
    // its change and the chime is not repeated.
    if (met == m_toggle) return;
    m_toggle = met;
    if (ZovItemPlaceReader* reader = m_reader.Get()) reader->ToggleCheck(met);
    if (!met) return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        ZovObject* owner = Owner();
        sfx->PlaySound(m_attachedSfx, m_usingSfxTrans && owner ? owner->node() : nullptr);
    }
}

void ZovItemPlaceChecker::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    // The place counts the object in once it has settled there.
    if (part && part->node()->name().starts_with(m_placePartNameStartWith)) StartRoutine(CheckSoon());
}

// Several of these may be waiting after quick submits; each counts afresh, and the first to find a
// change is the one that reports it.
platform::Routine ZovItemPlaceChecker::CheckSoon() {
    co_await platform::WaitSeconds{kSubmitCheckDelay};
    ToggleCheck();
}

// Checks at once and without the name filter, unlike a submit.
void ZovItemPlaceChecker::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) { ToggleCheck(); }
