/*
 * Switches a sheet between a flat and an upright sprite by the name of the place it is in, and
 * uses it up when printed. Print locks dragging and sets up a slide that UpdateComponent advances;
 * at its end the sheet is trashed. The printing flag is saved, so a sheet loaded in that state is
 * trashed at once instead of resuming the slide.
 */
#include "props/home/zov_printable_paper.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovPrintablePaper);

void ZovPrintablePaperSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isPrinting); }

void ZovPrintablePaper::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_flatSprite, m_standSprite);
}

void ZovPrintablePaper::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    ZovObject* owner = Owner();
    platform::Node* parent = owner ? owner->node()->parent() : nullptr;
    // At start the parent's name stands in for the place the sheet sticks to. Without a parent the
    // name is empty and the sheet lies flat.
    CheckAngle(parent ? parent->name() : std::string());
}

void ZovPrintablePaper::CheckAngle(const std::string& name) {
    if (name != kTrayName) return ShowFlat();
    ShowStand();
    // Moves a sheet in the tray behind its siblings in the node order.
    if (ZovObject* owner = Owner()) owner->node()->SetAsLastSibling();
}

void ZovPrintablePaper::ShowFlat() {
    if (platform::SpriteRenderer* r = m_flatSprite.Get()) r->node()->SetActive(true);
    if (platform::SpriteRenderer* r = m_standSprite.Get()) r->node()->SetActive(false);
}

void ZovPrintablePaper::ShowStand() {
    if (platform::SpriteRenderer* r = m_flatSprite.Get()) r->node()->SetActive(false);
    if (platform::SpriteRenderer* r = m_standSprite.Get()) r->node()->SetActive(true);
}

void ZovPrintablePaper::OnSticked(ZovPlaceColliderPart* placeColliderPart) {
    CheckAngle(home::PartName(placeColliderPart));
}

void ZovPrintablePaper::EnableDrag(bool statement) {
    if (auto* drag = home::ComponentOf<ZovDraggable>(Owner())) drag->SetIsActive(statement);
}

void ZovPrintablePaper::Print() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // Set before the slide starts, so a save at any point of it records the sheet as used.
    m_isPrinting = true;
    // Dragging would otherwise compete with the slide for the sheet's position.
    EnableDrag(false);
    const platform::Vector3 from = owner->node()->localPosition();
    // Slides in the parent's space to (0, -1): a sheet at (0.4, 0) moves by -0.4 in x and -1 in y
    // within 2 seconds.
    m_mover =
        std::make_unique<InterpolationVec2>(platform::Vector2{from.x, from.y}, platform::Vector2{0, -1}, kPrintTime);
    const platform::Ref<platform::Node> target(owner->node());
    // The interpolation covers x and y, so the starting depth is captured and written back
    // unchanged.
    m_mover->OnLerp = [target, z = from.z](platform::Vector2 v) {
        if (platform::Node* n = target.Get()) n->SetLocalPosition({v.x, v.y, z});
    };
    const platform::Ref<ZovPrintablePaper> self(this);
    // The mover is not released here, because that would destroy the function being run;
    // UpdateComponent drops it once Run has returned false.
    m_mover->OnDone = [self] {
        if (ZovPrintablePaper* me = self.Get()) home::Trash(me->GameController(), me->Owner());
    };
}

void ZovPrintablePaper::UpdateComponent(float dt) {
    if (m_mover && !m_mover->Run(dt)) m_mover.reset();
}

ZovPrintablePaperSaveModel ZovPrintablePaper::SaveState(ObjectData*, bool) { return {m_isPrinting ? 1 : 0}; }

void ZovPrintablePaper::LoadState(const ZovPrintablePaperSaveModel& model) {
    // Any value other than 1 leaves the sheet as an ordinary unused one.
    if (model.m_isPrinting != 1) return;
    // Saved mid-print, it was used up: it goes with an empty result, so the trash list never
    // brings it back beside its printed sheet.
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->PuffInto.push_back("");
    home::Trash(GameController(), owner);
}
