/*
 * Shows a numbered design on a sheet and slides the sheet to its local origin when it is printed.
 * Print sets the picture, creates a mover and returns; UpdateComponent then advances the mover,
 * whose callback moves the node and calls Arrived at the origin. Arrived unlocks dragging, removes
 * the sprite masks and runs the caller's callback. A load creates no mover, so LoadState puts a
 * sheet saved in mid-print straight into its finished place.
 */
#include "props/home/zov_printed_paper.h"

#include <algorithm>
#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovPrintedPaper);

void ZovPrintedPaperSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_designNum, m_isPrinting); }

void ZovPrintedPaper::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_designNum, m_paperImage, m_printedImage, m_imagePath);
}

void ZovPrintedPaper::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
}

// The number is kept even when there is no renderer to show it, so a save still holds it. With
// m_imagePath "Cards\Sheet_" and index 3, the sprite path becomes "Sprites/Cards/Sheet_3".
void ZovPrintedPaper::SetImage(int imageIndex) {
    m_designNum = imageIndex;
    platform::SpriteRenderer* design = m_printedImage.Get();
    if (!design) return;
    std::string path = "Sprites/" + m_imagePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    design->SetSprite(platform::Resources::Load<platform::Sprite>(path + std::to_string(imageIndex)));
    home::SetAlpha(design, 1);
}

void ZovPrintedPaper::SetMaskOff() {
    platform::SpriteRenderer* paper = m_paperImage.Get();
    platform::SpriteRenderer* design = m_printedImage.Get();
    const bool masked = (paper && paper->maskInteraction() != platform::SpriteMaskInteraction::None) ||
                        (design && design->maskInteraction() != platform::SpriteMaskInteraction::None);
    if (!masked) return;
    if (paper) paper->SetMaskInteraction(platform::SpriteMaskInteraction::None);
    if (design) design->SetMaskInteraction(platform::SpriteMaskInteraction::None);
}

void ZovPrintedPaper::EnableDrag(bool statement) {
    if (auto* drag = home::ComponentOf<ZovDraggable>(Owner())) drag->SetIsActive(statement);
}

void ZovPrintedPaper::ToTrash() { home::Trash(GameController(), Owner()); }

void ZovPrintedPaper::Print(int imageIndex, std::function<void()> onDonePrinting) {
    SetImage(imageIndex);
    m_isPrinting = true;
    m_onDonePrinting = std::move(onDonePrinting);
    ZovObject* owner = Owner();
    if (!owner) return;
    const platform::Vector3 from = owner->node()->localPosition();
    m_mover = std::make_unique<InterpolationVec2>(Timing(kPrintTime, kPrintDelay, Easing::Linear, 0),
                                                  platform::Vector2{from.x, from.y}, platform::Vector2{0, 0}, true);
    const platform::Ref<ZovPrintedPaper> self(this);
    // The mover works in two dimensions, so the starting z is captured and put back at each step
    // to keep the sheet's depth.
    m_mover->OnLerp = [self, z = from.z](platform::Vector2 v) {
        ZovPrintedPaper* me = self.Get();
        ZovObject* o = me ? me->Owner() : nullptr;
        if (!o) return;
        o->node()->SetLocalPosition({v.x, v.y, z});
        // Arrival is judged by where the sheet stands.
        if (me->m_isPrinting && std::abs(v.x) < 1e-3f && std::abs(v.y) < 1e-3f) me->Arrived();
    };
}

void ZovPrintedPaper::Arrived() {
    // Cleared first, because the mover's callback tests this flag: a further step at the origin
    // then can't run the arrival again.
    m_isPrinting = false;
    EnableDrag(true);
    SetMaskOff();
    // The callback is moved to a local before it runs, so it may start another Print and store a
    // new callback without replacing the function being executed.
    if (auto done = std::move(m_onDonePrinting)) done();
}

void ZovPrintedPaper::UpdateComponent(float dt) {
    // The mover is dropped here and not in Arrived, which runs inside the mover's own callback and
    // would destroy it while it is still working.
    if (m_mover && !m_mover->Run(dt)) m_mover.reset();
}

ZovPrintedPaperSaveModel ZovPrintedPaper::SaveState(ObjectData*, bool) { return {m_designNum, m_isPrinting ? 1 : 0}; }

void ZovPrintedPaper::LoadState(const ZovPrintedPaperSaveModel& model) {
    SetImage(model.m_designNum);
    // The slide can't be resumed from a save, so its end state is set by hand: origin in x and y,
    // own z, dragging on. The done callback isn't saved either and does not run.
    if (model.m_isPrinting == 1) {
        if (ZovObject* owner = Owner()) {
            const platform::Vector3 p = owner->node()->localPosition();
            owner->node()->SetLocalPosition({0, 0, p.z});
        }
        EnableDrag(true);
        m_isPrinting = false;
    }
    SetMaskOff();
}
