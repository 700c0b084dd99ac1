/*
 * Adds a target scene and a list of sounds to the inherited pattern, described after the base
 * fields.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "play/engine/events/base_receiver_ev.h"

// Leads to the scene m_sceneId with the sounds m_sfxs.
class NavigatorSceneEv : public BaseReceiverEv {
public:
    using BaseReceiverEv::BaseReceiverEv;

    void Describe(platform::Fields& f) override {
        BaseReceiverEv::Describe(f);
        f.Field("m_sceneId", m_sceneId);
        f.Field("m_sfxs", m_sfxs);
    }

    // Plays no part in Matches, which reads only the base fields.
    std::string m_sceneId;
    std::vector<SfxData> m_sfxs;
};
