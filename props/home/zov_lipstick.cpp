/*
 * Recolours a character's lips when the lipstick is dragged over the mouth, then shows a spray of
 * the same colour there. Each lookup on the way can end the call early, and the lips are changed
 * before the particle lookups, so a missing pool costs only the effect.
 */
#include "props/home/zov_lipstick.h"

#include "characters/looks/character_component.h"
#include "characters/view/zov_character_view.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovLipstick);

void ZovLipstick::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_color);
}

void ZovLipstick::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* mouth = colliderData.collidedPart2.Get();
    if (home::PartName(mouth) != kMouthPart) return;
    // A "Mouth" part on anything but a character is left alone.
    ZovCharacter* character = home::CharacterAt(colliderData);
    ZovCharacterView* view = character ? character->CharacterView() : nullptr;
    CharacterComponent* lips = view ? view->FindCharacterComponentBySaveID("mouth") : nullptr;
    if (!lips) return;
    const platform::Color colour = m_color;
    // The lips are set to type 1 whatever they had before, and the colour is then applied to that
    // type.
    lips->ChangeType(1);
    lips->ChangeColor(colour);
    ZovGeneralParticlePool* pool = home::ParticlePool(GameController());
    platform::Node* parts = character->Owner()->Parts().Trans();
    if (!pool || !parts) return;
    // The spray is parented to the character's parts node, so the mouth's world position is
    // converted to that node's space.
    const platform::Vector3 local = parts->InverseTransformPoint(mouth->node()->position());
    pool->PlayParticle("Spray", {local.x, local.y}, colour, parts);
}
