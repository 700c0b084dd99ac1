/*
 * Passes each start and end of an activity to the pose object that carries it out and keeps
 * Activity in step with it. The ends of sleep, yoga, running and floating compare Activity first,
 * so a late end cannot undo a newer activity. The hold flags kept here are read back by the run,
 * sleep and yoga poses through the character's controller.
 */
#include "characters/activity/zov_character_game_controller.h"

#include "platform/core/node.h"

// The pose objects read the parts' rest values while they are built, so the body must be in its
// standing pose at this point.
ZovCharacterGameController::ZovCharacterGameController(ZovObject* owner, ZovCharacter* character)
    : m_charSitController(owner, character),
      m_charSleepController(owner, character),
      m_charYogaController(owner, character),
      m_charRunController(owner, character),
      m_charFloatingOuterSpaceController(owner, character) {}

void ZovCharacterGameController::SitPose() {
    Activity = CharacterActivity::Sit;
    m_charSitController.SitPose();
}

void ZovCharacterGameController::SitToStandPose() {
    Activity = CharacterActivity::Nothing;
    m_charSitController.StandPose();
}

// Stands the character up when no collider belongs to a node whose name starts with
// "ChairPlaceColliderPart". A null list changes nothing, but an empty one counts as no chair and
// ends the seat.
void ZovCharacterGameController::CheckSitToStandPose(const std::vector<platform::BoxCollider2D*>* colliders) {
    if (!colliders) return;
    for (const platform::BoxCollider2D* c : *colliders) {
        if (c && c->node() && c->node()->name().starts_with("ChairPlaceColliderPart")) return;
    }
    SitToStandPose();
}

void ZovCharacterGameController::SleepHorinzontalPose(bool isLeft) {
    Activity = CharacterActivity::Sleep;
    m_charSleepController.SleepHorizontalPose(isLeft);
}

void ZovCharacterGameController::SleepVerticalPose() {
    Activity = CharacterActivity::Sleep;
    m_charSleepController.SleepVerticalPose();
}

void ZovCharacterGameController::SleepToStandPose() {
    if (Activity != CharacterActivity::Sleep) return;
    Activity = CharacterActivity::Nothing;
    m_charSleepController.StandPose();
}

void ZovCharacterGameController::YogaSitPose() {
    Activity = CharacterActivity::Yoga;
    m_charYogaController.YogaSitPose();
}

void ZovCharacterGameController::YogaStandPose() {
    // Both yoga poses share this value, so YogaToStandPose ends either.
    Activity = CharacterActivity::Yoga;
    m_charYogaController.YogaStandPose();
}

void ZovCharacterGameController::YogaToStandPose() {
    if (Activity != CharacterActivity::Yoga) return;
    Activity = CharacterActivity::Nothing;
    m_charYogaController.StandPose();
}

void ZovCharacterGameController::RunAnim() {
    Activity = CharacterActivity::Run;
    m_charRunController.RunAnim();
}

void ZovCharacterGameController::RunToStandPose() {
    if (Activity != CharacterActivity::Run) return;
    Activity = CharacterActivity::Nothing;
    m_charRunController.StandPose();
}

void ZovCharacterGameController::FloatingOuterSpace() {
    Activity = CharacterActivity::FloatingSpace;
    m_charFloatingOuterSpaceController.FloatingAnim();
}

void ZovCharacterGameController::FloatingOuterSpaceToStandPose() {
    if (Activity != CharacterActivity::FloatingSpace) return;
    Activity = CharacterActivity::Nothing;
    m_charFloatingOuterSpaceController.StandPose();
}

// Other names change neither flag. No part is turned here; the poses read the flags at their next
// start or end.
void ZovCharacterGameController::SetHoldItem(bool isHold, std::string_view name) {
    if (name == "HandLeftCollider") IsLeftHold = isHold;
    else if (name == "HandRightCollider") IsRightHold = isHold;
}
