/*
 * Turns a press on one particular collider into an animator trigger and two sounds. OnTap receives
 * the pressed collider, so it has to work out for itself whether the press was meant for this
 * object.
 */
#include "props/rides/zov_tap_animator.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/anim/animator.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"

QLLBY_REGISTER_COMPONENT(ZovTapAnimator);

void ZovTapAnimator::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapArea, m_animator, m_triggerName, m_animationStateNameToPlayOnTap, m_tapSfx, m_animationSfx);
}

void ZovTapAnimator::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovTapAnimator::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* area = m_tapArea.Get();
    platform::Animator* animator = m_animator.Get();
    // The null test on the press matters: an area without a collider would otherwise match it.
    if (!area || !animator || !pressedCol2D || area->Collider2D() != pressedCol2D) return;
    // Both tests look at layer 0. A blend there blocks the tap whichever state it leads to, and
    // the sounds are skipped with it.
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(m_animationStateNameToPlayOnTap) || animator->IsInTransition(0))
        return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound(m_tapSfx);
        sfx->PlaySound(m_animationSfx);
    }
    animator->SetTrigger(m_triggerName);
}
