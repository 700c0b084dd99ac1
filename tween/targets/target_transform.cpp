/*
 * Moves local position, rotation and scale between tween records and a scene node. The node is
 * held by reference and looked up on each access, so once it is gone reads empty the record and
 * writes are skipped. Reads return the caller's own record, not a copy.
 */
#include "tween/targets/target_transform.h"

#include "framework/ext/scene/transform_ext.h"
#include "platform/core/node.h"

TargetTransform::TargetTransform(platform::Node* sceneObject) : m_transform(sceneObject) {}

TweenMoveData& TargetTransform::GetTargetData(TweenMoveData& data) {
    if (platform::Node* t = m_transform.Get()) {
        const platform::Vector2 p = TransformExt::LocalPos(t);
        data.TargetData = {p.x, p.y};
    } else {
        data.TargetData.clear();
    }
    return data;
}

// The whole record is passed on as a span without indexing it here, unlike the rotation write.
void TargetTransform::SetTargetData(TweenMoveData& data) {
    if (platform::Node* t = m_transform.Get()) TransformExt::SetLocalPos(t, std::span<const float>(data.TargetData));
}

TweenRotationData& TargetTransform::GetTargetData(TweenRotationData& data) {
    if (platform::Node* t = m_transform.Get())
        data.TargetData = {TransformExt::LocalRotation(t)};
    else
        data.TargetData.clear();
    return data;
}

// Rotation is a single angle in element 0, so a record left empty by a failed read is ignored.
void TargetTransform::SetTargetData(TweenRotationData& data) {
    platform::Node* t = m_transform.Get();
    if (t && !data.TargetData.empty()) TransformExt::SetLocalRotation(t, data.TargetData[0]);
}

// Scale is read with its z, so the record holds three values, while a position read gives two;
// code that compares or fills records must allow for the extra element.
TweenScaleData& TargetTransform::GetTargetData(TweenScaleData& data) {
    if (platform::Node* t = m_transform.Get()) {
        const platform::Vector3 s = t->localScale();
        data.TargetData = {s.x, s.y, s.z};
    } else {
        data.TargetData.clear();
    }
    return data;
}

void TargetTransform::SetTargetData(TweenScaleData& data) {
    if (platform::Node* t = m_transform.Get()) TransformExt::SetScale(t, std::span<const float>(data.TargetData));
}
