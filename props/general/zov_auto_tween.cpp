/*
 * Gives auto tweens their shared link to an object's tweener. InitAutoTween has to run first, as
 * it stores the owner that the other methods look up; SetupTween then registers a play and a stop
 * tween, which PlayBuilt and StopBuilt start by id.
 */
#include "props/general/zov_auto_tween.h"

#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

void ZovAutoTween::Describe(platform::Fields& f) {
    ZovComponentBase::Describe(f);
    QLLBY_FIELDS(f, m_targetObject, m_loopData);
}

void ZovAutoTween::InitAutoTween(ZovObject* owner) {
    m_owner = owner;
    if (!m_targetObject) m_targetObject = node();
}

void ZovAutoTween::PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    owner->Tweener().PlayExistingTween(tweenID, std::move(onDonePlay));
}

void ZovAutoTween::StopAutoTween(const std::string& tweenID, std::function<void()> onDoneStop) {
    if (ZovObject* owner = m_owner.Get()) owner->Tweener().StopTween(tweenID);
    // Called even without an owner, whereas PlayAutoTween drops its callback in that case.
    if (onDoneStop) onDoneStop();
}

void ZovAutoTween::SetupTween(CAutoTweenBase* tweenAuto) {
    ZovObject* owner = m_owner.Get();
    if (!owner || !tweenAuto) return;
    owner->Tweener().Add(tweenAuto->TweenPlay());
    owner->Tweener().Add(tweenAuto->TweenStop());
}

void ZovAutoTween::PlayBuilt(const std::string& tweenID, std::function<void()> onDonePlay) {
    // An empty id means the built play tween. The qualified calls bypass overrides, so an
    // overriding PlayAutoTween can use this method without calling itself.
    if (tweenID.empty() && m_autoTween)
        ZovAutoTween::PlayAutoTween(m_autoTween->TweenPlayID(), std::move(onDonePlay));
    else
        ZovAutoTween::PlayAutoTween(tweenID, std::move(onDonePlay));
}

void ZovAutoTween::StopBuilt(std::function<void()> onDoneStop) {
    if (!m_autoTween) {
        if (onDoneStop) onDoneStop();
        return;
    }
    ZovAutoTween::StopAutoTween(m_autoTween->TweenPlayID(), {});
    ZovAutoTween::PlayAutoTween(m_autoTween->TweenStopID(), {});
    // Runs once the stop tween has been requested, without waiting for its end.
    if (onDoneStop) onDoneStop();
}
