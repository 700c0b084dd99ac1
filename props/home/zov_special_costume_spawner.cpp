/*
 * Reacts to a character being put on the stand: finds the costume the character wears, takes it
 * off when its type is the stand's own, and asks the object creator for a new one at the place
 * part. The template path is built from m_filePath and a letter for m_costumeIndex. Each check
 * returns early, so a submit that fails one before the costume comes off changes nothing.
 */
#include "props/home/zov_special_costume_spawner.h"

#include "characters/looks/character_component_special_costume.h"
#include "characters/view/zov_character_view.h"
#include <vector>

#include "framework/ext/value/char_extensions.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovSpecialCostumeSpawner);

void ZovSpecialCostumeSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_costumeIndex, m_filePath);
}

std::string ZovSpecialCostumeSpawner::CostumePath() const {
    // One letter per type, so only 1 to 26 can be mapped; 0 or 27 gives an empty path, which
    // OnSubmitItem treats as nothing to spawn.
    if (m_costumeIndex < 1 || m_costumeIndex > 26) return {};
    return m_filePath + CharExtensions::IntToAlphabet(m_costumeIndex);
}

void ZovSpecialCostumeSpawner::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovMoveColliderPart* part = colliderData.collidedPart1.Get();
    const ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    const ZovCommonObjectCollisionDataChecker* checker = colliderData.checker;
    if (!mover || !checker) return;
    const std::vector<ObjectType>& types = mover->m_moveCollideableData.m_objectType;
    // Adults and kids are separate object types here, and passing either check is enough.
    if (!checker->CheckInheritance(types, ObjectType::Character) &&
        !checker->CheckInheritance(types, ObjectType::CharacterKid))
        return;
    ZovCharacter* character = home::ComponentOf<ZovCharacter>(home::MoverOf(colliderData));
    ZovCharacterView* view = character ? character->CharacterView() : nullptr;
    CharacterComponentSpecialCostume* suit = view ? view->m_specialCostumeHandler.Get() : nullptr;
    // A character in another costume, or with no costume handler, is left as it is.
    if (!suit || suit->m_typeIndex != m_costumeIndex) return;
    suit->ChangeType(0);
    const std::string path = CostumePath();
    ZovRuntimeObjectCreator* creator = home::Creator(GameController());
    if (path.empty() || !creator) {
        // Only a bad index is logged; a missing creator ends the call silently.
        if (path.empty()) platform::Log::Warning("ZovSpecialCostumeSpawner: costume type ", m_costumeIndex, " has no letter");
        return;
    }
    // The callback holds a Ref instead of a bare this, and writes m_lastSpawn only if the stand
    // can still be reached.
    const platform::Ref<ZovSpecialCostumeSpawner> self(this);
    creator->CreatePendingZovObject(path, colliderData.collidedPart2.Get(), {0, 0}, "", true, false,
                                    [self](ZovObject* made) {
                                        if (ZovSpecialCostumeSpawner* stand = self.Get()) stand->m_lastSpawn = made;
                                    });
}
