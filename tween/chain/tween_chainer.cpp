/*
 * Wraps a CTweenChainer in a scene component, created in Start and advanced by Update with the
 * frame time. Until Start has run, the other calls do nothing.
 */
#include "tween/chain/tween_chainer.h"

#include <span>

#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(TweenChainer);

[[maybe_unused]] static const bool kTweenChainerMethods =
    platform::ComponentRegistry::RegisterMethod("Play", &TweenChainer::Play) &&
    platform::ComponentRegistry::RegisterMethod("Stop", &TweenChainer::Stop);

void TweenChainer::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenerType, m_playOnCreate);
}

void TweenChainer::Start() {
    m_tweener = std::make_unique<CTweenChainer>(m_tweenerType);
    // Registration must come before Replay, which finds the tweens to play by looking up ids in
    // this registry.
    m_tweener->Add(node(), true);
    Replay();
}

void TweenChainer::Update() {
    if (m_tweener) m_tweener->Update(platform::Time::deltaTime());
}

void TweenChainer::Replay() {
    if (!m_tweener) return;
    // PlayExistingTween skips tweens that are still playing, so they are finished first; otherwise
    // a replay in mid-animation would leave them out.
    FastForward();
    m_tweener->PlayExistingTween(std::span<const std::string>(m_playOnCreate));
}

void TweenChainer::Play(const std::string& tweenId) {
    if (m_tweener) m_tweener->PlayExistingTween(tweenId);
}

void TweenChainer::Stop() {
    if (m_tweener) m_tweener->Stop();
}

void TweenChainer::FastForward() {
    if (m_tweener) m_tweener->FastForward();
}
