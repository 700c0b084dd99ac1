/*
 * Shows a check-in on the machine through its screen, two masks and sounds. The ticket drives it
 * by calling OnTicketStartEnter, OnTicketEnterDone, OnStartOut and OnTicketOutDone in that order,
 * and each call sets the look of one stage. The machine does not track the stage itself, so a
 * skipped call leaves the previous look in place.
 */
#include "props/rides/zov_airport_ticket_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovAirportTicketMachine);

void ZovAirportTicketMachine::Describe(platform::Fields& f) {
    ZovComponentBase::Describe(f);
    QLLBY_FIELDS(f, m_text, m_mask1, m_mask2, m_checking, m_ok);
}

void ZovAirportTicketMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController*) {
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Both masks rest switched off, the same state OnTicketOutDone returns to.
    if (platform::SpriteMask* m = m_mask1.Get()) m->SetEnabled(false);
    if (platform::SpriteMask* m = m_mask2.Get()) m->SetEnabled(false);
}

void ZovAirportTicketMachine::PlayAtMachine(const char* clip) {
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(clip, owner ? owner->node() : nullptr);
}

void ZovAirportTicketMachine::OnTicketStartEnter() {
    PlayAtMachine("machine_ticket_in");
    if (platform::SpriteMask* m = m_mask1.Get()) m->SetEnabled(true);
    if (platform::SpriteRenderer* screen = m_text.Get()) screen->SetSprite(m_checking);
}

// Swaps the entry mask for the exit mask; the ticket calls OnStartOut right after this, so the
// screen changes in the same update.
void ZovAirportTicketMachine::OnTicketEnterDone() {
    PlayAtMachine("cling");
    if (platform::SpriteMask* m = m_mask1.Get()) m->SetEnabled(false);
    if (platform::SpriteMask* m = m_mask2.Get()) m->SetEnabled(true);
}

void ZovAirportTicketMachine::OnStartOut() {
    if (platform::SpriteRenderer* screen = m_text.Get()) screen->SetSprite(m_ok);
}

void ZovAirportTicketMachine::OnTicketOutDone() {
    // Takes the ok sprite off the screen until the next ticket.
    if (platform::SpriteRenderer* screen = m_text.Get()) screen->SetSprite(nullptr);
    if (platform::SpriteMask* m = m_mask1.Get()) m->SetEnabled(false);
    if (platform::SpriteMask* m = m_mask2.Get()) m->SetEnabled(false);
}
