#pragma once
#include <string_view>
#include <vector>

#include "characters/character_unit_data.h"
#include "characters/activity/zov_character_floating_outer_space.h"
#include "characters/activity/zov_character_run.h"
#include "characters/activity/zov_character_sit.h"
#include "characters/activity/zov_character_sleep.h"
#include "characters/activity/zov_character_yoga.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/components/i_character_seat.h"

class ZovCharacter;
class ZovObject;

// One per character: records what it is doing besides standing, and owns the pose objects
// that start and end each activity.
class ZovCharacterGameController : public ICharacterSeat {
public:
    // Seated angles (degrees of local z rotation).
    static constexpr float m_legLeftSitRot = -50;
    static constexpr float m_footLeftSitRot = 60;
    static constexpr float m_legRightSitRot = 50;
    static constexpr float m_footRightSitRot = -60;
    // Arm group and hand of a hand that holds an item.
    static constexpr float m_armLeftHoldRot = -53;
    static constexpr float m_handLeftHoldRot = -80;
    static constexpr float m_armRightHoldRot = 53;
    static constexpr float m_handRightHoldRot = 80;

    ZovCharacterGameController(ZovObject* owner, ZovCharacter* character);

    void SitPose() override;
    void SitToStandPose() override;
    void CheckSitToStandPose(const std::vector<platform::BoxCollider2D*>* colliders) override;
    // A start always acts; an end acts only in its own activity (the seated one always does).
    void SleepHorinzontalPose(bool isLeft);
    void SleepVerticalPose();
    void SleepToStandPose();
    void YogaSitPose();
    void YogaStandPose();
    void YogaToStandPose();
    void RunAnim();
    void RunToStandPose();
    void FloatingOuterSpace();
    void FloatingOuterSpaceToStandPose();
    void SetHoldItem(bool isHold, std::string_view name);

    bool IsLeftHold = false;
    bool IsRightHold = false;
    CharacterActivity Activity = CharacterActivity::Nothing;

    ZovCharacterSit& SitController() { return m_charSitController; }
    ZovCharacterSleep& SleepController() { return m_charSleepController; }
    ZovCharacterYoga& YogaController() { return m_charYogaController; }
    ZovCharacterRun& RunController() { return m_charRunController; }
    ZovCharacterFloatingOuterSpace& FloatingController() { return m_charFloatingOuterSpaceController; }

private:
    ZovCharacterSit m_charSitController;
    ZovCharacterSleep m_charSleepController;
    ZovCharacterYoga m_charYogaController;
    ZovCharacterRun m_charRunController;
    ZovCharacterFloatingOuterSpace m_charFloatingOuterSpaceController;
};
