#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/tween_sender_ev.h"
#include "tween/auto/i_auto_tween.h"

// The id of a tween to play.
struct TweenableData {
    std::string m_tweenId;

    void Describe(platform::Fields& f) { f.Field("m_tweenId", m_tweenId); }
};

// A reaction of sight and sound: stop tweens, play a tween or an auto tween and sounds, then send
// m_onDoneTweenEv.
class AudioVisualEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;

    void Describe(platform::Fields& f) override {
        BaseReceiverEv::Describe(f);
        f.Field("m_tween", m_tween);
        f.Field("m_autoTween", m_autoTween);
        f.Field("m_stopAllTweens", m_stopAllTweens);
        f.Field("m_tweensToStop", m_tweensToStop);
        f.Field("m_sfxs", m_sfxs);
        f.Field("m_onDoneTweenEv", m_onDoneTweenEv);
    }

    TweenableData m_tween;
    // A component offering an auto tween, authored as a component ref; none when unset.
    platform::Ref<IAutoTween> m_autoTween;
    bool m_stopAllTweens = false;
    std::vector<std::string> m_tweensToStop;
    std::vector<SfxData> m_sfxs;
    TweenSenderEv m_onDoneTweenEv;
};
