/*
 * Replaces the tapped object with one built from a template. OnTap makes all its checks first,
 * from the tap gate through the controllers to the template, then trashes the owner and asks the
 * creator for the replacement under the same collider part. The creation callback notes the new
 * object's id on the old one.
 */
#include "props/general/zov_tap_puff.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovTapPuff);

void ZovTapPuff::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_changeInto);
}

bool ZovTapPuff::IsTappable() const {
    const ZovObject* owner = Owner();
    return IsActive() && !(owner && owner->IsInAction);
}

void ZovTapPuff::OnTap(platform::Collider2D* pressedCol2D) {
    if (!IsAccessible()) return;
    ZovUserInputTapWithDisabler::OnTap(pressedCol2D);
    ZovObject* owner = Owner();
    // The base tap handling has already run here, so it also happens for an owner that is in
    // action.
    if (!owner || !IsTappable()) return;
    ZovGameController* game = GameController();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (!creator || !destruction) {
        platform::Log::Warning("ZovTapPuff: ", owner->ObjectId, " has no object creator or trash to puff with");
        return;
    }
    // The new object is looked up before the old one goes, so that a bad target costs nothing.
    if (m_changeInto.empty()) {
        platform::Log::Warning("ZovTapPuff: ", owner->ObjectId, " names nothing to turn into; left as it is");
        return;
    }
    std::shared_ptr<platform::Template> target = ZovRuntimeObjectCreator::LoadObjectTemplate(m_changeInto);
    // A template that does not load ends the tap with the old object still in place.
    if (!target) return;
    if (!target->root() || !target->root()->GetComponent<ZovObject>()) {
        platform::Log::Warning("ZovTapPuff: template ", m_changeInto, " holds no play object; ", owner->ObjectId,
                               " left as it is");
        return;
    }
    // Part and position are read before the owner is trashed, so the new object's place does not
    // depend on what trashing does to them.
    ZovUnmoveColliderPart* part = owner->Parenting().GetUnmoveColliderPart();
    const platform::Vector2 localPos = owner->RootTransform().LocalPos();
    // The creation is pending and the old object may be gone when it completes, so the callback
    // holds a Ref and records nothing if either object is missing.
    platform::Ref<ZovObject> old(owner);
    destruction->ToTrashParentOnly(owner);
    creator->CreatePendingZovObject(target, part, localPos, "", true, true, [old](ZovObject* created) {
        if (ZovObject* from = old.Get(); from && created) from->PuffInto.push_back(created->ObjectId);
    });
}
