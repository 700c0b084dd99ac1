/*
 * Moves position, rotation and scale between tween records and a UI rectangle. The constructor
 * resolves the rectangle once, and each access then checks that it still exists. Reads overwrite
 * the record and hand the same one back; with no rectangle they empty it, and writes are skipped.
 */
#include "tween/targets/target_rect_transform.h"

#include "framework/ext/render/rect_transform_extensions.h"
#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"

using platform::RectTransform;
using platform::Vector2;

TargetRectTransform::TargetRectTransform(platform::Node* sceneObject)
    : m_rectTransform(platform::RectTransform::Of(sceneObject)) {}

TweenMoveData& TargetRectTransform::GetTargetData(TweenMoveData& data) {
    if (RectTransform* rt = m_rectTransform.Get()) {
        const Vector2 p = RectTransformExtensions::Pos(rt);
        data.TargetData = {p.x, p.y};
    } else {
        data.TargetData.clear();
    }
    return data;
}

// The record goes on as a span of whatever length it has; no element is indexed here, which is why
// there is no test for an empty one as in the rotation write.
void TargetRectTransform::SetTargetData(TweenMoveData& data) {
    if (RectTransform* rt = m_rectTransform.Get()) RectTransformExtensions::SetPos(rt, std::span<const float>(data.TargetData));
}

TweenRotationData& TargetRectTransform::GetTargetData(TweenRotationData& data) {
    if (RectTransform* rt = m_rectTransform.Get())
        data.TargetData = {RectTransformExtensions::Rotation(rt)};
    else
        data.TargetData.clear();
    return data;
}

// A read without a rectangle leaves the record empty, so the size is tested before element 0 is
// used.
void TargetRectTransform::SetTargetData(TweenRotationData& data) {
    RectTransform* rt = m_rectTransform.Get();
    if (rt && !data.TargetData.empty()) RectTransformExtensions::SetRotation(rt, data.TargetData[0]);
}

// Two values come back here, whereas TargetTransform gives three for the same record kind.
TweenScaleData& TargetRectTransform::GetTargetData(TweenScaleData& data) {
    if (RectTransform* rt = m_rectTransform.Get()) {
        const Vector2 s = RectTransformExtensions::Scale(rt);
        data.TargetData = {s.x, s.y};
    } else {
        data.TargetData.clear();
    }
    return data;
}

void TargetRectTransform::SetTargetData(TweenScaleData& data) {
    if (RectTransform* rt = m_rectTransform.Get()) RectTransformExtensions::SetScale(rt, std::span<const float>(data.TargetData));
}
