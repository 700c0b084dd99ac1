/*
 * Runs a popup's fade as a small stored state: Open and Close set its target, and UpdateZovPopup
 * moves the alpha there step by step. InitZovPopup must come first to find the canvas group.
 */
#include "app/zov_popup.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/ui/canvas_group.h"

QLLBY_REGISTER_COMPONENT(ZovPopup);

void ZovPopup::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    InitZovPopup();
}

void ZovPopup::InitZovPopup() { m_canvasGroup = node()->GetComponent<platform::CanvasGroup>(); }

void ZovPopup::Open() { Animate(1, 0); }

void ZovPopup::Close() { Animate(0, 0); }

void ZovPopup::Animate(float to, float delay) {
    platform::CanvasGroup* group = m_canvasGroup.Get();
    // Starting from the current alpha lets a half-finished fade reverse without a jump.
    m_float = Fade{group ? group->alpha() : 0.0f, to, delay, 0};
}

void ZovPopup::UpdateZovPopup(float dt) {
    if (!m_float) return;
    Fade& f = *m_float;
    f.elapsed += dt;
    // With no delay, 0.15 seconds elapsed gives t = 0.5.
    const float t = std::clamp((f.elapsed - f.delay) / kFadeTime, 0.0f, 1.0f);
    platform::CanvasGroup* group = m_canvasGroup.Get();
    if (group) group->SetAlpha(f.from + (f.to - f.from) * t);
    if (t < 1.0f) return;
    const bool shown = f.to == 1.0f;
    // f refers into m_float, so the target is read before this reset.
    m_float.reset();
    if (group) {
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}
