/*
 * Bundles an event with the sounds of one tap step, and keeps them together when cloned.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "play/engine/events/base_sender_ev.h"

// One tap step of a tappable: its event and its sounds.
class TapSenderEv : public BaseSenderEv {
public:
    using BaseSenderEv::BaseSenderEv;
    TapSenderEv() = default;
    // A tap event passed as a BaseSenderEv reference lands here and gives up its sounds; passed as
    // a TapSenderEv it is copied whole.
    explicit TapSenderEv(const BaseSenderEv& other) : BaseSenderEv(other.m_eventId) {}
    TapSenderEv(const TapSenderEv&) = default;
    TapSenderEv& operator=(const TapSenderEv&) = default;
    TapSenderEv(TapSenderEv&&) noexcept = default;
    TapSenderEv& operator=(TapSenderEv&&) noexcept = default;

    // Names the derived type, so m_sfxs and m_usingSfxTransform are copied too.
    std::unique_ptr<BaseSenderEv> Clone() const override { return std::make_unique<TapSenderEv>(*this); }

    void Describe(platform::Fields& f) override {
        BaseSenderEv::Describe(f);
        f.Field("m_sfxs", m_sfxs);
        f.Field("m_usingSfxTransform", m_usingSfxTransform);
    }

    std::vector<SfxData> m_sfxs;
    bool m_usingSfxTransform = false;
};
