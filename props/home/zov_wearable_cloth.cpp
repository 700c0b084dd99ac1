/*
 * Dresses a character in the clothes dropped on it and uses up the prop. IsValidToCollide first
 * filters places by body size, then OnPlaceSubmit checks the size again and changes the pieces on
 * the character's view. Adults get a top and a bottom, other characters a single piece.
 */
#include "props/home/zov_wearable_cloth.h"

#include "characters/looks/character_component.h"
#include "characters/view/zov_character_view.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"
#include "props/home/wearable_cloth_bottom.h"
#include "props/home/wearable_cloth_top.h"

QLLBY_REGISTER_COMPONENT(ZovWearableCloth);

void ZovWearableCloth::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_isForAdultCharacter, m_topIndex, m_bottomIndex, m_bottomIsSkirt, m_top, m_bottom);
}

bool ZovWearableCloth::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    // Places without "body" in their name take the clothes whatever their size; a body place needs
    // a character of matching size, and one whose owner is no character refuses them.
    if (home::Lower(home::PartName(placeColliderPart)).find("body") == std::string::npos) return true;
    ZovCharacter* character = home::ComponentOf<ZovCharacter>(home::OwnerOf(placeColliderPart));
    return character && character->m_isAdult == m_isForAdultCharacter;
}

void ZovWearableCloth::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    // This match is exact, unlike the looser one above: a part named "UpperBody" would pass the
    // size filter but change no clothes here.
    if (home::PartName(colliderData.collidedPart2.Get()) != kBodyPart) return;
    ZovCharacter* character = home::CharacterAt(colliderData);
    ZovCharacterView* view = character ? character->CharacterView() : nullptr;
    if (!view || character->m_isAdult != m_isForAdultCharacter) return;
    if (m_isForAdultCharacter) {
        if (CharacterComponent* shirt = view->FindCharacterComponentBySaveID("shirt")) shirt->ChangeType(m_topIndex);
        // Skirt and pants exclude each other: the chosen one gets the index and is shown, the
        // other is hidden, so a former bottom does not stay visible.
        CharacterComponent* worn = view->FindCharacterComponentBySaveID(m_bottomIsSkirt ? "skirt" : "pants");
        CharacterComponent* other = view->FindCharacterComponentBySaveID(m_bottomIsSkirt ? "pants" : "skirt");
        if (worn) {
            worn->ChangeType(m_bottomIndex);
            worn->ShowComponent(true);
        }
        if (other) other->HideComponent(true);
    } else if (CharacterComponent* cloth = view->FindCharacterComponentBySaveID("cloth")) {
        // The single piece takes its look from m_topIndex; the bottom settings play no part.
        cloth->ChangeType(m_topIndex);
    }
    ZovGameController* game = GameController();
    home::Puff(game, character->Owner());
    home::Trash(game, Owner());
}
