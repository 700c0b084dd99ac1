/*
 * Joins a key, a keyhole and a door. The key arrives through the place trigger, while the keyhole
 * and the door are references set as fields. Only the unlocked state and the keyhole's state are
 * saved; a running check and a closing in progress are not.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovDoor;
class ZovKey;
class ZovKeyhole;
class ZovTapArea;

// SaveState writes 0 or 1 into both numbers; LoadState takes everything but 0 as 1.
struct ZovKeyReaderModel {
    int m_unlocked = 0;
    int m_keyHoleActive = 0;
    void Describe(platform::Fields& f) {
        f.Field("m_unlocked", m_unlocked);
        f.Field("m_keyHoleActive", m_keyHoleActive);
    }
};

// The lock of a door: every door entry stays locked until the key of its id has turned in the
// keyhole; then the door unlocks and opens. The door's own animation events keep the keyhole
// open while the door is open and closed while it is shut.
class ZovKeyreader : public ZovSavedState<ZovKeyReaderModel>, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovKeyreader)

public:
    static constexpr const char* kKeyInsertSfx = "key_insert";
    static constexpr float kKeyInsertDelay = 0.4f;
    static constexpr const char* kUnlockSfx = "door_unlock";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnDestroy() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // Expects a key whose id has already been compared; it does not look at the id itself.
    void OpenCheck(ZovKey* key);
    void SetDoorLock(bool isUnlocked);
    void SetDoorKeyAnimating(bool flag);
    // The first tap area of the first door entry, or null when the door, the entry or the area is
    // absent.
    ZovTapArea* GetTapArea() const;
    void SetOpen(bool value);
    bool IsUnlocked() const { return m_isUnlocked; }
    bool IsClosing() const { return m_isClosing; }
    // True from the moment a right key is accepted until Unlock has tapped the door.
    bool IsChecking() const { return m_cancelation != nullptr; }

    std::string m_keyID;
    platform::Ref<ZovDoor> m_door;
    platform::Ref<ZovKeyhole> m_keyhole;
    bool m_hideOnOpen = false;

protected:
    ZovKeyReaderModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovKeyReaderModel& model) override;

private:
    using Cancelation = std::shared_ptr<bool>;
    // Takes its own share of the flag, so that it can still read it after the reader has let go of
    // its share.
    platform::Routine Unlock(platform::Ref<ZovKey> key, Cancelation cancel);

    bool m_isUnlocked = false;
    // Set between the door's close-start and close-done events, while the keyhole still counts as
    // open.
    bool m_isClosing = false;
    Cancelation m_cancelation;
    BaseReceiverEv m_closeStartEventReciever;
    BaseReceiverEv m_closeDoneEventReciever;
    BaseReceiverEv m_openStartEventReciever;
    platform::Ref<SfxManager> m_sfxManager;
};
