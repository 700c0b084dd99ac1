/*
 * Fills two hooks of the base tap effect: one plays a named tween on the owner, the other plays
 * further sounds at the source the base supplies.
 */
#include "props/general/zov_tap_play_tween_and_particle.h"

#include "framework/audio/sfx_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTapPlayTweenAndParticle);

void ZovTapPlayTweenAndParticle::Describe(platform::Fields& f) {
    ZovTapEmitParticle::Describe(f);
    QLLBY_FIELDS(f, m_tweenToPlay, m_otherSfx);
}

void ZovTapPlayTweenAndParticle::AfterMainSound() {
    if (ZovObject* owner = Owner()) owner->Tweener().PlayExistingTween(m_tweenToPlay);
}

void ZovTapPlayTweenAndParticle::AfterParticles() {
    // Without a sound manager these are skipped.
    if (SfxManager* sfx = Sfx()) sfx->PlaySound(m_otherSfx, SfxSource());
}
