#include "characters/activity/zov_character_game_controller.h"

#include "platform/core/node.h"

ZovCharacterGameController::ZovCharacterGameController(ZovObject* owner, ZovCharacter* character)
    : m_charSitController(owner, character) {}

void ZovCharacterGameController::SitPose() {
    Activity = CharacterActivity::Sit;
    m_charSitController.SitPose();
}

void ZovCharacterGameController::SitToStandPose() {
    Activity = CharacterActivity::Nothing;
    m_charSitController.StandPose();
}

void ZovCharacterGameController::CheckSitToStandPose(const std::vector<platform::BoxCollider2D*>* colliders) {
    if (!colliders) return;
    for (const platform::BoxCollider2D* c : *colliders) {
        if (c && c->node() && c->node()->name().starts_with("ChairPlaceColliderPart")) return;
    }
    SitToStandPose();
}

void ZovCharacterGameController::SetHoldItem(bool isHold, std::string_view name) {
    if (name == "HandLeftCollider") IsLeftHold = isHold;
    else if (name == "HandRightCollider") IsRightHold = isHold;
}
