#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class SfxManager;

// The base of a build-it-together toy: counts the parts put in by its stick events and, when the
// last is in, announces it with a puff, a sparkle and a sound and becomes tappable. Nothing is
// saved: a reload counts the parts lying in it.
class ZovPartCombine : public ZovComponentActive {
    QLLBY_COMPONENT(ZovPartCombine)

public:
    static constexpr const char* kCombinedEvent = "ev_part_combined";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int TotalStick() const { return m_totalStick; }

    std::string m_combinedSfx = "toy_sound_magical";
    int m_totalPart = 0;
    std::vector<BaseReceiverEv> m_onStickPart;

private:
    void Combined(bool playSfx);
    void SetTappable(bool tappable);

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    int m_totalStick = 0;
};
