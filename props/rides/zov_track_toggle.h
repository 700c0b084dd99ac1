/*
 * Declares an event-driven switch for a track's speed, saved as a single integer. m_isOn changes
 * as soon as an event matches, while the speed may follow over m_toggleDuration, so the two can
 * differ during a ramp.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class ZovAudioVisual;
class ZovPathTrack;

struct ZovTrackToggleSaveModel {
    int m_isOn = 0;
    void Describe(platform::Fields& f) { f.Field("m_isOn", m_isOn); }
};

// Starts and stops a track by scene events, ramping its speed between still and full.
class ZovTrackToggle : public ZovComponentActive {
    QLLBY_COMPONENT(ZovTrackToggle)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Empty for an editor save.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void OnDestroy() override;

    bool IsOn() const { return m_isOn; }
    // The flag starts false and turns true when the ramp finishes or is cancelled; with no flag
    // there is no ramp.
    bool IsRamping() const { return m_ramp && !*m_ramp; }

    std::vector<BaseReceiverEv> m_eventReceiver;
    platform::Ref<ZovPathTrack> m_track;
    platform::Ref<ZovAudioVisual> m_toggleSource;
    // Seconds for the full way between 0 and 1; zero or less switches at once.
    float m_toggleDuration = 0.5f;
    std::string m_turnOnEv = "ev_on";
    // Compared with the id of an event that already matched m_eventReceiver, so it stops nothing
    // unless a receiver matches it too.
    std::string m_turnOffEv = "ev_off";
    bool m_startOn = true;

private:
    using Cancelation = std::shared_ptr<bool>;
    platform::Routine Ramp(Cancelation cancel, bool on);
    void StopRamp();

    bool m_isOn = true;
    Cancelation m_ramp;
};
