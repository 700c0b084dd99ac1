/*
 * Runs the truck's round trip as a chain of tweens, where the end of one starts the next. A tap
 * and a dropped character both lead to Go(), which m_isBusy closes until the last tween has ended.
 * The engine sound is started for each leg and stopped at its end.
 */
#include "props/rides/zov_farm_truck.h"

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(ZovFarmTruck);

void ZovFarmTruck::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapArea, m_carSfx);
}

void ZovFarmTruck::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

platform::Node* ZovFarmTruck::Root() const { return Owner() ? Owner()->node() : node(); }

void ZovFarmTruck::Play(const char* id, std::function<void()> done) {
    // Without an owner nothing plays and `done` is not called.
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(id, std::move(done));
}

void ZovFarmTruck::PlayCarSfx() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_carSfx, Root());
}

void ZovFarmTruck::StopCarSfx() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(m_carSfx.m_sfxName, Root(), false, 0);
}

void ZovFarmTruck::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* area = m_tapArea.Get();
    // Compares the collider itself, so a press on another collider of the truck doesn't start it.
    if (area && pressedCol2D && area->Collider2D() == pressedCol2D) Go();
}

void ZovFarmTruck::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    // Stored before Go() checks the busy flag, and stored even when null: a drop during a trip
    // replaces the rider, and a drop without a character clears it.
    m_characterRiding = character;
    if (character) Go();
}

void ZovFarmTruck::Go() {
    if (m_isBusy) return;
    m_isBusy = true;
    Play("tw_idle");
    PlayCarSfx();
    // The callbacks run later, so they hold a Ref and look the truck up again instead of keeping
    // `this`.
    platform::Ref<ZovFarmTruck> self(this);
    Play("tw_go", [self] {
        ZovFarmTruck* t = self.Get();
        if (!t) return;
        t->StopCarSfx();
        // Sent at the far end, before the return tween starts, so receivers act while the truck is
        // still away.
        BaseSenderEv ev(kReachEndEvent);
        t->BroadcastEvent(ev);
        t->PlayCarSfx();
        t->Play("tw_back", [self] {
            ZovFarmTruck* t = self.Get();
            if (!t) return;
            // The idle tween runs through both legs and has to stop before the pose is normalized.
            if (ZovObject* owner = t->Owner()) owner->Tweener().StopTween("tw_idle");
            t->StopCarSfx();
            t->Play("tw_normalize", [self] {
                if (ZovFarmTruck* t = self.Get()) t->m_isBusy = false;
            });
        });
    });
}
