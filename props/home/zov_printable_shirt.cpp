/*
 * Shows a shirt with a numbered design, flat in the press and upright elsewhere. The design number
 * selects the sprites in LoadImage and is the one value saved; the posture is worked out again
 * from the parent's name. SetUp brings both in line and runs at start and again after loading,
 * while Print reloads the sprites and plays the puff.
 */
#include "props/home/zov_printable_shirt.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovPrintableShirt);

void StickerImage::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_stickerImg, m_imagePath); }
void ZovPrintableShirtSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_designNum); }

void ZovPrintableShirt::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_designNum, m_standImage, m_flatImage, m_stickerImages);
}

void ZovPrintableShirt::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    SetUp();
}

void ZovPrintableShirt::SetUp() {
    LoadImage();
    ZovObject* owner = Owner();
    // A shirt without a parent gets an empty name in the next step.
    platform::Node* parent = owner ? owner->node()->parent() : nullptr;
    CheckAngle(parent ? parent->name() : std::string());
    EnableDrag(true);
}

void ZovPrintableShirt::LoadImage() {
    for (const StickerImage& image : m_stickerImages) {
        platform::SpriteRenderer* r = image.m_stickerImg.Get();
        if (!r) continue;
        std::string path = "Sprites/" + image.m_imagePath;
        // Image paths may be written with backslashes, while the resource path is built with
        // forward ones.
        std::replace(path.begin(), path.end(), '\\', '/');
        // The number is appended directly to the path: "Shirts\Front" with design 3 loads
        // "Sprites/Shirts/Front3".
        r->SetSprite(platform::Resources::Load<platform::Sprite>(path + std::to_string(m_designNum)));
    }
}

// Anything but an exact match with the press's name, an empty name included, leaves the shirt
// upright.
void ZovPrintableShirt::CheckAngle(const std::string& name) { name == kPressPlace ? ShowFlat() : ShowStand(); }

void ZovPrintableShirt::ShowStand() {
    if (platform::Node* n = m_standImage.Get()) n->SetActive(true);
    if (platform::Node* n = m_flatImage.Get()) n->SetActive(false);
}

void ZovPrintableShirt::ShowFlat() {
    if (platform::Node* n = m_standImage.Get()) n->SetActive(false);
    if (platform::Node* n = m_flatImage.Get()) n->SetActive(true);
}

void ZovPrintableShirt::EnableDrag(bool statement) {
    if (auto* drag = home::ComponentOf<ZovDraggable>(Owner())) drag->SetIsActive(statement);
}

void ZovPrintableShirt::OnSticked(ZovPlaceColliderPart* placeColliderPart) {
    CheckAngle(home::PartName(placeColliderPart));
}

void ZovPrintableShirt::Print() {
    // Uses the present m_designNum, so a new design has to be set before Print is called.
    LoadImage();
    home::Puff(GameController(), Owner());
}

ZovPrintableShirtSaveModel ZovPrintableShirt::SaveState(ObjectData*, bool) { return {m_designNum}; }

void ZovPrintableShirt::LoadState(const ZovPrintableShirtSaveModel& model) {
    // Must be set before SetUp, whose LoadImage reads it; sprites loaded for an earlier number are
    // replaced there.
    m_designNum = model.m_designNum;
    SetUp();
}
