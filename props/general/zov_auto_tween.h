#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/node.h"
#include "play/engine/components/zov_component_base.h"
#include "tween/auto/c_auto_tween_base.h"
#include "tween/auto/i_auto_tween.h"
#include "tween/typed/loop_data.h"

// The base of the props that offer a ready-made animation: it plays and stops ids on its owner's
// tween chain. Each kind builds its auto tween when initialised and registers it here.
class ZovAutoTween : public ZovComponentBase, public IAutoTween {
public:
    void Describe(platform::Fields& f) override;

    void InitAutoTween(ZovObject* owner) override;
    void UpdateAutoTween(float /*dt*/) override {}
    void PlayAutoTween(const std::string& tweenID, std::function<void()> onDonePlay) override;
    void PlayAutoTween(std::function<void()> onDonePlay) { PlayAutoTween("", std::move(onDonePlay)); }
    void StopAutoTween(const std::string& tweenID, std::function<void()> onDoneStop) override;
    void SetupTween(CAutoTweenBase* tweenAuto) override;

    const CAutoTweenBase* BuiltAutoTween() const { return m_autoTween.get(); }
    ZovObject* AutoTweenOwner() const { return m_owner.Get(); }
    platform::Node* TargetObject() const { return m_targetObject.Get(); }

    platform::Ref<platform::Node> m_targetObject;
    LoopData m_loopData;

protected:
    // The kinds play their auto tween's play id when given none, and always stop its play id and
    // then ease back with its stop id.
    void PlayBuilt(const std::string& tweenID, std::function<void()> onDonePlay);
    void StopBuilt(std::function<void()> onDoneStop);

    std::unique_ptr<CAutoTweenBase> m_autoTween;

private:
    platform::Ref<ZovObject> m_owner;
};
