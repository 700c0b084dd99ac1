/*
 * Puts a whole-body costume on the character whose body it is dropped on, then trashes the prop.
 * The drop passes a chain of checks on the stand, the body part and the character's costume
 * handler, and failing any of them leaves both prop and character unchanged.
 */
#include "props/home/zov_wearable_special_costume.h"

#include "characters/looks/character_component_special_costume.h"
#include "characters/view/zov_character_view.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovWearableSpecialCostume);

void ZovWearableSpecialCostume::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_specialCostumeIndex);
}

void ZovWearableSpecialCostume::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_draggable = home::ComponentOf<ZovDraggable>(Owner());
}

void ZovWearableSpecialCostume::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* owner = Owner();
    platform::Node* above = owner ? owner->node()->parent() : nullptr;
    // A costume whose parent node is its stand ignores the drop, so it is not put on while it
    // still hangs there.
    if (!owner || (above && above->name() == kStandPlace)) return;
    if (home::PartName(colliderData.collidedPart2.Get()) != "Body") return;
    ZovCharacter* character = home::CharacterAt(colliderData);
    ZovCharacterView* view = character ? character->CharacterView() : nullptr;
    CharacterComponentSpecialCostume* suit = view ? view->m_specialCostumeHandler.Get() : nullptr;
    // A character already in this costume does not use up a second one; the prop stays in the
    // scene.
    if (!suit || suit->m_typeIndex == m_specialCostumeIndex) return;
    suit->ChangeType(m_specialCostumeIndex);
    ZovGameController* game = GameController();
    home::Puff(game, character->Owner());
    home::Trash(game, owner);
}
