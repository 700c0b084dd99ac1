/*
 * Answers a tap with the phone sound and a ring tween, and holds further taps off until the tween
 * reports its end. InitComponent has to run first, since it finds the sound manager and gives the
 * ring tween its owner.
 */
#include "props/general/zov_tap_phone.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/zov_auto_tween_phone_ring.h"

QLLBY_REGISTER_COMPONENT(ZovTapPhone);

void ZovTapPhone::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_phoneRing);
}

void ZovTapPhone::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovAutoTweenPhoneRing* ring = m_phoneRing.Get()) ring->InitAutoTween(Owner());
}

void ZovTapPhone::OnTap(platform::Collider2D*) {
    if (!IsTappable()) return;
    // Set before the tween starts, so that a callback that fires at once still has the last word.
    m_animating = true;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("phone", owner ? owner->node() : nullptr);
    ZovAutoTweenPhoneRing* ring = m_phoneRing.Get();
    if (!ring) {
        m_animating = false;
        return;
    }
    // The callback goes through a Ref because the phone may be gone when the tween ends.
    platform::Ref<ZovTapPhone> self(this);
    ring->PlayAutoTween("", [self] {
        if (ZovTapPhone* phone = self.Get()) phone->m_animating = false;
    });
}
