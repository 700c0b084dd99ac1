/*
 * Keeps two kinds of timing apart: the alarm light is faded from UpdateComponent through
 * m_interFade, while each laser is faded by a routine of its own. Ending the blinking therefore
 * does not stop the lasers, which go on to their target alpha.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "props/general/puzzles/zov_combination_reader.h"

class InterpolationFloat;
class SfxManager;
namespace platform {
class SpriteRenderer;
}

// Lasers and a blinking alarm light that a right code switches off, one laser after another, and
// a wrong one switches back on. Saved as a bare "1" (armed) or "0".
class ZovLaserRoom : public ZovCombinationReader, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovLaserRoom)

public:
    // One way only: a full blink, up and down, takes 1 second.
    static constexpr float kAlarmFadeSeconds = 0.5f;
    // Multiplied by the laser's index, so the first laser starts without delay.
    static constexpr float kLaserDelaySeconds = 0.25f;
    // Alpha per second of a laser's change.
    static constexpr float kLaserSpeed = 2.0f;
    static constexpr const char* kAlarmSfx = "alarm_laser";
    static constexpr const char* kCorrectSfx = "arcade_correct";
    static constexpr const char* kClingSfx = "cling";

    ZovLaserRoom();
    // Defined in the .cpp, since m_interFade can delete its InterpolationFloat only where that
    // type is complete.
    ~ZovLaserRoom() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void ReadCombination(bool value) override;

    void SetAlarm(bool isAlarmOn, bool playSfxCorrect);
    // The form with sound; set-up calls the private one to start the blinking silently.
    void ToggleLight(bool lightModeOn) { ToggleLight(lightModeOn, true); }
    bool IsAlarmOn() const { return m_alarmOn; }
    bool IsBlinking() const { return m_interFade != nullptr; }

    // The order matters: it is the order in which the lasers change after a code.
    std::vector<platform::Ref<platform::SpriteRenderer>> m_lasers;
    platform::Ref<platform::SpriteRenderer> m_alarmLight;

private:
    void ToggleLight(bool lightModeOn, bool withSound);
    void SetLightAlpha(float alpha);
    void Broadcast(bool on);
    platform::Routine LaserTransition(platform::Ref<platform::SpriteRenderer> laser, float alpha, float delay);

    platform::Ref<SfxManager> m_sfxManager;
    // Also guards SetAlarm, which acts only when this value changes.
    bool m_alarmOn = false;
    bool m_lightModeOn = false;
    std::unique_ptr<InterpolationFloat> m_interFade;
    // Kept so that the next code can stop them; handles of finished transitions stay here until
    // then.
    std::vector<platform::RoutineHandle> m_laserRoutines;
};
