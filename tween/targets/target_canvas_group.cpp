/*
 * Carries a fade between a tween's value record and a canvas group, whose input handling follows
 * the alpha being written. The group is looked up again through the stored reference on each
 * access, so a missing one gives an empty record on read and a skipped write.
 */
#include "tween/targets/target_canvas_group.h"

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"

using platform::CanvasGroup;

TargetCanvasGroup::TargetCanvasGroup(platform::Node* sceneObject) {
    if (!sceneObject) return;
    CanvasGroup* group = sceneObject->GetComponent<CanvasGroup>();
    if (!group) group = sceneObject->AddComponent<CanvasGroup>();
    m_canvasGroup = group;
}

TweenFadeData& TargetCanvasGroup::GetTargetData(TweenFadeData& data) {
    if (CanvasGroup* g = m_canvasGroup.Get())
        data.TargetData = {g->alpha()};
    else
        data.TargetData.clear();
    return data;
}

void TargetCanvasGroup::SetTargetData(TweenFadeData& data) {
    CanvasGroup* g = m_canvasGroup.Get();
    if (!g || data.TargetData.empty()) return;
    const float alpha = data.TargetData[0];
    // An alpha of 0.99 still switches input off, so a fade in becomes usable only on the write
    // that reaches 1.
    const bool solid = alpha >= 1.0f;
    g->SetInteractable(solid);
    g->SetBlocksRaycasts(solid);
    g->SetAlpha(alpha);
}
