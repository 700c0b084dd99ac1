/*
 * Plays and steps one animator, looked up on each call: the assigned one, or else an Animator on
 * the same node. Playing and stepping do nothing unless that animator is enabled on an active
 * node, while Stop and StopCompletely only need it to exist. Default ids pile up until
 * InitAnimation clears them, and Stop fades to one of them.
 */
#include "characters/anim/zov_animation_base.h"

#include "platform/anim/animation_clip.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using platform::Animator;

QLLBY_REGISTER_COMPONENT(ZovAnimationBase);

void ZovAnimationBase::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_animator, m_transitionBetweenAnim);
}

void ZovAnimationBase::SetDefaultAnim(const std::vector<std::string>& ids) {
    DefaultAnims.insert(DefaultAnims.end(), ids.begin(), ids.end());
}

std::string ZovAnimationBase::DefaultAnim() const {
    if (DefaultAnims.empty()) return {};
    if (DefaultAnims.size() < 2) return DefaultAnims.front();
    // Relies on the integer Range leaving out its upper bound: three ids must give an index from 0
    // to 2.
    return DefaultAnims[platform::Random::Range(0, static_cast<int>(DefaultAnims.size()))];
}

Animator* ZovAnimationBase::Controller() const {
    if (Animator* a = m_animator.Get()) return a;
    return node() ? node()->GetComponent<Animator>() : nullptr;
}

bool ZovAnimationBase::CanPlay() const {
    const Animator* a = Controller();
    return a && a->enabled() && a->node() && a->node()->activeInHierarchy();
}

void ZovAnimationBase::UpdateAnimation(float dt) {
    if (CanPlay()) Controller()->Update(dt);
}

std::string ZovAnimationBase::CurrentClipName() const {
    const Animator* a = Controller();
    if (!a || a->layerCount() == 0) return {};
    for (const auto& info : a->GetCurrentAnimatorClipInfo(0))
        if (info.clip) return info.clip->name();
    return {};
}

void ZovAnimationBase::Play(std::string_view id, float startFromFrame, float transitionTime) {
    if (!CanPlay() || id.empty()) return;
    Animator* a = Controller();
    // Compares a clip name with a state id, so a state whose clip is named differently counts as
    // not playing and takes the branches below.
    if (CurrentClipName() == id) {
        a->CrossFadeInFixedTime(id, transitionTime, 0, startFromFrame);
    } else if (startFromFrame == 1) {
        a->Play(id, 0, startFromFrame);
    } else {
        a->CrossFade(id, transitionTime, 0, startFromFrame);
    }
}

// Leaves the animator disabled, so Play and UpdateAnimation do nothing until it is enabled again.
void ZovAnimationBase::Stop() {
    Animator* a = Controller();
    if (!a) return;
    a->SetEnabled(true);
    a->SetEnabled(false);
    const std::string id = DefaultAnim();
    if (!id.empty() && a->layerCount() > 0) a->CrossFade(id, m_transitionBetweenAnim, 0);
}

void ZovAnimationBase::StopCompletely() {
    Animator* a = Controller();
    if (!a) return;
    a->SetEnabled(false);
    a->StopPlayback();
}
