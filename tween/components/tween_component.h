#pragma once
#include <memory>
#include <string_view>

#include "platform/core/component.h"
#include "tween/chain/i_tween.h"
#include "tween/typed/loop_data.h"
#include "tween/targets/target_type.h"
#include "tween/chain/tween_common_data.h"

// The shared body of the typed tween components: authored settings on a scene object, turned
// into a typed tween (TweenT) by Setup, which a chainer calls when it registers the component.
// Before Setup there is no tween and the component reports nothing playing.
template <class TweenT>
class TweenComponent : public platform::Component, public ITween {
public:
    std::string_view TweenId() const override { return m_tweenData.m_id; }
    platform::Node* SceneNode() const override { return m_tween ? m_tween->SceneNode() : nullptr; }
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }

    // A second registration rebuilds the tween; a run of the old one is stopped first, so it
    // ends cleanly (its chunks complete) instead of being abandoned half-way.
    void Setup() override {
        if (m_tween && m_tween->IsPlaying()) m_tween->Stop();
        m_tween = Build(m_tweenData.GetTweenObject(node()));
    }
    void Play() override {
        if (m_tween) m_tween->Play();
    }
    void Stop() override {
        if (m_tween) m_tween->Stop();
    }
    void FastForward() override {
        if (m_tween) m_tween->FastForward();
    }
    bool UpdateTween(float dt) override { return m_tween && m_tween->UpdateTween(dt); }

    // The built tween, null before Setup.
    TweenT* tween() const { return m_tween.get(); }

    TweenCommonData m_tweenData;
    TargetType m_type = TargetType::Transform;
    LoopData m_loopData;

protected:
    virtual std::unique_ptr<TweenT> Build(platform::Node* tweenObject) const = 0;

private:
    std::unique_ptr<TweenT> m_tween;
};
