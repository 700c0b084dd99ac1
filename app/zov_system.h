#pragma once
#include "framework/engine/i_system.h"
#include "outreach/i_outreach_settings.h"
#include "platform/core/behaviour.h"

// The app-wide service for duties that belong to no single scene. Every hook is empty here; the
// app's own subclass fills them.
class ZovSystem : public platform::Behaviour, public ISystem, public IOutreachSettings {
    QLLBY_COMPONENT(ZovSystem)

public:
    void Describe(platform::Fields& f) override;

    void InitSystem() override {}
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    // A switch begins: the active scene's build index and the target's (-1 outside the build).
    virtual void OnSceneTransition(int /*from*/, int /*to*/) {}
    void OnChangeScene(int) override {}
    bool IsAmazonStore() const override { return IsAmazon; }
    bool IsPrivacyNoticeActive() const override { return m_PPTOSActive; }

    bool IsAmazon = false;
    bool m_PPTOSActive = false;
    bool m_admobGDPRActive = false;
};
