/*
 * Plays a named tween of the owner when its button is tapped, and ignores further taps until that
 * tween reports its end. The component has its own tween player, which InitComponent creates and
 * fills and UpdateComponent advances; without those updates the tween would not move on and
 * m_isBusy would stay set. InitComponent must therefore run before PlayTween, which uses the
 * player unchecked.
 */
#include "props/home/zov_tap_play_tween.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(ZovTapPlayTween);

ZovTapPlayTween::ZovTapPlayTween() = default;
ZovTapPlayTween::~ZovTapPlayTween() = default;

void ZovTapPlayTween::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tweenID, m_button, m_buttonSfx, m_onTweenPlaySfx, m_otherSfxs);
}

void ZovTapPlayTween::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    ZovObject* owner = Owner();
    // Without an owning object, the component's own node supplies the tweens.
    m_tweener->Add(owner ? owner->node() : node(), true);
}

void ZovTapPlayTween::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ZovTapPlayTween::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_button.Get();
    // The tap carries the collider that was hit, and only the button's own collider counts.
    if (m_isBusy || !button || !pressedCol2D || button->Collider2D() != pressedCol2D) return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound(m_buttonSfx);
        sfx->PlaySound(m_otherSfxs);
    }
    PlayTween();
}

void ZovTapPlayTween::PlayTween() {
    // Set before the tween starts, so a completion that came at once would still leave the flag
    // cleared.
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_onTweenPlaySfx);
    const platform::Ref<ZovTapPlayTween> self(this);
    m_tweener->PlayExistingTween(m_tweenID, [self] {
        if (ZovTapPlayTween* me = self.Get()) me->m_isBusy = false;
    });
}
