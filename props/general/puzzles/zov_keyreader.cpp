/*
 * Unlocks a door once the right key has turned. OnSubmitItem compares the ids and OpenCheck starts
 * Unlock, which waits for the key's own animation, clears the door's locks and taps the door. The
 * door's events come back through OnReceiveEvent and mark the keyhole open or shut. InitComponent
 * locks the door, so a saved state has to be loaded after it, or an unlocked door would be locked
 * again.
 */
#include "props/general/puzzles/zov_keyreader.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_key.h"
#include "props/general/puzzles/zov_keyhole.h"

QLLBY_REGISTER_COMPONENT(ZovKeyreader);

void ZovKeyreader::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_keyID, m_door, m_keyhole, m_hideOnOpen);
}

void ZovKeyreader::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    SetDoorLock(false);
    auto endingWith = [](const char* suffix) {
        return BaseReceiverEv(EventScope::Internal, "", ComparisonType::Match, suffix, ComparisonType::EndsWith);
    };
    m_closeStartEventReciever = endingWith("_close_start");
    m_closeDoneEventReciever = endingWith("_close_done");
    m_openStartEventReciever = endingWith("_open_start");
}

void ZovKeyreader::OnDestroy() {
    if (m_cancelation) *m_cancelation = true;
    ZovSavedState::OnDestroy();
}

bool ZovKeyreader::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base class sees the event first, but its answer counts only when none of the three
    // receivers matches.
    const bool handled = ZovSavedState::OnReceiveEvent(ev, scope);
    if (m_closeStartEventReciever.Matches(ev, scope, false)) {
        m_isClosing = true;
    } else if (m_closeDoneEventReciever.Matches(ev, scope, false)) {
        // The keyhole stays open through the whole closing and can take a key again only from this
        // point.
        SetOpen(false);
        m_isClosing = false;
    } else if (m_openStartEventReciever.Matches(ev, scope, false)) {
        SetOpen(true);
    } else {
        return handled;
    }
    return true;
}

void ZovKeyreader::SetDoorLock(bool isUnlocked) {
    ZovDoor* door = m_door.Get();
    if (!door) return;
    SfxManager* sfx = m_sfxManager.Get();
    for (DoorData& entry : door->m_doorDatas) {
        entry.IsLock = !isUnlocked;
        if (isUnlocked && sfx) sfx->PlaySound(kUnlockSfx);
    }
}

void ZovKeyreader::SetDoorKeyAnimating(bool flag) {
    if (ZovDoor* door = m_door.Get())
        for (DoorData& entry : door->m_doorDatas) entry.IsKeyAnimating = flag;
}

ZovTapArea* ZovKeyreader::GetTapArea() const {
    const ZovDoor* door = m_door.Get();
    // Checked from the outside in, so that neither list is indexed while it is empty.
    if (!door || door->m_doorDatas.empty() || door->m_doorDatas[0].m_doorOpenTapAreas.empty()) return nullptr;
    return door->m_doorDatas[0].m_doorOpenTapAreas[0].Get();
}

void ZovKeyreader::SetOpen(bool value) {
    ZovKeyhole* keyhole = m_keyhole.Get();
    if (!keyhole) return;
    keyhole->IsOpen = value;
    // Hiding is optional: IsOpen alone already makes ZovKey::IsValidToCollide refuse the keyhole.
    if (m_hideOnOpen) keyhole->node()->SetActive(!value);
}

void ZovKeyreader::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData&) {
    auto* key = dynamic_cast<ZovKey*>(moveCollider);
    // A key with another id still turns, since ZovKey starts its turn by itself; it just has no
    // effect on the door.
    if (key && key->m_keyID == m_keyID) OpenCheck(key);
}

void ZovKeyreader::OpenCheck(ZovKey* key) {
    m_cancelation = std::make_shared<bool>(false);
    // Set before the key has finished turning, so a save in mid-turn already stores the door as
    // unlocked.
    m_isUnlocked = true;
    SetDoorKeyAnimating(true);
    if (SfxManager* sfx = m_sfxManager.Get()) {
        ZovObject* owner = Owner();
        sfx->PlaySound(kKeyInsertSfx, owner ? owner->node() : node(), 1, kKeyInsertDelay);
    }
    StartRoutine(Unlock(key, m_cancelation));
}

platform::Routine ZovKeyreader::Unlock(platform::Ref<ZovKey> key, Cancelation cancel) {
    // An empty key reference ends the wait just as a finished turn does, and the door is unlocked
    // in both cases.
    while (key && key->IsAnimating()) {
        co_await platform::NextFrame{};
        if (*cancel) co_return;
    }
    SetDoorKeyAnimating(false);
    SetDoorLock(m_isUnlocked);
    ZovDoor* door = m_door.Get();
    // Comes after the two calls above, so the door gets the tap with its entries no longer locked
    // or marked as animating.
    if (ZovTapArea* area = GetTapArea(); door && area) door->OnTap(area->Collider2D());
    SetOpen(true);
    // If OpenCheck has run again meanwhile, the member holds the newer flag, which must stay.
    if (m_cancelation == cancel) m_cancelation.reset();
}

ZovKeyReaderModel ZovKeyreader::SaveState(ObjectData*, bool) {
    ZovKeyReaderModel model;
    model.m_unlocked = m_isUnlocked ? 1 : 0;
    const ZovKeyhole* keyhole = m_keyhole.Get();
    // A closing door is saved as if already shut: IsOpen is still true then, but 1 is written.
    // Otherwise an open keyhole gives 0, a shut one 1 and an absent one 0.
    model.m_keyHoleActive = m_isClosing ? 1 : (!keyhole ? 0 : (keyhole->IsOpen ? 0 : 1));
    return model;
}

void ZovKeyreader::LoadState(const ZovKeyReaderModel& model) {
    m_isUnlocked = model.m_unlocked != 0;
    // The saved number is the reverse of IsOpen: 0 opens the keyhole, 1 shuts it.
    if (m_keyhole) SetOpen(model.m_keyHoleActive == 0);
    SetDoorLock(m_isUnlocked);
}
