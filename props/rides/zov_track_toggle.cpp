/*
 * Switches a track between full speed and standstill when matching scene events arrive.
 * InitComponent takes the authored state, a saved record may replace it, and OnStartGame applies
 * it to the track and to the linked visuals. From then on OnReceiveEvent changes the state and
 * either sets the speed modifier at once or starts Ramp, a coroutine that moves it a little each
 * frame. The component and its running ramp share one heap flag, through which a newer event or
 * destruction ends the older ramp.
 */
#include "props/rides/zov_track_toggle.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/zov_audio_visual.h"
#include "props/rides/zov_path_track.h"

QLLBY_REGISTER_COMPONENT(ZovTrackToggle);

void ZovTrackToggle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_eventReceiver, m_track, m_toggleSource, m_toggleDuration, m_turnOnEv, m_turnOffEv, m_startOn);
}

void ZovTrackToggle::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // Overwrites whatever state is held, so a saved record has to be read after this to survive.
    m_isOn = m_startOn;
}

void ZovTrackToggle::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (ZovAudioVisual* source = m_toggleSource.Get()) {
        const std::string& wanted = m_isOn ? m_turnOnEv : m_turnOffEv;
        // Only the first entry with the wanted event id counts, even when it names no tween to
        // play.
        for (const AudioVisualEv& entry : source->m_audioVisualEvs) {
            if (entry.m_eventId != wanted) continue;
            if (ZovObject* owner = source->Owner(); owner && !entry.m_tween.m_tweenId.empty())
                owner->Tweener().PlayExistingTween(entry.m_tween.m_tweenId);
            break;
        }
    }
    // The opening state is applied without a ramp.
    if (ZovPathTrack* track = m_track.Get()) track->SetSpeedModifier(m_isOn ? 1 : 0);
}

bool ZovTrackToggle::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    const bool matched = std::any_of(m_eventReceiver.begin(), m_eventReceiver.end(),
                                     [&](const BaseReceiverEv& r) { return r.Matches(ev, scope, false); });
    if (!matched) return false;
    // Only the off event stops the track; every other matching event starts it.
    m_isOn = ev.m_eventId != m_turnOffEv;
    // The old ramp must be cancelled before a new one starts, or both would write the speed
    // modifier each frame.
    StopRamp();
    if (m_toggleDuration > 0) {
        m_ramp = std::make_shared<bool>(false);
        StartRoutine(Ramp(m_ramp, m_isOn));
    } else if (ZovPathTrack* track = m_track.Get()) {
        track->SetSpeedModifier(m_isOn ? 1 : 0);
    }
    return false;
}

platform::Routine ZovTrackToggle::Ramp(Cancelation cancel, bool on) {
    ZovPathTrack* start = m_track.Get();
    if (!start) co_return;
    // Starts from the current speed, so a reversal midway takes only its share of the time: turned
    // off at 0.6 with a duration of 0.5, it needs about 0.3 seconds.
    float value = std::clamp(start->SpeedModifier(), 0.0f, 1.0f);
    while (on ? value < 1 : value > 0) {
        co_await platform::NextFrame{};
        // Checked before any member is touched, since OnDestroy may have run while the coroutine
        // was waiting.
        if (*cancel) co_return;
        ZovPathTrack* track = m_track.Get();
        if (!track) co_return;
        // The division relies on OnReceiveEvent starting a ramp only for a duration above zero.
        const float step = platform::Time::deltaTime() / m_toggleDuration;
        // The step is cut to what is left: at 0.95 with a step of 0.1, only 0.05 is added.
        value += on ? std::min(1 - value, step) : -std::min(value, step);
        track->SetSpeedModifier(value);
    }
    *cancel = true;
}

void ZovTrackToggle::StopRamp() {
    // The coroutine holds its own share of the flag, so it can still read it after the reset
    // below.
    if (m_ramp) *m_ramp = true;
    m_ramp.reset();
}

void ZovTrackToggle::OnDestroy() {
    StopRamp();
    ZovComponentActive::OnDestroy();
}

std::string ZovTrackToggle::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    if (isEditorSave) return "";
    return platform::JsonRecord::ToJson(ZovTrackToggleSaveModel{m_isOn ? 1 : 0});
}

void ZovTrackToggle::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    ZovTrackToggleSaveModel model;
    const std::string source = saved_state::Source(*this);
    // An empty record leaves m_isOn as it was, and in a readable one any number but 1 means off.
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read == platform::JsonRecord::ParseResult::Ok) {
        m_isOn = model.m_isOn == 1;
    } else if (read != platform::JsonRecord::ParseResult::Empty) {
        // A record that does not read leaves the authored start state, never "off".
        saved_state::WarnNotARecord(source);
        m_isOn = m_startOn;
    }
}
