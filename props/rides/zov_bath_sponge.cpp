/*
 * Swaps the toothbrush's target, sound and timer for its own: contact counts on the "Body" part,
 * and SetTimer starts a fresh 0.1 timer.
 */
#include "props/rides/zov_bath_sponge.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovBathSponge);

bool ZovBathSponge::ColliderCheck(const ColliderTriggerData& colliderData) const {
    return TouchesPart(colliderData, kPlace);
}

void ZovBathSponge::PlaySfx() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("sponge_bubble");
}

void ZovBathSponge::SetTimer() { m_sfxTimer.emplace(0.1f); }
