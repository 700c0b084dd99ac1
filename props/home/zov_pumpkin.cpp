/*
 * Gives a pumpkin the face of the carving tool dragged over it and keeps that face across saves.
 * OnItemDragged takes both a sprite and its resource path from the tool: the sprite is shown, the
 * path is what gets saved. LoadState goes the other way and loads the sprite from the path.
 */
#include "props/home/zov_pumpkin.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "play/physics/object_type.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "props/home/home_services.h"
#include "props/home/zov_scluptor.h"

QLLBY_REGISTER_COMPONENT(ZovPumpkin);

void ZovPumpkin::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_scluptingRenderer);
}

void ZovPumpkin::InitComponent(ISceneStarter*, ZovSceneController* sceneController) { InitActive(sceneController); }

void ZovPumpkin::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    const ZovMoveColliderPart* movePart = colliderData.collidedPart1.Get();
    const ZovMoveCollider* mover = movePart ? movePart->MoveCollider() : nullptr;
    // The pumpkin may have several parts; only the one with the name in kChopablePart can be
    // carved.
    if (!part || part->node()->name() != kChopablePart || !mover || !colliderData.checker) return;
    if (!colliderData.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Scluptor)) return;
    ZovScluptor* tool = home::ComponentOf<ZovScluptor>(home::MoverOf(colliderData));
    if (!tool) return;
    const platform::SpriteRenderer* face = m_scluptingRenderer.Get();
    // Dragging can report the same tool many times over. Stopping when the face already matches
    // keeps the puff from playing again for each report.
    if (face && face->sprite() == tool->GetSprite()) return;
    home::Puff(GameController(), Owner());
    SetScluptingImage(tool->GetSprite());
    SetScluptingResource(tool->GetPath());
}

void ZovPumpkin::SetScluptingImage(const std::shared_ptr<platform::Sprite>& sprite) {
    if (platform::SpriteRenderer* face = m_scluptingRenderer.Get()) face->SetSprite(sprite);
}

void ZovPumpkin::SetScluptingResource(const std::string& path) { m_currentScluptingImagePath = path; }

ZovPumpkinSaveModel ZovPumpkin::SaveState(ObjectData*, bool isEditorSave) {
    // An editor save stores an empty path, so the pumpkin loads from it uncarved.
    return {isEditorSave ? std::string() : m_currentScluptingImagePath};
}

void ZovPumpkin::LoadState(const ZovPumpkinSaveModel& model) {
    std::shared_ptr<platform::Sprite> sprite =
        model.m_path.empty() ? nullptr : platform::Resources::Load<platform::Sprite>(model.m_path);
    SetScluptingImage(sprite);
    // The path is kept only if its sprite was found; otherwise it is emptied too, so that path and
    // picture agree.
    SetScluptingResource(sprite ? model.m_path : std::string());
}
