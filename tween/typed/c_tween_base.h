#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "tween/targets/target_type.h"
#include "tween/typed/c_tween.h"
#include "tween/chain/i_tween.h"
#include "tween/typed/loop_data.h"

// The ITween of every typed tween: its CTween, loop settings and its own completion callback,
// which fires once on the update in which a run ends by itself (never on Stop or FastForward).
// Each kind turns its steps into segments in Play, from the target's current values.
template <class T>
class CTweenBase : public ITween {
public:
    CTweenBase(std::string id, TargetType targetType, platform::Node* sceneObject)
        : m_tween(targetType, sceneObject, std::move(id)) {}
    CTweenBase(std::string id, TargetType targetType, platform::Node* sceneObject, const LoopData& loop)
        : m_tween(targetType, sceneObject, std::move(id)), m_loop(loop) {}

    std::string_view TweenId() const override { return m_tween.Id(); }
    platform::Node* SceneNode() const override { return m_tween.TwSceneNode(); }
    bool IsPlaying() const override { return m_tween.IsPlaying(); }
    void Setup() override {}
    void Play() override {}
    void Stop() override { m_tween.Stop(); }
    void FastForward() override { m_tween.FastForward(); }
    bool UpdateTween(float dt) override {
        const TweenStep step = m_tween.Advance(dt);
        if (step == TweenStep::Ended && m_callback) {
            // A copy: the callback may drop this tween.
            const OnCompleteCallback callback = m_callback;
            callback();
            return false;
        }
        return step == TweenStep::Running;
    }

    // Each takes effect at the next Play.
    CTweenBase& SetLoop(const LoopData& loop) {
        m_loop = loop;
        return *this;
    }
    CTweenBase& SetLoop(int count, Loop loopType) { return SetLoop(LoopData(count, loopType)); }
    CTweenBase& SetCompleteCallback(OnCompleteCallback callback) {
        m_callback = std::move(callback);
        return *this;
    }
    CTweenBase& Start() {
        Play();
        return *this;
    }

    const LoopData& loop() const { return m_loop; }
    CTween<T>& tween() { return m_tween; }
    const CTween<T>& tween() const { return m_tween; }

protected:
    CTween<T> m_tween;
    LoopData m_loop;
    OnCompleteCallback m_callback;
};
