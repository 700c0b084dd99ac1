/*
 * Fills the glass resting on a dispenser when its button is tapped. The glass comes either from
 * the node's children at game start or from a landing, and Held gives it to the later steps. OnTap
 * checks the button and m_canTap, then StartRefill pins the glass, starts the pour and leaves a
 * callback on the glass that unpins it and stops the sound once it is full.
 */
#include "props/food/zov_drink_tap_refill.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/cached_cast.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/food/zov_drink_base_refillable.h"

QLLBY_REGISTER_COMPONENT(ZovDrinkTapRefill);

void ZovDrinkTapRefill::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    // The field is described through a Color copy while the member is a Color32. The copy starts
    // from m_color so that writing gives the current value, and it is stored back just when
    // reading.
    platform::Color color = m_color;
    QLLBY_FIELDS(f, m_tapButton, m_drinkTexture, m_drinkID, m_tapSound, m_pourSound);
    f.Field("m_color", color);
    if (f.reading()) m_color = color;
}

void ZovDrinkTapRefill::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

ZovDrinkBaseRefillable* ZovDrinkTapRefill::Held() const {
    return dynamic_cast<ZovDrinkBaseRefillable*>(m_refillable.Get());
}

void ZovDrinkTapRefill::Hold(ZovDrinkBaseRefillable* refillable) {
    m_refillable = refillable;
}

void ZovDrinkTapRefill::OnStartGame() {
    ZovComponentActive::OnStartGame();
    auto* refillable = node()->GetComponentInChildren<ZovDrinkBaseRefillable>(true);
    if (!refillable) return;
    Hold(refillable);
    // A glass that starts out full cannot be tapped for; one that lands later is tested for
    // fullness in StartRefill instead.
    m_canTap = !refillable->IsFull();
    refillable->SetDragActive(true);
}

void ZovDrinkTapRefill::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    auto* refillable = obj ? obj->node()->GetComponent<ZovDrinkBaseRefillable>() : nullptr;
    // Landing something that is not refillable passes null here and so clears the held glass;
    // OnTap tests Held as well as m_canTap.
    Hold(refillable);
    if (refillable) m_canTap = true;
}

void ZovDrinkTapRefill::OnObjectRemoved(IGravityable*) {
    // The glass that leaves fills on by itself; this tap is no longer told.
    if (ZovDrinkBaseRefillable* held = Held()) held->OnGlassFull = nullptr;
    Hold(nullptr);
}

void ZovDrinkTapRefill::OnTap(platform::Collider2D* collider) {
    ZovTapArea* button = m_tapButton.Get();
    if (!button || !collider || button->Collider2D() != collider || !Held() || !m_canTap) return;
    // Cleared before the pour starts, so further taps during the fill are ignored.
    m_canTap = false;
    StartRefill();
}

void ZovDrinkTapRefill::StartRefill() {
    ZovDrinkBaseRefillable* held = Held();
    if (!held || held->IsFull()) return;
    SfxManager* sfx = m_sfxManager.Get();
    platform::Node* at = Owner() ? Owner()->node() : node();
    if (sfx) {
        sfx->PlaySound(m_tapSound);
        sfx->PlaySound(m_pourSound, at);
    }
    held->SetDragActive(false);
    held->SetRefilling(true, m_color, m_drinkTexture, m_drinkID);
    platform::Ref<ZovDrinkTapRefill> self(this);
    platform::Ref<platform::Component> glass(held);
    // Tap and glass are captured as refs because either may be gone when the glass fills. The
    // glass is released first, so it can be dragged again even without the tap. The sound is
    // stopped on the same node it was started on.
    held->OnGlassFull = [self, glass] {
        auto* refillable = dynamic_cast<ZovDrinkBaseRefillable*>(glass.Get());
        if (refillable) refillable->SetDragActive(true);
        ZovDrinkTapRefill* tap = self.Get();
        if (!tap) return;
        if (SfxManager* s = tap->m_sfxManager.Get())
            s->StopAudioByName(tap->m_pourSound.m_sfxName, tap->Owner() ? tap->Owner()->node() : tap->node(), false, 1);
    };
}
